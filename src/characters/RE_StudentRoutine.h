#pragma once
// The routine that carries a student through one activity: into the school and a room of the chosen
// kind, from item to item as the room kind's event table says (waiting, queuing, paying), and out
// again. Numbers in the tables name either a step of this routine (1000 or less) or an item kind.
// The soldier's routine derives from it.
#include <cstdint>
#include <string>
#include <vector>

#include "characters/RoleEvent.h"
#include "data/config/EventConfig.h"
#include "engine/Object.h"

class Item;
class Room;

namespace RE {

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

  engine::Weak<Room> _targetRoom;
  EventConfig _eventConfig;
  std::vector<ItemEventDomain> _useItemDomains;
  int32_t _useItemEventIdx = 0;
};

}  // namespace RE
