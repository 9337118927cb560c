#pragma once
// A teaching building on two floors for the meta-events: a ground floor with the building's door, an
// upper floor reached only by two lifts (one up, one down), and on it the classroom with its door, a
// waiting line of two spots, a desk of two student points without a line and a pair of points (a
// student's and a cook's) with a line of its own. A test character runs an errand routine through
// whichever meta-events the test lists, and every frame's meta-event and step go into a step log.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/CustomAI.h"
#include "characters/FSM.h"
#include "characters/MetaEventsAction.h"
#include "characters/MetaEventsMovement.h"
#include "characters/Role.h"
#include "common/Errand.h"
#include "engine/Animator.h"
#include "simulation/PathManager.h"
#include "simulation/Transport.h"
#include "simulation/sim_fixture.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/Room.h"

namespace errand_test {

using engine::Json;
using engine::Vector3;
using RE::MetaEvents::MetaEvent;
using namespace errand;

inline Json Mark(const std::string& name, Vector3 at) { return {{"name", name}, {"position", {at.x, at.y, at.z}}}; }
inline Json Floor(const std::string& name, Vector3 at, Vector3 size) {
  return {{"name", name},
          {"tag", "Walkable"},
          {"position", {at.x, at.y, at.z}},
          {"components", {{{"type", "MeshShape"}, {"fields", {{"shape", 0}, {"size", {size.x, size.y, size.z}}}}}}}};
}
inline Json Lift(const std::string& name, Vector3 start, Vector3 end) {
  return {{"name", name},
          {"components",
           {{{"type", "Transport"},
             {"fields",
              {{"startPos", {start.x, start.y, start.z}},
               {"endPos", {end.x, end.y, end.z}},
               {"StartDoors", {"Environment/Building5_0/" + name + "/DoorA"}},
               {"EndDoors", {"Environment/Building5_0/" + name + "/DoorB"}}}}}}},
          {"children",
           {{{"name", "DoorA"}, {"components", {{{"type", "Animator"}}}}},
            {{"name", "DoorB"}, {"components", {{{"type", "Animator"}}}}}}}};
}
inline Json ItemJson(const std::string& name, int id, Json points, Json children, Json queue = Json::array()) {
  return {{"name", name},
          {"components", {{{"type", "Item"}, {"fields", {{"id", id}, {"points", points}, {"queuePoints", queue}}}}}},
          {"children", children}};
}

// Ground floor x, z in [-20, 20] at height 0; upper floor x in [24, 40], z in [-10, 10] at height 6.
inline Json TwoFloorScene() {
  const std::string b = "Environment/Building5_0", room = b + "/Room0";
  Json items = Json::array();
  items.push_back(ItemJson("Item0", 50101, {{{"roleId", 5}, {"walkPoint", "W"}, {"actPoint", "A"}}},
                           {Mark("W", {36, 6, -7}), Mark("A", {37, 6, -7})}));
  items.push_back(
      ItemJson("Item1", 50112,
               {{{"roleId", 1}, {"walkPoint", "W0"}, {"actPoint", "A0"}},
                {{"roleId", 1}, {"walkPoint", "W1"}, {"actPoint", "A1"}}},
               {Mark("W0", {36, 6, 2}), Mark("A0", {37, 6, 2}), Mark("W1", {36, 6, 5}), Mark("A1", {37, 6, 5})}));
  items.push_back(ItemJson("Item2", 40101,
                           {{{"roleId", 1}, {"walkPoint", "W0"}, {"actPoint", "A0"}},
                            {{"roleId", 7}, {"walkPoint", "W1"}, {"actPoint", "A1"}}},
                           {Mark("W0", {36, 6, -3}), Mark("A0", {37, 6, -3}), Mark("W1", {39, 6, -3}),
                            Mark("A1", {38, 6, -3}), Mark("Q0", {34, 6, -3}), Mark("Q1", {30, 6, -3})},
                           {room + "/Item2/Q0", room + "/Item2/Q1"}));
  items.push_back(ItemJson("Item3", 160203, Json::array(), Json::array()));
  Json roomNode = {{"name", "Room0"},
                   {"components",
                    {{{"type", "Room"},
                      {"fields",
                       {{"id", 501},
                        {"index", 0},
                        {"items", {room + "/Item0", room + "/Item1", room + "/Item2", room + "/Item3"}},
                        {"inPoints", {room + "/In"}},
                        {"outPoints", {room + "/Out"}},
                        {"queuePoints", {room + "/Q0", room + "/Q1"}}}}}}},
                   {"children", Json::array({Mark("In", {29, 6, 0}), Mark("Out", {33, 6, 0}), Mark("Q0", {33, 6, 7}),
                                             Mark("Q1", {33, 6, 9})})}};
  for (Json& item : items) roomNode["children"].push_back(item);
  Json building = {
      {"name", "Building5_0"},
      {"components",
       {{{"type", "Building"},
         {"fields",
          {{"id", 5},
           {"rooms", {room}},
           {"InPoints", {b + "/In0"}},
           {"OutPoints", {b + "/Out0"}},
           {"Transports",
            {{{"MyTransport", "LiftUp"}, {"IsOut", false}, {"GetOnPoint", "OnUp"}, {"GetDownPoint", "DownUp"}},
             {{"MyTransport", "LiftDown"},
              {"IsOut", true},
              {"GetOnPoint", "OnDown"},
              {"GetDownPoint", "DownDown"}}}}}}}}},
      {"children",
       {Mark("In0", {0, 0, 12}), Mark("Out0", {0, 0, 6}), Mark("OnUp", {18, 0, -4}), Mark("DownUp", {28, 6, -4}),
        Mark("OnDown", {28, 6, 4}), Mark("DownDown", {18, 0, 4}), Lift("LiftUp", {22, 0, -4}, {22, 6, -4}),
        Lift("LiftDown", {22, 6, 4}, {22, 0, 4}), roomNode}}};
  Json scene = sim_test::AcademyScene(Json::array({building}), {{"root", "Environment"}}, false);
  Json& objects = scene["objects"];
  objects.push_back({{"name", "Recast Graph"}, {"components", {{{"type", "NavMeshGraphBuilder"}}}}});
  objects.push_back({{"name", "PathManager"},
                     {"components", {{{"type", "PathManager"}, {"fields", {{"Gate", "PathManager/Gate"}}}}}},
                     {"children", {Mark("Gate", {0, 0, 18})}}});
  objects.push_back(
      {{"name", "Floors"},
       {"children",
        {Floor("Ground", {0, -0.05f, 0}, {40, 0.1f, 40}), Floor("Upper", {32, 5.95f, 0}, {16, 0.1f, 20})}}});
  return scene;
}

class ErrandTest : public sim_test::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    std::filesystem::create_directories(root_ / "Animations");
    Write("Animations/Role.json", R"({"defaultState": "New State", "states": [
      {"name": "New State", "length": 1.0, "loop": true}, {"name": "XS_zou", "length": 1.0, "loop": true},
      {"name": "XS_daiji_1", "length": 2.0, "loop": true}, {"name": "work", "length": 1.0, "loop": true},
      {"name": "wave", "length": 1.2, "loop": false}]})");
    auto& config = GameConfigManager::instance();
    config.ActionConfig.Set(1, ::ActionConfig{1, "work", true, "", 2, "", 0});
    config.ActionConfig.Set(90, ::ActionConfig{90, "wave", false, "", 2, "", 0});
    for (int id : {50112, 40101}) {
      ::ItemConfig row;
      row.id = id;
      row.points = {::PointConfig{1, "1", "", ""}, ::PointConfig{id == 40101 ? 7 : 1, "1", "", ""}};
      config.ItemConfig.Set(id, row);
    }
  }
  void TearDown() override {
    auto& config = GameConfigManager::instance();
    config.ActionConfig.Erase(1);
    config.ActionConfig.Erase(90);
    config.ItemConfig.Erase(50112);
    config.ItemConfig.Erase(40101);
    SimTest::TearDown();
  }

  // Loads the scene (the two-floor building unless a test changes it) with the random source at `seed`
  // and waits for the path manager's floods.
  void Load(uint64_t seed = 7, const Json& scene = TwoFloorScene()) {
    world.random().Seed(seed);
    gm = LoadAcademy(scene);
    ASSERT_NE(gm, nullptr);
    Run(3.0 / 60);
    RunUntil(
        nullptr, [] { return Global::IsLoadDone(); }, 2);
    ASSERT_TRUE(Global::IsLoadDone());
    ASSERT_TRUE(PathManager::GetInstance()->IsCalculated());
    // Without a camera every role is off screen and keeps the off-screen rhythm, whatever the view.
    gm->MainCamera = nullptr;
    building = engine::GameObject::Find("Environment/Building5_0")->GetComponent<Building>();
    room = gm->GetRoom(Global::GetRoomUid(BuildingID::Teaching, 0, 0));
    ASSERT_NE(room, nullptr);
    desk = room->items[1].Get();
    pair = room->items[2].Get();
    up = engine::GameObject::Find("Environment/Building5_0/LiftUp")->GetComponent<Objects::Transport>();
    down = engine::GameObject::Find("Environment/Building5_0/LiftDown")->GetComponent<Objects::Transport>();
  }

  // A student at `at` with an errand through the plan, heading for the classroom.
  ErrandRole* MakeErrand(Vector3 at, std::vector<int32_t> plan, const std::string& name = "Errand") {
    engine::GameObject* go = world.CreateGameObject(name);
    engine::GameObject* model = world.CreateGameObject("Model");
    model->transform()->SetParent(go->transform(), false);
    model->AddComponent<engine::Animator>()->controller = "Role";
    ErrandRole* role = AddErrandRole(go, at, room, std::move(plan));
    role->errand->useTarget = [this, role] {
      return gm->GetNoStudentTargetItemPointInRoom(role->TargetUid(), ItemID(50112));
    };
    return role;
  }
  void Begin(ErrandRole* role) {
    world.Tick(1.0f / 60);  // its first frame
    role->SetRoleEvent(role->errand.get());
  }
  // Runs frames until pred holds or `seconds` pass; every change of place goes into the log.
  bool RunUntil(ErrandRole* role, const std::function<bool()>& pred, double seconds,
                std::vector<std::string>* log = nullptr) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (pred()) return true;
      world.Tick(1.0f / 60);
      if (log && role) {
        const std::string w = Where(role);
        if (w.ends_with(" ended")) continue;
        if (log->empty() || log->back() != w) log->push_back(w);
      }
    }
    return pred();
  }
  bool RunToEnd(ErrandRole* role, std::vector<std::string>* log = nullptr, double seconds = 120) {
    return RunUntil(
        role, [role] { return role->errand->isCompleted(); }, seconds, log);
  }
  // Runs until both lifts stand at their start again (a whole trip at most).
  void SettleLifts() {
    RunUntil(
        nullptr,
        [this] { return up->State == Objects::TransportState::Start && down->State == Objects::TransportState::Start; },
        9);
    Run(0.1);
  }
  // Nothing of the building is held by anybody.
  void ExpectNothingHeld(const std::string& context) {
    SCOPED_TRACE(context);
    for (Item* item : {desk, pair}) {
      for (const Item::ItemPoint& p : item->points) EXPECT_FALSE(p.isUsing) << item->name();
      EXPECT_FALSE(item->IsWorking) << item->name();
      EXPECT_EQ(item->QueueLength(), 0u) << item->name();
    }
    EXPECT_EQ(room->QueueLength(), 0u);
    for (Objects::Transport* lift : {up, down}) {
      EXPECT_EQ(lift->RiderCount(), 0u) << lift->gameObject()->name();
      if (lift->State == Objects::TransportState::Start) {
        EXPECT_EQ(lift->WaitingRoleNum, 0);
      }
    }
  }

  GameManager* gm = nullptr;
  Building* building = nullptr;
  Room* room = nullptr;
  Item* desk = nullptr;
  Item* pair = nullptr;
  Objects::Transport* up = nullptr;
  Objects::Transport* down = nullptr;
};

}  // namespace errand_test
