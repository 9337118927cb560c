/*
 * Fills the map pop-up with one item per row of the map table and lets the player unlock a map
 * from it. Showing the pop-up runs OnShow, which creates or reuses the items and hands each to
 * Fill. Fill asks StateOf for the state and derives the groups, buttons and click action from it.
 * A click on an unlockable map reaches UnLock, which asks StateOf again before it pays, marks the
 * map and saves. Awake must run first, since it attaches the show and close listeners.
 */
#include "progression/Map.h"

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
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "progression/TaskManager.h"

namespace {

// Above this a map is not available yet (greyed, nothing offered).
constexpr int32_t kNotAvailable = 99998;

// Splits a red-green-blue hex value into channels from 0 to 1 with full alpha: 0xF8C44E gives
// 248/255, 196/255 and 78/255, about 0.97, 0.77 and 0.31.
constexpr engine::Color Rgb(uint32_t hex) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f, 1};
}

// A missing path is logged and gives null, which the helpers below pass over, so an item lacking
// one child still gets the rest filled.
engine::GameObject* Child(engine::GameObject* item, const char* path) {
  engine::Transform* t = item->transform()->Find(path);
  if (!t) engine::LogWarning("Map: no {} in {}", path, item->name());
  return t ? t->gameObject() : nullptr;
}

void SetActive(engine::GameObject* item, const char* path, bool active) {
  if (engine::GameObject* child = Child(item, path)) child->SetActive(active);
}

void SetText(engine::GameObject* item, const char* path, const std::string& text) {
  if (engine::GameObject* child = Child(item, path))
    if (auto* label = child->GetComponent<engine::Text>()) label->SetText(text);
}

template <class T>
T* Get(engine::GameObject* item, const char* path) {
  engine::GameObject* child = Child(item, path);
  return child ? child->GetComponent<T>() : nullptr;
}

std::string TextOf(const std::string& key) { return TextManager::instance().GetString(key); }

}  // namespace

void Map::Awake() {
  _popup = engine::Weak<engine::UIPopup>(GetComponent<engine::UIPopup>());
  // The listeners capture a weak handle and test it on each call instead of holding a raw pointer
  // to this component.
  engine::Weak<Map> self(this);
  if (engine::UIPopup* popup = _popup.Get())
    popup->onShowStarted.AddListener([self] {
      if (Map* map = self.Get()) map->OnShow();
    });
  if (engine::Button* close = CloseBtn.Get())
    close->onClick.AddListener([self] {
      if (Map* map = self.Get()) map->OnCloseBtn();
    });
}

void Map::OnCloseBtn() {
  if (engine::UIPopup* popup = _popup.Get()) popup->Hide();
}

// The order of the tests decides: too few stars gives Locked even for a map marked unlocked, and
// money counts only for a map not yet unlocked. With needStar 10 and unlockCost 500, 10 stars and
// 500 money give Unlockable, since only smaller amounts are refused.
Map::State Map::StateOf(const MapConfig& config) {
  GameDataManager& data = GameDataManager::instance();
  if (data.GetTotalStar(config.id) < static_cast<float>(config.needStar)) return State::Locked;
  if (data.GetMapData(static_cast<MapID>(config.id)).isUnLocked == 1) return State::Unlocked;
  if (data.GetMoney() < static_cast<double>(config.unlockCost)) return State::Locked;
  return State::Unlockable;
}

void Map::OnShow() {
  engine::ScrollRect* scroll = Scroll.Get();
  engine::Transform* content = scroll && scroll->content.Get() ? scroll->content.Get()->transform() : nullptr;
  size_t i = 0;
  for (const auto& [id, config] : GameConfigManager::instance().MapConfig) {
    // Items are kept between shows and matched by position; an entry whose object is gone gets a
    // new one at the same index.
    engine::GameObject* item = i < _items.size() ? _items[i].Get() : nullptr;
    if (!item) {
      item = engine::Instantiate(itemTemplate, content);
      if (!item) {
        engine::LogError("Map: no map item from \"{}\"", itemTemplate);
        return;
      }
      item->SetName(std::to_string(i));
      if (i < _items.size())
        _items[i] = engine::Weak<engine::GameObject>(item);
      else
        _items.emplace_back(item);
    }
    Fill(item, config);
    ++i;
  }
}

void Map::Fill(engine::GameObject* item, const MapConfig& config) {
  using namespace map_paths;
  if (auto* icon = Get<engine::Image>(item, kIcon)) icon->sprite = "Image/MapIcon/" + std::to_string(config.id);
  SetText(item, kName, TextOf(config.name));
  SetText(item, kDes, TextOf(config.des));

  const State state = StateOf(config);
  const bool current = config.id == static_cast<int32_t>(Global::curMapID());
  // The test is strict: 99998 is still an ordinary star requirement, 99999 makes the map
  // unavailable.
  const bool unavailable = config.needStar > kNotAvailable;
  const bool unlocked = state == State::Unlocked;

  SetActive(item, kStars, unlocked);
  if (unlocked)
    if (engine::GameObject* stars = Child(item, kStars)) {
      // Part stars are dropped: 2.7 lights children 0 and 1 and turns the others off.
      const int lit = static_cast<int>(std::floor(GameDataManager::instance().GetStarByMap(config.id)));
      for (int k = 0; k < stars->transform()->childCount(); ++k)
        stars->transform()->GetChild(k)->gameObject()->SetActive(k < lit);
    }
  SetActive(item, kLimit, !unlocked && !(state == State::Locked && unavailable));
  SetText(item, kLimitText, TextOf("text_58"));
  SetText(item, kLimitNum, std::to_string(config.needStar));
  // The buttons are hidden when there is nothing to press: the player is already on this map, or
  // the map is not available.
  SetActive(item, kButtons, !(unlocked && current) && !(state == State::Locked && unavailable));
  SetActive(item, kLocation, unlocked && current);
  SetText(item, kLocationText, TextOf("text_129"));

  auto* transfer = Get<engine::Button>(item, kTransfer);
  auto* unlock = Get<engine::Button>(item, kUnLock);
  SetText(item, kTransferText, TextOf("text_59"));
  if (transfer) transfer->gameObject()->SetActive(state != State::Locked);
  // This button only shows the locked look and takes no clicks; unlocking starts from the transfer
  // button.
  if (unlock) {
    unlock->gameObject()->SetActive(state == State::Locked);
    unlock->interactable = false;
  }
  SetText(item, kUnLockText, TextOf("text_60"));
  if (transfer && state != State::Locked) {
    if (auto* label = Get<engine::Text>(item, kTransferText)) label->color = Rgb(0x6F2508);
    if (auto* back = transfer->gameObject()->GetComponent<engine::Image>()) back->color = Rgb(0xF8C44E);
    // Fill runs on the same item at each show, so without this the old listeners would pile up and
    // one click would act several times.
    transfer->onClick.RemoveAllListeners();
    engine::Weak<Map> self(this);
    // The listener keeps its own copy of config, so a later click does not depend on the reference
    // passed to Fill.
    if (state == State::Unlockable)
      transfer->onClick.AddListener([self, config] {
        if (Map* map = self.Get()) map->UnLock(config);
      });
    else
      transfer->onClick.AddListener([self] {
        engine::LogInfo("跳转");
        if (Map* map = self.Get()) map->OnCloseBtn();
      });
  }
  if (state == State::Locked && unavailable) {
    if (auto* bg = Get<engine::Image>(item, kBg)) bg->color = Rgb(0x797D98);
    if (auto* top = Get<engine::Image>(item, kTop)) top->color = Rgb(0xA2A2B5);
  }
}

void Map::UnLock(const MapConfig& config) {
  engine::LogInfo("跳转");
  // Closing comes first, so the pop-up goes away even when the unlock is refused below.
  OnCloseBtn();
  // The stars or the money may have changed since the pop-up was filled.
  if (StateOf(config) != State::Unlockable) {
    engine::LogWarning("Map: map {} can no longer be unlocked", config.id);
    return;
  }
  GameDataManager& data = GameDataManager::instance();
  // The payment and the unlock mark both come before SaveGame, so one save holds both. The tasks
  // are told last, when the map is already marked.
  data.CostMoney(config.unlockCost);
  data.UnLockMap(config.id);
  data.SaveGame();
  TaskManager::instance().UpdateUnLockMap();
}
