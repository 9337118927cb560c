#pragma once
// Turns requests for pop-ups into pop-ups on screen: other parts broadcast OnPopUI with a pop-up's
// name, or a typed request event with the data one pop-up needs; the manager makes the pop-up once from
// its template, keeps it, hands it the data and shows it through the pop-up queue. Kept across scene
// loads.
#include <array>
#include <cstdint>
#include <functional>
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

namespace engine {
class Button;
class Transform;
}  // namespace engine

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
  // "Container/Content/propertyGroup/property"), one per property number with its icon and name, and
  // hides the others; a list of another length leaves the slots as they are.
  void SetUI(const std::vector<int32_t>& property, engine::GameObject* popUp);
  // The name of a student property number; empty for a number without one.
  static std::string GetPropertyName(int32_t index);

  // The two looks of a purchase button. Affordable: green, and a click runs callback. Not affordable:
  // grey but still clickable, and a click runs the lack-money offer, after hideAction when given.
  static void EnableBtn(engine::Button* button, std::function<void()> callback);
  static void DisableBtn(engine::Button* button, std::function<void()> hideAction = nullptr);
  // The lack-money offer: unless its cool-down runs, hideAction, then the ad pop-up at its lack-money
  // page with the slot's reward factor, recorded in the behaviour log.
  static void LackMoneyOffer(const std::function<void()>& hideAction);

 private:
  engine::Routine Preload();
  // Shows a pop-up whose panel does not take its request's data yet.
  void ShowWithoutPanel(const std::string& uiName, const char* panel);
  // The purchase dialog's common part: texts, picture, property slots, the buy button, and the
  // camera on the bought object (focus: none leaves the camera and its handlers as they were).
  void ShowPurchase(engine::UIPopup* popup, const std::string& name, const std::string& des, const std::string& picture,
                    const std::vector<int32_t>& properties, float price, std::function<void()> buy,
                    engine::Transform* focus);
  void BuyBuilding(BuildingID bId, int32_t bIdx, float price);
  void BuyRoom(BuildingID bId, int32_t bIdx, int32_t rIdx, float price);
  // A moment after a purchase dialog has closed: the map-star guide.
  engine::Routine RequestStarGuide();

  engine::OrderedDict<std::string, engine::Weak<engine::UIPopup>> _popups;
  // The names whose missing template or panel has been reported.
  std::set<std::string> _missing;
  std::vector<Subscription> _subscriptions;
};
