// Placeholder bodies while the routine is being built on this branch; replaced before it lands.
#include "characters/RE_StudentRoutine.h"

namespace RE {

RE_StudentRoutine::RE_StudentRoutine(Role* owner) : RoleEvent(owner) {}
RE_StudentRoutine::~RE_StudentRoutine() = default;
void RE_StudentRoutine::OnEnter() { RoleEvent::OnEnter(); }
void RE_StudentRoutine::RoleActionCondition() {}
void RE_StudentRoutine::OnExit() { RoleEvent::OnExit(); }
void RE_StudentRoutine::MoveNextTarget() {}
Room* RE_StudentRoutine::GetRoom() { return nullptr; }
void RE_StudentRoutine::showHeadUI(float) {}
void RE_StudentRoutine::addValue() {}
void RE_StudentRoutine::EndEnterSchoolAction() {}
void RE_StudentRoutine::EndUseItemAction() {}
void RE_StudentRoutine::EndOutRoomAction() {}
void RE_StudentRoutine::EndOutSchoolAction() {}
void RE_StudentRoutine::EndQueueInRoomAction() {}
void RE_StudentRoutine::EndIdleAction() {}
void RE_StudentRoutine::endUseItem(ItemEventDomain&) {}

}  // namespace RE
