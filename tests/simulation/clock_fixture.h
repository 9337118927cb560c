#pragma once
// The game clock on a headless world: every loading flag up so the clock runs, a small schedule table
// for map 1, building and room tables for the dormitory, canteen, teaching block and clinic, and no
// garrison pay. Frames are stepped by hand.
#include <string>
#include <vector>

#include "battle/LeveDesignManager.h"
#include "framework/EventManager.h"
#include "sim_fixture.h"

namespace sim_test {

// A schedule row of the table.
inline ::ActivitySchedule Schedule(ScheduleType type, std::vector<RoomType> rooms, std::string open,
                                   std::vector<std::string> business) {
  ::ActivitySchedule s;
  s.id = static_cast<int32_t>(type);
  s.impactRoomTypes = std::move(rooms);
  s.openCLoseTime = std::move(open);
  s.businessTime = std::move(business);
  return s;
}

class ClockTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    GameConfigManager& config = GameConfigManager::instance();
    auto room = [&config](int32_t id, RoomType type) {
      ::RoomConfig row;
      row.id = id;
      row.type = type;
      config.RoomConfig.Set(id, row);
    };
    room(401, RoomType::ShiTangHC);
    room(601, RoomType::YiWuShi);
    for (auto [building, firstRoom] : {std::pair{BuildingID::Dormitory, 301}, std::pair{BuildingID::Canteen, 401},
                                       std::pair{BuildingID::Teaching, 501}, std::pair{BuildingID::Clinic, 601}}) {
      ::BuildingConfig row;
      row.id = static_cast<int32_t>(building);
      row.roomIds = {firstRoom};
      config.BuildingConfig.Set(building, row);
    }
    SetSchedules({
        Schedule(ScheduleType::ChiFan, {RoomType::ShiTangHC}, "6~20", {"6~8", "11~13", "17~19"}),
        Schedule(ScheduleType::ShangKe, {RoomType::JiaoShi}, "8~12", {"8~11", "14~17"}),
        Schedule(ScheduleType::YiSheng, {RoomType::YiWuShi}, "7~22", {"7~22"}),
        Schedule(ScheduleType::ShuiJiao, {RoomType::SuShe}, "22~6", {"22~6"}),
    });
    LeveDesignManager::instance().KeepHoursMony = 0;
    AllReady();
  }

  static void SetSchedules(const std::vector<::ActivitySchedule>& rows) {
    engine::OrderedDict<ScheduleType, ::ActivitySchedule> table;
    for (const ::ActivitySchedule& row : rows) table.Set(static_cast<ScheduleType>(row.id), row);
    GameConfigManager::instance().MapSchedule.Set(MapID::Tavrin, table);
  }

  // Every flag of the loading gate, so that the clock runs from the first frame.
  static void AllReady() {
    GameDataManager::IsInit = GameConfigManager::IsInit = GameManager::IsInit = AudioManager::IsInit =
        EffectManager::IsInit = TimeManager::IsInit = true;
  }

  // The clock, made on first use (it reads the schedules and the saved hour as it is made).
  TimeManager& Clock() {
    TimeManager* clock = TimeManager::GetInstance();
    TimeManager::IsInit = true;
    return *clock;
  }

  void Frame(float dt = 1.0f / 60) { world.Tick(dt); }
  // Frames of 0.5 s, one game minute each.
  void Minutes(int n) {
    for (int i = 0; i < n; ++i) Frame(0.5f);
  }
};

}  // namespace sim_test
