/*
 * Checks how a task row's comma-separated target text becomes typed fields, and how a task then
 * leads the player to its target. Parsing is tested on the domain objects alone. For the second
 * part, the fixture puts lambdas over its own vectors behind the world hooks and turns each
 * broadcast request into a line of text. A test fills the vectors, calls GotoTarget, then compares
 * both the returned bool and the recorded lines, which Taken empties so that the next step starts
 * clean.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "framework/EventManager.h"
#include "progression/TaskDomain.h"
#include "types/WorldHooks.h"

namespace {
TaskConfig Row(int32_t id, TaskType type, std::string targetData) {
  TaskConfig row;
  row.id = id;
  row.taskType = static_cast<int32_t>(type);
  row.targetData = std::move(targetData);
  return row;
}
}  // namespace

TEST(TaskDomainTest, ParsesTheTargetOfEachShapeOfRow) {
  // The parts are read in the order room, item, target value, needed level.
  const LvUpItemDomain item(Row(12, TaskType::LvUpItem, "301,30101,5,3"));
  EXPECT_EQ(item.taskId, 12);
  EXPECT_EQ(item.type, TaskType::LvUpItem);
  EXPECT_EQ(item.roomID, RoomID::BedRoom);
  EXPECT_EQ(item.itemID, ItemID::Chuang);
  EXPECT_EQ(item.targetValue, 5);
  EXPECT_EQ(item.needLv, 3);
  EXPECT_EQ(item.datas, (std::vector<std::string>{"301", "30101", "5", "3"}));

  EXPECT_EQ(TaskDomain(Row(1, TaskType::Graduation, "7")).targetValue, 7);        // one part: the target
  EXPECT_EQ(TaskDomain(Row(2, static_cast<TaskType>(9), "4,5")).targetValue, 0);  // no rule for two parts
}

TEST(TaskDomainTest, AMalformedRowIsLoggedAndReadsZero) {
  engine::LogCapture capture;
  // Two parts are bad here: "abc" is no number and the level is absent. Each reads as 0 and
  // accounts for one of the two log lines, while the 5 after "abc" is still read.
  const LvUpItemDomain item(Row(40, TaskType::LvUpItem, "301,abc,5"));
  EXPECT_EQ(item.roomID, RoomID::BedRoom);
  EXPECT_EQ(static_cast<int32_t>(item.itemID), 0);
  EXPECT_EQ(item.targetValue, 5);
  EXPECT_EQ(item.needLv, 0);  // the fourth part is missing
  EXPECT_EQ(capture.Count("task 40"), 2u);
}

// ---- Going to a task's target ----

namespace {

// A world made by hand behind the world hooks, and every request the domains broadcast, as text.
class GotoTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorldHooks& hooks = WorldHooks::Current();
    // Copied before any hook is replaced, since TearDown puts this copy back. Without that,
    // lambdas holding this fixture's pointer would outlive it.
    saved_ = hooks;
    // The hooks filter the vectors at call time and keep their order, so a test can change the
    // world between two calls, and "first" means first in the vector.
    hooks.GetBuildingsOf = [this](BuildingID id) {
      std::vector<WorldBuilding> out;
      for (const WorldBuilding& b : buildings)
        if (b.id == id) out.push_back(b);
      return out;
    };
    hooks.GetRoomsOf = [this](RoomID id) {
      std::vector<WorldRoom> out;
      for (const WorldRoom& r : rooms)
        if (r.id == id) out.push_back(r);
      return out;
    };
    hooks.GetItemsOf = [this](ItemID id) {
      std::vector<WorldItem> out;
      for (const WorldItem& i : items)
        if (i.id == id) out.push_back(i);
      return out;
    };
    Record(EventManager::OnShowBuildingUI, "building");
    Record(EventManager::OnShowRoomUI, "room");
    Record(EventManager::OnShowTaskBagUI, "drawer");
    // Subscribed by hand because Record casts each argument to int, which a Vector3 does not
    // allow. Only x is written, so targets that must be told apart need different x values.
    subscriptions_.push_back(
        EventManager::OnCameraFocus.Subscribe(Callback<engine::Vector3, CameraCtrlTypes::FocusPos, bool>::Bind(
            this, [this](engine::Vector3 at, CameraCtrlTypes::FocusPos pos, bool zoom) {
              requests.push_back(fmt::format("camera {} {} {}", at.x, static_cast<int>(pos), zoom));
            })));
    subscriptions_.push_back(EventManager::OnPopUI.Subscribe(
        Callback<std::string>::Bind(this, [this](const std::string& name) { requests.push_back("pop-up " + name); })));
  }
  void TearDown() override { WorldHooks::Current() = saved_; }

  template <class... Args>
  void Record(FEvent<Args...>& event, const char* name) {
    // The fold appends the arguments in order as integers, so enums show as their numbers:
    // Dormitory with index 1 becomes "building 3 1". The name is captured as a bare pointer, which
    // suits the string literals passed in.
    subscriptions_.push_back(event.Subscribe(Callback<Args...>::Bind(this, [this, name](const Args&... args) {
      std::string text = name;
      ((text += " " + std::to_string(static_cast<int>(args))), ...);
      requests.push_back(text);
    })));
  }
  // The requests so far, then forgets them.
  std::vector<std::string> Taken() { return std::exchange(requests, {}); }

  std::vector<WorldBuilding> buildings;
  std::vector<WorldRoom> rooms;
  std::vector<WorldItem> items;
  std::vector<std::string> requests;

 private:
  WorldHooks saved_;
  // Held as long as the fixture, whose requests vector the handlers write to.
  std::vector<Subscription> subscriptions_;
};

engine::Vector3 At(float x) { return {x, 0, 0}; }

// The built flag is that of the item's room; the building starts out built, and a test clears
// buildingBuilt itself.
WorldItem Placed(ItemID id, int32_t index, int32_t lv, float x, bool built = true) {
  return WorldItem{id, index, lv, At(x), 0, built, BuildingID::Dormitory, 0, true};
}

}  // namespace

TEST_F(GotoTargetTest, BuildingsAndRoomsOpenThePurchasePopUpOfTheFirstOneNotBuilt) {
  BuildBuildingDomain building(Row(1, TaskType::BuildBuilding, "3,2"));
  // Indexes 1 and 2 are both unbuilt, and the request must name 1.
  buildings = {{BuildingID::Dormitory, 0, true}, {BuildingID::Dormitory, 1, false}, {BuildingID::Dormitory, 2, false}};
  EXPECT_TRUE(building.GotoTarget());
  EXPECT_EQ(Taken(), std::vector<std::string>{"building 3 1"});
  buildings[1].IsBuilt = buildings[2].IsBuilt = true;
  EXPECT_FALSE(building.GotoTarget());
  EXPECT_TRUE(Taken().empty());

  // The room's own state decides; its building's is not looked at.
  BuildRoomDomain room(Row(2, TaskType::BuildRoom, "302,1"));
  rooms = {{RoomID::XiShuJian, 2, true, {}, BuildingID::Dormitory, 0, true},
           {RoomID::XiShuJian, 2, false, {}, BuildingID::Dormitory, 1, false}};
  EXPECT_TRUE(room.GotoTarget());
  // Building id 3, building index 1, room index 2.
  EXPECT_EQ(Taken(), std::vector<std::string>{"room 3 1 2"});
}

TEST_F(GotoTargetTest, ItemLevelsOpenTheDrawerAtTheFirstItemBelowTheLevelElseShowTheRoomToBuy) {
  LvUpItemDomain task(Row(1, TaskType::LvUpItem, "301,30101,3,2"));
  auto bed = [](int32_t index, int32_t lv) { return WorldItem{ItemID::Chuang, index, lv}; };
  // The first room has both beds at level 2, the second is not built, and the third has bed 1 at
  // level 1. The search therefore ends in building 1, room 0, item 1, giving "drawer 3 1 0 1".
  rooms = {{RoomID::BedRoom, 0, true, At(1), BuildingID::Dormitory, 0, true, {bed(0, 2), bed(1, 2)}},
           {RoomID::BedRoom, 3, false, At(2), BuildingID::Dormitory, 0, true, {bed(0, 0)}},
           {RoomID::BedRoom, 0, true, At(3), BuildingID::Dormitory, 1, true, {bed(0, 2), bed(1, 1)}}};
  EXPECT_TRUE(task.GotoTarget());
  EXPECT_EQ(Taken(), std::vector<std::string>{"drawer 3 1 0 1"});
  // The level-up panel's form looks only in the room it names, and never moves the camera.
  EXPECT_FALSE(task.GotoTarget(0, 0));
  // Building index first, then room index: (0, 0) above has no bed below level 2, while (1, 0)
  // does.
  EXPECT_TRUE(task.GotoTarget(1, 0));
  EXPECT_EQ(Taken(), std::vector<std::string>{"drawer 3 1 0 1"});
  // Every built room done: the camera goes to the first room still to buy.
  rooms[2].items[1].Lv = 2;
  EXPECT_TRUE(task.GotoTarget());
  EXPECT_EQ(Taken(), std::vector<std::string>{"camera 2 1 false"});
  rooms[1].IsBuilt = true;
  // A level above the needed 2 counts as done too, so nothing is left to raise or buy.
  rooms[1].items[0].Lv = 3;
  EXPECT_FALSE(task.GotoTarget());
  EXPECT_TRUE(Taken().empty());
}

TEST_F(GotoTargetTest, ItemUsesShowAnItemToBuyFirstThenTheLowestLevelAmongTheListedIds) {
  CompleteEventDomain task(Row(1, TaskType::CompleteEvent, "30101|30102,5"));
  const ItemID other = static_cast<ItemID>(30102);
  // The bed at x 3 is also level 0 and comes up before item 30102, so the camera going to x 2
  // shows that unbuilt rooms are passed over.
  items = {Placed(ItemID::Chuang, 0, 2, 1), Placed(other, 0, 0, 2), Placed(ItemID::Chuang, 1, 0, 3, false)};
  EXPECT_TRUE(task.GotoTarget());  // the bed at level 0 stands in a room not built
  EXPECT_EQ(Taken(), std::vector<std::string>{"camera 2 1 false"});
  items = {Placed(other, 0, 3, 1), Placed(ItemID::Chuang, 0, 1, 2), Placed(ItemID::Chuang, 1, 1, 3)};
  EXPECT_TRUE(task.GotoTarget());  // the lowest level, the first seen among equals (30101 first)
  EXPECT_EQ(Taken(), std::vector<std::string>{"camera 2 1 false"});
  for (WorldItem& item : items) item.buildingBuilt = false;
  EXPECT_FALSE(task.GotoTarget());
  EXPECT_TRUE(Taken().empty());
}

TEST_F(GotoTargetTest, StaffMapsAndSoldiersOpenTheirPopUpsAndOtherKindsShowNothing) {
  EXPECT_TRUE(HireWorkerDomain(Row(1, TaskType::HireWorker, "7,1")).GotoTarget());
  const UnLockMapDomain map(Row(2, TaskType::UnLockMap, "3"));
  EXPECT_EQ(map.targetValue, 1);  // one part, yet the target is 1
  EXPECT_EQ(map.targetMapId, static_cast<MapID>(3));
  EXPECT_TRUE(UnLockMapDomain(Row(2, TaskType::UnLockMap, "3")).GotoTarget());
  const TrainedSoldierDomain soldiers(Row(3, TaskType::TrainedSoldier, "10,2"));
  EXPECT_EQ(soldiers.targetValue, 10);
  EXPECT_EQ(soldiers.soldierLv, 2);
  EXPECT_TRUE(TrainedSoldierDomain(Row(3, TaskType::TrainedSoldier, "10,2")).GotoTarget());
  EXPECT_FALSE(TaskDomain(Row(4, TaskType::Graduation, "5")).GotoTarget());
  // Three lines for four calls: the graduation task returned false and broadcast nothing.
  EXPECT_EQ(Taken(), (std::vector<std::string>{"pop-up ZhaoMuYuanGong", "pop-up Map", "pop-up TrainingStandard"}));
}

// Uses no fixture on purpose: GotoTargetTest subscribes to the drawer event, and this case needs
// it without a listener. The hooks are therefore saved and restored by hand.
TEST(GotoTargetUnheard, ARequestThatNoPanelTakesYetIsLoggedOnce) {
  const WorldHooks saved = WorldHooks::Current();
  WorldHooks::Current().GetRoomsOf = [](RoomID) {
    return std::vector<WorldRoom>{
        {RoomID::BedRoom, 0, true, {}, BuildingID::Dormitory, 0, true, {WorldItem{ItemID::Chuang, 0, 0}}}};
  };
  // The only bed is at level 0, below the needed 1, so both calls ask for the drawer, yet the log
  // line appears once.
  LvUpItemDomain task(Row(1, TaskType::LvUpItem, "301,30101,1,1"));
  engine::LogCapture log;
  EXPECT_TRUE(task.GotoTarget());  // still a target shown: the request went out
  EXPECT_TRUE(task.GotoTarget());
  EXPECT_EQ(log.Count("nothing shows OnShowTaskBagUI yet"), 1u);
  WorldHooks::Current() = saved;
}
