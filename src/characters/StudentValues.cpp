// The student's values: the five-value record, the buffs that follow from the needs, the hourly loss,
// the gains at items and rooms with their card and building bonuses, the displays over the head, the
// speech bubbles and the writing of the values into the saved record.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "characters/ExpressionParameter.h"
#include "characters/Student.h"
#include "data/Config.h"
#include "data/GameConfigManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "progression/CardSystem.h"
#include "progression/GuideManager.h"
#include "simulation/GameManager.h"
#include "simulation/RoleRoster.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/Room.h"

using Constant::Buff;
using Constant::DialogBubbleType;

// ---------------------------------------------------------------- the record

float Student::Property::GetPropertyValue(int32_t id) const {
  switch (id) {
    case 0:
      return Clean;
    case 1:
      return Satiety;
    case 2:
      return Mood;
    case 3:
      return Health;
    case 4:
      return Study;
    default:
      // Other numbers read as 0, so a bar that PropertyBarsOf builds for a property without a
      // field starts from 0.
      return 0;
  }
}

// The pointer table has the order of ToArray, so an array written by ToArray comes back into the
// same fields. Values are stored as given, without a clamp to the range that the gains and losses
// keep.
void Student::Property::SetProperty(const std::vector<float>& values) {
  float* fields[] = {&Clean, &Satiety, &Mood, &Health, &Study};
  for (size_t i = 0; i < values.size() && i < 5; ++i) *fields[i] = values[i];
}

std::vector<float> Student::Property::ToArray() const { return {Clean, Satiety, Mood, Health, Study}; }

// Study never takes part; strict comparisons keep the earlier need among equals.
float Student::Property::GetMin(StudentPropertyName& name) const {
  // Clean is the starting candidate, so name is written even when no other need is lower. With
  // Clean and Satiety both at 50 the strict test leaves Clean as the answer.
  name = StudentPropertyName::Clean;
  float min = Clean;
  const std::pair<float, StudentPropertyName> rest[] = {{Satiety, StudentPropertyName::Satiety},
                                                        {Mood, StudentPropertyName::Mood},
                                                        {Health, StudentPropertyName::Health}};
  for (const auto& [value, n] : rest)
    if (value < min) {
      min = value;
      name = n;
    }
  return min;
}

// Mirror of GetMin with the comparison turned round: it starts from Clean as well, and a need must
// be strictly higher to take over, so four needs at 140 give Clean.
float Student::Property::GetMax(StudentPropertyName& name) const {
  name = StudentPropertyName::Clean;
  float max = Clean;
  const std::pair<float, StudentPropertyName> rest[] = {{Satiety, StudentPropertyName::Satiety},
                                                        {Mood, StudentPropertyName::Mood},
                                                        {Health, StudentPropertyName::Health}};
  for (const auto& [value, n] : rest)
    if (value > max) {
      max = value;
      name = n;
    }
  return max;
}

// ---------------------------------------------------------------- buffs

namespace {

// Both buff limits belong to their band: 160 already earns the good buff and 40 already brings the
// bad one. The face limit is strict, so a lowest need of exactly 100 shows no face.
constexpr float kGoodBuffFrom = 160;
constexpr float kBadBuffTo = 40;
constexpr float kFaceBelow = 100;
constexpr float kMax = Config::STUDENT_PORPERTY_MAX;

}  // namespace

bool Student::HasBuff(Buff buff) const { return std::find(_buffs.begin(), _buffs.end(), buff) != _buffs.end(); }

// Keeps the list free of duplicates, which lets CheckBuff ask for the same buff after each change
// without the list growing.
void Student::AddBuff(Buff buff) {
  if (!HasBuff(buff)) _buffs.push_back(buff);
}

// Removing a buff the student does not have changes nothing, so callers need not test first.
void Student::RemoveBuff(Buff buff) { _buffs.erase(std::remove(_buffs.begin(), _buffs.end(), buff), _buffs.end()); }

// Sorts one need into three bands and leaves at most one buff of the pair: 160 gives good, 100
// gives neither, 40 gives bad. The opposite buff is removed in each band because a need can jump
// over the middle in one change.
void Student::ChangeBuff(float value, Buff good, Buff bad) {
  if (value >= kGoodBuffFrom) {
    RemoveBuff(bad);
    AddBuff(good);
  } else if (value > kBadBuffTo) {
    RemoveBuff(bad);
    RemoveBuff(good);
  } else {
    AddBuff(bad);
    RemoveBuff(good);
  }
}

// Derives the buffs from the current needs alone, so calling it again without a change in between
// leaves the same set. The gain and loss methods for a single value do not call it; their callers
// do so once they are done.
void Student::CheckBuff() {
  ChangeBuff(property.Clean, Buff::GanJing, Buff::LaTa);
  ChangeBuff(property.Satiety, Buff::BaoShi, Buff::JiE);
  ChangeBuff(property.Mood, Buff::YuYue, Buff::JuSang);
  ChangeBuff(property.Health, Buff::JianKang, Buff::ShengBing);
  // The exact comparison works because reduceProperty stops at 0.0f. At 0 the student carries
  // BengKui on top of JuSang, since the two are handled independently; health does the same with
  // ZhongBing and ShengBing.
  if (property.Mood == 0)
    AddBuff(Buff::BengKui);
  else
    RemoveBuff(Buff::BengKui);
  if (property.Health == 0)
    AddBuff(Buff::ZhongBing);
  else
    RemoveBuff(Buff::ZhongBing);
  // GetMin fills lowest while the condition is evaluated, so the face shown belongs to the need
  // that was tested.
  StudentPropertyName lowest;
  if (property.GetMin(lowest) < kFaceBelow)
    EventManager::OnShowObjUI.BroadCastEvent(
        transform(), std::make_shared<ExpressionParameter>(engine::Weak<Student>(this), lowest));
}

// ---------------------------------------------------------------- losses and gains

void Student::reduceProperty(float& value, Buff bad, float normal, float heavy) {
  // The bad buff selects the heavy rate, and the floor keeps the value from going negative: 3 less
  // a heavy loss of 4 becomes 0, the exact value CheckBuff looks for.
  value = std::max(value - (HasBuff(bad) ? heavy : normal), 0.0f);
  updateSaveData();
}

void Student::addProperty(float& value, std::initializer_list<Buff> goods, std::initializer_list<Buff> bads,
                          float amount) {
  // Counts how many buffs of a list the student has now; the result is a float so that the tenths
  // below are not cut to whole numbers.
  const auto count = [this](std::initializer_list<Buff> list) {
    return static_cast<float>(std::count_if(list.begin(), list.end(), [this](Buff b) { return HasBuff(b); }));
  };
  const float g = count(goods), b = count(bads);
  // Each good buff adds a tenth of the amount and each bad one takes a tenth off. A gain of 10
  // with two good buffs and no bad one is 10 + 2 = 12; with one of both it stays 10. The sum is
  // capped at kMax.
  value = std::min(value + amount + amount * g / 10 - amount * b / 10, kMax);
  updateSaveData();
}

// The losses go by the buffs of the previous refresh, because CheckBuff follows them. A satiety of
// 41 without JiE falls by 2 to 39 and gains the buff now; the heavy loss of 4 starts with the next
// hour.
void Student::PropertyReduceByHour() {
  const float rubbish = Config::RubbishFactor;
  // Cleanliness is the one need whose loss scales with the rubbish factor: at a factor of 1.5 the
  // hourly loss is 3, or 6 under LaTa.
  reduceProperty(property.Clean, Buff::LaTa, 2 * rubbish, 4 * rubbish);
  reduceProperty(property.Satiety, Buff::JiE, 2, 4);
  reduceProperty(property.Mood, Buff::JuSang, 2, 4);
  reduceProperty(property.Health, Buff::ShengBing, 2, 4);
  CheckBuff();
  CheckStateToShowDialog();
  // An hour off every counter of an activity that may start again only after some hours.
  for (const auto& [type, condition] : GameConfigManager::instance().StudentActivity) {
    // The counters share one store with window indexes of other limit types. Counting those down
    // would corrupt them, hence the test of the type before the decrement.
    if (condition.roomLimitType != static_cast<int32_t>(Constant::StudentActivityLimitType::HourLimit)) continue;
    // A kind without an entry is passed over, and a counter stops at 0, which means the activity
    // may start again.
    if (int32_t* hours = _LimitDic.Find(type); hours && *hours > 0) --*hours;
  }
}

// Picks the field and its pair of buffs, then lets the sign of the amount choose between gain and
// loss. The buffs are not refreshed here, so a caller that applies several values has them weighed
// by the same buffs.
void Student::PropertyAddByItem(StudentPropertyName name, float amount) {
  struct Row {
    float* value;
    Buff good, bad;
  };
  Row row{};
  switch (name) {
    case StudentPropertyName::Clean:
      row = {&property.Clean, Buff::GanJing, Buff::LaTa};
      break;
    case StudentPropertyName::Satiety:
      row = {&property.Satiety, Buff::BaoShi, Buff::JiE};
      break;
    case StudentPropertyName::Mood:
      row = {&property.Mood, Buff::YuYue, Buff::JuSang};
      break;
    // A health gain is cut only by grave illness, not by illness.
    case StudentPropertyName::Health:
      row = {&property.Health, Buff::JianKang, Buff::ZhongBing};
      break;
    case StudentPropertyName::Study:
      // Study always takes the gain rule, whatever the sign.
      addProperty(property.Study, {Buff::YuYue, Buff::JianKang}, {Buff::JuSang, Buff::ZhongBing}, amount);
      return;
    default:
      return;
  }
  // A cost passes the same figure as normal and heavy rate, so the bad buff does not raise it: -5
  // takes 5 off with or without the buff. An amount of 0 also lands in the loss branch and changes
  // nothing.
  if (amount > 0)
    addProperty(*row.value, {row.good}, {row.bad}, amount);
  else
    reduceProperty(*row.value, row.bad, -amount, -amount);
}

void Student::PropertyAddition(ItemPropertyValues& values, Room* room) {
  if (!room) return;
  const CardSystem::CardProperty card = CardSystem::GetProperty(GameConfigManager::instance().GetRoomType(room->id));
  // Find gives null for a property the map does not hold, so the card raises what an item already
  // gives and adds no new property to it.
  if (float* v = values.Find(card.name)) *v += card.value;
  Building* building = room->Parent();
  if (!building || !building->IsBuffed) return;
  // The building's award type is translated into a property name; award types that stand for no
  // value buff leave through the default branch with the card bonus already applied.
  StudentPropertyName buffed = StudentPropertyName::Default;
  switch (building->BuffType) {
    case SpecialAwardType::CleanBuff:
      buffed = StudentPropertyName::Clean;
      break;
    case SpecialAwardType::SatietyBuff:
      buffed = StudentPropertyName::Satiety;
      break;
    case SpecialAwardType::MoodBuff:
      buffed = StudentPropertyName::Mood;
      break;
    case SpecialAwardType::HealthBuff:
      buffed = StudentPropertyName::Health;
      break;
    case SpecialAwardType::StudyBuff:
      buffed = StudentPropertyName::Study;
      break;
    default:
      return;
  }
  if (float* v = values.Find(buffed)) *v += building->BuffValue;
}

// The room bonuses go into the map before the values are applied, so they pass through the buff
// factors together with the item's own amounts.
void Student::PropertyAddByItem(Item* item) {
  if (!item || item->Lv == 0) return;
  ItemPropertyValues values = GameDataManager::instance().GetItemRealValue(item->Uid);
  PropertyAddition(values, item->Parent());
  for (const auto& [name, amount] : values) PropertyAddByItem(name, amount);
}

void Student::PropertyAddByItem(uint32_t itemUid) {
  // The overload for an item pointer ignores null, so an unknown uid needs no test here; the buff
  // refresh below runs in that case too.
  if (GameManager* gm = GameManager::GetInstance()) PropertyAddByItem(gm->GetItem(itemUid));
  CheckBuff();
}

// The refresh waits until after the last item. Refreshing in between could change a buff halfway
// and make the total depend on the order of the uids.
void Student::PropertyAddByItems(const std::vector<uint32_t>& itemUids) {
  if (GameManager* gm = GameManager::GetInstance())
    for (uint32_t uid : itemUids) PropertyAddByItem(gm->GetItem(uid));
  CheckBuff();
}

// Entries whose item no longer exists come out of the weak reference as null and are skipped by
// the item overload. An unknown room gives no values but still refreshes the buffs.
void Student::PropertyAddByRoom(uint32_t roomUid) {
  if (GameManager* gm = GameManager::GetInstance())
    if (Room* room = gm->GetRoom(roomUid))
      for (const engine::Weak<Item>& item : room->items) PropertyAddByItem(item.Get());
  CheckBuff();
}

// Called after each single gain or loss, so the record follows the live values without a separate
// save step.
void Student::updateSaveData() {
  GameDataManager& data = GameDataManager::instance();
  // The registration tutorial's student is not kept.
  if (GuideManager::InRegistrationTutorial()) return;
  // Only a student with a bed has a record; one without would be saved as a student of no bed.
  if (RegisterPointUid() == 0) return;
  // The bed's uid is the key of the record, and the values go in the order of ToArray.
  data.UpdateStudentData(RegisterPointUid(), property.ToArray(), Sex);
}

// ---------------------------------------------------------------- displays

void Student::ShowMyCircleUI(float checkTime) {
  // Assigns to the parameter itself, so the time shown is the configured one of the current target
  // when the caller passes 0.
  if (checkTime == 0) checkTime = GameConfigManager::instance().GetItemCheckTime(TargetUid());
  EventManager::OnShowObjUI.BroadCastEvent(transform(), std::make_shared<CircleProgressParameter>(checkTime));
}

// Shows bars when the target gives values and the plain ring when it gives none. The time is
// settled before that choice, so both displays run equally long.
void Student::ShowMyPropertyUI(float checkTime, bool isRoom) {
  if (checkTime == 0) checkTime = GameConfigManager::instance().GetItemCheckTime(TargetUid());
  PropertyBars bars = GetPropertyUIDomain(TargetUid(), isRoom);
  if (bars.empty()) {
    ShowMyCircleUI(checkTime);
    return;
  }
  EventManager::OnShowObjUI.BroadCastEvent(transform(),
                                           std::make_shared<PropertyProgressParameter>(std::move(bars), checkTime));
}

// Like ShowMyPropertyUI for a list of items; the default time still comes from the current target,
// not from the list.
void Student::ShowMyPropertyUIByItems(const std::vector<uint32_t>& itemUids, float checkTime) {
  if (checkTime == 0) checkTime = GameConfigManager::instance().GetItemCheckTime(TargetUid());
  PropertyBars bars = GetPropertyUIDomain(itemUids);
  if (bars.empty()) {
    ShowMyCircleUI(checkTime);
    return;
  }
  EventManager::OnShowObjUI.BroadCastEvent(transform(),
                                           std::make_shared<PropertyProgressParameter>(std::move(bars), checkTime));
}

// Each bar runs from the present value to the plain sum: 140 with an amount of 20 shows 160. The
// buff factors and the cap of addProperty are not part of this preview, and the student's values
// are left alone.
Student::PropertyBars Student::PropertyBarsOf(const ItemPropertyValues& values) const {
  PropertyBars bars;
  for (const auto& [name, amount] : values) {
    PropertyProgressParameter::PropertyProgressDomain bar;
    bar.name = name;
    bar.minValue = 0;
    bar.maxValue = kMax;
    bar.curValue = property.GetPropertyValue(static_cast<int32_t>(name));
    bar.targetValue = bar.curValue + amount;
    bars.push_back(bar);
  }
  return bars;
}

// With isRoom the amounts are the room's total, otherwise those of the single item; the card and
// building bonuses are added in both cases when a room is found for the uid.
Student::PropertyBars Student::GetPropertyUIDomain(uint32_t itemUid, bool isRoom) {
  GameDataManager& data = GameDataManager::instance();
  ItemPropertyValues values = isRoom ? data.GetRoomTotalItemValue(itemUid) : data.GetItemRealValue(itemUid);
  if (GameManager* gm = GameManager::GetInstance()) PropertyAddition(values, gm->GetRoom(itemUid));
  return PropertyBarsOf(values);
}

Student::PropertyBars Student::GetPropertyUIDomain(const std::vector<uint32_t>& itemUids) {
  ItemPropertyValues values = GameDataManager::instance().GetItemsRealValue(itemUids);
  // The bonuses come from the room of the current target and are added once to the combined values
  // of the list. Without a target the bars show the items' own amounts.
  if (TargetUid() != 0)
    if (GameManager* gm = GameManager::GetInstance()) PropertyAddition(values, gm->GetRoom(TargetUid()));
  return PropertyBarsOf(values);
}

// ---------------------------------------------------------------- speech bubbles

namespace {

// The worse bubble below 40, else the bad one, of a need.
DialogBubbleType LowNeedBubble(StudentPropertyName need, float value) {
  // The comparison is strict: a need of 40 still gets the milder bubble and 39 the worse one,
  // although the bad buff already holds at 40.
  const bool worse = value < kBadBuffTo;
  switch (need) {
    case StudentPropertyName::Clean:
      return worse ? DialogBubbleType::CleanWorse : DialogBubbleType::CleanBad;
    case StudentPropertyName::Satiety:
      return worse ? DialogBubbleType::SatietyWorse : DialogBubbleType::SatietyBad;
    case StudentPropertyName::Mood:
      return worse ? DialogBubbleType::MoodWorse : DialogBubbleType::MoodBad;
    case StudentPropertyName::Health:
      return worse ? DialogBubbleType::HealthWorse : DialogBubbleType::HealthBad;
    default:
      return DialogBubbleType::None;
  }
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// The list must hold at least one entry; both callers test for that before they ask.
const std::string& RandomEntry(const std::vector<std::string>& list) {
  return list[static_cast<size_t>(engine::World::Current().random().Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// Mood or health at 0 speaks at once, mood first when both are at 0. Other states go through
// ShowDialogDelay, whose random pause keeps students from speaking in the same instant after an
// hourly change.
void Student::CheckStateToShowDialog() {
  if (property.Mood == 0) {
    ShowDialogBubble(DialogBubbleType::MoodWorst);
    return;
  }
  if (property.Health == 0) {
    ShowDialogBubble(DialogBubbleType::HealthWorst);
    return;
  }
  GameManager* gm = GameManager::GetInstance();
  if (!GameManager::IsInit || !gm) return;
  const std::vector<Character*>& students = gm->RoleDic().Of(RoleID::XueSheng);
  // Besides a bed, the student must be in the roster's list before the delayed bubble is started.
  if (std::find(students.begin(), students.end(), this) == students.end() || !IsRegistered()) return;
  StartRoutine(ShowDialogDelay());
}

engine::Routine Student::ShowDialogDelay() {
  co_await engine::WaitSeconds(engine::World::Current().random().Range(0.0f, 1.0f));
  StudentPropertyName lowest;
  // Read after the pause, so the bubble matches the needs as they are then. A lowest need of
  // exactly 0 gives no bubble from here.
  const float min = property.GetMin(lowest);
  if (min > 0 && min < kFaceBelow) ShowDialogBubble(LowNeedBubble(lowest, min));
}

// Picks a text in two steps: a table row for the room the student is in, which hints at an item to
// build or upgrade, and failing that the general row of the same id. The row's chance then decides
// whether the bubble appears.
void Student::ShowDialogBubble(DialogBubbleType type) {
  if (!IsRegistered()) return;
  GameConfigManager& config = GameConfigManager::instance();
  const int32_t id = static_cast<int32_t>(type);
  float chance = 100;
  int32_t roomType = -1;
  std::string text;
  GameManager* gm = GameManager::GetInstance();
  Room* room = gm && Global::IsRoom(TargetUid()) ? gm->GetRoom(TargetUid()) : nullptr;

  const DialogBubbleConfig* row = nullptr;
  if (IsInRoom && room) {
    roomType = static_cast<int32_t>(config.GetRoomType(room->id));
    for (const DialogBubbleConfig& r : config.DialogBubbleConfig)
      if (static_cast<int32_t>(r.roomType) == roomType && r.id == id) {
        row = &r;
        break;
      }
  }
  bool useDefault = true;
  if (row) {
    // The room's row counts only while an item of its kind can still be raised; at top level, or
    // with no such item or text, useDefault stays true and the general row speaks. row is set only
    // when room is, so room is not null here.
    Item* item = GameManager::GetRoomMinLevelItem(room, row->propId);
    if (item && !GameManager::ItemIsMaxLv(item) && !row->dialogStrings.empty()) {
      useDefault = false;
      chance = row->probit;
      text = TextManager::instance().GetString(RandomEntry(row->dialogStrings));
      // "@" stands for the item's name and "#" for the verb, build at level 0 and upgrade above
      // it. A text without "@" is shown as it is.
      if (text.find('@') != std::string::npos) {
        // "#" first: the name's colour mark-up brings a "#" of its own.
        if (text.find('#') != std::string::npos) ReplaceAll(text, "#", item->Lv > 0 ? "升级" : "建造");
        const ::ItemConfig* itemConfig = config.ItemConfig.Find(static_cast<int32_t>(item->id));
        const std::string name = TextManager::instance().GetString(itemConfig ? itemConfig->name : std::string());
        ReplaceAll(text, "@", "<color=#ff0000>" + name + "</color>");
      }
    }
  }
  // General rows are marked by a negative room type, which is also passed on with the bubble. If
  // the table has none for this id, the error is logged and no bubble appears.
  if (useDefault) {
    const DialogBubbleConfig* fallback = nullptr;
    for (const DialogBubbleConfig& r : config.DialogBubbleConfig)
      if (static_cast<int32_t>(r.roomType) < 0 && r.id == id) {
        fallback = &r;
        break;
      }
    if (!fallback || fallback->dialogStrings.empty()) {
      engine::LogError("ID {0} 在表中没有找到roomType = -1 的值", id);
      return;
    }
    text = TextManager::instance().GetString(RandomEntry(fallback->dialogStrings));
    chance = fallback->probit;
    roomType = static_cast<int32_t>(fallback->roomType);
  }
  const int r = engine::World::Current().random().Range(0, 100);
  // The bubble is dropped when the roll is above the chance: with a chance of 30, a roll of 30
  // still shows it and 31 does not.
  if (chance < static_cast<float>(r)) return;
  EventManager::OnShowObjUI.BroadCastEvent(
      transform(), std::make_shared<DialogBubbleParameter>(Config::DIALOG_SHOW_DURATION, text, roomType));
}
