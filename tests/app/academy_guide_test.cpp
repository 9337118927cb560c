// The registration tutorial on the shipped academy: a new game (saved guide 1) shows it once loading is
// done, its student follows are played by a student the spawner makes for it while no bus comes, and
// it runs to its end without a tap (its dialogs move on by themselves), after which the buses come.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/Boot.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "data/GameDataManager.h"
#include "engine/World.h"
#include "progression/GuideManager.h"
#include "simulation/CameraCtrl.h"
#include "simulation/Car.h"
#include "simulation/Character.h"
#include "simulation/GameManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/TimeManager.h"

namespace {

size_t ActiveBuses(engine::World& world) { return world.FindObjectsOfType<Objects::Car>().size(); }

}  // namespace

TEST(AcademyGuide, ANewGamesTutorialFollowsAStudentOfItsOwnAndEndsWithoutATap) {
  const std::filesystem::path assets = ACADEMY_ASSETS_DIR;
  ASSERT_TRUE(NewGame(assets));
  // A player who has not done the tutorial.
  GameDataManager& data = GameDataManager::instance();
  data.SetGuideStepId(1);
  data.GetData().completeGuideIds.clear();
  engine::World world(20261227);
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1, 9));
  ASSERT_TRUE(BootAcademy(world, manual, 60).handedOver);
  ASSERT_TRUE(GuideManager::HasInstance());
  GuideManager* guide = GuideManager::GetInstance();
  EXPECT_TRUE(GuideManager::IsStart);
  EXPECT_TRUE(guide->IsRunning);
  GameManager* gm = GameManager::GetInstance();
  ASSERT_NE(gm, nullptr);
  CameraCtrl* camera = CameraCtrl::GetInstance();
  ASSERT_NE(camera, nullptr);

  // Two minutes of game time at most; the tutorial plays for well under one.
  bool followed = false, focused = false, busDuringTutorial = false;
  std::set<const Character*> students;
  double seconds = 0;
  for (; seconds < 120 && data.GetGuideStepId() == 1; seconds += 1 / 60.0) {
    world.Tick(1 / 60.0f);
    followed = followed || camera->isFollowing();
    focused = focused || camera->IsFocus();
    busDuringTutorial = busDuringTutorial || ActiveBuses(world) > 0;
    for (const Character* s : gm->RoleDic().Of(RoleID::XueSheng)) students.insert(s);
  }
  ASSERT_EQ(data.GetGuideStepId(), 2) << "guide 1 still at step " << guide->StepIndex() << " after " << seconds << " s";
  EXPECT_EQ(data.GetData().completeGuideIds, (std::vector<int32_t>{1}));
  EXPECT_TRUE(focused) << "the room follow moved the camera";
  EXPECT_TRUE(followed) << "the camera followed the student";
  EXPECT_FALSE(busDuringTutorial);
  ASSERT_EQ(students.size(), 1u) << "the spawner made the one student the tutorial follows";
  const Character* student = *students.begin();
  EXPECT_TRUE(student->IsRegistered());
  EXPECT_FALSE(camera->isFollowing()) << "the follow ended with the tutorial";
  EXPECT_TRUE(data.GetMapData().students.empty()) << "the tutorial's student is not saved while it runs";

  // Past the registration tutorial the academy runs as usual: a bus comes in the next registration
  // window (the tutorial, with the clock running, has outlasted the morning one).
  bool bus = false;
  int32_t busHour = -1;
  for (int i = 0; i < 6 * 30 * 60 && !bus; ++i) {
    world.Tick(1 / 60.0f);
    bus = ActiveBuses(world) > 0;
    if (bus) busHour = TimeManager::GetInstance()->GetCurrentHour();
  }
  EXPECT_TRUE(bus);
  EXPECT_EQ(busHour, 13);
}
