#pragma once
// A test routine for the meta-events: it runs its plan of meta-events in order, walks out through
// OutRoom when told to end, and ends an acting step after `actChecks` condition checks. The role that
// owns it remembers an end request taken outside every room.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/CustomAI.h"
#include "characters/MetaEventsAction.h"
#include "characters/MetaEventsMovement.h"
#include "characters/Role.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "world/Room.h"

namespace errand {

// The errand routine: runs its list of meta-events in order, walks out through OutRoom when told to
// end, and ends an acting step after `actChecks` condition checks.
enum Name : int32_t {
  Idle = 0,
  Enter = 1,
  Queue = 2,
  Use = 3,
  Out = 4,
  Nothing = 5,
  Stroll = 6,
  School = 7,
  WorkAt = 8,
  Lecture = 9,
  Act = 10
};

struct Errand : RE::RoleEvent {
  std::vector<int32_t> plan;
  size_t next = 0;
  int actChecks = 4;
  int checks = 0;
  int checksThisAct = 0;
  std::vector<float> checkTimes;
  std::function<uint32_t()> useTarget;
  RE::MetaEvents::IdleWalk* stroll = nullptr;

  explicit Errand(Role* role) : RoleEvent(role) {
    AddMetaEvent(Idle, std::make_unique<RE::MetaEvents::DoNothing>(role));
    AddMetaEvent(Enter, std::make_unique<RE::MetaEvents::EnterRoom>(role));
    AddMetaEvent(Queue, std::make_unique<RE::MetaEvents::QueueInRoom>(role));
    AddMetaEvent(Use, std::make_unique<RE::MetaEvents::UseItem>(role, true));
    AddMetaEvent(Out, std::make_unique<RE::MetaEvents::OutRoom>(role));
    AddMetaEvent(Nothing, std::make_unique<RE::MetaEvents::DoNothing>(role));
    auto walk = std::make_unique<RE::MetaEvents::IdleWalk>(role);
    stroll = walk.get();
    AddMetaEvent(Stroll, std::move(walk));
    AddMetaEvent(School, std::make_unique<RE::MetaEvents::EnterSchool>(role));
    AddMetaEvent(WorkAt, std::make_unique<RE::MetaEvents::Work>(role, true));
    AddMetaEvent(Lecture, std::make_unique<RE::MetaEvents::ShangKe>(role));
    AddMetaEvent(Act, std::make_unique<RE::MetaEvents::DoAction>(role, nullptr, 90, "Dj_000"));
  }
  void OnEnter() override {
    RoleEvent::OnEnter();
    next = 0;
    MoveNextTarget();
  }
  int32_t GetEndName() override { return Out; }
  void RoleActionCondition() override {
    ++checks;
    checkTimes.push_back(static_cast<float>(engine::World::Current().time().time));
    if (++checksThisAct >= actChecks) {
      checksThisAct = 0;
      CurrentMetaEvent()->SetStepCompleted();
    }
  }
  void MoveNextTarget() override {
    if (next >= plan.size()) {
      OnExit();
      return;
    }
    const int32_t name = plan[next++];
    if (name == Use && useTarget)
      EnterEvent(useTarget(), name);
    else
      EnterEvent(name, false);
  }
  std::string TypeName() const override { return "test::Errand"; }
};

struct ErrandRole : Role {
  // Staff answers of the registry, set by tests.
  bool working = false;
  bool serving = false;
  bool IsWorking() const override { return working; }
  bool IsToStudentWork() const override { return serving; }
  std::unique_ptr<Errand> errand = std::make_unique<Errand>(this);
  bool endedOutside = false;
  void OnEndRequestOutsideRoom() override { endedOutside = true; }
};

// Puts an errand student on an object at `at` carrying `model` (the character's model object), with a
// walking agent on the characters' mesh, heading for `room` through the plan, listed in the roster.
inline ErrandRole* AddErrandRole(engine::GameObject* go, engine::Vector3 at, Room* room, std::vector<int32_t> plan) {
  go->transform()->SetPosition(at);
  auto* ai = go->AddComponent<CustomAI>();
  ai->graphName = PathManager::kRecastGraph;
  ai->maxSpeed = 4;
  auto* role = go->AddComponent<ErrandRole>();
  role->RoleId = RoleID::XueSheng;
  role->SetTargetUid(room->Uid);
  role->errand->plan = std::move(plan);
  GameManager::GetInstance()->AddRole(RoleID::XueSheng, role);
  return role;
}

// "<meta-event> <step>" of the role's current routine, "<meta-event> ended", or "done".
inline std::string Where(ErrandRole* role) {
  Errand& e = *role->errand;
  if (e.isCompleted()) return "done";
  RE::MetaEvents::MetaEvent* cur = e.CurrentMetaEvent();
  if (cur->RunState == RE::MetaEvents::MetaEventState::Ended) return cur->Name() + " ended";
  return cur->Name() + " " + std::to_string(cur->step());
}

}  // namespace errand
