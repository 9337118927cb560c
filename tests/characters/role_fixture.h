#pragma once
// A character on a small fixture: a 20 x 20 walkable floor with a block in its middle (the "Recast
// Graph"), an animation controller with looping stands and walks and a one-shot, and action rows. The
// role stands on its own object with its path agent and a model child carrying the animator, a held
// object and the bone chain. The load flags are set so roles update; no camera exists, so every role
// is off screen and updates about every 0.2 s.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "characters/CharacterComponents.h"
#include "characters/CustomAI.h"
#include "characters/FSM.h"
#include "characters/Role.h"
#include "common/GameState.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "engine/Resources.h"
#include "engine/VisualComponents.h"
#include "engine/World.h"
#include "engine/nav/Navigation.h"
#include "simulation/AudioManager.h"
#include "simulation/EffectManager.h"
#include "simulation/GameManager.h"
#include "simulation/TimeManager.h"

namespace role_test {

namespace fs = std::filesystem;

inline constexpr const char* kController = R"({
  "defaultState": "New State",
  "states": [
    {"name": "New State", "length": 1.0, "loop": true},
    {"name": "XS_zou", "length": 1.0, "loop": true},
    {"name": "XS_baozhezou", "length": 1.0, "loop": true},
    {"name": "XS_daiji_1", "length": 2.0, "loop": true},
    {"name": "XS_daiji_2", "length": 2.0, "loop": true},
    {"name": "XS_daiji_4", "length": 2.0, "loop": true},
    {"name": "XS_daiji_5", "length": 2.0, "loop": true},
    {"name": "wave", "length": 1.2, "loop": false},
    {"name": "work", "length": 1.0, "loop": true}
  ]
})";

// Action rows: 90 a one-shot wave, 91 a looping work.
constexpr int32_t kWave = 90;
constexpr int32_t kWork = 91;
constexpr float kFrame = 0.2f;  // one off-screen update per frame

class RoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("academy-role-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "Animations");
    fs::create_directories(root / "Prefabs/InHandObjects/RHAND");
    std::ofstream(root / "Animations/Role.json") << kController;
    std::ofstream(root / "Prefabs/InHandObjects/RHAND/Dj_012_RHAND_SAOBA.json")
        << R"({"name": "Dj_012_RHAND_SAOBA", "components": [{"type": "MeshShape"}]})";
    engine::Resources::SetRoot(root);
    engine::Resources::ClearCache();
    engine::RegisterVisualComponents();
    engine::nav::RegisterNavigationComponents();
    RegisterCharacterComponents();
    auto& actions = GameConfigManager::instance().ActionConfig;
    actions.Set(kWave, ::ActionConfig{kWave, "wave", false, "", 2, "", 0});
    actions.Set(kWork, ::ActionConfig{kWork, "work", true, "", 2, "", 0});
    SetLoaded(true);

    engine::GameObject* ground = world.CreateGameObject("Ground");
    ground->SetTag("Walkable");
    ground->transform()->SetPosition({0, -0.05f, 0});
    ground->AddComponent<engine::MeshShape>()->size = {20, 0.1f, 20};
    engine::GameObject* block = world.CreateGameObject("Block");
    block->transform()->SetPosition({0, 1, 0});
    block->AddComponent<engine::nav::NavMeshCut>()->size = {6, 2, 6};
    world.Tick(kFrame);
    ASSERT_TRUE(world.navigation().BuildSceneMesh("Recast Graph", "Walkable"));
  }
  void TearDown() override {
    SetLoaded(false);
    GameConfigManager::instance().ActionConfig.Erase(kWave);
    GameConfigManager::instance().ActionConfig.Erase(kWork);
    engine::Resources::ClearCache();
    fs::remove_all(root);
  }
  static void SetLoaded(bool value) {
    GameDataManager::IsInit = GameManager::IsInit = GameConfigManager::IsInit = value;
    AudioManager::IsInit = EffectManager::IsInit = TimeManager::IsInit = value;
  }

  // A role at the position, with its agent, its model (animator, a held object "Dj_001_Book", the bone
  // chain of the right hand).
  template <class R = Role>
  Role* MakeRole(engine::Vector3 at, float speed = 2) {
    engine::GameObject* go = world.CreateGameObject("Walker");
    go->transform()->SetPosition(at);
    engine::GameObject* model = world.CreateGameObject("Model");
    model->transform()->SetParent(go->transform(), false);
    model->AddComponent<engine::Animator>()->controller = "Role";
    engine::GameObject* held = world.CreateGameObject("Dj_001_Book");
    held->transform()->SetParent(model->transform(), false);
    held->SetActive(false);
    engine::Transform* bone = model->transform();
    for (const char* part : {"Bip001", "Bip001 Pelvis", "Bip001 Spine", "Bip001 Neck", "Bip001 R Clavicle",
                             "Bip001 R UpperArm", "Bip001 R Forearm", "Bip001 R Hand"}) {
      engine::GameObject* b = world.CreateGameObject(part);
      b->transform()->SetParent(bone, false);
      bone = b->transform();
    }
    auto* ai = go->AddComponent<CustomAI>();
    ai->graphName = "Recast Graph";
    ai->maxSpeed = speed;
    return go->AddComponent<R>();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(kFrame);
  }
  static std::string Playing(Role* role) { return role->Animator()->GetCurrentAnimatorStateInfo().name; }

  fs::path root;
  engine::World world{5};
};

}  // namespace role_test
