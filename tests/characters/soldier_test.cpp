// Soldiers on the students' small academy with an army barracks beside it: one training room of the
// army's kind with an item that trains and one that only cheers, the barracks' arrival and command
// points, and a soldier template whose clothes are "Npc" shapes. The walk in from the bus and a whole
// training day run on the shipped academy; these are the soldier's own rules.
#include "characters/Soldier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "characters/CharacterComponents.h"
#include "characters/RE_Soldier.h"
#include "common/Watchdog.h"
#include "data/save/SaveData.h"
#include "engine/MeshShape.h"
#include "simulation/RoleRoster.h"
#include "student_fixture.h"

using namespace student_test;

namespace {

constexpr int32_t kTrains = 110101, kCheers = 110103;
constexpr float kTrainingPerUse = 10;
constexpr int32_t kGraduationValue = 100, kMerit = 5;

class SoldierTest : public StudentTest {
 protected:
  void SetUp() override {
    StudentTest::SetUp();
    RegisterCharacterComponents();
    auto& config = GameConfigManager::instance();
    ::RoomConfig room;
    room.id = 1101;
    room.type = RoomType::LuJun;
    room.itemIDs = {kTrains, kCheers};
    config.RoomConfig.Set(room.id, room);
    ::BuildingConfig building;
    building.id = 11;
    building.roomIds = {1101};
    config.BuildingConfig.Set(BuildingID::Lu_JunYing, building);
    for (const auto& [id, property, amount] : std::vector<std::tuple<int32_t, int32_t, float>>{
             {kTrains, static_cast<int32_t>(StudentPropertyName::Training), kTrainingPerUse},
             {kCheers, static_cast<int32_t>(StudentPropertyName::Mood), 4}}) {
      ::ItemDataConfig row;
      row.itemID = id;
      row.valueIds = {property};
      row.values = {amount};
      row.time = 1;
      config.ItemDataConfigDic[static_cast<ItemID>(id)] = {row};
    }
    config.SoldierTrainingDic.Set(1, ::SoldierTraining{1, "text_1", kGraduationValue, kMerit});
    // The students' save with the barracks bought, read afresh.
    Json save = Json::parse(kSave);
    save["maps"][0]["buildings"].push_back(Json::parse(R"({"id": 11, "isBuilt": 1, "rooms": [
      {"id": 1101, "isBuilt": 1, "items": [{"id": 110101, "Lv": 1}, {"id": 110103, "Lv": 1}]}]})"));
    save["maps"][0]["soldierTrainingLv"] = 1;
    Write("Config/initSaveConfig.json", save.dump());
    GameDataManager::LoadInstance();

    std::filesystem::create_directories(root_ / "Prefabs/Roles");
    std::filesystem::create_directories(root_ / "Material/Soldier");
    Write("Prefabs/Roles/Soldier.json", R"({"name": "Soldier", "components": [
      {"type": "CustomAI", "fields": {"graphName": "Recast Graph", "maxSpeed": 10, "maxAcceleration": 50}},
      {"type": "Soldier"}],
     "children": [{"name": "Model", "components": [{"type": "Animator", "fields": {"controller": "Role"}}],
       "children": [{"name": "Npc_Coat", "components": [{"type": "MeshShape"}]},
                    {"name": "Face", "components": [{"type": "MeshShape"}]}]}]})");
    Write("Material/Soldier/NPC_MICAI1.json", R"({"name": "NPC_MICAI1", "color": [0.3, 0.4, 0.2, 1]})");
    Write("Material/Soldier/NPC_MICAI2.json", R"({"name": "NPC_MICAI2", "color": [0.1, 0.2, 0.4, 1]})");
  }

  static Json SoldierScene() {
    Json scene = Scene();
    for (Json& object : scene["objects"])
      if (object["name"] == "Environment")
        object["children"].push_back(
            sim_test::BuildingNode("Building11_0", 11, {{1101, {{kTrains, {1}}, {kCheers, {0}}}}}));
    return scene;
  }

  // The students' academy with the barracks, as StudentTest::Load loads the students' own.
  void Load() {
    world.random().Seed(11);
    gm = LoadAcademy(SoldierScene());
    ASSERT_NE(gm, nullptr);
    Run(3.0 / 60);
    for (int i = 0; i < 240 && !(Global::IsLoadDone() && Spawner::IsInit); ++i) world.Tick(1.0f / 60);
    ASSERT_TRUE(Spawner::IsInit);
    ASSERT_TRUE(PathManager::GetInstance()->IsCalculated());
    clock = TimeManager::GetInstance();
    clock->LoadSchedules();
    SetClock(10, 0);
  }

  // A trainee from a saved record, after its first frame.
  Soldier* Trainee(const SoldierData& data) {
    // The day's saved soldiers have come already: this one is made here alone.
    Spawner::GetInstance()->_isSoldierTrainingDay = true;
    GameDataManager::instance().GetMapData().soldiers.push_back(data);
    auto* soldier = dynamic_cast<Soldier*>(Spawner::GetInstance()->CreateSoldier(data));
    world.Tick(1.0f / 60);
    return soldier;
  }
  static const SoldierData* Record(int32_t id) {
    for (const SoldierData& s : GameDataManager::instance().GetMapData().soldiers)
      if (s.id == id) return &s;
    return nullptr;
  }
  Room* TrainingRoom() const { return gm->GetRoom(BuildingID::Lu_JunYing, 0, 0); }
  uint32_t PointOf(int32_t itemId) const {
    for (const engine::Weak<Item>& weak : TrainingRoom()->items)
      if (Item* item = weak.Get(); item && static_cast<int32_t>(item->id) == itemId) return item->points.front().uid;
    return 0;
  }
};

TEST_F(SoldierTest, ASoldierWearsTheMaterialOfItsBarracksOnItsNpcShapesOnly) {
  Load();
  const struct {
    int32_t barracks;
    const char* material;
    engine::Color color;
  } cases[] = {{1, "NPC_MICAI1", {0.3f, 0.4f, 0.2f, 1}}, {2, "NPC_MICAI2", {0.1f, 0.2f, 0.4f, 1}}};
  for (const auto& c : cases) {
    Soldier* soldier = Trainee({c.barracks * 10, c.barracks, 0});
    ASSERT_NE(soldier, nullptr);
    ASSERT_EQ(soldier->Renderers().size(), 1u) << c.barracks;
    for (engine::MeshShape* shape : soldier->gameObject()->GetComponentsInChildren<engine::MeshShape>(true)) {
      const bool npc = shape->gameObject()->name() == "Npc_Coat";
      EXPECT_EQ(shape->material, npc ? c.material : "") << c.barracks << " " << shape->gameObject()->name();
      if (npc) {
        EXPECT_EQ(shape->color, c.color) << c.barracks;
      }
    }
  }
}

TEST_F(SoldierTest, ATraineeChoosesEachTrainingRoomOnceADay) {
  Load();
  Soldier* soldier = Trainee({1, 1, 0});
  ASSERT_NE(soldier, nullptr);
  Room* room = TrainingRoom();
  ASSERT_NE(room, nullptr);
  // Its first frame chose the barracks' one training room and started the routine for it.
  EXPECT_EQ(soldier->TargetRoomId, room->id);
  EXPECT_EQ(soldier->UsedRoomIds(), std::vector<RoomID>{room->id});
  EXPECT_EQ(room->WillEnterRoleNum, 1);
  EXPECT_EQ(room->RoleNum, 1);
  const int32_t step = soldier->SoldierRE().CurMEName;
  // Every room used: nothing changes and the routine is not started again.
  EXPECT_FALSE(soldier->setRoomTarget());
  EXPECT_EQ(soldier->TargetRoomId, room->id);
  EXPECT_EQ(soldier->UsedRoomIds().size(), 1u);
  EXPECT_EQ(room->WillEnterRoleNum, 1);
  EXPECT_EQ(room->RoleNum, 1);
  EXPECT_EQ(soldier->SoldierRE().CurMEName, step);
}

TEST_F(SoldierTest, ATrainingGainAddsOnlyTrainingAndAlwaysWritesTheRecord) {
  Load();
  Soldier* soldier = Trainee({1, 1, 20});
  ASSERT_NE(soldier, nullptr);
  GameDataManager::instance().GetMapData().soldiers.front().trainingValue = 99;
  soldier->PropertyAddByItem(PointOf(kCheers));
  EXPECT_FLOAT_EQ(soldier->trainingValue, 20);
  EXPECT_FLOAT_EQ(Record(1)->trainingValue, 20) << "written even when nothing was gained";
  soldier->PropertyAddByItem(PointOf(kTrains));
  EXPECT_FLOAT_EQ(soldier->trainingValue, 20 + kTrainingPerUse);
  EXPECT_FLOAT_EQ(Record(1)->trainingValue, 20 + kTrainingPerUse);
  // The bars over its head run from its training value towards the graduation value.
  const Soldier::PropertyBars bars = soldier->GetPropertyUIDomain(PointOf(kTrains));
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].name, StudentPropertyName::Training);
  EXPECT_FLOAT_EQ(bars[0].maxValue, kGraduationValue);
  EXPECT_FLOAT_EQ(bars[0].curValue, 20 + kTrainingPerUse);
  EXPECT_FLOAT_EQ(bars[0].targetValue, 20 + 2 * kTrainingPerUse);
}

// The end of the training day for a trainee that has (true) or has not (false) reached the
// graduation value.
class SoldierDayEndTest : public SoldierTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SoldierDayEndTest, ATraineeGraduatesAtTheCommandPostOrGoesHome) {
  const bool graduates = GetParam();
  Load();
  GameDataManager& data = GameDataManager::instance();
  const float population = data.GetPopulation();
  const float merit = data.GetMapData().merit;
  engine::Weak<Soldier> soldier = Trainee({7, 1, graduates ? kGraduationValue : kGraduationValue - 1.0f});
  ASSERT_TRUE(soldier);
  SetClock(Soldier::kTrainingEndHour, 0);
  world.Tick(1.0f / 60);
  const RE::RE_Soldier& re = soldier->SoldierRE();
  EXPECT_TRUE(re.IsEnd);
  EXPECT_EQ(re._isBiYe, graduates);
  PathManager* paths = PathManager::GetInstance();
  EXPECT_EQ(re.OutSchoolTarget(),
            (graduates ? paths->ZhiHuiSuoPointDict : paths->StudentJunYingPointDict).Find(JunYingID::Lu)->Get());
  ASSERT_TRUE(RunUntil([&] { return !soldier; }, 60)) << Watchdog::Doing(*soldier);
  // Only a graduate joins the manpower, with the level's merit and one more graduate of the level.
  EXPECT_FLOAT_EQ(data.GetPopulation(), population + (graduates ? 1 : 0));
  EXPECT_FLOAT_EQ(data.GetMapData().merit, merit + (graduates ? kMerit : 0));
  const int32_t* count = data.GetMapData().lvSoldierNumDic.Find(1);
  EXPECT_EQ(count ? *count : 0, graduates ? 1 : 0);
  EXPECT_EQ(Record(7) == nullptr, graduates) << "a graduate's record goes, a trainee's stays";
}

INSTANTIATE_TEST_SUITE_P(Soldier, SoldierDayEndTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Graduates" : "GoesHome"; });

TEST_F(SoldierTest, TheSavedSoldiersOfBarracksWithATrainingRoomComeOnceInTheTrainingHours) {
  Load();
  ASSERT_TRUE(gm->RoleDic().Of(RoleID::Soldier).empty());
  GameDataManager::instance().GetMapData().soldiers = {{1, 1, 0}, {2, 3, 0}, {3, 1, 5}};
  SetClock(Soldier::kTrainingStartHour - 1, 0);
  Spawner::GetInstance()->ResetAfterDayIdx();
  Run(1);
  EXPECT_TRUE(gm->RoleDic().Of(RoleID::Soldier).empty()) << "nobody trains before the training hours";
  SetClock(Soldier::kTrainingStartHour, 0);
  Run(1);
  std::vector<int32_t> ids;
  for (Character* role : gm->RoleDic().Of(RoleID::Soldier)) ids.push_back(static_cast<Soldier*>(role)->Id);
  std::sort(ids.begin(), ids.end());
  // The air force's soldier has no training room built and waits in the save.
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 3}));
  Spawner::GetInstance()->CreateTrainingSoldiers();
  EXPECT_EQ(gm->RoleDic().Of(RoleID::Soldier).size(), 2u) << "those present are not made again";
}

}  // namespace
