// A day of the game clock on the shipped academy: booted from the loading screen on a new game with the
// spawner switched off and its start-up staff sent away (no students, no staff), 24 game hours pay exactly what the
// hourly economy of the built rooms adds up to, hour by hour, as the schedules open and close.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "app/Boot.h"
#include "characters/Role.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "simulation/GameManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"

namespace {

// The hourly earning of the saved dormitories, read from the item level table: the price of every
// bought item's level in the built rooms of the built dormitories.
double DormitoryEarningFromTheTables() {
  const GameConfigManager& config = GameConfigManager::instance();
  double earn = 0;
  for (const BuildingData& b : GameDataManager::instance().GetMapData().buildings) {
    if (b.id != static_cast<int32_t>(BuildingID::Dormitory) || b.isBuilt != 1) continue;
    for (const RoomData& r : b.rooms) {
      if (r.isBuilt != 1) continue;
      for (const ItemData& i : r.items)
        if (i.Lv > 0) earn += config.ItemDataConfigDic.Find(static_cast<ItemID>(i.id))->at(i.Lv - 1).price;
    }
  }
  return earn;
}

}  // namespace

TEST(AcademyDay, TwentyFourGameHoursPayTheSumOfTheHourlyEconomy) {
  const std::filesystem::path assets = ACADEMY_ASSETS_DIR;
  for (const char* file : {"Scenes/Loading.json", "Scenes/Academy.json", "Config/initSaveConfig.json"})
    if (!std::filesystem::exists(assets / file)) GTEST_SKIP() << "no shipped " << file << " yet";
  ASSERT_TRUE(NewGame(assets));

  engine::World world(20261227);
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1, 9));
  ASSERT_TRUE(BootAcademy(world, manual, 60).handedOver);
  ASSERT_TRUE(TimeManager::HasInstance());
  // Nobody comes: the students' fees are the students' day test's business.
  ASSERT_NE(Spawner::GetInstance(), nullptr);
  Spawner::GetInstance()->SetEnabled(false);
  // The staff the start-up sent to their posts go too: staffed rooms are the staff day's business.
  GameManager* gm = GameManager::GetInstance();
  ASSERT_NE(gm, nullptr);
  for (const auto& [kind, people] : gm->RoleDic().Lists())
    for (Character* person : std::vector<Character*>(people)) gm->RemoveRole(person);
  world.Tick(0.5f);
  ASSERT_EQ(gm->RoleDic().Count(), 0u);
  TimeManager& time = *TimeManager::GetInstance();
  GameDataManager& data = GameDataManager::instance();
  // The clock has run since the loading gate opened, a little before the hand-over.
  const int32_t startHour = time.GetCurrentHour();
  const int32_t startMinute = time.GetCurrentMinute();
  const double startMoney = data.GetMoney();

  // Each hourly step announces the new hour's business before it settles the money: the hour's
  // economy is read there, as the settlement will compute it.
  double expected = 0;
  std::map<int32_t, double> facilitiesByHour;
  auto release = EventManager::OnCheckBusiness.Subscribe(Callback<>::Bind(&time, [&] {
    double sheshi = 0, sushe = 0, fund = 0;
    expected += time.GetSumEarn(sheshi, sushe, fund) - GameDataManager::instance().GetSumCost();
    facilitiesByHour[time.GetCurrentHour()] = sheshi;
  }));
  // Frames of half a second: one game minute each, 1440 for the day.
  for (int frame = 0; frame < 24 * 60; ++frame) {
    manual->Advance(0.5);
    world.Tick(0.5f);
  }
  release.Release();

  EXPECT_EQ(time.GetCurrentHour(), startHour);
  EXPECT_EQ(time.GetCurrentMinute(), startMinute);
  ASSERT_EQ(facilitiesByHour.size(), 24u) << "every hour of the day was stepped once";
  EXPECT_DOUBLE_EQ(data.GetMoney() - startMoney, expected);
  // Without students and staff the day pays 24 hours of the dormitories.
  EXPECT_GT(DormitoryEarningFromTheTables(), 0);
  EXPECT_DOUBLE_EQ(expected, 24 * DormitoryEarningFromTheTables());
  // The facilities earn by their business hours: the canteen's meal windows come and go.
  std::set<double> facilityLevels;
  for (const auto& [hour, sheshi] : facilitiesByHour) facilityLevels.insert(sheshi);
  EXPECT_GT(facilityLevels.size(), 1u);
  EXPECT_GT(facilitiesByHour.at(7), facilitiesByHour.at(9)) << "breakfast at 7, none at 9";
  EXPECT_EQ(data.GetOfflineHour(Global::curMapID()), startHour) << "the saved hour follows the clock";
}
