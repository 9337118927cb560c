#pragma once
// The soldier's routine: the student room routine's seven steps with the soldier's own continuations.
// A soldier off the bus only enters the school and walks on to its barracks (OutSchool, whose target
// is set by the walk home or the walk to graduate). A trainee goes from its barracks into the training
// room it chose, uses each kind of the room's items once in the room's order, each for its item's use
// time, and leaves the room; at the end of the training day it walks home or to graduate.
#include <cstdint>
#include <string>

#include "characters/RE_StudentRoutine.h"

class Soldier;
namespace engine {
class Transform;
}

namespace RE {

class RE_Soldier : public RE_StudentRoutine {
 public:
  explicit RE_Soldier(Soldier* owner);

  // A soldier off the bus (or one on its way out) enters the school only; a trainee with a room
  // target starts the room run as a student does.
  void OnEnter() override;
  int32_t GetEndName() override { return _endName; }
  // Every 0.3 s while a step acts, whatever the entry's condition: the use lasts the item's use time.
  void RoleActionCondition() override;
  std::string TypeName() const override { return "RE.RE_Soldier"; }

  // The walk home to the barracks' arrival point.
  void CompleteDayTraining();
  // The walk to graduate at the barracks' command point.
  void BiYe();
  void SetOutSchoolTarget(engine::Transform* target);
  engine::Transform* OutSchoolTarget() const;

  Soldier* soldier;
  bool _isBiYe = false;
  bool IsEnd = false;
  int32_t _endName = 0;

 protected:
  // The training room's table, made from its items: each kind with a point for soldiers, in the room's
  // order, used once, leads on to the next and the last out of the room.
  bool LoadEventConfig() override;
  Room* GetRoom() override;
  void showHeadUI(float checkTime) override;
  void addValue() override;
  void EndEnterSchoolAction() override;
  void EndOutRoomAction() override;
  void EndOutSchoolAction() override;
  void EndQueueInRoomAction() override;
  void EndIdleAction() override;

 private:
  // Resets the routine and sends the soldier out to the target: out of the room first when it is in
  // one, else straight on its way.
  void GoOut(engine::Transform* target, bool isBiYe);
};

}  // namespace RE
