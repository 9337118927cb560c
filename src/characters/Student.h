#pragma once
// A student: the academy's paying guest. It carries five values (four needs that fall every game hour
// and rise at items, and study, which leads to graduation), the buffs that follow from the needs, a
// ranked list of activities rebuilt every game hour, and three routines: the room routine that carries
// it through one activity, the special-event routine and the leaving routine (home, drop-out or
// graduation).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "characters/ActivityLimits.h"
#include "characters/Role.h"
#include "data/GameDataManager.h"
#include "engine/Routine.h"
#include "types/Constant.h"
#include "types/Enums.h"
#include "types/ObjUIParameter.h"

struct StudentData;
class GameManager;
class TimeManager;
class Item;
class Room;
namespace engine {
class MeshShape;
}
namespace RE {
class RE_StudentRoutine;
class RE_Leave;
class RE_StudentSpecial;
}  // namespace RE

class Student : public Role {
 public:
  // The five values, indexed by StudentPropertyName number (Clean 0 .. Study 4).
  struct Property {
    float Clean = 140;
    float Satiety = 140;
    float Mood = 140;
    float Health = 140;
    float Study = 0;

    Property() = default;
    Property(float clean, float satiety, float mood, float health, float study)
        : Clean(clean), Satiety(satiety), Mood(mood), Health(health), Study(study) {}
    static Property Default() { return Property{}; }
    // The field of that number; 0 for any other number.
    float GetPropertyValue(int32_t id) const;
    // Copies element i into field i for i 0..4; further elements are ignored, missing ones keep theirs.
    void SetProperty(const std::vector<float>& values);
    std::vector<float> ToArray() const;
    // The lowest / highest of the four needs and its name; ties go to the earlier need.
    float GetMin(StudentPropertyName& name) const;
    float GetMax(StudentPropertyName& name) const;
  };

  // The student's routines, by name.
  enum class REName : int32_t { Routine = 0, Special = 1, Leave = 2 };

  // One ranked activity: a room kind, the values it serves, its priority (lowest first) and how often
  // it may be taken up.
  struct REDomain {
    ::RoomType RoomType = ::RoomType::Default;
    std::vector<StudentPropertyName> PropertyNames;
    int32_t Priority = 0;
    Constant::StudentActivityLimitType LimitType = Constant::StudentActivityLimitType::NoLimit;
  };

  // What a lowest (highest) need moves the priority of an activity serving it by.
  static constexpr int32_t kPriorityAdjust = 500;
  // Hours an HourLimit activity waits after a start.
  static constexpr int32_t kHourLimitHours = 3;
  // Game hours of zero mood or health before a student drops out, and the first hour it may.
  static constexpr float kDropOutGameHours = 8;
  static constexpr int32_t kDropOutEarliestHour = 6;
  // The money a drop-out costs: charged, and shown on the earn bar as its loss.
  static constexpr double kDropOutFee = 500;
  // Shader floats of the blush and the undressed look.
  static constexpr const char* ExpressionSwitch = "_ExpressionSwitch";
  static constexpr const char* ClothT = "_clothT";

  Student();
  ~Student() override;

  // ---- Engine hooks ----
  void Awake() override;
  void Start() override;
  void Update() override;
  // Following an item runs after every update of the frame.
  void LateUpdate() override;

  // ---- Life ----
  void Init() override;
  // Restores a saved student in its bed; one whose bed names no item stays a new arrival.
  void InitBySaveData(const StudentData& data);
  // Registration at the desk: takes a bed point and pays the admission.
  void Register();
  // Drop-out; only a registered student drops out.
  void tuiXue();
  // Graduation; only a registered student graduates.
  void BiYe() override;
  bool IsRegistered() const override { return _isRegistered; }
  bool IsGraduation() const override;
  float StudyValue() const override { return property.Study; }
  // Whether the current routine may be left now.
  bool isCanChangeRE() const override;
  // A bad special event this student takes part in, and its end.
  void StartSE(const SpecialEventManager::SpecialBad& event) override;
  void EndSE() override;
  // Seconds for which mood or health has been 0 (the drop-out countdown).
  float DeadCutDown() const { return _deadCutDown; }

  // ---- Values ----
  // The hourly loss of the four needs (heavier under the bad buffs), a buff refresh, the hourly bubble
  // check, and one hour off every hour-limited activity counter.
  void PropertyReduceByHour();
  // One signed change with the buff factors; property numbers outside Clean..Study are ignored.
  void PropertyAddByItem(StudentPropertyName property, float amount);
  // The item's values plus its room's bonuses (nothing for an item at level 0); no buff refresh.
  void PropertyAddByItem(Item* item);
  // The same for the item at a packed uid, then a buff refresh.
  void PropertyAddByItem(uint32_t itemUid);
  void PropertyAddByItems(const std::vector<uint32_t>& itemUids);
  // Every item of the room in room order, then one buff refresh.
  void PropertyAddByRoom(uint32_t roomUid);
  // Adds the room's card bonus and its building's value buff to the properties the map already holds.
  static void PropertyAddition(ItemPropertyValues& values, Room* room);
  // Refreshes the buffs from the needs and shows the face when the lowest need is below 100.
  void CheckBuff();
  bool HasBuff(Constant::Buff buff) const;
  const std::vector<Constant::Buff>& Buffs() const { return _buffs; }
  // Writes the values into the saved student record of the bed (not during the registration tutorial).
  void updateSaveData();

  // ---- Displays over the head and speech bubbles ----
  // checkTime 0 stands for the use time of the target item.
  void ShowMyCircleUI(float checkTime);
  void ShowMyPropertyUI(float checkTime, bool isRoom);
  void ShowMyPropertyUIByItems(const std::vector<uint32_t>& itemUids, float checkTime);
  using PropertyBars = std::vector<PropertyProgressParameter::PropertyProgressDomain>;
  // One bar per property the item (or its room, isRoom) gives, from the current value to the value after.
  PropertyBars GetPropertyUIDomain(uint32_t itemUid, bool isRoom);
  PropertyBars GetPropertyUIDomain(const std::vector<uint32_t>& itemUids);
  void ShowDialogBubble(Constant::DialogBubbleType type);
  void CheckStateToShowDialog();

  // ---- Activity choice ----
  // Rebuilds the ranked list of activities from the values and the class timetable.
  void CheckEventPriority();
  // Walks the ranked list and switches the activity when one is due.
  void checkPriorityList();
  // Switches to an activity of the room kind (cb runs when its room is entered); false when no room of
  // the kind qualifies.
  bool changeRoomTarget(::RoomType type, std::function<void()> cb);
  void ClearLimitDic();
  void SetIsRun(bool isRun);
  const std::vector<REDomain>& PriorityList() const { return _rePriorityList; }
  // The limit counter (or window index) per limited activity.
  const ActivityLimits& LimitDic() const { return _LimitDic; }

  // ---- Looks at items ----
  void StartLianHong();
  void EndLianHong();
  void StartTuoYiFu();
  void EndTuoYiFu();
  void StartIn();
  void EndIn();
  void HideModel();
  void ShowModel();
  bool IsFollowItem() const { return _isFollowItem; }
  // The active body model among the template's children.
  engine::GameObject* TargetStudentModel() const { return _targetStudentModel.Get(); }

  // ---- Hooks of the work state and the routine engine ----
  void OnStartItemWork(Item& item) override;
  void OnEndItemWork(Item& item) override;
  void OnEndItemFollow() override;
  void HideModelAtItem(bool hide) override;
  // An end request outside every room: the student says it has something to do.
  void OnEndRequestOutsideRoom() override;

  // The routine of a name; none for an unknown name.
  RE::RoleEvent* GetRoleEvent(REName name) const;

  // ---- What every update reads, first and together, so that an update touches few cache lines ----
 protected:
  // The role events by REName, looked up every frame: a plain array indexed by the name.
  struct REDic {
    std::array<std::unique_ptr<RE::RoleEvent>, 3> events;
    std::unique_ptr<RE::RoleEvent>& operator[](REName name) { return events[static_cast<size_t>(name)]; }
    const std::unique_ptr<RE::RoleEvent>& at(REName name) const { return events.at(static_cast<size_t>(name)); }
  };
  REDic _reDic;
  bool _isRegistered = false;
  bool _isComputeSpeed = false;
  float _deadCutDown = 0;

 private:
  // The ranking; changed only through SetPriorityList, which keeps _walkSteps with it.
  std::vector<REDomain> _rePriorityList;

 public:
  Property property;
  int32_t Sex = 0;

 protected:
  std::vector<Constant::Buff> _buffs;
  // Per limited activity: the window index it was last started in, or the hours left before it may
  // start again. Read by the walk with the steps below, so kept just before them.
  ActivityLimits _LimitDic;
  // The kind and limit of each ranked activity, in ranking order, while the ranking has no more
  // entries than fit: what the per-frame walk reads, kept beside the limit counters instead of in the
  // larger ranked entries. Written only with the ranking (SetPriorityList), which also drops what is
  // kept with each.
  //
  // Kept with each step: the last answer of HasKeptCandidate on the registry's rooms of the step's
  // kind, which the walk asks for a kind or two in every frame. The answer reads the registry's
  // handles of the kind (the same while GameManager::RegistryVersion stands), whether each room and its building
  // (looked up once by the room) are alive (no object dies without engine::ObjectsDestroyed moving), the rooms' uids
  // (written by the registry only), the buildings' ids (fixed with the scene), the bought flags of rooms and buildings
  // (BuiltFlag::Version), the building of this student's registration point and, for a kind that needs staff, the staff
  // of the buildings. keptStamp is the sum of the three counts when the answer was found (each only grows, so the sum
  // is the same only while none moved; 0: nothing kept) and keptHome the registration building then. The answer is yes
  // when keptRoom holds the uid of the room that gave it, no when keptRoom is 0. So for a kind without staff the kept
  // answer is exact while stamp and home are unchanged. For a kind with staff only a yes is kept: the staff of that
  // room's building is looked at again, and while it has staff the room still qualifies and the answer
  // is still yes; otherwise the rooms are looked at again.
  struct WalkStep {
    ::RoomType RoomType = ::RoomType::Default;
    Constant::StudentActivityLimitType LimitType = Constant::StudentActivityLimitType::NoLimit;
    uint32_t keptHome = 0;
    uint32_t keptRoom = 0;
    uint64_t keptStamp = 0;
  };
  std::array<WalkStep, 24> _walkSteps{};

  // ---- Values ----
  void ChangeBuff(float value, Constant::Buff good, Constant::Buff bad);
  void AddBuff(Constant::Buff buff);
  void RemoveBuff(Constant::Buff buff);
  void reduceProperty(float& value, Constant::Buff bad, float normal, float heavy);
  void addProperty(float& value, std::initializer_list<Constant::Buff> goods,
                   std::initializer_list<Constant::Buff> bads, float amount);
  // Bars of the amounts, each from the current value of its property.
  PropertyBars PropertyBarsOf(const ItemPropertyValues& values) const;
  // After a random pause of up to a second, the bubble of the lowest need when it is low.
  engine::Routine ShowDialogDelay();

  // Replaces the ranking and the walk's copy of its kinds and limits.
  void SetPriorityList(std::vector<REDomain> list);

  std::vector<engine::Weak<engine::MeshShape>> _renderers;
  bool _isFollowItem = false;
  engine::Weak<Item> _followItem;
  engine::Weak<engine::GameObject> _targetStudentModel;

 private:
  // What a switch of the walk records in the limit counters when its room routine starts: nothing, or
  // value under the kind.
  struct LimitMark {
    bool set = false;
    ::RoomType type = ::RoomType::Default;
    int32_t value = 0;
    bool operator==(const LimitMark&) const = default;
  };
  // The switch of the walk that was last handed to a routine as its end action, to tell a repeat of it
  // (asked again in every frame while the routine walks out) from a new one: the routine, the routine's
  // end-action version just after the hand-over, and what the switch carried.
  // type and stamp: the kind and the sum of GameManager::RegistryVersion and engine::ObjectsDestroyed
  // when the candidates were last found equal to that kind's (0: not known; always 0 for a kind that
  // needs staff, whose candidates also follow the staff).
  struct PendingSwitch {
    const RE::RoleEvent* routine = nullptr;
    uint64_t version = 0;
    std::vector<engine::Weak<Room>> candidates;
    LimitMark mark;
    ::RoomType type = ::RoomType::Default;
    uint64_t stamp = 0;
  };
  PendingSwitch _pendingSwitch;

  // The inputs of the last walk of the ranking that handed no switch to a routine, and the staff answers
  // it read, in order (at most kWalkStaffReads). The walk reads nothing else that can change: the
  // managers, the clock's business table (TimeManager::BusinessChanges), the target room and its kind,
  // the current routine and its flags (the role's copy of them, which moves RoutineFlagSyncs whenever it
  // changes), the limit counters (their stamp), the ranking (its version, moved by SetPriorityList), the
  // registry, the lives of objects and the bought flags, the registration point, and the staff of the
  // buildings of the rooms it looks at (IsStaffed). Its other reads are the kept answers of the steps
  // and the pending switch, which are exact or written only by the walk itself. A walk that hands over
  // no switch changes nothing but those, and a second walk on the same inputs and the same staff
  // answers takes the same way to the same end without handing one over either: so while all of them
  // stand the walk is skipped. One that hands a switch over is not kept (it moves the routine's end
  // action), nor one made while the flags are read from a routine of another role (whose changes the
  // role's copy does not follow).
  static constexpr size_t kWalkStaffReads = 8;
  // The counts of a memo that keeps no walk: no sum of the counts reaches it.
  static constexpr uint64_t kNoWalkKept = UINT64_MAX;
  struct WalkInputs {
    // The registry version, objects destroyed, bought-flag version, business changes, ranking version
    // and the role's flag copies, summed: each only grows, so the sum is the same only while none of
    // them moved.
    uint64_t counts = kNoWalkKept;
    uint64_t limits = 0;
    const void* gm = nullptr;
    const void* clock = nullptr;
    // The target room's id and kind, and the registration point.
    RoomID target{};
    ::RoomType current = ::RoomType::Default;
    uint32_t point = 0;
  };
  // The staff answers a walk read, in order; full when it read more than fit.
  struct WalkStaffLog {
    std::array<uint32_t, kWalkStaffReads> uids{};
    // Where the building of each was found in the saved game's table (GameDataManager::GetBuildingData).
    std::array<std::size_t, kWalkStaffReads> places{};
    std::array<bool, kWalkStaffReads> answers{};
    size_t count = 0;
    bool full = false;
    bool switched = false;
  };
  struct WalkMemo {
    WalkInputs inputs;
    WalkStaffLog staff;
  };
  WalkMemo _walkMemo;
  // The log of the walk under way (none outside walks), which IsStaffed writes its answers into.
  static WalkStaffLog* _walkStaffLog;
  uint64_t _rankingVersion = 0;
  // Where the room table held the target room when its kind was last looked up.
  std::size_t _targetRoomPlace = SIZE_MAX;
  // The sum of the counts of WalkInputs, as they are now.
  uint64_t WalkCounts() const;
  // checkPriorityList past its common case: the kept walk stands when its inputs stand (inputsStand) and
  // the staff answers it read are still the same; otherwise the walk runs again.
  void RecheckPriorityList(TimeManager& clock, GameManager* gm, ::RoomType current, bool inputsStand);
  // The walk with its inputs kept.
  void RewalkPriorityList(TimeManager& clock, GameManager* gm, ::RoomType current);
  // The walk itself, with the kind of the current target room looked up.
  void WalkPriorityList(TimeManager& clock, ::RoomType current);

  RE::RE_Leave& Leave() const;
  // What a student without a bed and one with a bed do in each update.
  void UpdateUnregistered();
  void UpdateRegistered(bool ran);
  // The lead-in of a switch that has become due: the current routine walks out, then the continuation
  // starts the room routine in the first qualifying room of the candidates.
  void ContinueToRoom(std::vector<Room*> candidates, std::function<void()> cb);
  // The walk's switch: changeRoomTarget with the kind of the current target room already looked up and
  // the continuation given as a limit mark.
  bool SwitchFromWalk(::RoomType type, ::RoomType current, const LimitMark& mark, WalkStep* step);
  // The candidates of a switch among the registry's rooms of a kind: the live ones, less those whose
  // building has no staff when the kind needs staff; in registry order.
  static bool IsCandidate(Room* room, bool needsWorker);
  static void CollectCandidates(const std::vector<engine::Weak<Room>>* rooms, bool needsWorker,
                                std::vector<Room*>& out);
  // Whether some candidate is one this student may go to (KeepsRoom): the switch's success.
  bool HasKeptCandidate(const std::vector<engine::Weak<Room>>* rooms, bool needsWorker) const;
  // The first such candidate; none when there is none.
  Room* FirstKeptCandidate(const std::vector<engine::Weak<Room>>* rooms, bool needsWorker) const;
  // HasKeptCandidate on the registry's rooms of the kind, kept in the walk's step of the kind (none:
  // nothing kept).
  bool HasKeptCandidateOfKind(const GameManager& gm, ::RoomType type, bool needsWorker, WalkStep* step);
  // Whether the building of the room's uid has staff; place: where the building was last found.
  static bool IsStaffed(uint32_t roomUid);
  static bool IsStaffed(uint32_t roomUid, std::size_t& place);
  // Rooms of the kind a student may go to now: in its own dormitory building, or built in a built
  // building elsewhere.
  std::vector<Room*> FilterRooms(const std::vector<Room*>& rooms) const;
  bool KeepsRoom(Room* room) const;
  void CollectRenderers();
  void SetShaderFloat(const char* name, float value);
};
