#pragma once
// A new game of the shipped tables with guides of the test's own, the shipped guide canvas in a world,
// and the academy around the guide stood in by hooks the test drives: whether loading is done, the
// camera's glide, a room object, the student to follow and its stages. The player is an interface
// driver that taps screen points, as a finger would.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/GameState.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "progression/GuideManager.h"
#include "types/WorldHooks.h"

namespace guide_test {

// A dialog step showing a literal text (a text that is no key of the text table shows as it stands).
inline GuideStepConfig DialogStep(const std::string& text, const std::string& pause = "Normal") {
  return {"Dialog", {text, pause}};
}

class GuideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
    Completed().clear();  // no guide done: the tests say which
    WorldHooks& hooks = WorldHooks::Current();
    hooks.SetLoadSteps({{[this] { return loaded; }, 1, "loading", true}});
    hooks.HasAcademy = [] { return true; };
    hooks.IsCameraFocus = [this] { return cameraFocus; };
    hooks.GuideRoom = [this](BuildingID, int32_t, int32_t) -> engine::Transform* {
      return room ? room->transform() : nullptr;
    };
    hooks.GuideStudent = [this]() -> engine::Transform* {
      if (!student) student = world->CreateGameObject("Student");
      if (!student) return nullptr;
      ++studentLooks;
      return student->transform();
    };
    hooks.GetGuideStudentState = [this](engine::Transform* t) -> std::optional<GuideStudentState> {
      if (!t || !student || t != student->transform()) return std::nullopt;
      return studentState;
    };
    world = std::make_unique<engine::World>(7);
    driver = std::make_unique<engine::UiDriver>(*world);
    engine::GameObject* canvas = engine::Instantiate("Prefabs/UI/GuideCanvas");
    ASSERT_NE(canvas, nullptr);
    canvas->SetName("GuideCanvas");
    shippedGuides = guides();
    guides().Clear();
  }
  void TearDown() override {
    driver.reset();
    world.reset();
  }

  static engine::OrderedDict<int32_t, GuideConfig>& guides() { return GameConfigManager::instance().GuideConfig; }
  static void AddGuide(int32_t id, std::vector<GuideStepConfig> steps) { guides().Set(id, GuideConfig{id, steps}); }
  static GameDataManager& Data() { return GameDataManager::instance(); }
  static std::vector<int32_t>& Completed() { return Data().GetData().completeGuideIds; }

  // Makes the manager with that saved guide and runs its first frame.
  GuideManager* StartManager(int32_t savedGuide) {
    Data().SetGuideStepId(savedGuide);
    manager = GuideManager::GetInstance();
    driver->WaitFrames(1);
    return manager;
  }

  bool CanvasOn() const {
    const engine::Canvas* canvas = manager ? manager->GuideCanvas() : nullptr;
    return canvas && canvas->enabled();
  }
  std::string DialogText() const { return driver->TextOf("GuideCanvas/GuidePanel/dialog/Text").value_or("?"); }
  bool DialogShown() const { return driver->IsVisible("GuideCanvas/GuidePanel/dialog"); }
  bool ContinueShown() const { return driver->IsVisible("GuideCanvas/GuidePanel/dialog/continue"); }
  // A tap of the player somewhere on the screen (the middle of it).
  void Tap() { driver->TapAt({540, 960}); }

  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::UiDriver> driver;
  GuideManager* manager = nullptr;
  bool loaded = true;
  bool cameraFocus = false;
  engine::Weak<engine::GameObject> room;
  engine::Weak<engine::GameObject> student;
  int studentLooks = 0;
  GuideStudentState studentState;
  engine::OrderedDict<int32_t, GuideConfig> shippedGuides;
};

}  // namespace guide_test
