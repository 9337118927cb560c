#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"
#include "world_fixture.h"

using namespace world_test;
using engine::Vector3;

namespace {

class RoomTest : public WorldTest {
 protected:
  std::vector<engine::Weak<engine::Transform>> Line(const std::vector<Vector3>& positions) {
    std::vector<engine::Weak<engine::Transform>> out;
    for (Vector3 p : positions) {
      engine::GameObject* go = engine::GameObject::Create("q");
      go->transform()->SetPosition(p);
      out.emplace_back(go->transform());
    }
    return out;
  }

  // A room with desks of the given spot counts (all bought) and people heading there.
  Room* MakeRoom(RoomID id, const std::vector<int>& deskSpots, int willEnter) {
    engine::GameObject* go = engine::GameObject::Create("room");
    Room* room = go->AddComponent<Room>();
    room->id = id;
    room->WillEnterRoleNum = willEnter;
    for (int spots : deskSpots) {
      engine::GameObject* desk = engine::GameObject::Create("desk");
      desk->transform()->SetParent(go->transform());
      Item* item = desk->AddComponent<Item>();
      item->id = ItemID::KeZhuo_Hai;
      item->Lv = 1;
      item->points.resize(static_cast<size_t>(spots));
      room->items.emplace_back(item);
    }
    return room;
  }
};

struct Person : engine::Component {};

}  // namespace

TEST_F(RoomTest, QueueSpotsLieAboutTwoUnitsApartFrontFirst) {
  struct Case {
    std::vector<Vector3> line;
    std::vector<Vector3> spots;
  };
  const std::vector<Case> cases = {
      {{{0, 0, 0}, {5, 0, 0}}, {{0, 0, 0}, {2.5f, 0, 0}, {5, 0, 0}}},  // k = 2, then the back transform
      {{{0, 0, 0}, {1.5f, 0, 0}}, {{1.5f, 0, 0}}},                     // too short: only the back one
      {{{0, 0, 0}, {0, 0, 4}, {3, 0, 4}}, {{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {3, 0, 4}}},
  };
  for (const Case& c : cases) {
    const std::vector<QueuePoint> spots = queue_line::BuildSpots(Line(c.line), "line");
    ASSERT_EQ(spots.size(), c.spots.size());
    for (size_t i = 0; i < spots.size(); ++i) EXPECT_EQ(spots[i].pos, c.spots[i]) << i;
  }
  // Each spot faces back towards the front of its segment; the last faces the one before it.
  const auto bent = queue_line::BuildSpots(Line(cases[2].line), "line");
  EXPECT_EQ(bent[0].dir, Vector3(0, 0, -1));
  EXPECT_EQ(bent[3].dir, Vector3(-1, 0, 0));

  engine::LogCapture logs;
  EXPECT_TRUE(queue_line::BuildSpots(Line({{1, 0, 0}}), "Kitchen").empty());
  EXPECT_TRUE(logs.Contains("排队点不能只有一个点！！！ Kitchen"));
}

TEST_F(RoomTest, TheWaitingLineMovesUpAndRefusesWhenFull) {
  engine::GameObject* go = engine::GameObject::Create("room");
  go->SetActive(false);  // fields first, then Init builds the spots
  Room* room = go->AddComponent<Room>();
  room->queuePoints = Line({{0, 0, 0}, {5, 0, 0}});
  go->SetActive(true);
  room->Init();
  ASSERT_EQ(room->queueSpots().size(), 3u);

  std::vector<Person*> people;
  for (int i = 0; i < 5; ++i) people.push_back(engine::GameObject::Create("p")->AddComponent<Person>());
  QueuePoint point;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(room->StartQueue(people[i], point));
    EXPECT_EQ(point.pos, room->queueSpots()[static_cast<size_t>(i)].pos);
  }
  EXPECT_TRUE(room->StartQueue(people[1], point)) << "asking again keeps the place";
  EXPECT_EQ(point.pos, room->queueSpots()[1].pos);
  EXPECT_FALSE(room->StartQueue(people[3], point));
  EXPECT_TRUE(point.IsZero());
  EXPECT_TRUE(room->IsFirstQueueRole(people[0]));

  room->RemoveQueue(people[0]);
  EXPECT_TRUE(room->StartQueue(people[1], point));
  EXPECT_EQ(point.pos, room->queueSpots()[0].pos);
  EXPECT_TRUE(room->IsFirstQueueRole(people[1]));
  // The refused person was not kept in line: the next newcomer takes the free third spot.
  EXPECT_TRUE(room->StartQueue(people[4], point));
  EXPECT_EQ(point.pos, room->queueSpots()[2].pos);
  // Someone destroyed without leaving the line gives up the place.
  world_.DestroyImmediate(people[1]->gameObject());
  EXPECT_TRUE(room->StartQueue(people[2], point));
  EXPECT_EQ(point.pos, room->queueSpots()[0].pos);
}

TEST_F(RoomTest, RoomsRankByCapacityPerPersonHeadingThere) {
  struct Case {
    RoomID a, b;
    std::vector<int> desksA, desksB;
    int willA, willB, expected;
  };
  const RoomID classroom = static_cast<RoomID>(501);
  const std::vector<Case> cases = {
      {classroom, classroom, {6, 6}, {6}, 2, 0, 1},          // 12 / 3 = 4 against 6 / 1: the other first
      {RoomID::BedRoom, RoomID::BedRoom, {}, {}, 0, 1, -1},  // 10 against 5
      {classroom, classroom, {3}, {6}, 0, 1, 0},             // 3 and 3
      {RoomID::BedRoom, RoomID::BedRoom, {}, {}, -1, 0, 1},
      {RoomID::BedRoom, RoomID::BedRoom, {}, {}, 0, -1, -1},  // no division by zero
  };
  for (const Case& c : cases) {
    Room* a = MakeRoom(c.a, c.desksA, c.willA);
    Room* b = MakeRoom(c.b, c.desksB, c.willB);
    EXPECT_EQ(a->CompareTo(*b), c.expected) << c.willA << " " << c.willB;
  }
  // Desks not bought and other items do not count as seats.
  Room* room = MakeRoom(classroom, {4, 2}, 0);
  room->items[1]->Lv = 0;
  EXPECT_EQ(room->GetKeZhuoCount(), 4);
  room->items[0]->id = ItemID::JiangTai_Hai;
  EXPECT_EQ(room->GetKeZhuoCount(), 0);
}

TEST_F(RoomTest, DisplayCorrectsLevelsPastTheTableAndItemEffectsWaitForPeople) {
  Saved(0).rooms[0].items[0].Lv = 5;
  engine::LogCapture logs;
  LoadAcademy();
  Room* room = RoomOf(FindBuilding("Dormitory"), 0);
  Item* bed = room->items[0].Get();
  EXPECT_TRUE(logs.Contains("3里的301的等级超出最大等级，强制改为3"));
  EXPECT_EQ(Saved(0).rooms[0].items[0].Lv, 3);
  EXPECT_EQ(bed->Model()->name(), "Chuang3");

  // Nobody inside: the display turned the ambient effect off, yet the flag still says on.
  ASSERT_TRUE(bed->FX2);
  EXPECT_FALSE(bed->FX2->activeSelf());
  room->ShowItemsEffect();
  EXPECT_FALSE(bed->FX2->activeSelf());
  room->HideItemsEffect();
  room->ShowItemsEffect();
  EXPECT_TRUE(bed->FX2->activeSelf());
  room->HideItemsEffect();
  EXPECT_FALSE(bed->FX2->activeSelf());
}
