// The cook on the two-floor teaching building, whose classroom holds a stove (item 40101) of the
// test's points: claiming a point and the second look at the first bought item, the start at work or
// at the gate, one play of each action, the serving post's pace, leaving at the end of the meal
// schedule, and the one way out of a cook without a point.
#include "characters/Chef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "characters/RE_Chef.h"
#include "engine/Log.h"
#include "errand_fixture.h"
#include "simulation/RoleRoster.h"
#include "simulation/Spawner.h"

namespace {

using namespace errand_test;
using ChefME = RE::RE_Chef::MetaEventName;

constexpr float kStep = 1.0f / 60;

// The node of that name under a scene node, depth first; none when there is none.
Json* FindNode(Json& node, const std::string& name) {
  if (node.contains("name") && node["name"] == name) return &node;
  for (const char* key : {"objects", "children"})
    if (node.contains(key))
      for (Json& child : node[key])
        if (Json* found = FindNode(child, name)) return found;
  return nullptr;
}

// The two-floor scene with the stove's points for these roles (each with its own spots) and a staff
// point beside the gate.
Json KitchenScene(const std::vector<int>& stoveRoles) {
  Json scene = TwoFloorScene();
  Json& stove = *FindNode(*FindNode(scene, "Room0"), "Item2");
  Json points = Json::array();
  for (size_t p = 0; p < stoveRoles.size(); ++p)
    points.push_back(
        {{"roleId", stoveRoles[p]}, {"walkPoint", "W" + std::to_string(p)}, {"actPoint", "A" + std::to_string(p)}});
  stove["components"][0]["fields"]["points"] = points;
  Json& paths = *FindNode(scene, "PathManager");
  paths["components"][0]["fields"]["WorkerPoint"] = "PathManager/Worker";
  paths["children"].push_back(Mark("Worker", {6, 0, 18}));
  return scene;
}

class ChefTest : public ErrandTest {
 protected:
  void SetUp() override {
    ErrandTest::SetUp();
    ::RoleConfig cook;
    cook.id = static_cast<int32_t>(RoleID::ChuShi);
    cook.targetBuildIds = {static_cast<int32_t>(BuildingID::Teaching)};
    cook.targetItemIds = {40101};
    GameConfigManager::instance().RoleConfig.Set(RoleID::ChuShi, cook);
  }
  void TearDown() override {
    GameConfigManager::instance().RoleConfig.Erase(RoleID::ChuShi);
    ErrandTest::TearDown();
  }

  // The stove's points in the tables (role, action) and in the scene, the items bought as the save
  // says but with `unbought` of the classroom set to level 0; the clock stands at noon in the meal
  // schedule 6~20.
  void LoadKitchen(const std::vector<std::pair<int, const char*>>& stovePoints, std::vector<size_t> unbought = {}) {
    ::ItemConfig& stove = *GameConfigManager::instance().ItemConfig.Find(40101);
    stove.points.clear();
    std::vector<int> roles;
    for (const auto& [role, action] : stovePoints) {
      stove.points.push_back(::PointConfig{role, action, "", ""});
      roles.push_back(role);
    }
    for (size_t i : unbought) Classroom().items[i].Lv = 0;
    Load(7, KitchenScene(roles));
    stoveItem = pair;
    time = TimeManager::GetInstance();
    time->SetTimePause(true);
    time->OpenTimeDic.Set(ScheduleType::ChiFan, {6, 20});
    time->SetHourImmediate(12);
    Spawner::IsInit = true;  // the game manager takes removed roles out of the world
  }
  static RoomData& Classroom() { return GameDataManager::instance().GetBuildingData(BuildingID::Teaching, 0).rooms[0]; }
  static std::vector<int32_t>& Staff() {
    return GameDataManager::instance().GetBuildingData(BuildingID::Teaching, 0).workers;
  }

  // A cook of the teaching building made as the spawner makes one: at its post when atWork, else at
  // `at` outside the school; its first frame has not run yet.
  Chef* MakeCook(bool atWork, Vector3 at = {0, 0, 19}) {
    engine::GameObject* go = world.CreateGameObject("Cook");
    go->transform()->SetPosition(at);
    engine::GameObject* model = world.CreateGameObject("Model");
    model->transform()->SetParent(go->transform(), false);
    model->AddComponent<engine::Animator>()->controller = "Role";
    go->AddComponent<CustomAI>()->graphName = PathManager::kRecastGraph;
    auto* cook = go->AddComponent<Chef>();
    cook->RoleId = RoleID::ChuShi;
    gm->AddRole(RoleID::ChuShi, cook);
    cook->SetWorkBuilding(BuildingID::Teaching, 0);
    if (atWork)
      cook->InitBySaveData();
    else
      cook->Init();
    return cook;
  }
  static bool Acting(Chef* cook) {
    RE::RE_Chef* routine = cook->Routine();
    return cook->CurrentRoleEvent() == routine && routine->curMENameEnum() == ChefME::Work &&
           routine->CurrentMetaEvent()->step() == static_cast<int32_t>(RE::MetaEvents::Work::Step::Work);
  }
  static std::string Playing(Role* role) { return role->Animator()->GetCurrentAnimatorStateInfo().name; }
  bool Listed(Chef* cook) const {
    const std::vector<Character*>& cooks = gm->RoleDic().Of(RoleID::ChuShi);
    return std::find(cooks.begin(), cooks.end(), cook) != cooks.end();
  }
  bool RunFor(double seconds, const std::function<bool()>& until) {
    for (double t = 0; t < seconds; t += kStep) {
      if (until()) return true;
      world.Tick(kStep);
    }
    return until();
  }

  Item* stoveItem = nullptr;
  TimeManager* time = nullptr;
};

// The first cook claims the stove's first point; when the stove is the first bought item of the first
// built room, the second look moves it to the free second point and the next cook takes the first.
// With the lectern bought before it, the second look finds no stove and the cooks keep their claims.
struct ClaimCase {
  const char* name;
  std::vector<size_t> unbought;
  size_t firstCookPoint, secondCookPoint;
};
class ChefClaimTest : public ChefTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ChefClaimTest, TheSecondLookMovesTheFirstCookOnlyWhenTheFirstBoughtItemIsItsStove) {
  LoadKitchen({{7, "90"}, {7, "90"}}, GetParam().unbought);
  Chef* first = MakeCook(false);
  Chef* second = MakeCook(false);
  EXPECT_EQ(first->RegisterPointUid(), stoveItem->points[GetParam().firstCookPoint].uid);
  EXPECT_EQ(second->RegisterPointUid(), stoveItem->points[GetParam().secondCookPoint].uid);
  EXPECT_TRUE(first->ChefIsWorking() && first->IsWorking());
  EXPECT_FALSE(first->ChefIsToStudentWork()) << "the stove has no student's point";
  EXPECT_EQ(first->WorkRoom(), room) << "the building's room 0";
}

INSTANTIATE_TEST_SUITE_P(Stoves, ChefClaimTest,
                         ::testing::Values(ClaimCase{"StoveFirstBought", {0, 1}, 1, 0},
                                           ClaimCase{"LecternFirstBought", {}, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Made at work (in school and in its room) a cook starts at Work; made outside it comes in through
// the gate and walks up to its stove.
TEST_F(ChefTest, ACookMadeAtWorkStartsAtWorkAndANewOneComesInThroughTheGate) {
  LoadKitchen({{7, "90"}, {7, "90"}});
  Chef* atWork = MakeCook(true);
  Chef* arriving = MakeCook(false);
  ASSERT_EQ(arriving->RegisterPointUid(), stoveItem->points[1].uid);
  world.Tick(kStep);  // their first frames
  ASSERT_EQ(atWork->CurrentRoleEvent(), atWork->Routine()) << "the cook's routine took over";
  EXPECT_EQ(atWork->Routine()->curMENameEnum(), ChefME::Work);
  std::vector<ChefME> seen;
  ASSERT_TRUE(RunFor(90,
                     [&] {
                       const ChefME now = arriving->Routine()->curMENameEnum();
                       if (seen.empty() || seen.back() != now) seen.push_back(now);
                       return Acting(arriving);
                     }))
      << "at " << arriving->DoThingName();
  EXPECT_EQ(seen, (std::vector<ChefME>{ChefME::EnterSchool, ChefME::EnterRoom, ChefME::Work}));
  EXPECT_TRUE(arriving->IsInPosition);
  EXPECT_EQ(arriving->TargetUid(), stoveItem->points[1].uid);
  EXPECT_TRUE(stoveItem->IsWorking);
}

// A cook at a stove that serves nobody plays each action once, one every 5 s and a little; after each
// it takes the stove's other free point and works there, so it always stands at the point it holds.
TEST_F(ChefTest, EachActionPlaysOnceEveryFiveSecondsAtThePointTheCookHolds) {
  LoadKitchen({{7, "90"}, {7, "90"}}, {0, 1});
  Chef* cook = MakeCook(true);
  std::vector<double> starts, ends;
  std::set<uint32_t> workedAt;
  bool wasWaving = false;
  for (double t = 0; t < 40; t += kStep) {
    world.Tick(kStep);
    const bool waving = Playing(cook) == "wave";
    if (waving && !wasWaving) starts.push_back(t);
    if (!waving && wasWaving) ends.push_back(t);
    wasWaving = waving;
    if (Acting(cook)) {
      EXPECT_EQ(cook->TargetUid(), cook->RegisterPointUid()) << "at " << t << " s";
      workedAt.insert(cook->TargetUid());
    }
  }
  ASSERT_GE(starts.size(), 5u);
  ASSERT_GE(ends.size(), starts.size() - 1);
  // The clip lasts 1.2 s; a one-shot plays through once at triple speed and stops.
  for (size_t i = 0; i < ends.size(); ++i) EXPECT_LT(ends[i] - starts[i], 1.2) << "played once, not looped";
  for (size_t i = 1; i < starts.size(); ++i) {
    EXPECT_GT(starts[i] - starts[i - 1], 5.0) << "action " << i;
    EXPECT_LT(starts[i] - starts[i - 1], 8.0) << "action " << i;
  }
  EXPECT_EQ(workedAt.size(), 2u) << "it moved between the two points";
}

// A cook at a serving post acts once its item's use time (10 s) has passed with a student at the
// paired point, once only while the same student stays; at the end of the meal schedule it leaves its
// point, walks out to the staff point and is removed.
TEST_F(ChefTest, AServingCookActsOncePerUseTimeAndLeavesWhenTheMealScheduleEnds) {
  LoadKitchen({{1, "1"}, {7, "90"}});
  Chef* cook = MakeCook(true);
  EXPECT_TRUE(cook->ChefIsToStudentWork());
  Run(3);
  EXPECT_FALSE(Acting(cook)) << "nobody to serve";

  ErrandRole* student = MakeErrand({32, 6, -6}, {Use}, "Student");
  student->errand->actChecks = 1000;
  const uint32_t studentPoint = stoveItem->points[0].uid;
  student->errand->useTarget = [studentPoint] { return studentPoint; };
  Begin(student);
  ASSERT_TRUE(RunFor(30, [&] { return Acting(cook); }));
  const double actFrom = world.time().time;
  ASSERT_TRUE(RunFor(15, [&] { return Playing(cook) == "wave"; }));
  EXPECT_NEAR(world.time().time - actFrom, 10.3, 0.5) << "the item's use time";
  int plays = 1;
  bool wasWaving = true;
  RunFor(25, [&] {
    const bool waving = Playing(cook) == "wave";
    if (waving && !wasWaving) ++plays;
    wasWaving = waving;
    return false;
  });
  EXPECT_EQ(plays, 1) << "one service for the one student";

  time->SetHourImmediate(20);
  Run(1);
  EXPECT_FALSE(cook->ChefIsWorking());
  EXPECT_FALSE(cook->IsWorking());
  student->errand->EnterEvent(Out, true);
  std::vector<ChefME> seen;
  ASSERT_TRUE(RunFor(120,
                     [&] {
                       if (!Listed(cook)) return true;
                       if (seen.empty() || seen.back() != cook->Routine()->curMENameEnum())
                         seen.push_back(cook->Routine()->curMENameEnum());
                       return false;
                     }))
      << "at " << cook->DoThingName();
  EXPECT_EQ(seen, (std::vector<ChefME>{ChefME::Work, ChefME::OutRoom, ChefME::OutSchool}));
  EXPECT_FALSE(stoveItem->IsWorking);
}

// A cook that finds no free point is logged once, gives up a staff entry beyond the building's posts
// and leaves the world once; the cook that holds the post stays.
struct NoPointCase {
  const char* name;
  std::vector<int32_t> kinds;  // the cook's item kinds
  int holders;                 // cooks made first, at work
  size_t entriesLeft;
};
class ChefNoPointTest : public ChefTest, public ::testing::WithParamInterface<NoPointCase> {};

TEST_P(ChefNoPointTest, ACookWithoutAPointIsTakenOutOnceAndLeavesNoSurplusEntry) {
  const NoPointCase& c = GetParam();
  GameConfigManager::instance().RoleConfig.Find(RoleID::ChuShi)->targetItemIds = c.kinds;
  LoadKitchen({{7, "90"}});
  Staff().assign(static_cast<size_t>(c.holders) + 1, static_cast<int32_t>(RoleID::ChuShi));
  std::vector<Chef*> holders;
  for (int i = 0; i < c.holders; ++i) holders.push_back(MakeCook(true));
  engine::LogCapture log;
  Chef* extra = MakeCook(false);
  const engine::Weak<engine::GameObject> object = extra->gameObject();
  EXPECT_EQ(log.Count("ChuShi没找到工作点"), 1u);
  EXPECT_EQ(extra->RegisterPointUid(), 0u);
  EXPECT_EQ(static_cast<size_t>(std::count(Staff().begin(), Staff().end(), static_cast<int32_t>(RoleID::ChuShi))),
            c.entriesLeft);
  Run(0.5);
  EXPECT_FALSE(object.Get()) << "the scene object is gone";
  EXPECT_EQ(log.Count("ChuShi没找到工作点"), 1u) << "and nothing logged it again";
  EXPECT_EQ(gm->RoleDic().Of(RoleID::ChuShi).size(), holders.size());
  for (Chef* holder : holders) EXPECT_TRUE(Listed(holder));
}

INSTANTIATE_TEST_SUITE_P(Posts, ChefNoPointTest,
                         ::testing::Values(NoPointCase{"BeyondTheOnePost", {40101}, 1, 1},
                                           NoPointCase{"NoItemOfItsKind", {99999}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
