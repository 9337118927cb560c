#pragma once
// The routine that carries a student through one activity: into the school and a room of the chosen
// kind, from item to item as the room kind's event table says (waiting, queuing, paying), and out
// again. Numbers in the tables name either a step of this routine (1000 or less) or an item kind.
// The soldier's routine derives from it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "characters/RoleEvent.h"
#include "data/config/EventConfig.h"
#include "engine/Object.h"

class Item;
class Student;
class Room;

namespace RE {
namespace MetaEvents {
class IdleWalk;
class GotoTarget;
}  // namespace MetaEvents

class RE_StudentRoutine : public RoleEvent {
 public:
  enum class MetaEventName : int32_t {
    Idle = 0,
    EnterSchool = 1,
    EnterRoom = 2,
    QueueInRoom = 3,
    UseItem = 4,
    OutRoom = 5,
    OutSchool = 6,
  };
  // Targets above this are item kinds; this and below are steps.
  static constexpr int32_t kMaxStepTarget = 1000;

  explicit RE_StudentRoutine(Role* owner);
  ~RE_StudentRoutine() override;

  void OnEnter() override;
  int32_t GetEndName() override { return static_cast<int32_t>(MetaEventName::OutRoom); }
  void RoleActionCondition() override;
  void OnExit() override;
  void MoveNextTarget() override;
  std::string TypeName() const override { return "RE.RE_StudentRoutine"; }

  // The concrete room of this run.
  Room* TargetRoom() const { return _targetRoom.Get(); }
  int32_t UseItemEventIdx() const { return _useItemEventIdx; }
  const std::vector<ItemEventDomain>& UseItemDomains() const { return _useItemDomains; }

 protected:
  // Takes the table of the run's room kind into _eventConfig; false (logged) when there is none.
  virtual bool LoadEventConfig();
  virtual Room* GetRoom();
  virtual void showHeadUI(float checkTime);
  virtual void addValue();
  virtual void EndEnterSchoolAction();
  virtual void EndUseItemAction();
  virtual void EndOutRoomAction();
  virtual void EndOutSchoolAction();
  virtual void EndQueueInRoomAction();
  virtual void EndIdleAction();
  virtual void endUseItem(ItemEventDomain& domain);

  // Enters a step; a number that names no step of the routine leaves the room instead (logged).
  void EnterStep(int32_t step, bool isForce = false);
  // Leaves the room at once (logged with the reason): the way out of a table that leads nowhere.
  void LeaveOnTableError(const std::string& reason);
  // Goes on to a drawn target: a step (1000 or less) or the entry of an item kind.
  void GoToTarget(int32_t target, int32_t depth);
  // The first item of the run: a free start item at random, else where the first start item's failure
  // list leads.
  void randomMultipleItemTarget();
  // The start items that can be used now, in table order.
  std::vector<int32_t> getNoUsingItems();
  // One of them drawn at random; none when none can be used.
  std::optional<int32_t> pickFreeStartItem();
  // Goes to the entry of an item kind (by id) or to a point found while waiting (by point).
  void MoveToItemTarget(int32_t itemId, int32_t depth = 0);
  void MoveToItemTargetByEntry(size_t idx, int32_t depth);
  void MoveToItemTarget(uint32_t pointUid);
  // The point the entry's item is taken at for this student; 0 when none.
  uint32_t getItemPointUid(const ItemEventDomain& domain);
  // The index of the first entry of the item kind; none when the table has none.
  std::optional<size_t> FindEntry(int32_t itemId) const;
  // A target drawn from the entry's list; none (logged) when the list is empty.
  std::optional<int32_t> Draw(const ItemEventDomain& domain, ItemEventDomain::TargetType type);
  // One 0.3 s tick of a wait limited to `hours` game hours: out of the room when the limit is passed,
  // and at once when the room kind is out of business.
  void WaitWithLimit(float hours);
  // The head display, once per use, unless the item hides it.
  void ShowHeadUIOnce(float checkTime);
  // The money particle at the student, paying the room's earning when it has played.
  void PlayMoneyEffect();
  // The role as a student (none when it is none), cast once: a routine's role and its type stay the
  // same for the routine's whole life, and the ticks of a use ask for it again and again.
  Student* AsStudent() const;

  engine::Weak<Room> _targetRoom;
  EventConfig _eventConfig;
  std::vector<ItemEventDomain> _useItemDomains;
  int32_t _useItemEventIdx = 0;
  // This run counted itself among the room's people (given back once at the exit).
  bool _isCountedInRoom = false;
  MetaEvents::IdleWalk* _idle = nullptr;
  MetaEvents::GotoTarget* _outSchool = nullptr;
  mutable Student* _student = nullptr;
  mutable bool _isStudentKnown = false;
};

}  // namespace RE
