/*
 * Gathers the request names as compile-time text that is used without making an object. A caller
 * hands over the text, not the constant's name, and the two can differ: Popup_ZhaoMu stands for
 * "ZhaoMuYuanGong". Renaming a constant therefore touches only code, while changing its text also
 * requires the matching template to change.
 */
#pragma once
// The names under which pop-ups and views are requested (the names the pop-up templates carry), and
// the kinds of world-following interface element. Code that requests a pop-up passes the value text.
#include "types/UIConstTypes.h"

// The constants are plain character pointers, so == between two of them compares addresses;
// compare them as std::string or std::string_view to compare the text.
class UIConst : public UIConstTypes {
 public:
  // The first three names have no Popup_ prefix, unlike the window names that follow.
  static constexpr const char* UIMain = "Main";
  static constexpr const char* UICenter = "Center";
  static constexpr const char* UIMoney = "Monney";
  static constexpr const char* Popup_NewBuilding = "NewBuilding";
  static constexpr const char* Popup_ZhaoMu = "ZhaoMuYuanGong";
  static constexpr const char* Popup_GuanLi = "GuanLi";
  static constexpr const char* Popup_Map = "Map";
  static constexpr const char* Popup_Schedule = "Schedule";
  static constexpr const char* Popup_Task = "Task";
  static constexpr const char* Popup_AD = "AD";
  static constexpr const char* Popup_Setting = "Setting";
  static constexpr const char* Popup_DoubleIncome = "DoubleIncome";
  static constexpr const char* Popup_OfflineProfit = "OfflineProfit";
  static constexpr const char* Popup_NightToDay = "NightToDay";
  static constexpr const char* Popup_ChangeScene = "ChangeScene";
  static constexpr const char* Popup_JunYing = "JunYing";
  static constexpr const char* Popup_CardBag = "CardBag";
  static constexpr const char* Popup_CardItemMessage = "CardItemMessage";
  static constexpr const char* Popup_CardBox = "CardBox";
  static constexpr const char* Popup_DrawCards = "DrawCards";
  static constexpr const char* Popup_Toast = "Toast";
  static constexpr const char* Popup_Dialog = "Dialog";
  static constexpr const char* Popup_TrainingStandard = "TrainingStandard";
  static constexpr const char* Popup_SevenLogin = "SevenLogin";
  static constexpr const char* Popup_DebugPanel = "DebugPanel";
  static constexpr const char* Popup_LevelDesign = "LevelDesign";
  static constexpr const char* Popup_HeroWnd = "HeroWnd";
  static constexpr const char* Popuo_HeroTalent = "HeroTalent";
  static constexpr const char* Popuo_LevelAdvert = "LevelAdvert";
  static constexpr const char* Popup_BattleSettleDialog = "BattleSettleDialog";
  // Distinct from Popup_Map, whose text is "Map"; the two are not interchangeable in a request.
  static constexpr const char* Popup_MapPanel = "MapPanel";
  static constexpr const char* Popup_EventUIDialog = "EventUIDialog";
  // This and the next entry share the beginning "Troops", so only a comparison of the whole text
  // tells them apart.
  static constexpr const char* Popup_TroopsWnd = "TroopsWnd";
  static constexpr const char* Popup_TroopsUnlock = "TroopsUnlock";
};
