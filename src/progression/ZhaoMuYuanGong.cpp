/*
 * Fills a pop-up with one item per kind of staff marked isNeedZhaoMu and keeps its figures in step
 * with the saved buildings. Showing the pop-up runs OnShow, which reuses or creates items and
 * calls Init on them; Init stores the config and ends in the item's UpdateUI, which caches the
 * worker counts and cost. The footer only adds up those cached fields, so it must be redrawn after
 * the items. The hire and dismiss buttons broadcast an event, then refresh first their own item
 * and then the footer.
 */
#include "progression/ZhaoMuYuanGong.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TextManager.h"

namespace {

// Rounded to one decimal with the midpoint to the even digit, in its shortest decimal form ("2.2",
// "1000"), never "-0".
std::string OneDecimal(double value) {
  // Scaling by ten puts the wanted digit in the units place for the rounding: 2.25 becomes 22.5,
  // then 22, then 2.2. The tie goes to the even digit under the default floating-point rounding
  // mode.
  double rounded = std::nearbyint(value * 10.0) / 10.0;
  // Not a no-op: -0.04 rounds to -0.0, which compares equal to 0 and is replaced by a positive
  // zero, so no minus sign gets printed.
  if (rounded == 0) rounded = 0;
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rounded);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

void SetText(const engine::Weak<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}

std::string TextOf(const std::string& key) { return TextManager::instance().GetString(key); }

}  // namespace

// ---- One item ----

void ZhaoMuItem::Awake() {
  // The listeners hold a weak reference, so a click that comes after the item is gone does
  // nothing.
  engine::Weak<ZhaoMuItem> self(this);
  if (engine::Button* hire = GuYongBtn.Get())
    hire->onClick.AddListener([self] {
      if (ZhaoMuItem* item = self.Get()) item->GuYong();
    });
  if (engine::Button* fire = JieGuBtn.Get())
    fire->onClick.AddListener([self] {
      if (ZhaoMuItem* item = self.Get()) item->JieGu();
    });
}

// Looks the label up at each call and gives null when the button, the child or its Text is
// missing; callers test for that.
engine::Text* ZhaoMuItem::PriceLabel() const {
  engine::Button* hire = GuYongBtn.Get();
  engine::Transform* t = hire ? hire->transform()->Find(zhaomu_paths::kPrice) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

void ZhaoMuItem::Init(const RoleConfig& config, ZhaoMuYuanGong* parentPop) {
  ParentPop = engine::Weak<ZhaoMuYuanGong>(parentPop);
  // Stored before UpdateUI runs, since that method and both button handlers work from Config
  // alone.
  Config = config;
  if (engine::Image* icon = Icon.Get()) {
    icon->sprite = "Image/RoleIcon/" + std::to_string(config.id);
    icon->SetNativeSize();
  }
  SetText(Name, TextOf(config.name));
  SetText(Des, TextOf(config.des));
  SetText(zongJiText, TextOf(zongJiStr));
  if (engine::Text* price = PriceLabel()) price->SetText(OneDecimal(config.guYongCost));
  SetText(oneCostText, fmt::format("-{}", OneDecimal(config.hourCost)));
  UpdateUI();
}

// Recomputes the item from the saved buildings and leaves it in one of three states: hidden when
// there is no target building, hiring locked with the place to build named when built is below 1,
// or open for hiring and dismissing.
void ZhaoMuItem::UpdateUI() {
  GameDataManager& data = GameDataManager::instance();
  const std::vector<BuildingData*> buildings = data.GetBuildingsData(Config.targetBuildIds);
  if (buildings.empty()) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  int32_t built = 0;
  double cost = 0;
  // Fills built, CurWorker, SumWorker and cost through its arguments. The two counts go straight
  // into the members that the footer later adds up.
  data.GetBuildingAboutWorkers(Config, built, CurWorker, SumWorker, cost);
  SumCost = static_cast<float>(cost);

  engine::Button* hire = GuYongBtn.Get();
  engine::Button* fire = JieGuBtn.Get();
  engine::Transform* word = hire ? hire->transform()->Find(zhaomu_paths::kWord) : nullptr;
  engine::Text* wordText = word ? word->gameObject()->GetComponent<engine::Text>() : nullptr;
  engine::Text* price = PriceLabel();
  engine::Transform* priceGroup = price ? price->transform()->parent() : nullptr;
  if (built < 1) {
    if (hire) hire->interactable = false;
    if (priceGroup) priceGroup->gameObject()->SetActive(false);
    // The room to build first: the last room found that holds one of the kind's items.
    const GameConfigManager& configs = GameConfigManager::instance();
    // The break leaves only the room loop, so the first matching room wins for one item id, while
    // later ids and later buildings overwrite it. With ids 1 and 2, and rooms 10 and 11 holding
    // item 1 and room 12 holding item 2, roomId goes to 10 and ends at 12.
    int32_t roomId = 0;
    for (const BuildingData* building : buildings)
      for (const int32_t itemId : Config.targetItemIds)
        for (const RoomData& room : building->rooms) {
          bool holds = false;
          for (const ItemData& item : room.items) holds = holds || item.id == itemId;
          if (holds) {
            roomId = room.id;
            break;
          }
        }
    std::string place;
    // With no match roomId is still 0, and the building is tried if the table has no such room.
    // Taking buildings[0] is valid because an empty list has already returned.
    if (const ::RoomConfig* room = configs.RoomConfig.Find(roomId))
      place = TextOf(room->name);
    else if (const ::BuildingConfig* building = configs.BuildingConfig.Find(static_cast<BuildingID>(buildings[0]->id)))
      place = TextOf(building->name);  // no room holds the kind's items: the building is named instead
    if (wordText) wordText->SetText(Global::FormatTextFromTextID("text_54", place));
    if (fire) fire->gameObject()->SetActive(false);
  } else {
    if (wordText) wordText->SetText(TextOf("text_13"));
    if (priceGroup) priceGroup->gameObject()->SetActive(true);
    if (fire) {
      fire->gameObject()->SetActive(true);
      if (auto* label = fire->gameObject()->GetComponentInChildren<engine::Text>(true))
        label->SetText(TextOf("text_31"));
      fire->interactable = CurWorker != 0;
    }
    // Hiring needs both the price in hand and a free place: at 3/4 with enough money the button
    // works, at 4/4 it does not, whatever the money.
    if (hire) hire->interactable = data.GetMoney() >= static_cast<double>(Config.guYongCost) && CurWorker < SumWorker;
  }
  SetText(sumCountText, std::to_string(CurWorker) + "/" + std::to_string(SumWorker));
  // A zero bill is written without the minus sign.
  SetText(sumCostText, SumCost == 0 ? std::string("0") : fmt::format("-{}", OneDecimal(SumCost)));
  // Hides the count label's whole parent, not just the label, when the kind has no work places.
  if (engine::Text* count = sumCountText.Get())
    if (engine::Transform* line = count->transform()->parent()) line->gameObject()->SetActive(SumWorker != 0);
}

void ZhaoMuItem::GuYong() {
  // The broadcast comes first so that the recount below sees the hiring; the footer comes last
  // because it reads the counts this item has just refreshed.
  EventManager::OnGuYong.BroadCastEvent(static_cast<RoleID>(Config.id), -1);
  UpdateUI();
  if (ZhaoMuYuanGong* pop = ParentPop.Get()) pop->UpdateUI();
}

void ZhaoMuItem::JieGu() {
  // Dismissal is addressed by the kind's target buildings, where hiring sends the role id. The
  // order of the refreshes matters as it does in GuYong.
  EventManager::OnJieGu.BroadCastEvent(Config.targetBuildIds, -1);
  UpdateUI();
  if (ZhaoMuYuanGong* pop = ParentPop.Get()) pop->UpdateUI();
}

// ---- The pop-up ----

void ZhaoMuYuanGong::Awake() {
  _popup = engine::Weak<engine::UIPopup>(GetComponent<engine::UIPopup>());
  AutoRelease(EventManager::OnMoneyChanged.Subscribe(this, &ZhaoMuYuanGong::OnMoneyChanged));
  SetText(yuanGongText, TextOf(yuanGongStr));
  SetText(zhiChuText, TextOf(zhiChuStr));
  engine::Weak<ZhaoMuYuanGong> self(this);
  if (engine::UIPopup* popup = _popup.Get())
    popup->onShowStarted.AddListener([self] {
      if (ZhaoMuYuanGong* p = self.Get()) p->OnShow();
    });
  if (engine::Button* close = CloseBtn.Get())
    close->onClick.AddListener([self] {
      if (ZhaoMuYuanGong* p = self.Get()) p->Close();
    });
}

// Here i counts only the recruitable kinds, so skipped configs leave no gaps and item i always
// sits in slot i. Items from an earlier showing are filled again instead of being created anew.
void ZhaoMuYuanGong::OnShow() {
  size_t i = 0;
  for (const auto& [id, config] : GameConfigManager::instance().RoleConfig) {
    if (!config.isNeedZhaoMu) continue;
    ZhaoMuItem* item = i < _items.size() ? _items[i].Get() : nullptr;
    if (!item) {
      engine::GameObject* made = engine::Instantiate(itemTemplate, ItemContent.Get());
      item = made ? made->GetComponent<ZhaoMuItem>() : nullptr;
      if (!item) {
        engine::LogError("{}: no recruitment item from \"{}\"", name(), itemTemplate);
        // An object without the item component is destroyed, so that it does not stay behind in
        // the list.
        if (made) engine::World::Current().Destroy(made);
        return;
      }
      made->SetName(std::to_string(i));
      // A slot whose item has been destroyed gets the new one in place; only a slot past the end
      // makes the list grow.
      if (i < _items.size())
        _items[i] = engine::Weak<ZhaoMuItem>(item);
      else
        _items.emplace_back(item);
    }
    // Must come before Init, whose UpdateUI may hide the item again when none of its buildings
    // exist.
    item->gameObject()->SetActive(true);
    item->Init(config, this);
    ++i;
  }
  // Items left over from a longer list are hidden, not destroyed, and can be reused by the next
  // showing.
  for (; i < _items.size(); ++i)
    if (ZhaoMuItem* item = _items[i].Get()) item->gameObject()->SetActive(false);
  UpdateUI();
}

void ZhaoMuYuanGong::UpdateUI() {
  int32_t workers = 0;
  int32_t places = 0;
  double cost = 0;
  for (const engine::Weak<ZhaoMuItem>& weak : _items)
    if (const ZhaoMuItem* item = weak.Get()) {
      workers += item->CurWorker;
      places += item->SumWorker;
      cost += item->SumCost;
    }
  SetText(SumWorkersText, std::to_string(workers) + " / " + std::to_string(places));
  SetText(SumCostText, fmt::format("<color=#F62E2E>{}</color> / H", OneDecimal(cost)));
}

void ZhaoMuYuanGong::OnMoneyChanged() {
  engine::UIPopup* popup = _popup.Get();
  // A hidden pop-up skips the work; its next showing goes through OnShow, which refreshes the
  // items anyway.
  if (!popup || popup->IsHidden()) return;
  for (const engine::Weak<ZhaoMuItem>& weak : _items)
    if (ZhaoMuItem* item = weak.Get()) item->UpdateUI();
}

void ZhaoMuYuanGong::Close() {
  if (engine::UIPopup* popup = _popup.Get()) popup->Hide();
}
