/*
 * Checks the behaviour log on its own, without a server: what it records, how it is stored as JSON
 * in a preference, and what happens to it on sending, on a restart and at its limit. Storage is in
 * memory and the clock stands still, so texts and timestamps can be compared exactly. A test sets
 * its settings or stored text first and then calls Restart, because the log reads them when it is
 * created.
 */
#include <gtest/gtest.h>

#include "app/WorldHooksInstall.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "services/NetworkManager.h"
#include "services/UserBehavior.h"

namespace {

// Starts the log again from the stored preference, as a new run of the game does.
struct FreshUserBehavior : UserBehavior {
  // Drops the single instance and lets instance() build another from what is stored. References to
  // the old log, and to its list, are dangling afterwards.
  static UserBehavior& Restart() {
    _instance.reset();
    return instance();
  }
};

using Type = UserBehavior::UserBehaviorType;

class UserBehaviorTest : public ::testing::Test {
 protected:
  // Storage, settings and Global are shared by the whole process, so each test starts by resetting
  // them; the clock goes in last and fixes the time at 08:00 on 1 March 2024.
  void SetUp() override {
    engine::Storage::InitInMemory();
    engine::Settings::Instance().Clear();
    InstallLayerHooks();  // the debug switch and the clock are read through the program's hooks
    Global::Reset();
    world.SetClock(std::make_unique<engine::ManualClock>(engine::TicksFromDate(2024, 3, 1, 8, 0, 0)));
  }
  // Keeps a debug switch or a limit set by one test from reaching the tests that run after it.
  void TearDown() override {
    engine::Settings::Instance().Clear();
    Global::Reset();
  }

  engine::World world;
};

}  // namespace

// With nothing stored, the log adds one record by itself and saves it at once, before anything is
// appended.
TEST_F(UserBehaviorTest, AFreshInstallStartsWithOneFirstUploadRecord) {
  UserBehavior& log = FreshUserBehavior::Restart();
  ASSERT_EQ(log.dataList().size(), 1u);
  EXPECT_EQ(log.dataList()[0].behaviorType, static_cast<int32_t>(Type::FirstUpload));
  EXPECT_EQ(log.dataList()[0].dataStr, "");
  // Equal to the millisecond because the manual clock does not run on between the record and this
  // check.
  EXPECT_EQ(log.dataList()[0].timestamp, world.clock().UnixMilliseconds());
  EXPECT_FALSE(engine::Storage::Prefs().GetString(UserBehavior::kPrefKey).empty());
}

// Appends one record of each kind, compares the texts and then reads the log back. Numbers are
// joined with '|' from the outermost place inwards.
TEST_F(UserBehaviorTest, RecordsCarryTheirTextsAndSurviveARestart) {
  UserBehavior& log = FreshUserBehavior::Restart();
  log.AppendBuyBuildingBehavior(BuildingID::Dormitory, 0);
  log.AppendBuyRoomBehavior(BuildingID::Dormitory, 0, RoomID::BedRoom, 2);
  log.AppendLvUpItemBehavior(BuildingID::Dormitory, 1, RoomID::BedRoom, 2, ItemID::Chuang, 3, 4);
  log.AppendCostDiamondBehavior(15);
  log.AppendWatchAdBehavior(5);
  log.AppendUnlockMapBehavior(2);
  log.AppendOpenAdUIBehavior(6);
  log.AppendCloseAdUIBehavior(1);
  log.AppendGetTaskAwardBehavior(33);
  log.AppendGetCardBoxBehavior();
  log.AppendSpecialEventBehavior(3);

  // The leading 1 in the building, room and item texts is not an argument of the calls. After it
  // come the arguments in order: (Dormitory, 1, BedRoom, 2, Chuang, 3, 4) gives
  // "1|3|1|301|2|30101|3|4", so Dormitory is 3, BedRoom 301 and Chuang 30101.
  const std::vector<std::pair<Type, std::string>> expected = {
      {Type::FirstUpload, ""},        {Type::BuyBuilding, "1|3|0"},
      {Type::BuyRoom, "1|3|0|301|2"}, {Type::LvUpItem, "1|3|1|301|2|30101|3|4"},
      {Type::CostDiamond, "15"},      {Type::WatchAd, "5"},
      {Type::UnlockMap, "2"},         {Type::OpenAdUI, "6"},
      {Type::CloseAdUI, "1"},         {Type::GetTaskAward, "33"},
      {Type::GetCardBox, ""},         {Type::SpecialEvent, "3"},
  };
  // ASSERT, because the loop below indexes both lists by the expected size.
  ASSERT_EQ(log.dataList().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.dataList()[i].behaviorType, static_cast<int32_t>(expected[i].first)) << i;
    EXPECT_EQ(log.dataList()[i].dataStr, expected[i].second) << i;
  }

  // A copy, since Restart destroys the log that owns the list.
  const auto before = log.dataList();
  UserBehavior& again = FreshUserBehavior::Restart();
  EXPECT_EQ(again.dataList(), before);  // read back from "PlayerBehavior", no second FirstUpload
}

// Text that can't be parsed is moved to a second key ending in ".backup" and the main key is
// emptied. Unlike a fresh install, this start adds no FirstUpload record.
TEST_F(UserBehaviorTest, AnUnreadableStoredLogStartsEmptyAndIsKeptAside) {
  engine::Storage::Prefs().SetString(UserBehavior::kPrefKey, "{not json");
  UserBehavior& log = FreshUserBehavior::Restart();
  EXPECT_TRUE(log.dataList().empty());
  EXPECT_EQ(engine::Storage::Prefs().GetString(UserBehavior::kPrefKey), "");
  EXPECT_EQ(engine::Storage::Prefs().GetString(std::string(UserBehavior::kPrefKey) + ".backup"), "{not json");
}

// No server is set, so the upload starts, sends nothing and ends on the next tick. That counts as
// a failure: FirstUpload and the watched ad, 2 records, both stay.
TEST_F(UserBehaviorTest, SendingStartsOneUploadAtATimeAndAFailedUploadKeepsTheRecords) {
  UserBehavior& log = FreshUserBehavior::Restart();
  log.AppendWatchAdBehavior(4);
  NetworkManager* network = NetworkManager::GetInstance();
  log.SendData();
  EXPECT_TRUE(network->IsPostingUserBehavior);
  log.SendData();  // one is running: nothing more is started
  world.Tick(0.016f);
  EXPECT_FALSE(network->IsPostingUserBehavior);
  EXPECT_EQ(log.dataList().size(), 2u);  // nothing reached the server
}

// In debug mode SendData clears the log and starts no upload, so the records are dropped for good.
// The preference then holds an empty array, not an empty text.
TEST_F(UserBehaviorTest, ADebugBuildEmptiesTheLogInsteadOfSending) {
  engine::Settings::Instance().Set("debug", "true");
  Global::Reset();
  UserBehavior& log = FreshUserBehavior::Restart();
  log.AppendWatchAdBehavior(4);
  log.SendData();
  EXPECT_TRUE(log.dataList().empty());
  EXPECT_FALSE(NetworkManager::GetInstance()->IsPostingUserBehavior);
  EXPECT_EQ(engine::Storage::Prefs().GetString(UserBehavior::kPrefKey), "[]");
}

// FirstUpload and slots 1 to 5 make 6 records; with a limit of 3 the oldest three go and slots 3,
// 4 and 5 stay.
TEST_F(UserBehaviorTest, TheLogKeepsItsLimitByDroppingTheOldestRecords) {
  engine::Settings::Instance().Set("behavior_log_limit", "3");
  engine::LogCapture capture;
  UserBehavior& log = FreshUserBehavior::Restart();
  for (int slot = 1; slot <= 5; ++slot) log.AppendWatchAdBehavior(slot);
  ASSERT_EQ(log.dataList().size(), 3u);
  EXPECT_EQ(log.dataList().front().dataStr, "3");
  EXPECT_EQ(log.dataList().back().dataStr, "5");
  EXPECT_EQ(capture.Count("holds its limit of 3 records"), 1u) << "one line, not one per dropped record";
  EXPECT_EQ(engine::Storage::Prefs().GetString(UserBehavior::kPrefKey), engine::ToJsonText(log.dataList()));

  // A stored log beyond a smaller limit is cut when it is read; a limit that is no count keeps the default.
  engine::Settings::Instance().Set("behavior_log_limit", "2");
  // The limit is read at the restart: of slots 3, 4 and 5 the last two are kept, and the shortened
  // list is stored again at once. The reference log must not be used from here on.
  UserBehavior& smaller = FreshUserBehavior::Restart();
  ASSERT_EQ(smaller.dataList().size(), 2u);
  EXPECT_EQ(smaller.dataList().front().dataStr, "4");
  EXPECT_EQ(engine::Storage::Prefs().GetString(UserBehavior::kPrefKey), engine::ToJsonText(smaller.dataList()));
  // Zero would leave room for no record at all, so it is not accepted as a limit.
  engine::Settings::Instance().Set("behavior_log_limit", "0");
  EXPECT_EQ(FreshUserBehavior::Restart().limit(), UserBehavior::kDefaultLimit);
}
