#pragma once
// Turns requests for pop-ups into pop-ups on screen: other parts broadcast OnPopUI with a pop-up's
// name, or a typed request event with the data one pop-up needs; the manager makes the pop-up once from
// its template, keeps it, hands it the data and shows it through the pop-up queue. Kept across scene
// loads.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/OrderedDict.h"
#include "engine/Routine.h"
#include "engine/ui/Popup.h"
#include "framework/FEvent.h"
#include "framework/MonoSingleton.h"
#include "types/CardItemStruct.h"
#include "types/DialogTypes.h"
#include "types/Enums.h"
#include "types/GoodsConfig.h"

class PopUpManager : public MonoSingleton<PopUpManager> {
 public:
  // The pop-ups made ahead, one per frame, in this order.
  static constexpr std::array<const char*, 22> kPreload = {
      "NewBuilding", "ZhaoMuYuanGong",  "GuanLi",        "Map",        "Schedule",         "Task",        "AD",
      "Setting",     "DoubleIncome",    "OfflineProfit", "NightToDay", "ChangeScene",      "CardBag",     "CardBox",
      "DrawCards",   "CardItemMessage", "Dialog",        "SevenLogin", "TrainingStandard", "LevelDesign", "LevelAdvert",
      "Toast"};

  // Set once the preload has gone through its names; nothing reads it.
  inline static bool IsInit = false;

  // Subscribes the request handlers and starts the preload.
  void Init() override;
  // Ends the subscriptions made by Init.
  void OnDestroy() override;

  // The pop-up of that name, made on first request ("(Clone)" taken off its object's name) and kept;
  // none, with a log line the first time, when no template has the name (nothing is kept then).
  engine::UIPopup* GETPopUI(const std::string& uiName);
  // Shows the pop-up with its own queue and instant settings, at local z -100.
  void showUI(engine::UIPopup* popup);
  // The names made so far, in the order they were first made.
  std::vector<std::string> PopUpNames() const { return _popups.Keys(); }

  // ---- Request handlers ----
  void OnPopUI(const std::string& uiName);
  void OnShowDialog(const DialogTypes::DialogInfoDomain& domain);
  void OnShowChangeScene(int32_t levelID, bool isGoToBattle);
  void OnShowADUI(int32_t page, float factor);
  void OnShowGuanLiUI(int32_t page);
  void OnShowCardItemUI(const std::string& uiName, const std::vector<CardItemStruct>& list);
  void OnShowDrawCardsUI(const std::string& uiName, const std::vector<GoodsConfig>& list);
  void OnShowToastUI(const std::string& uiName, const std::string& text);
  void OnShowCardUI(int32_t mainType, const std::string& lastUI);
  void OnShowUnLocking(bool bUnlocking, int32_t id);
  void OnShowBuildingUI(BuildingID bId, int32_t bIdx);
  void OnShowRoomUI(BuildingID bId, int32_t bIdx, int32_t rIdx);

  // Shows one to three property slots of a purchase pop-up (the children 0, 1 and 2 of
  // "Container/Content/propertyGroup/property"), one per property number, and hides the others; a
  // list of another length leaves the slots as they are.
  void SetUI(const std::vector<int32_t>& property, engine::GameObject* popUp);

 private:
  engine::Routine Preload();
  // Shows a pop-up whose panel does not take its request's data yet.
  void ShowWithoutPanel(const std::string& uiName, const char* panel);

  engine::OrderedDict<std::string, engine::Weak<engine::UIPopup>> _popups;
  // The names whose missing template or panel has been reported.
  std::set<std::string> _missing;
  std::vector<Subscription> _subscriptions;
};
