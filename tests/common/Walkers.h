#pragma once
// Walkers on the shipped academy for tests: a role with the model of a kind of character, set out from
// a place along the path manager's leg into a building.
#include <iterator>
#include <string>
#include <vector>

#include "characters/CustomAI.h"
#include "characters/FSM.h"
#include "characters/Role.h"
#include "engine/GameObject.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "simulation/PathManager.h"
#include "world/Building.h"

// A role that counts the arrival signals it hears.
struct Walker : Role {
  int arrivals = 0;
  void ReachedCurrentTargetNode() override {
    Role::ReachedCurrentTargetNode();
    ++arrivals;
  }
};

// One model of each kind, taken in turn.
inline const char* WalkerModel(size_t k) {
  static const char* const kModels[] = {"XueSheng_0", "XueSheng_1", "KuaiDiYuan_0", "ShouYinYuan_0", "LaoShi_0",
                                        "YiSheng_1",  "ChuShi_0",   "SuGuan_1",     "DengJiYuan_1",  "Soldier"};
  return kModels[k % std::size(kModels)];
}

// A walker standing at `at` with the model of the template, heading for the building; its first frame
// has not run yet.
inline Walker* MakeWalker(engine::World& world, engine::Vector3 at, const std::string& model, Building* building) {
  engine::GameObject* go = world.CreateGameObject("Walker_" + building->name());
  go->transform()->SetPosition(at);
  engine::Instantiate("Prefabs/RoleModels/" + model, go->transform());
  auto* ai = go->AddComponent<CustomAI>();
  ai->graphName = PathManager::kRecastGraph;
  ai->maxSpeed = 4;
  auto* walker = go->AddComponent<Walker>();
  walker->SetTargetUid(building->Uid);
  return walker;
}

// Sets a walker, after its first frame, on its way into its building; the path, or none.
inline std::optional<engine::nav::Path> SetOff(Walker* walker) {
  auto path = PathManager::GetInstance()->GetRoleBuildPath(walker, PathManager::SeekDir::ToIn, -1);
  if (!path || !path->ok()) return std::nullopt;
  walker->FSM().TransitionToState(FSM::StateName::Walk, nullptr, false);
  walker->AI->SetPath(*path);
  return path;
}
