// The room drawer's detail area of the selected item (level, name, description, buy caption and price,
// one row per effect with the next level's gain) and the room's totals with the gain the selected
// item's next level would add, and the room's level progress.
#include <cmath>
#include <string>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "progression/CardSystem.h"
#include "ui/NumberText.h"
#include "ui/UILvUpPanelCtrl.h"

namespace {

using UIStudentProperty = UILvUpPanelCtrl::UIStudentProperty;

// Rounded half to even to one decimal, in its shortest form (2.25 gives 2.2, 10 gives 10).
std::string One(double value) { return number_text::Plain(std::nearbyint(value * 10.0) / 10.0); }

// Value and gain are rounded separately, so their shown sum can differ by a tenth from the rounded
// result. Value 10 with gain 2.25 reads 10 followed by a green +2.2.
std::string Gain(double value, double gain) { return One(value) + " <color=#00FF00>+" + One(gain) + "</color>"; }

// The label sits inside its row object, so the parent is switched to hide the caption along with
// the number. A null label is skipped, and a hidden row keeps its old text.
void SetRow(engine::Text* label, bool shown, const std::string& text = {}) {
  if (!label) return;
  if (engine::GameObject* row = label->gameObject()->parentObject()) row->SetActive(shown);
  if (shown) label->SetText(text);
}

// The detail row of an item effect; none for an empty slot (-1), which the caller gives the row
// before it.
std::optional<UIStudentProperty> RowOf(int32_t valueId) {
  // Effect ids are numbered differently from UIStudentProperty (1 is Food here, but Clean is 3 in
  // the enum), so an id must be mapped and never cast.
  switch (valueId) {
    case 0:
      return UIStudentProperty::Clean;
    case 1:
      return UIStudentProperty::Food;
    case 2:
      return UIStudentProperty::Mood;
    case 3:
      return UIStudentProperty::Health;
    case 4:
      return UIStudentProperty::Study;
    case 5:
      return UIStudentProperty::Trainning;
    case -1:
      return std::nullopt;
    // An unknown id is logged and then handled like an empty slot, so its value also goes to the
    // row before it.
    default:
      engine::LogError("出现了意想不到的属性:{}", valueId);
      return std::nullopt;
  }
}

// The student value behind a room total row; Default for the rows without one.
StudentPropertyName TotalOf(UIStudentProperty row) {
  // Money falls to Default as well; FillRoomTotals handles that row by its key instead.
  switch (row) {
    case UIStudentProperty::Clean:
      return StudentPropertyName::Clean;
    case UIStudentProperty::Mood:
      return StudentPropertyName::Mood;
    case UIStudentProperty::Food:
      return StudentPropertyName::Satiety;
    case UIStudentProperty::Study:
      return StudentPropertyName::Study;
    case UIStudentProperty::Health:
      return StudentPropertyName::Health;
    default:
      return StudentPropertyName::Default;
  }
}

}  // namespace

// The card gives a room type one bonus property, so every other name yields 0, as does a missing
// room.
float UILvUpPanelCtrl::AdditionProperty(StudentPropertyName name) const {
  const RoomData* room = CurRoomData();
  if (!room) return 0;
  const CardSystem::CardProperty bonus = CardSystem::GetProperty(GameConfigManager::instance().GetRoomType(room->id));
  return bonus.name == name ? bonus.value : 0;
}

// Entries in gains are both set and erased here, so this must run before FillRoomTotals reads the
// table. On a missing room or empty rows it returns with labels and gains untouched.
void UILvUpPanelCtrl::FillDetail(const ItemData& item, const std::vector<ItemDataConfig>& rows,
                                 engine::OrderedDict<UIStudentProperty, float>& gains) {
  const RoomData* room = CurRoomData();
  if (!room || rows.empty()) return;
  const TextManager& texts = TextManager::instance();
  const GameConfigManager& configs = GameConfigManager::instance();
  const int32_t L = std::max(item.Lv, 0);
  const auto N = static_cast<int32_t>(rows.size());
  auto row = [&rows](int32_t k) { return Global::SaveGetValue(rows, k); };
  const float P = getNextItemCost(item, rows) * AdditionCost();
  // rows[k] describes level k + 1. With prices 10, 15, 25 and L = 2, the current income p is 15
  // and the next level adds 10. An item not yet bought earns 0.
  const double p = L >= 1 ? row(L - 1).price : 0;
  const double t = configs.GetItemCheckTime(item, *room, L);
  // An unbought item shows the effects of level 1, which is what the purchase would bring.
  const ItemDataConfig current = row(L >= 1 ? L - 1 : 0);

  double incomeGain = 0, timeGain = 0;
  std::vector<double> effectGains;
  engine::GameObject* button = CostButton ? CostButton->gameObject() : nullptr;
  // At the top level all gains stay zero, so the rows below show plain values.
  if (L >= N) {
    if (ChildLv) ChildLv->SetText("LV." + std::to_string(L));
    HideItemNextLv();
    if (button) button->SetActive(false);
    if (doneImg) doneImg->SetActive(true);
  } else {
    if (button) button->SetActive(true);
    if (doneImg) doneImg->SetActive(false);
    if (L >= 1) {
      if (ChildLv) ChildLv->SetText("LV." + std::to_string(L));
      if (ChildBtnCost) ChildBtnCost->SetText(Global::serializeNumber(P, false));
      if (ChildBtnFuncName) ChildBtnFuncName->SetText(texts.GetString("text_5"));
      // L < N holds here, so row(L) exists and is level L + 1. The lambda returns a copy, which
      // this reference keeps alive to the end of the block.
      const ItemDataConfig& next = row(L);
      incomeGain = static_cast<double>(next.price) - static_cast<double>(current.price);
      timeGain = configs.GetItemCheckTime(item, *room, L + 1) - t;
      // Values are paired by position, not by effect id, so consecutive levels must list their
      // effects in the same order.
      for (size_t j = 0; j < current.values.size(); ++j) {
        const double after = j < next.values.size() ? next.values[j] : 0;
        effectGains.push_back(after - static_cast<double>(current.values[j]));
      }
    } else {
      if (ChildLv) ChildLv->SetText("LV.1");
      if (ChildBtnCost) ChildBtnCost->SetText(std::to_string(static_cast<int64_t>(std::floor(P))));
      if (ChildBtnFuncName) ChildBtnFuncName->SetText(texts.GetString("text_6"));
      // The whole first price counts as gain over an income of 0. effectGains stays empty, so the
      // effects appear without a gain.
      incomeGain = row(0).price;
    }
    ShowItemNextLv();
  }
  SetCostButtonState(P);
  if (const ::ItemConfig* config = configs.ItemConfig.Find(item.id)) {
    if (ChildTitle) ChildTitle->SetText(texts.GetString(config->name));
    if (ChildDes) ChildDes->SetText(texts.GetString(config->des));
  }

  // Hide every row first; otherwise effects of the previously selected item would stay visible
  // when this one lacks them.
  for (auto& [key, label] : _ChildPropertyTexts) SetRow(label.Get(), false);
  auto label = [this](UIStudentProperty key) {
    engine::Weak<engine::Text>* found = _ChildPropertyTexts.Find(key);
    return found ? found->Get() : nullptr;
  };
  // Without the erase, a Money entry left in gains would still show up in the room totals.
  if (incomeGain == 0) {
    SetRow(label(UIStudentProperty::Money), true, One(p));
    gains.Erase(UIStudentProperty::Money);
  } else {
    SetRow(label(UIStudentProperty::Money), true, Gain(p, incomeGain));
    gains.Set(UIStudentProperty::Money, static_cast<float>(incomeGain));
  }
  // Colours are reversed for time: longer is red, shorter is green. A negative gain brings its own
  // minus sign, so 5 with -0.5 reads 5 -0.5. Time is not entered in gains.
  if (t != 0) {
    std::string text = One(t);
    if (timeGain > 0)
      text = One(t) + " <color=#FF0000>+" + One(timeGain) + "</color>";
    else if (timeGain < 0)
      text = One(t) + " <color=#00FF00>" + One(timeGain) + "</color>";
    SetRow(label(UIStudentProperty::Time), true, text);
  }
  // Ids 0, -1 both go to the Clean row, where the later value replaces the earlier one. A leading
  // -1 has no row before it and is skipped.
  std::optional<UIStudentProperty> previous;
  for (size_t j = 0; j < current.valueIds.size(); ++j) {
    std::optional<UIStudentProperty> key = RowOf(current.valueIds[j]);
    if (!key) key = previous;
    if (!key) continue;
    previous = key;
    const double value = j < current.values.size() ? current.values[j] : 0;
    const double gain = j < effectGains.size() ? effectGains[j] : 0;
    // A zero or falling effect shows only its current value and leaves no gain for the totals.
    if (gain > 0) {
      SetRow(label(*key), true, Gain(value, gain));
      gains.Set(*key, static_cast<float>(gain));
    } else {
      SetRow(label(*key), true, One(value));
      gains.Erase(*key);
    }
  }
}

void UILvUpPanelCtrl::FillRoomTotals(const engine::OrderedDict<UIStudentProperty, float>& gains, int32_t lvSum,
                                     int32_t maxSum) {
  RoomData* room = CurRoomData();
  if (!room) return;
  GameDataManager& data = GameDataManager::instance();
  const ItemPropertyValues totals = data.GetRoomTotalItemValue(*room, 0);
  for (auto& [key, weak] : _GeneralPropertyTexts) {
    engine::Text* label = weak.Get();
    const StudentPropertyName name = TotalOf(key);
    const float* gain = gains.Find(key);
    // A property absent from the totals falls through to the last branch and is hidden, even if
    // gains has an entry for it.
    if (const float* total = name != StudentPropertyName::Default ? totals.Find(name) : nullptr) {
      // The card bonus is added to the total only; the gain is shown as FillDetail stored it.
      const double value = static_cast<double>(*total) + AdditionProperty(name);
      SetRow(label, true, gain ? Gain(value, *gain) : One(value));
    } else if (key == UIStudentProperty::Money) {
      const double value = data.GetRoomEarn(*room);
      SetRow(label, true, gain ? Gain(value, *gain) : One(value));
    } else {
      SetRow(label, false);
    }
  }
  // A room with no levels to gain shows an empty bar instead of dividing by zero; 6 of 24 levels
  // gives 0.25.
  if (engine::ProgressBar* bar = GeneralProgress.Get())
    bar->SetValue(maxSum == 0 ? 0.0f : static_cast<float>(lvSum) / static_cast<float>(maxSum));
}
