#pragma once
// Every answer and operation that a lower subsystem needs of a higher one at run time, in one place.
// The game's folders are layers (scripts/check-layers): a folder calls only the folders below it, so
// the tables, the shared helpers, the world's places and the clock reach what sits above them (the
// cards, the guide, the behaviour log, the registry, the roster, the spawner, the interface, the
// battle) through these hooks. The program's start installs them once (InstallWorldHooks and
// InstallLayerHooks, src/app) and they resolve their owner when called, so a hook whose owner is not
// alive (no academy scene yet, the battle scene) gives the answer noted beside it. Tests install their
// own. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "types/CardTypes.h"
#include "types/Enums.h"
#include "types/LoadFlag.h"
#include "types/SpecialAwardType.h"

struct SoldierData;
struct StudentData;

class Character;
class Item;
namespace engine {
class AudioSource;
class GameObject;
class MeshShape;
class Transform;
}  // namespace engine
namespace Objects {
class Tank;
}  // namespace Objects

// One item of a room as the use-time lookups see it: its id and bought level (0 = not bought).
struct ItemLevel {
  int32_t id = 0;
  int32_t Lv = 0;
};

// A world item as the use-time lookups see it: its id and level, and every other item of its room
// (the item itself left out), in room order.
struct ItemInRoom {
  int32_t id = 0;
  int32_t Lv = 0;
  std::vector<ItemLevel> otherItems;
};

// A room held by the world registry and the buff of its building.
struct RoomInWorld {
  int32_t roomId = 0;
  bool IsBuffed = false;
  SpecialAwardType BuffType = SpecialAwardType::Default;
  float BuffValue = 1;
};

// A live character as the staffing test of the item values sees it.
struct StaffOnDuty {
  bool IsWorker = false;      // the character is a staff member (a worker of any kind)
  bool IsWorking = false;     // it is at work
  uint32_t TargetUid = 0;     // packed identifier of the point it is heading for or standing at
  bool IsInPosition = false;  // it stands at the act spot of that point
};

// The academy's places as the task rules see them: ids, indexes, bought state and the point the camera
// looks at. A room's building is its parent, an item's room its parent.
struct WorldBuilding {
  BuildingID id{};
  int32_t Index = 0;
  bool IsBuilt = false;
};
struct WorldItem {
  ItemID id{};
  int32_t index = 0;  // position in its room
  int32_t Lv = 0;     // 0 = not bought
  engine::Vector3 focus;
  // Its room and that room's building.
  int32_t roomIndex = 0;
  bool roomBuilt = false;
  BuildingID buildingId{};
  int32_t buildingIndex = 0;
  bool buildingBuilt = false;
};
struct WorldRoom {
  RoomID id{};
  int32_t index = 0;  // position in its building
  bool IsBuilt = false;
  engine::Vector3 focus;
  BuildingID buildingId{};
  int32_t buildingIndex = 0;
  bool buildingBuilt = false;
  std::vector<WorldItem> items;  // in room order
};

// A manager the loading waits for: its ready flag, its share of the progress bar (out of 10), the line
// logged while it is not ready, and whether Global::IsLoadDone waits for it too.
struct LoadStep {
  std::function<bool()> ready;
  int32_t points = 1;
  std::string pending;
  bool gatesLoadDone = true;
  // Where set, the ready flag itself, read without calling ready (the loading is asked every frame by
  // every character).
  const LoadFlag* flag = nullptr;

  bool Ready() const { return flag ? *flag : ready && ready(); }
};

// What the spawner asks of a character it has just made from a template: the kind it is to be and
// what that kind starts from. The spawner places and lists the character and starts the new ones.
struct CharacterSetUp {
  enum class Kind : int32_t {
    NewStudent,    // a new arrival with the body `body`
    SavedStudent,  // a student restored from the saved record `student`
    NewSoldier,    // a soldier off the bus, of the army barracks
    SavedSoldier,  // a trainee restored from the saved record `soldier`
    Instructor,    // the graduation instructor: nothing to set (each ceremony starts him)
  };
  Kind kind = Kind::NewStudent;
  int32_t body = 0;
  const StudentData* student = nullptr;
  const SoldierData* soldier = nullptr;
};

// What the student-follow guide step watches of the student it follows.
struct GuideStudentState {
  bool IsInPosition = false;  // it stands at the act spot of the point it heads for
  bool IsRegistered = false;  // it has a bed
  uint32_t TargetUid = 0;     // packed identifier of the point it heads for or stands at
  bool IsInRoom = false;      // it is inside a room
};

// The level-up preview of an item's shapes.
enum class MeshEffect : int32_t { Blink, StopBlink, Green, StopGreen };

// The interface effects of a reward: coins, diamonds, a card.
enum class RewardEffect : int32_t { Money, Diamond, Card };

struct WorldHooks {
  // ---- The world registry ----
  // The item at the item part of a packed uid. Unset or no such item: none.
  std::function<std::optional<ItemInRoom>(uint32_t itemUid)> GetItem;
  // The room at the room part of a packed uid. Unset or no such room: none.
  std::function<std::optional<RoomInWorld>(uint32_t roomUid)> GetRoom;

  // The world's buildings of an id in index order, its rooms of a room id and its items of an item
  // id in registry order. Unset or none in the world: empty.
  std::function<std::vector<WorldBuilding>(BuildingID)> GetBuildingsOf;
  std::function<std::vector<WorldRoom>(RoomID)> GetRoomsOf;
  std::function<std::vector<WorldItem>(ItemID)> GetItemsOf;

  // ---- The character roster ----
  // The live characters of a kind that head for or stand at the place (a packed uid), in order of
  // arrival. Unset: nobody (an item that needs staff adds nothing).
  std::function<std::vector<StaffOnDuty>(RoleID, uint32_t placeUid)> GetRolesAt;
  // The barracks chosen by the students of the graduation under way, one entry per student that has
  // chosen one. Unset: none.
  std::function<std::vector<JunYingID>()> GetGraduatingJunYingIDs;

  // A student's hour: its needs fall and its next activity is ranked. False, doing nothing, for a
  // character that is not a registered student; unset: nothing done.
  std::function<bool(Character*)> StudentHourStep;

  // ---- The characters ----
  // Sets up a character the spawner has just made from a template as the kind the set-up names.
  // False, changing nothing, when the character is not of that kind; unset: false.
  std::function<bool(Character&, const CharacterSetUp&)> SetUpCharacter;

  // ---- The clock ----
  // Opens or closes every door for the current hour. Unset: nothing.
  std::function<void()> CheckDoor;
  // Whether the building's schedule is open now (room index 0 is the building's own room). Unset: open.
  std::function<bool(BuildingID, int32_t)> IsBusinessSchedule;

  // ---- The staff manager ----
  // Brings the staff positions of the map up to date. Unset: nothing.
  std::function<void()> CheckWorker;

  // ---- The tutorial guide ----
  // Whether a tutorial guide runs now. Unset: none runs.
  std::function<bool()> IsGuideRunning;

  // ---- The interface's sound player ----
  // Plays an interface sound of a sound group. Unset: silence.
  std::function<void(const std::string& group, const std::string& sound)> PlayUISound;

  // ---- Loading ----
  // The managers the loading waits for, in the order the program makes them. Empty: nothing to wait
  // for (loading is done at once, and its progress is 0).
  const std::vector<LoadStep>& LoadSteps() const { return _loadSteps; }
  void SetLoadSteps(std::vector<LoadStep> steps) {
    _loadSteps = std::move(steps);
    _loadGateFlags.clear();
    _loadGatesFlagged = true;
    _loadGatesAnsweredAt = kNotAnswered;
    for (const LoadStep& step : _loadSteps)
      if (step.gatesLoadDone) {
        _loadGatesFlagged = _loadGatesFlagged && step.flag;
        _loadGateFlags.push_back(step.flag);
      }
  }
  // Whether every step that gates the loading is ready. Every character asks on every frame: while
  // every gate is a flag, the answer is kept until a flag changes.
  bool LoadGatesReady() const {
    if (_loadGatesAnsweredAt == LoadFlag::Changes()) return _loadGatesAnswer;
    return AnswerLoadGates();
  }

  // ---- The text table ----
  // Calls back with the id and text of each row of the text table, loading the tables on first use.
  // Unset: no rows.
  std::function<void(const std::function<void(int32_t id, const std::string& text)>&)> ForEachTextRow;

  // ---- The native bridge ----
  // The build's debug switch. Unset: off.
  std::function<bool()> IsDebug;

  // ---- The cards ----
  // The factor the owned cards give an income or a price. Unset: 1 (no card).
  std::function<float(CardInComeType, int32_t type2)> CardInCome;
  std::function<float(CardCostType, int32_t type2)> CardCost;

  // ---- The guide ----
  // Asks the guide for a function guide by id. Unset: nothing.
  std::function<void(int32_t guideId)> TriggerGuideInGame;
  // The student the student-follow guide step follows, set running: the roster's first student, else
  // a new one from the spawner. None while there is no spawner or no student could be made; unset: none.
  std::function<engine::Transform*()> GuideStudent;
  // The world's room object of a building slot's room (room index 0 is the building's own room), which
  // the guide's room steps focus the camera on and point the finger at. None while the academy does
  // not hold it; unset: none.
  std::function<engine::Transform*(BuildingID, int32_t bIdx, int32_t rIdx)> GuideRoom;
  // The stages of a student the guide follows, by its transform. None when that is no live student;
  // unset: none.
  std::function<std::optional<GuideStudentState>(engine::Transform*)> GetGuideStudentState;
  // Whether the camera's glide to a focus point is under way. Unset, or no camera: no.
  std::function<bool()> IsCameraFocus;
  // Hides the room drawer (the level-up panel), animated, as the guide's step on it asks. Unset, or no
  // drawer: nothing.
  std::function<void()> HideLvUpPanel;
  // Taps the tappable prop an object holds, as a tap without a finger; false, doing nothing, when the
  // object holds none. Unset: false.
  std::function<bool(engine::GameObject*)> TapProp;

  // ---- The card panels ----
  // Plays the time of day's music again when the battle preparation's music plays (the card box opened
  // from the hero window). Unset, or no audio: nothing.
  std::function<void()> LeaveBattleMusic;

  // ---- The behaviour log ----
  // Records the spending of diamonds. Unset: nothing.
  std::function<void(int32_t cost)> AppendCostDiamondBehavior;

  // ---- The academy scene ----
  // Whether the academy's manager is alive. Unset: no.
  std::function<bool()> HasAcademy;
  // The tank firing stands of the registry. Unset: none.
  std::function<std::vector<Item*>()> GetTankStands;
  // Whether a live staff member heads for or stands at a place inside the room. Unset: nobody.
  std::function<bool(uint32_t roomUid)> IsRoomStaffed;
  // A new tank for a garage of that level, from the spawner. Unset, or no spawner: none.
  std::function<Objects::Tank*(int32_t lv)> MakeTank;
  // A new passenger of a bus (a student or a soldier), from the spawner, not yet in the school. Unset,
  // no spawner, or another kind: none.
  std::function<engine::Transform*(RoleID)> CreatePassenger;
  // Sends the bus that brings soldiers of an ad reward. Unset, or no spawner: nothing.
  std::function<void(int32_t soldiers)> CreateSoldierBus;
  // Makes the pop-up manager once the academy's canvases are up. Unset: nothing.
  std::function<void()> MakePopUpManager;

  // ---- More of the clock ----
  // The hour of the game clock. Unset, or no clock: none.
  std::function<std::optional<int32_t>()> GetCurrentHour;
  // The clock's online seconds. Unset, or no clock: none.
  std::function<std::optional<float>()> GetOnlineTime;
  // The hourly earning of every map, garrisoned levels included. Unset: 0.
  std::function<double()> GetSumEarnAllMap;

  // ---- More of the staff manager ----
  // Sets the staff manager up from the loaded game. Unset: nothing.
  std::function<void()> InitWorkManager;

  // ---- Effects ----
  // The smoke of an item's level-up at a place. Unset: none.
  std::function<void(engine::Vector3 position, engine::Vector3 scale)> PlayLevelUpSmoke;
  // Starts or stops a level-up preview effect on a shape. Unset: none.
  std::function<void(engine::MeshShape*, MeshEffect)> ApplyMeshEffect;

  // ---- The battle ----
  // The merit the garrisoned levels yield per game hour. Unset: 0.
  std::function<float()> KeepHoursMony;
  // Whether the battle scene's manager has made its units. Unset: no.
  std::function<bool()> IsBattleReady;

  // ---- The ad offers ----
  // Runs the clock's hourly step once for each hour from now up to hour:minute of the same day, one
  // hour a frame, and then sets the minute; false, leaving the clock alone, when that time is not
  // ahead today or there is no clock. Unset: false.
  std::function<bool(int32_t hour, int32_t minute)> SkipClockTo;
  // Starts the cool-down of the lack-money offer, in seconds. Unset, or no clock: nothing.
  std::function<void(float seconds)> SetLackMoneyTimer;
  // The places for the role on all bought items of the id (for the bed and the student: the students
  // the academy can house). Unset, or no academy: 0.
  std::function<int32_t(ItemID, RoleID)> GetItemPointAmount;
  // Plays the interface effect of a reward (coins, diamonds or a card flying over the interface);
  // action runs once after the effect's start delay. Unset: action runs at once.
  std::function<void(RewardEffect, std::function<void()> action)> PlayRewardEffect;
  // Plays a sound of the sound table by its name, once or looping: at an object in the world, or as an
  // interface sound when at is none. The playing source, or none (no such sound, no audio manager).
  // Unset: silence.
  std::function<engine::AudioSource*(const std::string& sound, engine::Transform* at, bool loop)> PlaySound;
  // Stops a source PlaySound gave. Unset: nothing.
  std::function<void(engine::AudioSource*)> StopSound;

  // The one set of the program.
  static WorldHooks& Current() {
    static WorldHooks hooks;
    return hooks;
  }

  void DoCheckDoor() const {
    if (CheckDoor) CheckDoor();
  }
  bool InBusiness(BuildingID id, int32_t roomIdx) const {
    return IsBusinessSchedule ? IsBusinessSchedule(id, roomIdx) : true;
  }
  void DoCheckWorker() const {
    if (CheckWorker) CheckWorker();
  }
  std::vector<WorldBuilding> BuildingsOf(BuildingID id) const {
    return GetBuildingsOf ? GetBuildingsOf(id) : std::vector<WorldBuilding>{};
  }
  std::vector<WorldRoom> RoomsOf(RoomID id) const { return GetRoomsOf ? GetRoomsOf(id) : std::vector<WorldRoom>{}; }
  std::vector<WorldItem> ItemsOf(ItemID id) const { return GetItemsOf ? GetItemsOf(id) : std::vector<WorldItem>{}; }
  bool GuideRunning() const { return IsGuideRunning ? IsGuideRunning() : false; }
  void PlayClick() const {
    if (PlayUISound) PlayUISound("General", "click");
  }
  void DoMakePopUpManager() const {
    if (MakePopUpManager) MakePopUpManager();
  }
  bool DebugOn() const { return IsDebug ? IsDebug() : false; }
  float CardInComeOf(CardInComeType type, int32_t type2) const { return CardInCome ? CardInCome(type, type2) : 1.0f; }
  float CardCostOf(CardCostType type, int32_t type2) const { return CardCost ? CardCost(type, type2) : 1.0f; }
  double SumEarnAllMap() const { return GetSumEarnAllMap ? GetSumEarnAllMap() : 0.0; }
  float KeepHoursMonyOf() const { return KeepHoursMony ? KeepHoursMony() : 0.0f; }
  void DoPlayRewardEffect(RewardEffect effect, std::function<void()> action) const {
    if (PlayRewardEffect)
      PlayRewardEffect(effect, std::move(action));
    else if (action)
      action();
  }
  engine::AudioSource* DoPlaySound(const std::string& sound, engine::Transform* at, bool loop) const {
    return PlaySound ? PlaySound(sound, at, loop) : nullptr;
  }

  // The names of the hooks nobody has installed.
  std::vector<std::string_view> Unset() const {
    std::vector<std::string_view> out;
    auto check = [&out](bool set, std::string_view name) {
      if (!set) out.push_back(name);
    };
    check(static_cast<bool>(GetItem), "GetItem");
    check(static_cast<bool>(GetRoom), "GetRoom");
    check(static_cast<bool>(GetBuildingsOf), "GetBuildingsOf");
    check(static_cast<bool>(GetRoomsOf), "GetRoomsOf");
    check(static_cast<bool>(GetItemsOf), "GetItemsOf");
    check(static_cast<bool>(GetRolesAt), "GetRolesAt");
    check(static_cast<bool>(GetGraduatingJunYingIDs), "GetGraduatingJunYingIDs");
    check(static_cast<bool>(StudentHourStep), "StudentHourStep");
    check(static_cast<bool>(SetUpCharacter), "SetUpCharacter");
    check(static_cast<bool>(CheckDoor), "CheckDoor");
    check(static_cast<bool>(IsBusinessSchedule), "IsBusinessSchedule");
    check(static_cast<bool>(CheckWorker), "CheckWorker");
    check(static_cast<bool>(IsGuideRunning), "IsGuideRunning");
    check(static_cast<bool>(PlayUISound), "PlayUISound");
    check(!_loadSteps.empty(), "LoadSteps");
    check(static_cast<bool>(ForEachTextRow), "ForEachTextRow");
    check(static_cast<bool>(IsDebug), "IsDebug");
    check(static_cast<bool>(CardInCome), "CardInCome");
    check(static_cast<bool>(CardCost), "CardCost");
    check(static_cast<bool>(TriggerGuideInGame), "TriggerGuideInGame");
    check(static_cast<bool>(GuideStudent), "GuideStudent");
    check(static_cast<bool>(GuideRoom), "GuideRoom");
    check(static_cast<bool>(GetGuideStudentState), "GetGuideStudentState");
    check(static_cast<bool>(IsCameraFocus), "IsCameraFocus");
    check(static_cast<bool>(HideLvUpPanel), "HideLvUpPanel");
    check(static_cast<bool>(TapProp), "TapProp");
    check(static_cast<bool>(AppendCostDiamondBehavior), "AppendCostDiamondBehavior");
    check(static_cast<bool>(HasAcademy), "HasAcademy");
    check(static_cast<bool>(GetTankStands), "GetTankStands");
    check(static_cast<bool>(IsRoomStaffed), "IsRoomStaffed");
    check(static_cast<bool>(MakeTank), "MakeTank");
    check(static_cast<bool>(CreatePassenger), "CreatePassenger");
    check(static_cast<bool>(CreateSoldierBus), "CreateSoldierBus");
    check(static_cast<bool>(MakePopUpManager), "MakePopUpManager");
    check(static_cast<bool>(GetCurrentHour), "GetCurrentHour");
    check(static_cast<bool>(GetOnlineTime), "GetOnlineTime");
    check(static_cast<bool>(GetSumEarnAllMap), "GetSumEarnAllMap");
    check(static_cast<bool>(InitWorkManager), "InitWorkManager");
    check(static_cast<bool>(PlayLevelUpSmoke), "PlayLevelUpSmoke");
    check(static_cast<bool>(ApplyMeshEffect), "ApplyMeshEffect");
    check(static_cast<bool>(KeepHoursMony), "KeepHoursMony");
    check(static_cast<bool>(IsBattleReady), "IsBattleReady");
    check(static_cast<bool>(SkipClockTo), "SkipClockTo");
    check(static_cast<bool>(SetLackMoneyTimer), "SetLackMoneyTimer");
    check(static_cast<bool>(GetItemPointAmount), "GetItemPointAmount");
    check(static_cast<bool>(PlayRewardEffect), "PlayRewardEffect");
    check(static_cast<bool>(PlaySound), "PlaySound");
    check(static_cast<bool>(StopSound), "StopSound");
    return out;
  }

 private:
  std::vector<LoadStep> _loadSteps;
  // The ready flags of the gating steps, in order; _loadGatesFlagged while every gating step has one.
  std::vector<const LoadFlag*> _loadGateFlags;
  bool _loadGatesFlagged = true;
  // The last answer of LoadGatesReady while every gate is a flag, found at LoadFlag::Changes()
  // _loadGatesAnsweredAt; kNotAnswered (a count the flags never reach) while none is kept.
  static constexpr uint64_t kNotAnswered = UINT64_MAX;
  mutable bool _loadGatesAnswer = false;
  mutable uint64_t _loadGatesAnsweredAt = kNotAnswered;
  bool AnswerLoadGates() const {
    if (!_loadGatesFlagged) {
      for (const LoadStep& step : _loadSteps)
        if (step.gatesLoadDone && !step.Ready()) return false;
      return true;
    }
    _loadGatesAnswer = true;
    for (const LoadFlag* flag : _loadGateFlags)
      if (!*flag) {
        _loadGatesAnswer = false;
        break;
      }
    _loadGatesAnsweredAt = LoadFlag::Changes();
    return _loadGatesAnswer;
  }
};

// Logs, once per run, the hooks still unset.
void LogUnsetWorldHooksOnce();
