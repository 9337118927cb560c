#pragma once
// The dormitory supervisor's routine: it moves him between his own room and the bedrooms. He strolls in
// his room (Idle), walks into a room (EnterRoom), stands while his own script acts (DoNothing) and walks
// out of a room (OutRoom). What he does at each hour is decided when a step ends; the script ends the
// DoNothing step itself (StopDoNothing).
#include <cstdint>
#include <string>

#include "characters/RoleEvent.h"

class SuGuan;

namespace RE {

class RE_SuGuan : public RoleEvent {
 public:
  enum class MetaEventName : int32_t { Idle = 0, EnterRoom = 1, DoNothing = 2, OutRoom = 3 };

  explicit RE_SuGuan(Role* owner);

  void OnEnter() override;
  int32_t GetEndName() override { return static_cast<int32_t>(MetaEventName::OutRoom); }
  void RoleActionCondition() override {}
  void MoveNextTarget() override;
  std::string TypeName() const override { return "RE.RE_SuGuan"; }

  MetaEventName CurME() const { return static_cast<MetaEventName>(CurMEName); }
  // Ends the DoNothing step at once and goes on as its end decides.
  void StopDoNothing();
  // Into the next bedroom with rubbish; with none left the day's sweep is over and he goes back to his
  // room.
  void enterSushe();
  // Into his own room, to stroll there.
  void enterSuGuanShi();

 private:
  void EnterStep(MetaEventName name);
  // The stroll about his room's centre.
  void StrollInWorkRoom();

  ::SuGuan* _suGuan = nullptr;
};

}  // namespace RE
