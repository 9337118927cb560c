#pragma once
// The cook's routine: in through the school gate, into the room of its point, one action at a time at
// its point while the meal schedule is open, out of the room and off to the staff point, where it is
// removed. A cook at a serving post acts once per use time of its item, any other every 5 s, and one
// off duty stops acting at once. The stroll about the room between actions has its names here, but
// nothing chooses it.
#include <cstdint>
#include <string>

#include "characters/RoleEvent.h"

class Chef;

namespace RE {

class RE_Chef : public RoleEvent {
 public:
  // HangOut has no meta-event of its own.
  enum class MetaEventName : int32_t {
    EnterSchool = 0,
    EnterRoom = 1,
    Work = 2,
    HangOut = 3,
    OutRoom = 4,
    OutSchool = 5
  };
  // The stroll's radius about the room's focus point.
  static constexpr float kHangOutRadius = 5;

  explicit RE_Chef(Role* owner);

  void OnEnter() override;
  int32_t GetEndName() override { return static_cast<int32_t>(MetaEventName::OutRoom); }
  void RoleActionCondition() override;
  void MoveNextTarget() override;
  std::string TypeName() const override { return "RE.RE_Chef"; }

  // From work to the stroll and back: the routine moves on as if the current meta-event had ended there,
  // with isEnd telling it to stay in the loop.
  void WorkToHangOut(bool isEnd);
  void HangOutToWork(bool isEnd);
  // Aims a stroll registered under HangOut at the work room's focus point.
  void ChefHangOut();

  MetaEventName curMENameEnum() const { return static_cast<MetaEventName>(CurMEName); }
  void setCurMENameEnum(MetaEventName name) { CurMEName = static_cast<int32_t>(name); }
  MetaEventName CurME() const { return curMENameEnum(); }

 private:
  // (Re)makes the walk to the staff point, aimed at the scene's point as it is now.
  void MakeOutSchool();

  ::Chef* _chef = nullptr;
  bool _isLoopStep = false;
};

}  // namespace RE
