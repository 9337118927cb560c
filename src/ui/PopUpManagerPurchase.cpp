// The building and room purchase dialog "NewBuilding", which the pop-up manager fills itself, and the
// two looks of purchase buttons with the lack-money offer of the grey one.
#include <cmath>
#include <string>
#include <utility>

#include "data/Config.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "progression/CardSystem.h"
#include "progression/GuideManager.h"
#include "services/AdsManager.h"
#include "services/NativeBridgeManager.h"
#include "services/UserBehavior.h"
#include "simulation/GameManager.h"
#include "simulation/TimeManager.h"
#include "types/UIConst.h"
#include "ui/PopUpManager.h"
#include "ui/Purchase.h"
#include "ui/UIColor.h"
#include "ui/UIPaths.h"
#include "world/Building.h"
#include "world/Room.h"

namespace {

constexpr int32_t kLackMoneyAdType = static_cast<int32_t>(AdType::LackMoney);
// Rooms with this id are priced by how many of them the building already has; see OnShowRoomUI.
constexpr int32_t kBedRoomId = 301;

// Highlighted and selected share the normal colour, so the button changes its look only when
// pressed or disabled.
engine::ColorBlock Look(const char* normal, const char* pressed) {
  engine::ColorBlock colors;
  colors.normalColor = ui_color::FromHex(normal);
  colors.highlightedColor = ui_color::FromHex(normal);
  colors.pressedColor = ui_color::FromHex(pressed);
  colors.selectedColor = ui_color::FromHex(normal);
  colors.disabledColor = ui_color::FromHex("808080");
  colors.colorMultiplier = 1;
  colors.fadeDuration = 0.1f;
  return colors;
}

// A template with fewer labels, or with an empty label entry, is accepted: that text is left out.
void SetLabel(engine::UIPopup* popup, size_t index, const std::string& text) {
  if (index < popup->labels.size())
    if (engine::Text* label = popup->labels[index].Get()) label->SetText(text);
}

// A missing path is logged and skipped, so the rest of the dialog is still filled.
void SetActive(engine::UIPopup* popup, const char* path, bool active) {
  if (engine::Transform* t = popup->transform()->Find(path))
    t->gameObject()->SetActive(active);
  else
    engine::LogWarning("{}: no {}", popup->name(), path);
}

std::string TextOf(const std::string& key) { return TextManager::instance().GetString(key); }

}  // namespace

// ---- Button looks ----

void PopUpManager::EnableBtn(engine::Button* button, std::function<void()> callback) {
  // ShowPurchase passes null when the pop-up has no button, and then there is nothing to set up.
  if (!button) return;
  button->interactable = true;
  button->transition = engine::Selectable::Transition::ColorTint;
  button->colors = Look("00C763", "019048");
  // The same button serves one purchase after another. Without clearing it, a click would also run
  // the callbacks of earlier showings and buy their items too.
  button->onClick.RemoveAllListeners();
  if (callback) button->onClick.AddListener(std::move(callback));
}

void PopUpManager::DisableBtn(engine::Button* button, std::function<void()> hideAction) {
  if (!button) return;
  button->interactable = true;  // still clickable: it offers the lack-money ad
  button->transition = engine::Selectable::Transition::ColorTint;
  button->colors = Look("86929F", "707A84");
  // This also drops a purchase callback left by EnableBtn, so a grey button cannot buy.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([hideAction = std::move(hideAction)] { LackMoneyOffer(hideAction); });
}

void PopUpManager::LackMoneyOffer(const std::function<void()>& hideAction) {
  // During the cool-down the click ends here, before hideAction, so the dialog stays open. Without
  // a time manager no cool-down applies.
  if (TimeManager::HasInstance() && TimeManager::GetInstance()->LackMoneyTimer != 0) return;  // cooling down
  if (hideAction) hideAction();
  const float factor =
      AdsManager::GetLocalAdRewardFactor(kLackMoneyAdType, NativeBridgeManager::GetAdParam(kLackMoneyAdType));
  EventManager::OnShowADUI.BroadCastEvent(AdsManager::GetAdsBtnIndex(AdType::LackMoney), factor);
  UserBehavior::instance().AppendOpenAdUIBehavior(kLackMoneyAdType);
}

// ---- Property slots ----

std::string PopUpManager::GetPropertyName(int32_t index) {
  // The keys cannot be computed from the number because 5 breaks the run: 4 gives text_18, 5 gives
  // text_3010 and 6 gives text_19.
  switch (index) {
    case 0:
      return TextOf("text_14");
    case 1:
      return TextOf("text_15");
    case 2:
      return TextOf("text_16");
    case 3:
      return TextOf("text_17");
    case 4:
      return TextOf("text_18");
    case 5:
      return TextOf("text_3010");
    case 6:
      return TextOf("text_19");
    default:
      return "";
  }
}

void PopUpManager::SetUI(const std::vector<int32_t>& property, engine::GameObject* popUp) {
  if (!popUp || property.empty() || property.size() > 3) return;
  engine::Transform* group = popUp->transform()->Find(ui_paths::kPurchaseProperties);
  if (!group) return;
  // Stops at the children that exist, so a template with fewer slots works too. For the list {2,
  // 5}, slots 0 and 1 show properties 2 and 5, and slot 2 is hidden.
  for (int i = 0; i < 3 && i < group->childCount(); ++i) {
    engine::Transform* slot = group->GetChild(i);
    const bool shown = static_cast<size_t>(i) < property.size();
    slot->gameObject()->SetActive(shown);
    // A hidden slot keeps its old icon and name; they are replaced when a later list uses the
    // slot.
    if (!shown) continue;
    const int32_t number = property[static_cast<size_t>(i)];
    if (engine::Transform* icon = slot->Find(ui_paths::kPurchasePropertyIcon))
      if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
        image->sprite = "Image/property/" + std::to_string(number);
        // The size is taken again because the slot may still have that of the previous icon.
        image->SetNativeSize();
      }
    if (engine::Transform* name = slot->Find(ui_paths::kPurchasePropertyText))
      if (auto* text = name->gameObject()->GetComponent<engine::Text>()) text->SetText(GetPropertyName(number));
  }
}

// ---- The dialog ----

void PopUpManager::ShowPurchase(engine::UIPopup* popup, const std::string& name, const std::string& des,
                                const std::string& picture, const std::vector<int32_t>& properties, float price,
                                std::function<void()> buy, engine::Transform* focus) {
  // name and des are text keys and are looked up here, while picture is already a sprite path.
  SetLabel(popup, 0, TextOf(name));
  SetLabel(popup, 1, TextOf(des));
  SetLabel(popup, 2, TextOf("text_6"));
  SetLabel(popup, 3, TextOf("text_5") + ":");
  if (!popup->images.empty())
    if (engine::Image* image = popup->images[0].Get()) {
      image->sprite = picture;
      image->SetNativeSize();
    }
  // The pop-up is reused, so both parts are set at each showing instead of relying on the state
  // the last one left.
  SetActive(popup, ui_paths::kPurchaseUnlockInfo, false);
  SetActive(popup, ui_paths::kPurchasePropertyGroup, true);
  SetUI(properties, popup->gameObject());
  engine::Button* button = popup->buttons.empty() ? nullptr : popup->buttons[0].Get();
  if (button)
    if (auto* label = button->gameObject()->GetComponentInChildren<engine::Text>(true))
      label->SetText(Global::serializeNumber(price, false));
  // The listeners below stay on the buttons after this call, so they hold the pop-up weakly and do
  // nothing once it is gone.
  engine::Weak<engine::UIPopup> weak(popup);
  if (engine::Transform* close = popup->transform()->Find(ui_paths::kPurchaseClose))
    if (auto* closeButton = close->gameObject()->GetComponent<engine::Button>()) {
      // Cleared first, so that repeated showings do not pile up listeners on the close button.
      closeButton->onClick.RemoveAllListeners();
      closeButton->onClick.AddListener([weak] {
        if (engine::UIPopup* p = weak.Get()) p->Hide();
      });
    }
  // Having exactly the price is enough: with 100 in hand, a price of 100 gives the green button.
  // The look is decided once, at opening, and does not follow later changes in money; the purchase
  // itself can still answer NoMoney.
  if (GameDataManager::instance().GetMoney() < price)
    DisableBtn(button, [weak] {
      if (engine::UIPopup* p = weak.Get()) p->Hide();
    });
  else
    EnableBtn(button, std::move(buy));
  if (focus) {
    // The save goes out before the focus request, so the recovery broadcast on hiding can go back
    // to the earlier view and not the focused one.
    EventManager::OnCameraSavePre.BroadCastEvent();
    EventManager::OnCameraFocus.BroadCastEvent(focus->position(), CameraCtrlTypes::FocusPos::Center, true);
    // The hide listeners are replaced and not added to, otherwise a pop-up shown three times would
    // broadcast the recovery three times on one hide.
    popup->onHideStarted.RemoveAllListeners();
    popup->onHideStarted.AddListener([] { EventManager::OnCameraRecover.BroadCastEvent(); });
    popup->onHideFinished.RemoveAllListeners();
    engine::Weak<PopUpManager> self(this);
    popup->onHideFinished.AddListener([self] {
      if (PopUpManager* manager = self.Get()) manager->StartRoutine(manager->RequestStarGuide());
    });
  }
  showUI(popup);
}

engine::Routine PopUpManager::RequestStarGuide() {
  co_await engine::WaitSeconds(0.1f);
  // The guide manager is looked up after the wait, so no pointer to it is held across the pause.
  if (GuideManager* guide = GuideManager::GetInstance())
    guide->TriggerGuideInGame(static_cast<int32_t>(GuideManager::GuideId::UpToStar));
}

void PopUpManager::OnShowBuildingUI(BuildingID bId, int32_t bIdx) {
  const ::BuildingConfig* config = GameConfigManager::instance().BuildingConfig.Find(bId);
  if (!config) {
    engine::LogError("buildingConfig里没找到:{}", static_cast<int32_t>(bId));
    return;
  }
  engine::UIPopup* popup = GETPopUI(UIConst::Popup_NewBuilding);
  if (!popup) return;
  const float realCost = Config::GetBuidlingCost(bId, bIdx);
  // The building in the scene is needed only for the camera. Without it the dialog still opens and
  // can buy, with no focus.
  Building* building = GameManager::GetInstance() ? GameManager::GetInstance()->GetBuilding(bId, bIdx) : nullptr;
  // The callback keeps realCost, so the price charged is the one on the button even if the cost
  // would come out differently by the time of the click. A building with number 3 shows
  // "Image/BuildingBigIcon/3".
  ShowPurchase(
      popup, config->name, config->des1, "Image/BuildingBigIcon/" + std::to_string(static_cast<int32_t>(bId)),
      config->properties, realCost, [this, bId, bIdx, realCost] { BuyBuilding(bId, bIdx, realCost); },
      building ? building->FocusTransform.Get() : nullptr);
}

void PopUpManager::OnShowRoomUI(BuildingID bId, int32_t bIdx, int32_t rIdx) {
  GameConfigManager& configs = GameConfigManager::instance();
  const ::BuildingConfig* building = configs.BuildingConfig.Find(bId);
  // rIdx is a place in the building's room list, not a room id. With roomIds {301, 302}, rIdx 1
  // means room 302 and rIdx 2 is refused.
  if (!building || rIdx < 0 || static_cast<size_t>(rIdx) >= building->roomIds.size()) {
    engine::LogError("buildingConfig里没找到房间:{}->{}", static_cast<int32_t>(bId), rIdx);
    return;
  }
  const int32_t roomId = building->roomIds[static_cast<size_t>(rIdx)];
  const ::RoomConfig* room = configs.RoomConfig.Find(roomId);
  if (!room) {
    engine::LogError("roomConfig里没找到:{}", roomId);
    return;
  }
  engine::UIPopup* popup = GETPopUI(UIConst::Popup_NewBuilding);
  if (!popup) return;
  // The card factor multiplies the configured cost: 1000 with a factor of 0.9 gives 900.
  float cost = room->cost * CardSystem::GetCost(CardCostType::CreateRoom, 0);
  if (roomId == kBedRoomId) {
    // Counts the rooms of this kind already built in this building, and the card-adjusted cost
    // goes in as the base of the final price.
    const int32_t built =
        GameDataManager::instance().GetBuiltRoomNumInBuilding(bId, bIdx, static_cast<RoomID>(kBedRoomId));
    cost = Config::GetSuShePrice(cost, built, bIdx);
  }
  Room* scene = GameManager::GetInstance() ? GameManager::GetInstance()->GetRoom(bId, bIdx, rIdx) : nullptr;
  // The picture name joins both numbers: room 301 in building 2 gives
  // "Image/BuildingBigIcon/2_301".
  ShowPurchase(
      popup, room->name, room->des1,
      "Image/BuildingBigIcon/" + std::to_string(static_cast<int32_t>(bId)) + "_" + std::to_string(roomId),
      room->properties, cost, [this, bId, bIdx, rIdx, cost] { BuyRoom(bId, bIdx, rIdx, cost); },
      scene ? scene->FocusTransform.Get() : nullptr);
}

// ---- Buying ----

void PopUpManager::BuyBuilding(BuildingID bId, int32_t bIdx, float price) {
  engine::UIPopup* popup = GETPopUI(UIConst::Popup_NewBuilding);
  GameDataManager& data = GameDataManager::instance();
  // A function and not a stored value, because the answer changes with the purchase. It reads the
  // data anew each time, here before buying and again wherever Buy calls it.
  const auto built = [&data, bId, bIdx] { return data.GetBuildingData(bId, bIdx).isBuilt == 1; };
  // Bought already (a second tap while the dialog closes): nothing more to pay for.
  if (!built()) {
    const purchase::Result result = purchase::Buy(
        price, [bId, bIdx] { EventManager::OnBuildingCreate.BroadCastEvent(bId, bIdx); }, built);
    // With too little money, or while another purchase is under way, the dialog stays open for
    // another try. Other results go on to hide it.
    if (result == purchase::Result::NoMoney || result == purchase::Result::Busy) return;
  }
  if (popup) popup->Hide();
}

void PopUpManager::BuyRoom(BuildingID bId, int32_t bIdx, int32_t rIdx, float price) {
  engine::UIPopup* popup = GETPopUI(UIConst::Popup_NewBuilding);
  GameDataManager& data = GameDataManager::instance();
  const auto built = [&data, bId, bIdx, rIdx] {
    const BuildingData& building = data.GetBuildingData(bId, bIdx);
    // An index outside the saved list counts as not built and is never used to read the list,
    // which may be shorter than the configured one.
    return rIdx >= 0 && static_cast<size_t>(rIdx) < building.rooms.size() &&
           building.rooms[static_cast<size_t>(rIdx)].isBuilt == 1;
  };
  // Follows the same course as BuyBuilding: a room already built skips the payment and only closes
  // the dialog.
  if (!built()) {
    const purchase::Result result = purchase::Buy(
        price, [bId, bIdx, rIdx] { EventManager::OnRoomCreate.BroadCastEvent(bId, bIdx, rIdx); }, built);
    if (result == purchase::Result::NoMoney || result == purchase::Result::Busy) return;
  }
  if (popup) popup->Hide();
}
