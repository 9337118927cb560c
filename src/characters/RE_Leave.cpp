/*
 * Takes a student out of the academy in one of two ways, chosen by IsGraduation, which must be set
 * before OnEnter. A plain leaver walks to the leave point and is removed. A graduate walks to a
 * place of its own in the square, waits for the others, listens to the speech, cheers and walks to
 * the barracks. RoleActionCondition decides when the waiting, speech and cheering steps are
 * complete, and MoveNextTarget does the work between steps. The graduates keep together through
 * the game manager's list and arrival count and through the instructor's speech flag.
 */
#include "characters/RE_Leave.h"

#include <algorithm>
#include <cmath>

#include "characters/JiaoGuan.h"
#include "characters/MetaEventsAction.h"
#include "characters/MetaEventsMovement.h"
#include "characters/Role.h"
#include "characters/Student.h"
#include "data/ActionName.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/TimeManager.h"

namespace RE {

namespace {

using Name = RE_Leave::MetaEventName;

constexpr int32_t Key(Name name) { return static_cast<int32_t>(name); }

engine::Transform* Square() {
  PathManager* pm = PathManager::GetInstance();
  return pm ? pm->Graduation.Get() : nullptr;
}

::JiaoGuan* Instructor() {
  // Null without a manager, and also when the manager's role is unset or of another type; callers
  // treat these alike.
  GameManager* gm = GameManager::GetInstance();
  return gm ? dynamic_cast<::JiaoGuan*>(gm->JiaoGuan.Get()) : nullptr;
}

void SwitchFireworks(bool on) {
  PathManager* pm = PathManager::GetInstance();
  engine::GameObject* fireworks = pm ? pm->LiHua.Get() : nullptr;
  // Each graduate switches the fireworks for itself, so calls that would change nothing are
  // skipped.
  if (fireworks && fireworks->activeSelf() != on) fireworks->SetActive(on);
}

}  // namespace

RE_Leave::RE_Leave(Role* owner) : RoleEvent(owner) { MakeSteps(); }

// A missing path manager or way-point leaves a null target, but each name still gets its
// meta-event, so the lookups in OnEnter find one.
void RE_Leave::MakeSteps() {
  PathManager* pm = PathManager::GetInstance();
  engine::Transform* leave = pm ? pm->LeavePoint.Get() : nullptr;
  engine::Transform* square = Square();
  engine::Transform* barracks = nullptr;
  if (pm)
    if (const auto* point = pm->StudentJunYingPointDict.Find(JunYingID::Lu)) barracks = point->Get();
  using namespace MetaEvents;
  AddMetaEvent(Key(Name::OutSchool), std::make_unique<GotoTarget>(role, leave, engine::Vector3{}));
  // The zero offset is a placeholder; OnEnter sets the graduate's own place before this walk
  // starts.
  AddMetaEvent(Key(Name::BiYe), std::make_unique<GotoTarget>(role, square, engine::Vector3{}));
  AddMetaEvent(Key(Name::Idle), std::make_unique<DoAction>(role, square, ActionName::IdleID, ""));
  AddMetaEvent(Key(Name::JiangHua), std::make_unique<DoAction>(role, square, ActionName::BiYeID, ""));
  AddMetaEvent(Key(Name::HuanHu), std::make_unique<DoAction>(role, square, ActionName::HuanHuID, ""));
  AddMetaEvent(Key(Name::EnterJunYing), std::make_unique<GotoTarget>(role, barracks, engine::Vector3{}));
}

// Places graduate i of n in a block behind the square's point, one unit apart. The block is about
// as wide as it is deep, but never narrower than kMinColumns. Within a row the places fill
// outwards from the middle: columns 0, 1, 2, 3, 4 stand at 0, 1 right, 1 left, 2 right, 2 left.
// With 10 columns, i = 23 gives row 2 and column 3, so 2 back and 2 to the right.
engine::Vector3 RE_Leave::GraduationOffset(int32_t i, int32_t n, engine::Vector3 forward, engine::Vector3 right) {
  // Rounding the root up makes columns times columns at least n, so there are never more rows than
  // columns. A positive minimum also keeps the division below from dividing by zero.
  const int32_t columns = std::max(kMinColumns, static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(n)))));
  const int32_t row = i / columns;
  const int32_t col = i - row * columns;
  const int32_t k = col / 2;
  engine::Vector3 offset = forward * -static_cast<float>(row);
  if (col % 2 == 1)
    offset = offset + right * static_cast<float>(k + 1);
  else if (col != 0)
    offset = offset - right * static_cast<float>(k);
  return offset;
}

void RE_Leave::OnEnter() {
  RoleEvent::OnEnter();
  // The steps are made afresh: the way-points are those of the scene the student leaves from.
  MakeSteps();
  role->SetTargetUid(0);
  if (!IsGraduation) {
    CurMEName = Key(Name::OutSchool);
    GetMetaEvent(CurMEName)->OnEnter();
    return;
  }
  GameManager* gm = GameManager::GetInstance();
  const int32_t i = gm ? gm->GraduatingIndex(dynamic_cast<Student*>(role)) : -1;
  const int32_t n = gm ? static_cast<int32_t>(gm->GraduatingStudents.size()) : 0;
  engine::Vector3 offset;
  if (engine::Transform* square = Square()) {
    // A student not in the list has index -1 and takes place 0; the count is raised to at least 1.
    // Without a square the offset stays at its default.
    offset = GraduationOffset(std::max(i, 0), std::max(n, 1), square->forward(), square->right());
  } else {
    engine::LogError("{}: the scene has no graduation square", TypeName());
  }
  engine::LogInfo("{}的位置: ({:.1f}, {:.1f}, {:.1f})", i, offset.x, offset.y, offset.z);
  // The unchecked cast relies on MakeSteps having registered a GotoTarget under BiYe.
  auto* toSquare = static_cast<MetaEvents::GotoTarget*>(GetMetaEvent(Key(Name::BiYe)));
  toSquare->setOffset(offset);
  CurMEName = Key(Name::BiYe);
  toSquare->OnEnter();
}

void RE_Leave::RoleActionCondition() {
  MetaEvents::MetaEvent* cur = CurrentMetaEvent();
  if (!cur) return;
  GameManager* gm = GameManager::GetInstance();
  switch (static_cast<Name>(CurMEName)) {
    case Name::Idle: {
      const int32_t hour = TimeManager::HasInstance() ? TimeManager::GetInstance()->Hour() : -1;
      // The count goes up as each graduate reaches the square, so equality means that the last one
      // has arrived.
      const bool allThere = gm && gm->GraduateWaitingStudent == static_cast<int32_t>(gm->GraduatingStudents.size());
      // Hours 12 and 0 end the wait even if someone has not arrived. Without a time manager the
      // hour is -1, which matches neither, and the count alone decides.
      if (allThere || hour == 12 || hour == 0) cur->SetStepCompleted();
      break;
    }
    case Name::JiangHua: {
      // From the speech on, the routine is marked as not to be broken off.
      _isCanBreak = false;
      // Without an instructor the ceremony does not wait for a speech that cannot come.
      ::JiaoGuan* instructor = Instructor();
      if (!instructor || instructor->isJiangHuaDone) {
        cur->SetStepCompleted();
        SwitchFireworks(true);
      }
      break;
    }
    case Name::HuanHu:
      _isCanBreak = false;
      checkTimer += CHECK_INTERVAL;
      if (checkTimer > kHuanHuSeconds) {
        checkTimer = 0;
        cur->SetStepCompleted();
      }
      break;
    default:
      break;
  }
}

void RE_Leave::MoveNextTarget() {
  GameManager* gm = GameManager::GetInstance();
  switch (static_cast<Name>(CurMEName)) {
    case Name::OutSchool:
      EventManager::OnStudentTuiXue.BroadCastEvent(false);
      if (gm) gm->RemoveRole(role);
      OnExit();
      return;
    case Name::BiYe:
      // Counted before Idle is entered, so this graduate is included when its own wait is checked.
      if (gm) ++gm->GraduateWaitingStudent;
      EnterEvent(Key(Name::Idle), false);
      return;
    case Name::Idle:
      // The speech is asked for before the step that waits on isJiangHuaDone. Each graduate
      // leaving Idle makes this call.
      if (::JiaoGuan* instructor = Instructor()) instructor->JiangHua();
      EnterEvent(Key(Name::JiangHua), false);
      return;
    case Name::JiangHua:
      EnterEvent(Key(Name::HuanHu), false);
      return;
    case Name::HuanHu:
      SwitchFireworks(false);
      EnterEvent(Key(Name::EnterJunYing), false);
      return;
    case Name::EnterJunYing:
      // The first graduate at the barracks ends the ceremony for everyone.
      EventManager::OnStudentBiYe.BroadCastEvent(false);
      if (gm) {
        gm->GraduateWaitingStudent = 0;
        // Graduates still on their way need neither the list nor the count any more, as their
        // places were worked out in OnEnter.
        gm->GraduatingStudents.clear();
        gm->RemoveRole(role);
      }
      // Runs once for each graduate that reaches the barracks, so the population grows by one per
      // graduate.
      GameDataManager::instance().AddPopulation(1);
      OnExit();
      return;
  }
}

}  // namespace RE
