/*
 * Gathers the resource paths of interface prefabs and the names of the objects beneath them as
 * compile-time strings, and lists them for checking in one table, kAll. Nothing here performs a
 * lookup: controllers pass the constants to their own searches, and the table pairs each path with
 * the prefab it must exist in. Some rows reuse the constants of this header or of the feature
 * headers included below, others spell the whole path out, for instance where a numbered slot lies
 * in the middle. An object renamed in a prefab therefore needs the same change in its constant and
 * in any row that spells the name out.
 */
#pragma once
// The child paths that the interface code looks up in its prefabs, named once here so that the code
// and the prefab check use the same strings: for each controller, its prefab and the paths under the
// prefab's root it finds by name. Prefabs of screens that are not part of the game yet come with their
// screens; the check passes over a prefab that does not exist.
#include <array>

#include "progression/CardBag.h"
#include "progression/CardBox.h"
#include "progression/CardFace.h"
#include "progression/DrawCards.h"
#include "progression/GuideManager.h"
#include "progression/Map.h"
#include "progression/ZhaoMuYuanGong.h"
#include "types/ObjUIParameter.h"
#include "ui/GuanLi.h"

// One row of the check. It holds plain pointers to string literals, which live as long as the
// program, so rows can be copied freely and the table can be built at compile time. The same
// prefab may appear under more than one controller, as the value bars do under ObjectUIPanel and
// PropertyProgressParameter.
struct UIChildPath {
  // A plain label; nothing in this header ties it to a class.
  const char* controller;  // the code that looks the path up
  // Written from "Prefabs/" on and without a file extension in the constants of this header.
  const char* prefab;      // the prefab's resource path
  // The root's own name is not part of the path. "Panel/CloseBtn" under the card bag starts at a
  // child called Panel. The room drawer's rows begin with "LvUpPanel/" because its prefab has a
  // child with the same name as the prefab itself.
  const char* path;        // a child path under its root
};

namespace ui_paths {

// ---- The purchase dialog "NewBuilding" (PopUpManager) ----
inline constexpr const char* kNewBuilding = "Prefabs/UI/Popups/NewBuilding";
// Lies beside Content, not in it, so hiding the content leaves the close button in place.
inline constexpr const char* kPurchaseClose = "Container/CloseBtn";
// A sibling of the property group, so the two can be shown or hidden independently.
inline constexpr const char* kPurchaseUnlockInfo = "Container/Content/unlockInfoGroup";
// The parent of kPurchaseProperties: switching this group off takes the slots with it.
inline constexpr const char* kPurchasePropertyGroup = "Container/Content/propertyGroup";
// The slots are found by adding their number and then the part. Slot 2 with its icon gives
// "Container/Content/propertyGroup/property/2/Icon", which is how kAll spells it out.
inline constexpr const char* kPurchaseProperties = "Container/Content/propertyGroup/property";
// Under each of the property slots (the children 0, 1 and 2 of kPurchaseProperties).
inline constexpr const char* kPurchasePropertyIcon = "Icon";
// Relative to one slot and not to the dialog, so it is not a complete path by itself; kAll has to
// list it with the slot in front, as in "property/1/Text".
inline constexpr const char* kPurchasePropertyText = "Text";

// ---- The room drawer (UILvUpPanelCtrl) ----
inline constexpr const char* kLvUpPanel = "Prefabs/UI/LvUpPanel";
// One item slot, made under the drawer's slot list.
inline constexpr const char* kLvUpSlot = "Prefabs/UI/LvUpItemSlot";
// This and the following slot names start at the root of kLvUpSlot, not at the drawer. The value
// equals kPurchasePropertyIcon, but the two belong to different prefabs, and keeping them apart
// lets one change without the other.
inline constexpr const char* kSlotIcon = "Icon";
// The parent of the label below. It has no row of its own in kAll, and needs none: "MaxLv/text"
// can be found only if "MaxLv" exists.
inline constexpr const char* kSlotMaxLv = "MaxLv";
// The label is spelled with a small t, unlike the "Text" of the property rows. The strings must
// follow the prefab's spelling exactly.
inline constexpr const char* kSlotMaxLvText = "MaxLv/text";
// Used without any child path, so kAll lists the object itself.
inline constexpr const char* kSlotNewItem = "NewItem";
// Covered in kAll by the row of its label, in the same way as kSlotMaxLv.
inline constexpr const char* kSlotCanLvUp = "CanLvUp";
// Includes the parent's name, so it is searched from the slot's root and not from the CanLvUp
// object. Renaming the parent means changing both constants.
inline constexpr const char* kSlotCanLvUpText = "CanLvUp/text";
// A direct child of the slot, beside the level marks, so its visibility does not depend on theirs.
inline constexpr const char* kSlotLock = "Lock";
// The label of each property row of the room totals and the item detail (rows named after the
// property).
inline constexpr const char* kPropertyRowText = "Text";

// The world-following elements (ObjectUIPanel and its payloads).
inline constexpr const char* kCircleProgress = "Prefabs/UI/ObjectUI/CircleProgress";
// Two controllers share this prefab. ObjectUIPanel's rows cover the change label, and
// PropertyProgressParameter's rows cover six bars with four paths each: the bar's object, its
// icon, its "bar" and its "willProgressor". Adding a value to the prefab means adding four rows.
inline constexpr const char* kPropertyProgress = "Prefabs/UI/ObjectUI/PropertyProgress";
// The rows for this prefab cover three faces and the icon group with five icons: clean, satiety,
// mood, health and study. Training has a value bar in kPropertyProgress but no icon row here.
inline constexpr const char* kExpression = "Prefabs/UI/ObjectUI/Expression";
// Its single row uses objui_paths::kText, the same constant as the dialog bubble, so a change to
// that name affects both prefabs.
inline constexpr const char* kMoneyNum = "Prefabs/UI/ObjectUI/MoneyNum";
// Shares its text path with kMoneyNum; the label must have the same name and place in both.
inline constexpr const char* kDialogBubble = "Prefabs/UI/ObjectUI/DialogBubble";

// ---- The card panels ----
inline constexpr const char* kCardBag = "Prefabs/UI/Popups/CardBag";
// One card in the bag. Its eight face paths come from card_face and are listed twice in kAll, once
// for this prefab and once for card_face::kTemplate, because the same face code must find its
// parts in either. The ninth row, CardBag::kButton, is for the bag alone.
inline constexpr const char* kCardBagItem = "Prefabs/UI/Card/CardBagItem";
// Holds all four boxes in one prefab. Boxes 1 to 3 are listed with an advertisement button and a
// cost button; Box4 has no cost button but has a timer and a red point, so its rows differ from
// the others.
inline constexpr const char* kCardBox = "Prefabs/UI/Popups/CardBox";
// The result screen itself. Both the viewport and the content inside it are listed, since each is
// looked up, even though the longer path would prove the shorter one.
inline constexpr const char* kDrawCards = "Prefabs/UI/Popups/DrawCards";
// One drawn card. Its part names are constants of the DrawCards class, so a rename is made there
// and this header follows.
inline constexpr const char* kDrawCardItem = "Prefabs/UI/Card/DrawCardItem";
// Has two panels, MessageBg and LvUpBg, with an outline and an effect icon each; a change to one
// panel's layout does not carry over to the rows of the other.
inline constexpr const char* kCardItemMessage = "Prefabs/UI/Popups/CardItemMessage";
// The staff recruitment, map and management pop-ups and their rows.
inline constexpr const char* kZhaoMuItem = "Prefabs/UI/ZhaoMuItem";
// One row of the map list. Most of its paths come from map_paths, but the star named "4" is
// spelled out, so it must be kept in step by hand if the star group is moved or renamed.
inline constexpr const char* kMapItem = "Prefabs/UI/MapItem";
// The management pop-up's own frame, with its pages and tabs. The rows that fill its lists are
// separate prefabs, named below, and are checked against those instead.
inline constexpr const char* kGuanLi = "Prefabs/UI/Popups/GuanLi";
// Uses the kRow names of guanli_paths, while the three prefabs below use the kSub names; the two
// sets are not interchangeable.
inline constexpr const char* kGuanLiBuildRow = "Prefabs/UI/GuanLi/NewBuildingItem";
// Checked for icon, time, money, progress and button. The worker row is checked for the same five
// names, so a change to one of these affects both prefabs.
inline constexpr const char* kGuanLiIncomeRow = "Prefabs/UI/GuanLi/BuildingShouRuItem";
// Differs from the other two: it has a name in place of the icon and time, and its button has its
// own constant, kSubBtnDorm. Code that fills rows of all three kinds has to allow for that.
inline constexpr const char* kGuanLiDormRow = "Prefabs/UI/GuanLi/SuSheShouRuItem";
// Has the same layout of names as kGuanLiIncomeRow.
inline constexpr const char* kGuanLiWorkerRow = "Prefabs/UI/GuanLi/WorkersItem";
// A macro and not a constant, because the compiler joins neighbouring string literals but cannot
// join a literal to a const char*. It already ends in a slash, so the part after it must not begin
// with one: followed by "fushouyi/money/Text" it gives
// "Container/Pages/Page2/tongji_bg/fushouyi/money/Text".
#define ACADEMY_GUANLI_SUMMARY "Container/Pages/Page2/tongji_bg/"
// The # turns the argument into text, so PROPERTY(2) followed by "Container_Btn/UIButton/Label"
// becomes "Container/Pages/Page1/ScrollView/Content/PropertyItem_2/Container_Btn/UIButton/Label".
// The argument must be a written number: a variable i would give "PropertyItem_i". Macros ignore
// the namespace, which is why both are undefined at the end of the header.
#define ACADEMY_GUANLI_PROPERTY(i) "Container/Pages/Page1/ScrollView/Content/PropertyItem_" #i "/"

// The seven-day login (SevenDayLogin): the day slots under "Container/Days", each looked up by its
// child paths; the second and the seventh day show a hero card.
inline constexpr const char* kSevenLogin = "Prefabs/UI/Popups/SevenLogin";
// ---- The head-up display (UIMainUICtrl), its earnings bar and the task pop-up ----
inline constexpr const char* kMainUI = "Prefabs/UI/MainUI";
// A prefab of its own, not part of kMainUI. Its four part names are therefore checked against this
// path, while the group that receives the bars is checked against the main one.
inline constexpr const char* kEarnBar = "Prefabs/UI/EarnBar";
// Its close button, progress text and button label are listed below under the controller name
// "Task".
inline constexpr const char* kTaskPopup = "Prefabs/UI/Popups/Task";
// The parent of the advertisement buttons. Switching it off hides them all without changing their
// own active flags, so each returns in its former state.
inline constexpr const char* kMainRight = "Right";
// The parent of the buttons under "Btns"; switching it off hides the whole row together with its
// red points.
inline constexpr const char* kMainRightTop = "RightTop";
// OnShowEarnUI looks this up for every bar and shows nothing if it is missing. The group's height
// also decides how far below its place a bar starts to rise.
inline constexpr const char* kMainEarnGroup = "LeftTop/EarnGroup";
// Starts with the path of kMainRightTop, so moving that group in the prefab means changing every
// constant that begins with it.
inline constexpr const char* kMainTaskBtn = "RightTop/Btns/Btn_Task";
// A child of its button, so it moves with the button and disappears when the button is hidden. The
// other red points below are placed in the same way.
inline constexpr const char* kMainTaskRedPoint = "RightTop/Btns/Btn_Task/redPoint";
// The object is called Btn_Achieve although the constant says Build; search the prefab by the
// string, not by the constant's name.
inline constexpr const char* kMainBuildBtn = "RightTop/Btns/Btn_Achieve";
inline constexpr const char* kMainBuildRedPoint = "RightTop/Btns/Btn_Achieve/redPoint";
inline constexpr const char* kMainMapBtn = "RightTop/Btns/Btn_Map";
// Here too the constant and the object are named differently: the prefab has Btn_TongJi.
inline constexpr const char* kMainStatisticsBtn = "RightTop/Btns/Btn_TongJi";
inline constexpr const char* kMainScheduleBtn = "RightTop/Btns/Btn_Schedule";
inline constexpr const char* kMainSettingBtn = "RightTop/Btns/Btn_Setting";
// Has two children that are looked up, a red point and a time label, both named below with their
// full path from the root.
inline constexpr const char* kMainCardBtn = "RightBottom/CardButton";
inline constexpr const char* kMainCardRedPoint = "RightBottom/CardButton/redPoint";
// Lies inside the button, so hiding the button hides the time as well.
inline constexpr const char* kMainCardTime = "RightBottom/CardButton/Time";
// The space and the brackets are part of the object's name. A tidier name in the prefab would
// break the lookup of the button and also that of its red point.
inline constexpr const char* kMainStudentBtn = "RightBottom/UIButton (3)";
inline constexpr const char* kMainStudentRedPoint = "RightBottom/UIButton (3)/redPoint";
// A sibling of "UIButton (3)" told apart by its number alone, so exchanging the two names would
// exchange the buttons the code binds.
inline constexpr const char* kMainStaffBtn = "RightBottom/UIButton (4)";
inline constexpr const char* kMainLevelDesignBtn = "RightBottom/Btn_LevelDesign";
inline constexpr const char* kMainJunYingBtn = "RightBottom/Btn_JunYing";
// "Left" is a different object from the "LeftTop" that holds the earnings bars; hiding one does
// not hide the other.
inline constexpr const char* kMainDoubleIncomeBtn = "Left/Btn_DoubleIncome";
inline constexpr const char* kMainOfflineProfitBtn = "Left/Btn_OfflineProfit";
inline constexpr const char* kMainDebugBtn = "Left/DebugBtn";
// This button and the two below it share the parent "Center".
inline constexpr const char* kMainNightToDayBtn = "Center/NightToDay";
inline constexpr const char* kMainBiYeBtn = "Center/BiYeBtn";
inline constexpr const char* kMainTuiXueBtn = "Center/TuiXueBtn";
// The advertisement buttons: the children 0 to 3 of "Right", in this order.
inline constexpr const char* kMainAdMoney1Btn = "Right/AD_Money_1";
// The path finds the button by name, but SetAdsBtnStatus finds it by its position under the
// content object. Reordering the buttons in the prefab would therefore pass the check of names and
// still switch the wrong one.
inline constexpr const char* kMainAdLackMoneyBtn = "Right/AD_LackMoney";
// Comes after the lack-money button, so it is child 2 and not child 1 in spite of its number
// following AD_Money_1.
inline constexpr const char* kMainAdMoney2Btn = "Right/AD_Money_2";
// The last of the four, child 3.
inline constexpr const char* kMainAdSoldierBtn = "Right/AD_AddSoldier";
// Under an earnings bar.
inline constexpr const char* kEarnBarMoneyImg = "MoneyImg";
// OnShowEarnUI shows exactly one of the two images: this one for merit, the money image for any
// other currency. Both are set for every bar, because a bar from the pool may have carried the
// other one before.
inline constexpr const char* kEarnBarMeritImg = "MeritImg";
// Written in small letters in the prefab. If the label is missing, the bar still rises, only
// without its amount.
inline constexpr const char* kEarnBarNum = "earnnum";
// Filled with the text that TextManager returns for the key passed to OnShowEarnUI.
inline constexpr const char* kEarnBarDes = "des";
// Under a banner's sliding part.
inline constexpr const char* kBannerTimeText = "TimeText";
// Under the task pop-up, its progress bar and its button.
inline constexpr const char* kTaskClose = "Panel/CloseBtn";
// Relative to the progress bar and not to the pop-up; the full path in kAll is
// "Panel/Progress/Text".
inline constexpr const char* kTaskProgressText = "Text";
inline constexpr const char* kTaskButtonLabel = "Text";

// The table for the prefab check. std::to_array counts the rows itself, so adding one needs no
// size to be changed. A new constant above does not enter the check by itself: it needs a row here
// with its controller and prefab. Paths that code puts together at run time, from a slot number or
// a property name, are written out in full, because their parts alone do not exist under the root.
// Each prefab must be paired with its own paths, since a right path with the wrong prefab would
// look for an object that is not there.
inline constexpr auto kAll = std::to_array<UIChildPath>({
    // The guide canvas: what the guide manager and its steps show.
    {"GuideManager", guide_paths::kGuideCanvas, guide_paths::kPanel},
    {"GuideManager", guide_paths::kGuideCanvas, guide_paths::kOverLay},
    {"GuideManager", guide_paths::kGuideCanvas, guide_paths::kModel},
    {"GuideManager", guide_paths::kGuideCanvas, guide_paths::kDialog},
    {"GuideManager", guide_paths::kGuideCanvas, guide_paths::kDialogText},
    {"GuideManager", guide_paths::kGuideCanvas, guide_paths::kContinue},
    {"GuideManager", guide_paths::kGuideCanvas, guide_paths::kFinger},
    {"ZhaoMuItem", kZhaoMuItem, "GuYongBtn/Price/Text"},
    {"ZhaoMuItem", kZhaoMuItem, "GuYongBtn/Content/WordText"},
    {"Map", kMapItem, map_paths::kIcon},
    {"Map", kMapItem, map_paths::kName},
    {"Map", kMapItem, map_paths::kDes},
    {"Map", kMapItem, map_paths::kStars},
    {"Map", kMapItem, "bg/star_group/4"},
    {"Map", kMapItem, map_paths::kLimitText},
    {"Map", kMapItem, map_paths::kLimitNum},
    {"Map", kMapItem, map_paths::kTransferText},
    {"Map", kMapItem, map_paths::kUnLockText},
    {"Map", kMapItem, map_paths::kLocationText},
    {"Map", kMapItem, map_paths::kTop},
    {"GuanLi", kGuanLiBuildRow, guanli_paths::kRowIcon},
    {"GuanLi", kGuanLiBuildRow, guanli_paths::kRowCount},
    {"GuanLi", kGuanLiBuildRow, guanli_paths::kRowName},
    {"GuanLi", kGuanLiBuildRow, guanli_paths::kRowDes},
    {"GuanLi", kGuanLiBuildRow, guanli_paths::kRowCostWord},
    {"GuanLi", kGuanLiBuildRow, guanli_paths::kRowCostLabel},
    {"GuanLi", kGuanLiBuildRow, guanli_paths::kRowDone},
    {"GuanLi", kGuanLi, ACADEMY_GUANLI_PROPERTY(0) "progressFrame/progress/left/leftDesc"},
    {"GuanLi", kGuanLi, ACADEMY_GUANLI_PROPERTY(1) "progressFrame/progress/right/rightDesc"},
    {"GuanLi", kGuanLi, ACADEMY_GUANLI_PROPERTY(2) "Container_Btn/UIButton/Label"},
    {"GuanLi", kGuanLi, ACADEMY_GUANLI_PROPERTY(3) "Text"},
    {"GuanLi", kGuanLi, ACADEMY_GUANLI_PROPERTY(4) "Image"},
    {"GuanLi", kGuanLi, "Container/Pages/Page1/Total/Gauge/Mask/Image"},
    {"GuanLi", kGuanLi, ACADEMY_GUANLI_SUMMARY "detail_text_group/detail_1/money/Text"},
    {"GuanLi", kGuanLi, ACADEMY_GUANLI_SUMMARY "detail_text_group/detail_2/money/Text"},
    {"GuanLi", kGuanLi, ACADEMY_GUANLI_SUMMARY "detail_text_group/detail_3/money/Text"},
    {"GuanLi", kGuanLi, ACADEMY_GUANLI_SUMMARY "baodao_group/baodao_text_group/Text"},
    {"GuanLi", kGuanLi, ACADEMY_GUANLI_SUMMARY "chengben/cost_text_group/Text"},
    {"GuanLi", kGuanLi, ACADEMY_GUANLI_SUMMARY "fushouyi/money/Text"},
    {"GuanLi", kGuanLi, ACADEMY_GUANLI_SUMMARY "zhengshouyi/money/Text"},
    {"GuanLi", kGuanLi, "Container/Pages/Page2/Sub0/scrollView"},
    {"GuanLi", kGuanLi, "Container/Pages/Page2/Sub1/scrollView"},
    {"GuanLi", kGuanLi, "Container/Pages/Page2/Sub2/scrollView"},
    {"GuanLi", kGuanLi, "Container/Tabs/Tab2/word"},
    {"GuanLi", kGuanLi, "Container/Pages/Page2/SubTabs/Sub2/word"},
    {"GuanLi", kGuanLiIncomeRow, guanli_paths::kSubIcon},
    {"GuanLi", kGuanLiIncomeRow, guanli_paths::kSubTime},
    {"GuanLi", kGuanLiIncomeRow, guanli_paths::kSubMoney},
    {"GuanLi", kGuanLiIncomeRow, guanli_paths::kSubProgress},
    {"GuanLi", kGuanLiIncomeRow, guanli_paths::kSubBtn},
    {"GuanLi", kGuanLiDormRow, guanli_paths::kSubName},
    {"GuanLi", kGuanLiDormRow, guanli_paths::kSubMoney},
    {"GuanLi", kGuanLiDormRow, guanli_paths::kSubProgress},
    {"GuanLi", kGuanLiDormRow, guanli_paths::kSubBtnDorm},
    {"GuanLi", kGuanLiWorkerRow, guanli_paths::kSubIcon},
    {"GuanLi", kGuanLiWorkerRow, guanli_paths::kSubTime},
    {"GuanLi", kGuanLiWorkerRow, guanli_paths::kSubMoney},
    {"GuanLi", kGuanLiWorkerRow, guanli_paths::kSubProgress},
    {"GuanLi", kGuanLiWorkerRow, guanli_paths::kSubBtn},
    // The head-up display: every button it binds, its red points and the groups it hides.
    {"UIMainUICtrl", kMainUI, kMainRight},
    {"UIMainUICtrl", kMainUI, kMainRightTop},
    {"UIMainUICtrl", kMainUI, kMainEarnGroup},
    {"UIMainUICtrl", kMainUI, kMainTaskBtn},
    {"UIMainUICtrl", kMainUI, kMainTaskRedPoint},
    {"UIMainUICtrl", kMainUI, kMainBuildBtn},
    {"UIMainUICtrl", kMainUI, kMainBuildRedPoint},
    {"UIMainUICtrl", kMainUI, kMainMapBtn},
    {"UIMainUICtrl", kMainUI, kMainStatisticsBtn},
    {"UIMainUICtrl", kMainUI, kMainScheduleBtn},
    {"UIMainUICtrl", kMainUI, kMainSettingBtn},
    {"UIMainUICtrl", kMainUI, kMainCardBtn},
    {"UIMainUICtrl", kMainUI, kMainCardRedPoint},
    {"UIMainUICtrl", kMainUI, kMainCardTime},
    {"UIMainUICtrl", kMainUI, kMainStudentBtn},
    {"UIMainUICtrl", kMainUI, kMainStudentRedPoint},
    {"UIMainUICtrl", kMainUI, kMainStaffBtn},
    {"UIMainUICtrl", kMainUI, kMainLevelDesignBtn},
    {"UIMainUICtrl", kMainUI, kMainJunYingBtn},
    {"UIMainUICtrl", kMainUI, kMainDoubleIncomeBtn},
    {"UIMainUICtrl", kMainUI, kMainOfflineProfitBtn},
    {"UIMainUICtrl", kMainUI, kMainDebugBtn},
    {"UIMainUICtrl", kMainUI, kMainNightToDayBtn},
    {"UIMainUICtrl", kMainUI, kMainBiYeBtn},
    {"UIMainUICtrl", kMainUI, kMainTuiXueBtn},
    {"UIMainUICtrl", kMainUI, kMainAdMoney1Btn},
    {"UIMainUICtrl", kMainUI, kMainAdLackMoneyBtn},
    {"UIMainUICtrl", kMainUI, kMainAdMoney2Btn},
    {"UIMainUICtrl", kMainUI, kMainAdSoldierBtn},
    {"UIMainUICtrl", kMainUI, "Banners/GoodNews/Slide/TimeText"},
    {"UIMainUICtrl", kMainUI, "Banners/BadNews/Slide/TimeText"},
    {"UIMainUICtrl", kMainUI, "Banners/MoneyBuff/Slide/TimeText"},
    {"UIMainUICtrl", kMainUI, "Banners/SpeedBuff/Slide/TimeText"},
    {"UIMainUICtrl", kMainUI, "Banners/PropertyBuff/Slide/TimeText"},
    {"UIMainUICtrl", kEarnBar, kEarnBarMoneyImg},
    {"UIMainUICtrl", kEarnBar, kEarnBarMeritImg},
    {"UIMainUICtrl", kEarnBar, kEarnBarNum},
    {"UIMainUICtrl", kEarnBar, kEarnBarDes},
    {"Task", kTaskPopup, kTaskClose},
    {"Task", kTaskPopup, "Panel/Progress/Text"},
    {"Task", kTaskPopup, "Panel/ToDoButton/Text"},
    {"PopUpManager", kNewBuilding, kPurchaseClose},
    {"PopUpManager", kNewBuilding, kPurchaseUnlockInfo},
    {"PopUpManager", kNewBuilding, kPurchasePropertyGroup},
    {"PopUpManager", kNewBuilding, kPurchaseProperties},
    {"PopUpManager", kNewBuilding, "Container/Content/propertyGroup/property/0/Icon"},
    {"PopUpManager", kNewBuilding, "Container/Content/propertyGroup/property/1/Text"},
    {"PopUpManager", kNewBuilding, "Container/Content/propertyGroup/property/2/Icon"},
    {"PopUpManager", kNewBuilding, "Container/Content/propertyGroup/property/2/Text"},
    {"UILvUpPanelCtrl", kLvUpSlot, kSlotIcon},
    {"UILvUpPanelCtrl", kLvUpSlot, kSlotMaxLvText},
    {"UILvUpPanelCtrl", kLvUpSlot, kSlotNewItem},
    {"UILvUpPanelCtrl", kLvUpSlot, kSlotCanLvUpText},
    {"UILvUpPanelCtrl", kLvUpSlot, kSlotLock},
    // The rows of the room totals and of the selected item, one per property.
    {"UILvUpPanelCtrl", kLvUpPanel, "LvUpPanel/buildContent/GeneralPropertyBg/Money/Text"},
    {"UILvUpPanelCtrl", kLvUpPanel, "LvUpPanel/buildContent/GeneralPropertyBg/Time/Text"},
    {"UILvUpPanelCtrl", kLvUpPanel, "LvUpPanel/buildContent/GeneralPropertyBg/Clean/Text"},
    {"UILvUpPanelCtrl", kLvUpPanel, "LvUpPanel/buildContent/GeneralPropertyBg/Mood/Text"},
    {"UILvUpPanelCtrl", kLvUpPanel, "LvUpPanel/buildContent/GeneralPropertyBg/Food/Text"},
    {"UILvUpPanelCtrl", kLvUpPanel, "LvUpPanel/buildContent/GeneralPropertyBg/Study/Text"},
    {"UILvUpPanelCtrl", kLvUpPanel, "LvUpPanel/buildContent/GeneralPropertyBg/Trainning/Text"},
    {"UILvUpPanelCtrl", kLvUpPanel, "LvUpPanel/buildContent/GeneralPropertyBg/Health/Text"},
    {"UILvUpPanelCtrl", kLvUpPanel, "LvUpPanel/buildContent/Detail/ChildPropertyBg/Money/Text"},
    {"UILvUpPanelCtrl", kLvUpPanel, "LvUpPanel/buildContent/Detail/ChildPropertyBg/Time/Text"},
    {"UILvUpPanelCtrl", kLvUpPanel, "LvUpPanel/buildContent/Detail/ChildPropertyBg/Clean/Text"},
    {"UILvUpPanelCtrl", kLvUpPanel, "LvUpPanel/buildContent/Detail/ChildPropertyBg/Mood/Text"},
    {"UILvUpPanelCtrl", kLvUpPanel, "LvUpPanel/buildContent/Detail/ChildPropertyBg/Food/Text"},
    {"UILvUpPanelCtrl", kLvUpPanel, "LvUpPanel/buildContent/Detail/ChildPropertyBg/Study/Text"},
    {"UILvUpPanelCtrl", kLvUpPanel, "LvUpPanel/buildContent/Detail/ChildPropertyBg/Trainning/Text"},
    {"UILvUpPanelCtrl", kLvUpPanel, "LvUpPanel/buildContent/Detail/ChildPropertyBg/Health/Text"},
    // Value bars: the change label, and per value its bar, target bar, icon and colour.
    {"ObjectUIPanel", kPropertyProgress, objui_paths::kEarnGroup},
    {"ObjectUIPanel", kPropertyProgress, objui_paths::kEarnImage},
    {"ObjectUIPanel", kPropertyProgress, objui_paths::kEarnText},
    {"PropertyProgressParameter", kPropertyProgress, "cleanProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "cleanProgressor/icon"},
    {"PropertyProgressParameter", kPropertyProgress, "cleanProgressor/bar"},
    {"PropertyProgressParameter", kPropertyProgress, "cleanProgressor/willProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "satietyProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "satietyProgressor/icon"},
    {"PropertyProgressParameter", kPropertyProgress, "satietyProgressor/bar"},
    {"PropertyProgressParameter", kPropertyProgress, "satietyProgressor/willProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "moodProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "moodProgressor/icon"},
    {"PropertyProgressParameter", kPropertyProgress, "moodProgressor/bar"},
    {"PropertyProgressParameter", kPropertyProgress, "moodProgressor/willProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "healthProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "healthProgressor/icon"},
    {"PropertyProgressParameter", kPropertyProgress, "healthProgressor/bar"},
    {"PropertyProgressParameter", kPropertyProgress, "healthProgressor/willProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "studyProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "studyProgressor/icon"},
    {"PropertyProgressParameter", kPropertyProgress, "studyProgressor/bar"},
    {"PropertyProgressParameter", kPropertyProgress, "studyProgressor/willProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "trainingProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "trainingProgressor/icon"},
    {"PropertyProgressParameter", kPropertyProgress, "trainingProgressor/bar"},
    {"PropertyProgressParameter", kPropertyProgress, "trainingProgressor/willProgressor"},
    // The face: its three faces and the icon of each need (and study).
    {"ExpressionParameter", kExpression, objui_paths::kAngry},
    {"ExpressionParameter", kExpression, objui_paths::kSad},
    {"ExpressionParameter", kExpression, objui_paths::kHappy},
    {"ExpressionParameter", kExpression, objui_paths::kPropertyGroup},
    {"ExpressionParameter", kExpression, "propertyGroup/clean"},
    {"ExpressionParameter", kExpression, "propertyGroup/satiety"},
    {"ExpressionParameter", kExpression, "propertyGroup/mood"},
    {"ExpressionParameter", kExpression, "propertyGroup/health"},
    {"ExpressionParameter", kExpression, "propertyGroup/study"},
    // The money amount and the bubble's line.
    {"MoneyNumParameter", kMoneyNum, objui_paths::kText},
    {"DialogBubbleParameter", kDialogBubble, objui_paths::kText},
    // The card bag: its fields, the tabs' words and the dot of the get-card button.
    {"CardBag", kCardBag, "Panel/SubTabs"},
    {"CardBag", kCardBag, "Panel/MainTabs"},
    {"CardBag", kCardBag, "Panel/Scroll View/Viewport/Content"},
    {"CardBag", kCardBag, "Panel/GetCardBtn"},
    {"CardBag", kCardBag, "Panel/GetCardBtn/redPoint"},
    {"CardBag", kCardBag, "Panel/CloseBtn"},
    {"CardBag", kCardBag, "Panel/MainTabs/Cards/word"},
    {"CardBag", kCardBag, "Panel/MainTabs/Heroes/word"},
    {"CardBag", kCardBag, "Panel/SubTabs/Common/word"},
    {"CardBag", kCardBag, "Panel/SubTabs/Rare/word"},
    {"CardBag", kCardBag, "Panel/SubTabs/Epic/word"},
    // A card face, as the bag lists it and the detail and level-up pop-up shows it.
    {"CardBag", kCardBagItem, card_face::kBg},
    {"CardItemMessage", card_face::kTemplate, card_face::kBg},
    {"CardBag", kCardBagItem, card_face::kIcon},
    {"CardItemMessage", card_face::kTemplate, card_face::kIcon},
    {"CardBag", kCardBagItem, card_face::kName},
    {"CardItemMessage", card_face::kTemplate, card_face::kName},
    {"CardBag", kCardBagItem, card_face::kLvBg},
    {"CardItemMessage", card_face::kTemplate, card_face::kLvBg},
    {"CardBag", kCardBagItem, card_face::kLv},
    {"CardItemMessage", card_face::kTemplate, card_face::kLv},
    {"CardBag", kCardBagItem, card_face::kChipBg},
    {"CardItemMessage", card_face::kTemplate, card_face::kChipBg},
    {"CardBag", kCardBagItem, card_face::kChip},
    {"CardItemMessage", card_face::kTemplate, card_face::kChip},
    {"CardBag", kCardBagItem, card_face::kSlider},
    {"CardItemMessage", card_face::kTemplate, card_face::kSlider},
    {"CardBag", kCardBagItem, CardBag::kButton},
    // The card boxes: the fields, and the parts of each box view (the free box has no diamond button).
    {"CardBox", kCardBox, "Panel/Boxes"},
    {"CardBox", kCardBox, "Panel/CloseBtn"},
    {"CardBox", kCardBox, "Panel/Boxes/Box4/Content/Timer"},
    {"CardBox", kCardBox, "Panel/Diamond/Text"},
    {"CardBox", kCardBox, "Ani"},
    {"CardBox", kCardBox, "Ani/Image"},
    {"CardBox", kCardBox, "AniBg"},
    {"CardBox", kCardBox, "Panel/Boxes/Box1/Image_Bg/Text_BoxName"},
    {"CardBox", kCardBox, "Panel/Boxes/Box1/Content/ImageBg/Text_TotalCount"},
    {"CardBox", kCardBox, "Panel/Boxes/Box1/Content/ImageBg1/Text_xiYouCount"},
    {"CardBox", kCardBox, "Panel/Boxes/Box1/Content/ImageBg1/Text_shiShiCount"},
    {"CardBox", kCardBox, "Panel/Boxes/Box1/Content/UIButton_Ad"},
    {"CardBox", kCardBox, "Panel/Boxes/Box1/Content/UIButton_Ad/Label"},
    {"CardBox", kCardBox, "Panel/Boxes/Box1/Content/UIButton_Ad/Image"},
    {"CardBox", kCardBox, "Panel/Boxes/Box1/Content/UIButton_Ad/Label_AD"},
    {"CardBox", kCardBox, "Panel/Boxes/Box1/Content/UIButton_Cost"},
    {"CardBox", kCardBox, "Panel/Boxes/Box1/Content/UIButton_Cost/Label"},
    {"CardBox", kCardBox, "Panel/Boxes/Box2/Image_Bg/Text_BoxName"},
    {"CardBox", kCardBox, "Panel/Boxes/Box2/Content/ImageBg/Text_TotalCount"},
    {"CardBox", kCardBox, "Panel/Boxes/Box2/Content/ImageBg1/Text_xiYouCount"},
    {"CardBox", kCardBox, "Panel/Boxes/Box2/Content/ImageBg1/Text_shiShiCount"},
    {"CardBox", kCardBox, "Panel/Boxes/Box2/Content/UIButton_Ad"},
    {"CardBox", kCardBox, "Panel/Boxes/Box2/Content/UIButton_Ad/Label"},
    {"CardBox", kCardBox, "Panel/Boxes/Box2/Content/UIButton_Ad/Image"},
    {"CardBox", kCardBox, "Panel/Boxes/Box2/Content/UIButton_Ad/Label_AD"},
    {"CardBox", kCardBox, "Panel/Boxes/Box2/Content/UIButton_Cost"},
    {"CardBox", kCardBox, "Panel/Boxes/Box2/Content/UIButton_Cost/Label"},
    {"CardBox", kCardBox, "Panel/Boxes/Box3/Image_Bg/Text_BoxName"},
    {"CardBox", kCardBox, "Panel/Boxes/Box3/Content/ImageBg/Text_TotalCount"},
    {"CardBox", kCardBox, "Panel/Boxes/Box3/Content/ImageBg1/Text_xiYouCount"},
    {"CardBox", kCardBox, "Panel/Boxes/Box3/Content/ImageBg1/Text_shiShiCount"},
    {"CardBox", kCardBox, "Panel/Boxes/Box3/Content/UIButton_Ad"},
    {"CardBox", kCardBox, "Panel/Boxes/Box3/Content/UIButton_Ad/Label"},
    {"CardBox", kCardBox, "Panel/Boxes/Box3/Content/UIButton_Ad/Image"},
    {"CardBox", kCardBox, "Panel/Boxes/Box3/Content/UIButton_Ad/Label_AD"},
    {"CardBox", kCardBox, "Panel/Boxes/Box3/Content/UIButton_Cost"},
    {"CardBox", kCardBox, "Panel/Boxes/Box3/Content/UIButton_Cost/Label"},
    {"CardBox", kCardBox, "Panel/Boxes/Box4/Image_Bg/Text_BoxName"},
    {"CardBox", kCardBox, "Panel/Boxes/Box4/Content/ImageBg/Text_TotalCount"},
    {"CardBox", kCardBox, "Panel/Boxes/Box4/Content/ImageBg1/Text_xiYouCount"},
    {"CardBox", kCardBox, "Panel/Boxes/Box4/Content/ImageBg1/Text_shiShiCount"},
    {"CardBox", kCardBox, "Panel/Boxes/Box4/Content/UIButton_Ad"},
    {"CardBox", kCardBox, "Panel/Boxes/Box4/Content/UIButton_Ad/Label"},
    {"CardBox", kCardBox, "Panel/Boxes/Box4/Content/UIButton_Ad/Image"},
    {"CardBox", kCardBox, "Panel/Boxes/Box4/Content/UIButton_Ad/Label_AD"},
    {"CardBox", kCardBox, "Panel/Boxes/Box4/Content/UIButton_Ad/redPoint"},
    // The draw result and one drawn card.
    {"DrawCards", kDrawCards, "Panel/Scroll View/Viewport/Content"},
    {"DrawCards", kDrawCards, "Panel/Scroll View/Viewport"},
    {"DrawCards", kDrawCards, "Panel/CloseBtn"},
    {"DrawCards", kDrawCards, "Panel/OpenBtn"},
    {"DrawCards", kDrawCards, "EventMask"},
    {"DrawCards", kDrawCardItem, DrawCards::kBack},
    {"DrawCards", kDrawCardItem, DrawCards::kBg},
    {"DrawCards", kDrawCardItem, DrawCards::kIcon},
    {"DrawCards", kDrawCardItem, DrawCards::kName},
    {"DrawCards", kDrawCardItem, DrawCards::kEffect},
    {"DrawCards", kDrawCardItem, DrawCards::kLine},
    {"DrawCards", kDrawCardItem, DrawCards::kButton},
    // The detail and level-up pop-up: its panels with their outline and effect icon, and its buttons.
    {"CardItemMessage", kCardItemMessage, "MessageBg"},
    {"CardItemMessage", kCardItemMessage, "MessageBg/Image_Outline"},
    {"CardItemMessage", kCardItemMessage, "MessageBg/Text_Effect/Image"},
    {"CardItemMessage", kCardItemMessage, "MessageBg/AddIcon"},
    {"CardItemMessage", kCardItemMessage, "LvUpBg"},
    {"CardItemMessage", kCardItemMessage, "LvUpBg/Image_Outline"},
    {"CardItemMessage", kCardItemMessage, "LvUpBg/Text_Effect/Image"},
    {"CardItemMessage", kCardItemMessage, "SuiPian"},
    {"CardItemMessage", kCardItemMessage, "SuiPian/Text"},
    {"CardItemMessage", kCardItemMessage, "CardItem"},
    {"CardItemMessage", kCardItemMessage, "Button"},
    {"CardItemMessage", kCardItemMessage, "SkipButton"},
    {"CardItemMessage", kCardItemMessage, "Backdrop"},
    {"CardItemMessage", kCardItemMessage, "Container"},
    // The day slots of the seven-day login.
    {"SevenDayLogin", kSevenLogin, "Container/Days/0/Text_Day"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/0/G_Tick"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/0/Image_Outline"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/0/Image_Bg"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/0/Image_Bg/Text_Count"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/1/Text_Day"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/1/G_Tick"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/1/Image_Outline"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/1/Image_Icon"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/1/Text1"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/1/Text3"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/2/Text_Day"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/2/G_Tick"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/2/Image_Outline"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/2/Image_Bg"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/2/Image_Bg/Text_Count"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/3/Text_Day"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/3/G_Tick"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/3/Image_Outline"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/3/Image_Bg"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/3/Image_Bg/Text_Count"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/4/Text_Day"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/4/G_Tick"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/4/Image_Outline"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/4/Image_Bg"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/4/Image_Bg/Text_Count"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/5/Text_Day"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/5/G_Tick"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/5/Image_Outline"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/5/Image_Bg"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/5/Image_Bg/Text_Count"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/6/Text_Day"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/6/G_Tick"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/6/Image_Outline"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/6/Image_Icon"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/6/Text1"},
    {"SevenDayLogin", kSevenLogin, "Container/Days/6/Text3"},
});

#undef ACADEMY_GUANLI_SUMMARY
#undef ACADEMY_GUANLI_PROPERTY

}  // namespace ui_paths
