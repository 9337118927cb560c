#include <gtest/gtest.h>

#include <algorithm>

#include "common/TestRoles.h"
#include "data/ActionName.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "progression/GuideManager.h"
#include "services/UserBehavior.h"
#include "simulation/GameManager.h"
#include "world_fixture.h"

using namespace world_test;

namespace {

class BuildingTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto& services = WorldHooks::Current();
    services.CheckDoor = [this] { ++doorChecks; };
    services.CheckWorker = [this] { ++workerChecks; };
    services.PlayUISound = [this](const std::string& group, const std::string& sound) {
      sounds.push_back(group + "/" + sound);
    };
  }
  int TotalLv() const { return GameDataManager::instance().MapTotalLv(1); }
  size_t Behaviours() const { return UserBehavior::instance().dataList().size(); }

  int doorChecks = 0;
  int workerChecks = 0;
  std::vector<std::string> sounds;
};

engine::Ray DownAt(float x, float z) { return engine::Ray({x, 50, z}, {0, -1, 0}); }

}  // namespace

TEST_F(BuildingTest, BindsBySceneNameAndShowsTheSavedState) {
  engine::LogCapture logs;
  LoadAcademy();
  Building* first = FindBuilding("Dormitory");
  Building* second = FindBuilding("Dormitory_1");
  Building* third = FindBuilding("Dormitory_2");
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(first->Index(), 0);
  EXPECT_EQ(second->Index(), 1);
  EXPECT_EQ(third->Index(), 2);

  // Built building: no buying ground; its label and camera focus come from the interaction area.
  EXPECT_TRUE(first->IsBuilt);
  EXPECT_TRUE(first->IsPreBuilt);
  EXPECT_FALSE(first->interactiveArea()->gameObject()->activeSelf());
  EXPECT_EQ(first->interactiveArea()->Find("Label")->gameObject()->GetComponent<engine::Text>()->text, "text_dorm");
  EXPECT_EQ(first->FocusTransform.Get(), first->interactiveArea()->Find("outRoomGround"));
  // The next building of the id is buyable and shows the marker; the one after it is not.
  EXPECT_FALSE(second->IsBuilt);
  EXPECT_TRUE(second->IsPreBuilt);
  EXPECT_TRUE(ActiveChild(second, "Area/outRoomGround/+HAO"));
  EXPECT_FALSE(third->IsPreBuilt);
  EXPECT_FALSE(ActiveChild(third, "Area/outRoomGround/+HAO"));
  // Rooms of a building not bought are fully hidden, even a room saved as built.
  EXPECT_FALSE(ActiveChild(RoomOf(second, 0), "Bed0"));
  EXPECT_FALSE(ActiveChild(RoomOf(second, 0), "Area"));

  // Rooms of the built one: bought, buyable (after a bought one), not buyable.
  Room* r0 = RoomOf(first, 0);
  Room* r1 = RoomOf(first, 1);
  Room* r2 = RoomOf(first, 2);
  EXPECT_TRUE(r0->IsBuilt);
  EXPECT_FALSE(ActiveChild(r0, "Area/inRoomGround"));
  EXPECT_TRUE(ActiveChild(r0, "环境"));
  EXPECT_EQ(r0->interactiveArea()->Find("Label")->gameObject()->GetComponent<engine::Text>()->text, "text_bedroom");
  EXPECT_FALSE(r1->IsBuilt);
  EXPECT_TRUE(r1->IsPreBuilt);
  EXPECT_TRUE(ActiveChild(r1, "Area/inRoomGround/+HAO"));
  EXPECT_FALSE(ActiveChild(r1, "环境"));
  EXPECT_FALSE(r2->IsPreBuilt);
  EXPECT_FALSE(ActiveChild(r2, "Area/inRoomGround/+HAO"));

  // Items show their saved level: the bought bed its level-1 model, the other is hidden.
  Item* bed = ItemOf(first, 0, 0);
  EXPECT_EQ(bed->Lv, 1);
  ASSERT_TRUE(bed->Model());
  EXPECT_EQ(bed->Model()->name(), "Chuang1");
  EXPECT_FALSE(ActiveChild(ItemOf(first, 0, 1), "Chuang0"));
  EXPECT_EQ(ItemOf(first, 0, 1)->Lv, 0);
  EXPECT_FALSE(logs.Contains("没找到交互名"));
}

TEST_F(BuildingTest, SceneFaultsAreLoggedAndCountAsNotBuilt) {
  // A name whose index is no number binds to no record; a room and an item past the saved lists count
  // as not built.
  Json scene{
      {"name", "Academy"},
      {"objects", Json::array({Node("Environment", Json::array({DormitoryNode("Dormitory", 0, {3, 1, 1, 1}, false),
                                                                DormitoryNode("Dormitory_a", 100, {1}, false)}))})}};
  WriteFile(root_ / "Scenes/Academy.json", scene.dump());
  world_.scenes().SetBuildTable({"Scenes/Academy"});
  engine::LogCapture logs;
  ASSERT_TRUE(world_.scenes().LoadScene(0));
  Building* bad = FindBuilding("Dormitory_a");
  EXPECT_EQ(bad->Index(), -1);
  EXPECT_FALSE(bad->HasSavedRecord());
  EXPECT_FALSE(bad->IsBuilt);
  EXPECT_FALSE(bad->IsPreBuilt);
  EXPECT_TRUE(logs.Contains("的序号不是数字"));

  Building* first = FindBuilding("Dormitory");
  EXPECT_TRUE(logs.Contains("没有找到物品存档:3->0->0->2"));
  EXPECT_EQ(ItemOf(first, 0, 2)->Lv, 0);
  EXPECT_FALSE(ActiveChild(ItemOf(first, 0, 2), "Chuang0"));
  EXPECT_TRUE(logs.Contains("没有找到房间存档:3->0->3"));
  EXPECT_FALSE(RoomOf(first, 3)->IsBuilt);
  EXPECT_FALSE(RoomOf(first, 3)->IsPreBuilt);

  // Buying a room the save does not hold changes nothing.
  EventManager::OnRoomCreate.BroadCastEvent(BuildingID::Dormitory, 0, 3);
  EXPECT_FALSE(RoomOf(first, 3)->IsBuilt);
  EXPECT_EQ(Saved(0).rooms.size(), 3u);
  // Events for the unbound building do nothing either.
  EventManager::OnBuildingCreate.BroadCastEvent(BuildingID::Dormitory, -1);
  EXPECT_FALSE(bad->IsBuilt);
}

TEST_F(BuildingTest, BuyingABuildingBindsItAndMakesOnlyTheNextOneBuyable) {
  LoadAcademy();
  Building* second = FindBuilding("Dormitory_1");
  Building* third = FindBuilding("Dormitory_2");
  EventSpy<int32_t> unlock(EventManager::OnBuildingUnlock);
  EventSpy<> earn(EventManager::OnEarnChanged);
  const int total = TotalLv();
  const size_t behaviours = Behaviours();

  EventManager::OnBuildingCreate.BroadCastEvent(BuildingID::Dormitory, 1);
  EXPECT_TRUE(second->IsBuilt);
  EXPECT_EQ(Saved(1).isBuilt, 1);
  EXPECT_FALSE(second->interactiveArea()->gameObject()->activeSelf());
  EXPECT_TRUE(ActiveChild(RoomOf(second, 0), "Bed0"));
  EXPECT_EQ(ItemOf(second, 0, 0)->Model()->name(), "Chuang1");
  EXPECT_TRUE(third->IsPreBuilt);
  EXPECT_TRUE(ActiveChild(third, "Area/outRoomGround/+HAO"));
  EXPECT_FALSE(third->IsBuilt);
  EXPECT_EQ(unlock.count, 1);
  EXPECT_EQ(std::get<0>(unlock.last), 3);
  EXPECT_EQ(earn.count, 1);
  EXPECT_EQ(TotalLv(), total + 1);  // the level of its built room
  EXPECT_EQ(doorChecks, 1);
  EXPECT_EQ(workerChecks, 1);
  ASSERT_EQ(Behaviours(), behaviours + 1);
  EXPECT_EQ(UserBehavior::instance().dataList().back().dataStr, "1|3|1");

  // The same event again changes nothing: no second count of the levels, no events.
  EventManager::OnBuildingCreate.BroadCastEvent(BuildingID::Dormitory, 1);
  EXPECT_EQ(TotalLv(), total + 1);
  EXPECT_EQ(unlock.count, 1);
  EXPECT_EQ(earn.count, 1);
  EXPECT_EQ(Behaviours(), behaviours + 1);
}

TEST_F(BuildingTest, BuyingRoomsWalksForwardToTheNextUnboughtRoom) {
  LoadAcademy();
  Building* first = FindBuilding("Dormitory");
  EventSpy<> earn(EventManager::OnEarnChanged);
  EventSpy<> students(EventManager::OnStudentInfoChange);
  const int total = TotalLv();

  // Room 1 of 3: room 2 becomes buyable, with one door check and one earning broadcast.
  EventManager::OnRoomCreate.BroadCastEvent(BuildingID::Dormitory, 0, 1);
  EXPECT_EQ(Saved(0).rooms[1].isBuilt, 1);
  EXPECT_TRUE(RoomOf(first, 1)->IsBuilt);
  EXPECT_EQ(ItemOf(first, 1, 0)->Model()->name(), "Chuang1");
  EXPECT_TRUE(RoomOf(first, 2)->IsPreBuilt);
  EXPECT_TRUE(ActiveChild(RoomOf(first, 2), "Area/inRoomGround/+HAO"));
  EXPECT_EQ(earn.count, 1);
  EXPECT_EQ(doorChecks, 1);
  EXPECT_EQ(students.count, 1);  // a bedroom
  EXPECT_EQ(TotalLv(), total + 1);
  EXPECT_EQ(UserBehavior::instance().dataList().back().dataStr, "1|3|0|301|1");

  // The last room: nothing left to walk to.
  EventManager::OnRoomCreate.BroadCastEvent(BuildingID::Dormitory, 0, 2);
  EXPECT_TRUE(RoomOf(first, 2)->IsBuilt);
  EXPECT_EQ(earn.count, 1);
  EXPECT_EQ(doorChecks, 1);
  EXPECT_EQ(students.count, 2);
  EXPECT_EQ(workerChecks, 2);

  // A room bought already, and events naming another building, change nothing.
  EventManager::OnRoomCreate.BroadCastEvent(BuildingID::Dormitory, 0, 2);
  EventManager::OnRoomCreate.BroadCastEvent(BuildingID::Dormitory, 2, 0);
  EXPECT_EQ(students.count, 2);
  EXPECT_EQ(workerChecks, 2);
  EXPECT_EQ(TotalLv(), total + 1);
}

TEST_F(BuildingTest, LevellingAnItemSwapsItsModelUpToTheLastLevel) {
  LoadAcademy();
  EffectManager* effects = Effects();
  Building* first = FindBuilding("Dormitory");
  Item* bed = ItemOf(first, 0, 0);
  engine::Transform* oldModel = bed->Model();
  const engine::Vector3 placed = oldModel->position();
  EventSpy<> earn(EventManager::OnEarnChanged);
  EventSpy<> students(EventManager::OnStudentInfoChange);
  const int total = TotalLv();
  engine::LogCapture logs;

  EventManager::OnItemLevelUp.BroadCastEvent(BuildingID::Dormitory, 0, 0, 0);
  EXPECT_EQ(Saved(0).rooms[0].items[0].Lv, 2);
  EXPECT_EQ(bed->Lv, 2);
  ASSERT_TRUE(bed->Model());
  EXPECT_EQ(bed->Model()->name(), "Chuang2");
  EXPECT_EQ(bed->Model()->position(), placed);
  EXPECT_EQ(earn.count, 1);
  EXPECT_EQ(students.count, 1);
  EXPECT_EQ(TotalLv(), total + 1);
  EXPECT_EQ(UserBehavior::instance().dataList().back().dataStr, "1|3|0|301|0|30101|0|2");
  // The smoke plays at the model's "FX3" with its scale.
  ASSERT_EQ(effects->transform()->childCount(), 1);
  const engine::Transform* smoke = effects->transform()->GetChild(0);
  EXPECT_EQ(smoke->name(), "YanWu");
  EXPECT_TRUE(smoke->gameObject()->activeSelf());
  EXPECT_EQ(smoke->position(), bed->Model()->Find("FX3")->position());
  EXPECT_EQ(smoke->localScale(), (engine::Vector3{2, 2, 2}));
  world_.Tick(0.1f);
  EXPECT_EQ(bed->transform()->Find("Chuang1"), nullptr) << "the old model is gone after the frame";

  EventManager::OnItemLevelUp.BroadCastEvent(BuildingID::Dormitory, 0, 0, 0);
  EXPECT_EQ(bed->Model()->name(), "Chuang3");
  // At the last level the event changes nothing.
  EventManager::OnItemLevelUp.BroadCastEvent(BuildingID::Dormitory, 0, 0, 0);
  EXPECT_EQ(Saved(0).rooms[0].items[0].Lv, 3);
  EXPECT_EQ(bed->Lv, 3);
  EXPECT_EQ(TotalLv(), total + 2);
  EXPECT_EQ(earn.count, 2);
  // An event naming the next building is that building's alone (once it is bought).
  EventManager::OnBuildingCreate.BroadCastEvent(BuildingID::Dormitory, 1);
  EventManager::OnItemLevelUp.BroadCastEvent(BuildingID::Dormitory, 1, 0, 0);
  EXPECT_EQ(Saved(0).rooms[0].items[0].Lv, 3);
  EXPECT_EQ(bed->Model()->name(), "Chuang3");
  EXPECT_EQ(Saved(1).rooms[0].items[0].Lv, 2);
}

TEST_F(BuildingTest, StaffTipsFollowBusinessHoursAndWorkers) {
  LoadAcademy();
  Building* first = FindBuilding("Dormitory");
  Room* r0 = RoomOf(first, 0);
  engine::GameObject* tip = first->tipsLackWorker();
  ASSERT_TRUE(tip && r0->tipsLackWorker());

  // No staff kind works in dormitories: the tip is left alone.
  EventManager::OnCheckLackWorker.BroadCastEvent();
  EXPECT_FALSE(tip->activeSelf());

  RoleConfig supervisor;
  supervisor.id = static_cast<int32_t>(RoleID::SuGuan);
  supervisor.targetBuildIds = {3};
  GameConfigManager::instance().RoleConfig.Set(RoleID::SuGuan, supervisor);
  bool open = true;
  WorldHooks::Current().IsBusinessSchedule = [&open](BuildingID, int32_t) { return open; };
  // The registry gives the rooms their uids; its roster tells where the live staff head for.
  auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  TestRole* person = nullptr;
  // Lists one made-up character heading for the place, in place of the one before.
  auto headFor = [&](RoleID kind, uint32_t place) {
    if (person) manager->RoleDic().Remove(person);
    person = AddTestRole(manager, kind, place);
  };
  ASSERT_EQ(r0->Uid, Global::GetRoomUid(BuildingID::Dormitory, 0, 0));

  EventManager::OnCheckBusiness.BroadCastEvent();
  EXPECT_TRUE(tip->activeSelf()) << "open and nobody hired";
  EXPECT_TRUE(r0->tipsLackWorker()->activeSelf()) << "no staff member heads for the room";
  Saved(0).workers = {8};
  // A student heading for the room does not count; a supervisor heading for an item of it does.
  headFor(RoleID::XueSheng, Global::GetItemUid(r0->Uid, 0));
  EventManager::OnCheckBusiness.BroadCastEvent();
  EXPECT_TRUE(r0->tipsLackWorker()->activeSelf());
  headFor(RoleID::SuGuan, Global::GetItemUid(r0->Uid, 0));
  EventManager::OnCheckBusiness.BroadCastEvent();
  EXPECT_FALSE(tip->activeSelf());
  EXPECT_FALSE(r0->tipsLackWorker()->activeSelf());

  Saved(0).workers.clear();
  manager->RoleDic().Remove(person);
  open = false;
  EventManager::OnCheckBusiness.BroadCastEvent();
  EXPECT_FALSE(tip->activeSelf()) << "closed";
  EXPECT_FALSE(r0->tipsLackWorker()->activeSelf());
  // The teachers' routines ask a room directly; a room not bought never shows its tip.
  r0->CheckLackWorker();
  EXPECT_TRUE(r0->tipsLackWorker()->activeSelf());
  RoomOf(first, 1)->CheckLackWorker();
  EXPECT_FALSE(RoomOf(first, 1)->tipsLackWorker()->activeSelf());
}

TEST_F(BuildingTest, TapsOpenThePurchasePopUpsOrTheRoomDrawer) {
  LoadAcademy();
  EventSpy<BuildingID, int32_t> buyBuilding(EventManager::OnShowBuildingUI);
  EventSpy<BuildingID, int32_t, int32_t> buyRoom(EventManager::OnShowRoomUI);
  EventSpy<BuildingID, int32_t, int32_t, int32_t> drawer(EventManager::OnShowBagUI);

  // The buyable building's ground; the one after it is not buyable yet.
  EXPECT_EQ(engine::Physics::Tap(DownAt(85, 0)), FindBuilding("Dormitory_1")->gameObject());
  EXPECT_EQ(buyBuilding.count, 1);
  EXPECT_EQ(std::get<1>(buyBuilding.last), 1);
  engine::Physics::Tap(DownAt(185, 0));
  EXPECT_EQ(buyBuilding.count, 1);

  // Rooms of the built building: a bought one opens its drawer, the buyable one the pop-up.
  EXPECT_EQ(engine::Physics::Tap(DownAt(0, 0)), RoomOf(FindBuilding("Dormitory"), 0)->gameObject());
  EXPECT_EQ(drawer.count, 1);
  EXPECT_EQ(drawer.last, std::make_tuple(BuildingID::Dormitory, 0, 0, 0));
  engine::Physics::Tap(DownAt(10, 0));
  EXPECT_EQ(buyRoom.count, 1);
  EXPECT_EQ(buyRoom.last, std::make_tuple(BuildingID::Dormitory, 0, 1));
  engine::Physics::Tap(DownAt(20, 0));
  EXPECT_EQ(buyRoom.count, 1) << "not buyable yet";
  EXPECT_EQ(sounds, (std::vector<std::string>{"General/click", "General/click", "General/click"}));

  // Nothing opens while the tutorial guide runs.
  GuideManager::GetInstance()->IsRunning = true;
  engine::Physics::Tap(DownAt(85, 0));
  engine::Physics::Tap(DownAt(0, 0));
  engine::Physics::Tap(DownAt(10, 0));
  EXPECT_EQ(buyBuilding.count + buyRoom.count + drawer.count, 3);
  GuideManager::GetInstance()->IsRunning = false;
}

TEST_F(BuildingTest, GoodEventBuffRunsOneCountdownThatARepeatExtends) {
  LoadAcademy();
  Building* first = FindBuilding("Dormitory");
  EventSpy<UIMainUICtrlTypes::LeftUIName, int32_t> banner(EventManager::OnLeftUIShow);

  first->StartGoodSE();
  engine::GameObject* actor = first->seRole();
  ASSERT_TRUE(actor);
  EXPECT_EQ(actor->transform()->parent(), first->transform()->Find("SEPoints/Good/Point1"));
  EXPECT_TRUE(actor->transform()->Find("Gantanhao")->gameObject()->activeSelf());

  first->StartGoodSEBuff(false, SpecialAwardType::MoneyBuff, 2);
  engine::Transform* show = first->transform()->Find("SEPoints/Good/Show");
  EXPECT_EQ(actor->transform()->parent(), show);
  EXPECT_EQ(actor->transform()->position(), show->position());
  EXPECT_NEAR(engine::Vector3::Dot(actor->transform()->forward(), show->forward()), 1, 1e-4);
  EXPECT_FALSE(actor->transform()->Find("Gantanhao")->gameObject()->activeSelf());
  const std::string& dance =
      actor->transform()->Find("npc_yu")->gameObject()->GetComponent<engine::Animator>()->currentState();
  EXPECT_NE(std::find(ActionName::Yu_TiaoWu.begin(), ActionName::Yu_TiaoWu.end(), dance), ActionName::Yu_TiaoWu.end());
  EXPECT_TRUE(first->IsBuffed);
  EXPECT_TRUE(ActiveChild(first, "FXBUFF1"));
  EXPECT_EQ(banner.last, std::make_tuple(UIMainUICtrlTypes::LeftUIName::MoneyBuff, 600));

  for (int s = 0; s < 100; ++s) world_.Tick(1.0f);
  first->StartGoodSEBuff(true, SpecialAwardType::MoneyBuff, 2);
  EXPECT_EQ(first->buffTime(), 1200);
  EXPECT_EQ(std::get<1>(banner.last), 1200);
  // One countdown only: a second one would halve the time left.
  for (int s = 0; s < 1195; ++s) world_.Tick(1.0f);
  EXPECT_TRUE(first->IsBuffed);
  for (int s = 0; s < 10; ++s) world_.Tick(1.0f);
  EXPECT_FALSE(first->IsBuffed);
  EXPECT_FALSE(actor->activeSelf());
  EXPECT_FALSE(ActiveChild(first, "FXBUFF1"));

  // Bad event points: one of the "Point" children at random; none for a building without points.
  engine::Transform* bad = first->GetBadSEPoint();
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->name().rfind("Point", 0), 0u);
  EXPECT_EQ(first->GetBadSEPoints().size(), 2u);
  EXPECT_EQ(FindBuilding("Dormitory_1")->GetBadSEPoint(), nullptr);
  FindBuilding("Dormitory_1")->StartGoodSE();
  EXPECT_EQ(FindBuilding("Dormitory_1")->seRole(), nullptr);
}

TEST_F(BuildingTest, LiveTotalLevelEqualsTheTotalAReloadComputes) {
  // Stored: dormitory 0 built with a bed saved above the table's last level (5 of 3) in its bought
  // room and another one (7) in an unbought room; dormitory 1 not built with a room not built.
  Json stored = Json::parse(kInitSave);
  Json& dorms = stored["maps"][0]["buildings"];
  dorms[0]["rooms"][0]["items"][0]["Lv"] = 5;
  dorms[0]["rooms"][2]["items"][0]["Lv"] = 7;
  dorms[1]["rooms"][0]["isBuilt"] = -1;
  dorms[1]["rooms"][0]["items"][0]["Lv"] = 2;
  ASSERT_TRUE(engine::Storage::Save().Save(GameDataManager::kSaveKey, stored.dump()));
  GameDataManager& data = GameDataManager::LoadInstance();
  ASSERT_TRUE(GameDataManager::IsInit);
  EXPECT_EQ(TotalLv(), 3) << "the level above the last counts as the last";
  LoadAcademy();
  EXPECT_EQ(Saved(0).rooms[0].items[0].Lv, 3);
  engine::LogCapture logs;

  auto levelUp = [](int b, int r, int i) {
    EventManager::OnItemLevelUp.BroadCastEvent(BuildingID::Dormitory, b, r, i);
  };
  auto buyRoom = [](int b, int r) { EventManager::OnRoomCreate.BroadCastEvent(BuildingID::Dormitory, b, r); };
  levelUp(0, 0, 1);  // 0 -> 1
  levelUp(0, 0, 0);  // at the last level already
  // Purchases inside what is not bought are ignored, with a log line.
  buyRoom(1, 0);
  EXPECT_TRUE(logs.Contains("建筑3->1还没有建造，忽略房间0的购买"));
  EXPECT_NE(Saved(1).rooms[0].isBuilt, 1);
  EXPECT_FALSE(ActiveChild(RoomOf(FindBuilding("Dormitory_1"), 0), "Bed0"));
  levelUp(0, 1, 0);
  EXPECT_TRUE(logs.Contains("房间3->0->1还没有建造，忽略物品0的升级"));
  EXPECT_EQ(Saved(0).rooms[1].items[0].Lv, 1);
  levelUp(2, 0, 0);  // a built room of a building not bought
  EXPECT_EQ(Saved(2).rooms[0].items[0].Lv, 1);
  EXPECT_EQ(TotalLv(), 4);
  // Then bought in order: each counts once.
  buyRoom(0, 1);
  levelUp(0, 1, 0);
  buyRoom(0, 2);  // its bed saved at 7 shows and counts at 3
  EXPECT_EQ(Saved(0).rooms[2].items[0].Lv, 3);
  EventManager::OnBuildingCreate.BroadCastEvent(BuildingID::Dormitory, 1);
  buyRoom(1, 0);
  levelUp(1, 0, 0);
  EXPECT_EQ(TotalLv(), 12);  // 4, room 1 (1 + 1), room 2 (3), dormitory 1's room (2 + 1)

  const int live = TotalLv();
  ASSERT_TRUE(data.SaveGame());
  GameDataManager::LoadInstance();
  EXPECT_EQ(TotalLv(), live);
}
