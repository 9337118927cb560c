// The shipped templates on the shipped academy: the spawner finds its role, bus and instructor
// templates, a student bus drives from the bus start to the stop in front of the gate and lets its
// students off onto the walkable ground, and a student made from its template walks to the gate.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/Boot.h"
#include "characters/CustomAI.h"
#include "characters/JiaoGuan.h"
#include "characters/Student.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "engine/Animator.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "simulation/Car.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/Spawner.h"

TEST(AcademySpawner, TheShippedTemplatesMakeABusThatUnloadsStudentsAndAStudentThatWalks) {
  const std::filesystem::path assets = ACADEMY_ASSETS_DIR;
  ASSERT_TRUE(NewGame(assets));
  engine::World world(20261229);
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1, 9));
  ASSERT_TRUE(BootAcademy(world, manual, 60).handedOver);
  PathManager& paths = *PathManager::GetInstance();
  for (int i = 0; i < 600 && !(paths.IsCalculated() && Spawner::IsInit); ++i) world.Tick(1 / 60.0f);
  ASSERT_TRUE(paths.IsCalculated() && Spawner::IsInit);
  Spawner& spawner = *Spawner::GetInstance();
  for (const char* name : {"XueSheng_0", "XueSheng_1", "JiaoGuan"}) EXPECT_TRUE(spawner.prefabsDic.count(name)) << name;
  EXPECT_LT(Global::GetDistanceOnYPlane(spawner.transform()->position(), paths.Gate->position()), 3.0f);

  // The instructor: his component, agent and animator.
  auto* instructor = dynamic_cast<JiaoGuan*>(spawner.CreateJiaoGuan());
  ASSERT_NE(instructor, nullptr);
  EXPECT_NE(instructor->gameObject()->GetComponent<engine::nav::PathAgent>(), nullptr);
  auto* instructorAnimator = instructor->gameObject()->GetComponentInChildren<engine::Animator>(true);
  ASSERT_NE(instructorAnimator, nullptr);
  EXPECT_EQ(instructorAnimator->controller, "JiaoGuan");

  // A bus of three: it drives along the road to the stop, shows its exhaust and "Run" while driving.
  Objects::Car* bus = spawner.CreateBus(Spawner::BusType::StudentBus, 3);
  ASSERT_NE(bus, nullptr);
  // Only the test's own bus arrives: today's buses have come, and one already on its way is taken off.
  spawner._busSpawnIdx = 1000;
  for (Objects::Car* other : world.FindObjectsOfType<Objects::Car>())
    if (other != bus) other->gameObject()->SetActive(false);
  world.Tick(1 / 60.0f);
  EXPECT_TRUE(bus->WeiQi && bus->WeiQi->activeSelf());
  ASSERT_TRUE(bus->Animator);
  EXPECT_TRUE(bus->Animator->GetBool(Objects::Car::Run));
  GameManager* gm = GameManager::GetInstance();
  const size_t before = gm->RoleDic().Of(RoleID::XueSheng).size();
  // Where each student stands in the frame it gets off: from then on it walks to registration.
  std::vector<engine::Vector3> gotOffAt;
  for (int i = 0; i < 60 * 60 && bus->eventIdx() == 0; ++i) {
    world.Tick(1 / 60.0f);
    const std::vector<Character*>& students = gm->RoleDic().Of(RoleID::XueSheng);
    for (size_t k = before + gotOffAt.size(); k < students.size(); ++k)
      gotOffAt.push_back(students[k]->transform()->position());
  }
  ASSERT_EQ(bus->eventIdx(), 1) << "the bus left the stop";
  ASSERT_EQ(gm->RoleDic().Of(RoleID::XueSheng).size(), before + 3);
  ASSERT_EQ(gotOffAt.size(), 3u);
  engine::nav::Graph* mesh = world.navigation().FindGraph(PathManager::kRecastGraph);
  ASSERT_NE(mesh, nullptr);
  for (const engine::Vector3& at : gotOffAt) {
    EXPECT_LT(Global::GetDistanceOnYPlane(at, paths.BusGetOffPoint->position()), 12.0f);
    EXPECT_LT(engine::Vector3::Distance(*mesh->NearestPoint(at), at), 0.3f) << "on the walkable ground";
  }
  for (int i = 0; i < 60 * 60 && bus->gameObject()->activeSelf(); ++i) world.Tick(1 / 60.0f);
  EXPECT_FALSE(bus->gameObject()->activeSelf()) << "parked at the end of the road";

  // A student of the template walks: its routine held still, its agent follows a path to the gate.
  auto* student = dynamic_cast<Student*>(spawner.CreateStudent(nullptr, -1));
  ASSERT_NE(student, nullptr);
  ASSERT_NE(student->AI, nullptr);
  EXPECT_EQ(student->AI->graphName, PathManager::kRecastGraph);
  EXPECT_GE(student->transform()->childCount(), 1);
  student->SetEnabled(false);
  const engine::nav::Path path = paths.GetABPath(student->transform(), paths.Gate.Get());
  ASSERT_TRUE(path.ok());
  student->AI->canMove = true;
  student->AI->SetPath(path);
  for (int i = 0; i < 60 * 20 && !student->AI->reachedEndOfPath(); ++i) world.Tick(1 / 60.0f);
  EXPECT_TRUE(student->AI->reachedEndOfPath());
  EXPECT_LT(Global::GetDistanceOnYPlane(student->transform()->position(), path.end()), 0.3f);
}
