/*
 * Hands nine interface component types to the engine's component registry, each under a string
 * name, and ties further string names to their members. One function does all of it: it fetches
 * the shared registry, then runs one chain of calls per type, in which Field, Ref and RefList pair
 * a name with a pointer to a member. No component is created here and no chain uses the result of
 * another. The values named for ObjectUIPanel are the ones that panel reads when it fills its
 * pools.
 */
#include "ui/InterfaceComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/ChangeScene.h"
#include "ui/ObjectUIPanel.h"
#include "ui/OfflineProfit.h"
#include "ui/PanelTweenTools.h"
#include "ui/TaskPopUp.h"
#include "ui/Toast.h"
#include "ui/UILvUpPanelCtrl.h"
#include "ui/UIMainUICtrl.h"
#include "ui/UITopUICtrl.h"

// The compiler checks the member pointers but not the strings beside them. Renaming a member
// breaks the build until its pointer follows, while a changed string still compiles and just
// registers a different name. Odd spellings such as tastProcess and InitCirleNum are therefore
// part of the registered name and must be kept exactly.
void RegisterInterfaceComponents() {
  // Bound as a reference so that the chains below write into the registry Instance returns; plain
  // auto would ask for a copy of it.
  auto& r = engine::ComponentRegistry::Instance();
  // Both members go through Ref, so Toast has no plain value registered, only references.
  r.Register<Toast>("Toast").Ref("mText", &Toast::mText).Ref("mContent", &Toast::mContent);
  // Only the type's name is registered. A member added to PanelTweenTools stays unknown to the
  // registry until a call for it is chained here.
  r.Register<PanelTweenTools>("PanelTweenTools");
  // The names are case-sensitive strings: changingStr starts in lower case and ChangingText in
  // upper case, as the members do. MapIcons is a list and needs RefList, while MapIconImg is a
  // single reference.
  r.Register<ChangeScene>("ChangeScene")
      .Field("changingStr", &ChangeScene::changingStr)
      .Ref("ChangingText", &ChangeScene::ChangingText)
      .Ref("DoingText", &ChangeScene::DoingText)
      .Ref("MapName", &ChangeScene::MapName)
      .Ref("TipText", &ChangeScene::TipText)
      .RefList("MapIcons", &ChangeScene::MapIcons)
      .Ref("MapIconImg", &ChangeScene::MapIconImg);
  // Nothing here goes through Field: five single references and one list, StarList, make up the
  // whole registration.
  r.Register<UITopUICtrl>("UITopUICtrl")
      .Ref("MoneyText", &UITopUICtrl::MoneyText)
      .Ref("EarnText", &UITopUICtrl::EarnText)
      .Ref("DiamondText", &UITopUICtrl::DiamondText)
      .Ref("MeritText", &UITopUICtrl::MeritText)
      .Ref("StarProgress", &UITopUICtrl::StarProgress)
      .RefList("StarList", &UITopUICtrl::StarList);
  using M = UIMainUICtrl;
  // The first seven Field names ending in Str each have a Ref partner ending in Text, for example
  // diTuStr with diTuText. A new pair needs both calls, since neither implies the other.
  // EarnTemplate is a Field although it stands among the references.
  r.Register<UIMainUICtrl>("UIMainUICtrl")
      .Field("diTuStr", &M::diTuStr)
      .Field("xiuJianStr", &M::xiuJianStr)
      .Field("tongJiStr", &M::tongJiStr)
      .Field("renWuStr", &M::renWuStr)
      .Field("kaiPaiStr", &M::kaiPaiStr)
      .Field("xueShengStr", &M::xueShengStr)
      .Field("YuanGongStr", &M::YuanGongStr)
      .Ref("diTuText", &M::diTuText)
      .Ref("xiuJianText", &M::xiuJianText)
      .Ref("tongJiText", &M::tongJiText)
      .Ref("renWuText", &M::renWuText)
      .Ref("kaiPaiText", &M::kaiPaiText)
      .Ref("xueShengText", &M::xueShengText)
      .Ref("YuanGongText", &M::YuanGongText)
      .Ref("TimeText", &M::TimeText)
      .Ref("NightToDayImg", &M::NightToDayImg)
      .Field("EarnTemplate", &M::EarnTemplate)
      .Ref("DebugBtn", &M::DebugBtn)
      .Ref("WorkIcon", &M::WorkIcon)
      .Ref("CurStudentText", &M::CurStudentText)
      .Ref("BiYeNumText", &M::BiYeNumText)
      .Ref("TuiXueBtn", &M::TuiXueBtn)
      .Ref("BiYeBtn", &M::BiYeBtn)
      .RefList("LeftGOs", &M::LeftGOs)
      .Ref("leftTaskButton", &M::leftTaskButton)
      .Ref("tastProcess", &M::tastProcess)
      .RefList("taskUITexts", &M::taskUITexts)
      .Ref("DoubleIncomeTime", &M::DoubleIncomeTime);
  using T = UI::PopUp::Task;
  // The registered name is plain "Task", without the UI::PopUp namespaces, so another type
  // registered as "Task" would claim the same name. AwardIcons goes through Field and not RefList,
  // despite its plural name. Of the three Str fields, renWuRewardStr has no Text partner of the
  // same stem.
  r.Register<T>("Task")
      .Field("renWuStr", &T::renWuStr)
      .Field("desStr", &T::desStr)
      .Field("renWuRewardStr", &T::renWuRewardStr)
      .Ref("renWuText", &T::renWuText)
      .Ref("desText", &T::desText)
      .Ref("scrollContent", &T::scrollContent)
      .Field("AwardIcons", &T::AwardIcons)
      .Ref("icon", &T::icon)
      .Ref("rewardCountText", &T::rewardCountText)
      .Ref("taskProgress", &T::taskProgress)
      .Ref("toDoButton", &T::toDoButton);
  using P = UILvUpPanelCtrl;
  // IsOverlayClose is declared in UIDrawerCtrlBase, so its pointer names the base class, and the
  // base's other members are not picked up by themselves. The colours, the titles and slotTemplate
  // are plain Field values. The names leftTaskButton, tastProcess and taskUITexts also occur under
  // UIMainUICtrl, but the pointers here belong to this class, so a change to one registration does
  // not carry over to the other.
  r.Register<UILvUpPanelCtrl>("UILvUpPanelCtrl")
      .Field("IsOverlayClose", &UIDrawerCtrlBase::IsOverlayClose)
      .Ref("BgImg", &P::BgImg)
      .Ref("TitleBgImg", &P::TitleBgImg)
      .Ref("GeneralTitle", &P::GeneralTitle)
      .Ref("GeneralProgress", &P::GeneralProgress)
      .Ref("GeneralPropertyBg", &P::GeneralPropertyBg)
      .Ref("ChildIcon", &P::ChildIcon)
      .Ref("ChildLv", &P::ChildLv)
      .Ref("ChildTitle", &P::ChildTitle)
      .Ref("ChildDes", &P::ChildDes)
      .Ref("ChildPropertyBg", &P::ChildPropertyBg)
      .Ref("CostButton", &P::CostButton)
      .Ref("doneImg", &P::doneImg)
      .Ref("ChildBtnFuncName", &P::ChildBtnFuncName)
      .Ref("ChildBtnCost", &P::ChildBtnCost)
      .Ref("BuildScroll", &P::BuildScroll)
      .Ref("ChildPanel", &P::ChildPanel)
      .Field("slotTemplate", &P::slotTemplate)
      .Ref("LeftBtn", &P::LeftBtn)
      .Ref("RightBtn", &P::RightBtn)
      .Ref("CloseBtn", &P::CloseBtn)
      .Ref("buildTagBtn", &P::buildTagBtn)
      .Ref("staffTagBtn", &P::staffTagBtn)
      .Ref("buildTagText", &P::buildTagText)
      .Ref("staffTagText", &P::staffTagText)
      .Ref("buildTagImg", &P::buildTagImg)
      .Ref("staffTagImg", &P::staffTagImg)
      .Ref("buildContent", &P::buildContent)
      .Ref("staffContent", &P::staffContent)
      .Ref("GuYongButton", &P::GuYongButton)
      .Ref("JieGuButton", &P::JieGuButton)
      .Ref("staffIcon", &P::staffIcon)
      .Ref("staffTypeNameText", &P::staffTypeNameText)
      .Ref("staffDesc", &P::staffDesc)
      .Ref("buildMoneyText", &P::buildMoneyText)
      .Ref("curStaffNumText", &P::curStaffNumText)
      .Ref("staffMoneyText", &P::staffMoneyText)
      .Ref("totalMoneyText", &P::totalMoneyText)
      .Ref("fireBtnDescText", &P::fireBtnDescText)
      .Ref("buildBtnDescText", &P::buildBtnDescText)
      .Ref("totalTipText", &P::totalTipText)
      .Ref("staffIconListContent", &P::staffIconListContent)
      .Field("activeBgColor", &P::activeBgColor)
      .Field("activeTextColor", &P::activeTextColor)
      .Field("inactiveBgColor", &P::inactiveBgColor)
      .Field("inactiveTextColor", &P::inactiveTextColor)
      .Field("buildTitle", &P::buildTitle)
      .Field("staffNumTitle", &P::staffNumTitle)
      .Field("fireBtnDesc", &P::fireBtnDesc)
      .Field("buildBtnDesc", &P::buildBtnDesc)
      .Field("totalTip", &P::totalTip)
      .Ref("leftTaskButton", &P::leftTaskButton)
      .Ref("tastProcess", &P::tastProcess)
      .RefList("taskUITexts", &P::taskUITexts);
  // InitCirleNum is the number of passes ObjectUIPanel::Init makes, each trying to build one
  // element of all five kinds: 3 gives up to 15 elements. The five templates are the paths Make
  // instantiates; with an empty one Make logs an error and that kind can't be shown.
  r.Register<ObjectUIPanel>("ObjectUIPanel")
      .Field("InitCirleNum", &ObjectUIPanel::InitCirleNum)
      .Field("circleProgressorTemplate", &ObjectUIPanel::circleProgressorTemplate)
      .Field("propertyProgressorTemplate", &ObjectUIPanel::propertyProgressorTemplate)
      .Field("expressionTemplate", &ObjectUIPanel::expressionTemplate)
      .Field("moneyNumTemplate", &ObjectUIPanel::moneyNumTemplate)
      .Field("dialogBubbleTemplate", &ObjectUIPanel::dialogBubbleTemplate);
  // The six Str fields each have a Text reference of the same stem, for example doubleTipStr with
  // doubleTipText. The other references, such as leaveTimeText, have no registered string to go
  // with them. The spellings trible and Excute occur in both strings and members and have to stay
  // alike.
  r.Register<OfflineProfit>("OfflineProfit")
      .Field("welcomeStr", &OfflineProfit::welcomeStr)
      .Field("continueStr", &OfflineProfit::continueStr)
      .Field("doubleBtnDescStr", &OfflineProfit::doubleBtnDescStr)
      .Field("tribleBtnDescStr", &OfflineProfit::tribleBtnDescStr)
      .Field("doubleTipStr", &OfflineProfit::doubleTipStr)
      .Field("offlineExcuteTipStr", &OfflineProfit::offlineExcuteTipStr)
      .Field("offlineProfitDomain", &OfflineProfit::offlineProfitDomain)
      .Ref("welcomeText", &OfflineProfit::welcomeText)
      .Ref("continueText", &OfflineProfit::continueText)
      .Ref("doubleBtnDescText", &OfflineProfit::doubleBtnDescText)
      .Ref("tribleBtnDescText", &OfflineProfit::tribleBtnDescText)
      .Ref("doubleTipText", &OfflineProfit::doubleTipText)
      .Ref("offlineExcuteTipText", &OfflineProfit::offlineExcuteTipText)
      .Ref("leaveTimeText", &OfflineProfit::leaveTimeText)
      .Ref("offlineTipText", &OfflineProfit::offlineTipText)
      .Ref("offlineProfitText", &OfflineProfit::offlineProfitText)
      .Ref("tribleBtnCountText", &OfflineProfit::tribleBtnCountText)
      .Ref("addIconDesc", &OfflineProfit::addIconDesc)
      .Ref("addIconCount", &OfflineProfit::addIconCount)
      .Ref("doubleEarnText", &OfflineProfit::doubleEarnText)
      .Ref("maxTimeTipText", &OfflineProfit::maxTimeTipText)
      .Ref("addIcon", &OfflineProfit::addIcon)
      .Ref("adBtn", &OfflineProfit::adBtn)
      .Ref("closeBtn", &OfflineProfit::closeBtn);
}
