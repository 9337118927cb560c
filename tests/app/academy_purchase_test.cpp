// The purchase road on the shipped academy, played through the interface driver as a player would:
// taps on the world open the purchase dialog of a building or room that can be bought and the drawer
// of a bought room; the dialog's and the drawer's buttons buy. Each purchase spends exactly its price
// (card and map factors applied), raises the saved state and saves it in the same step; a purchase
// the money does not cover changes nothing and offers the lack-money ad; the staff tab hires and
// dismisses through the staff manager and counts from the building; the task strip shows the room's
// task and pays its reward once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Boot.h"
#include "common/EventCounter.h"
#include "common/HeadlessAcademy.h"
#include "common/TestClock.h"
#include "data/Config.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Physics.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDriver.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "progression/CardSystem.h"
#include "simulation/CameraCtrl.h"
#include "simulation/GameManager.h"
#include "simulation/TimeManager.h"
#include "ui/PopUpManager.h"
#include "ui/UILvUpPanelCtrl.h"
#include "world/Building.h"
#include "world/Room.h"

namespace {

const std::string kDialog = "PopupCanvas/NewBuilding";
const std::string kBuy = kDialog + "/Container/BuyBtn";
const std::string kAd = "PopupCanvas/AD/Container";
const std::string kDrawer = "UICanvas/LvUpRoot/LvUpPanel";
const std::string kCost = kDrawer + "/buildContent/Detail/CostButton";
const std::string kTask = kDrawer + "/Tabs/TaskStrip";
std::string Slot(int i) { return kDrawer + "/buildContent/BuildScroll/ChildPanel/" + std::to_string(i); }

class AcademyPurchase : public HeadlessAcademyTest {
 protected:
  void Boot() {
    BootAcademyWorld(20261228);
    Panel();  // the drawer is part of the scene
  }

  static GameDataManager& Data() { return GameDataManager::instance(); }
  static UILvUpPanelCtrl* Panel() { return engine::World::Current().FindObjectOfType<UILvUpPanelCtrl>(); }
  // Gives or takes money so that the player holds exactly amount.
  static void HoldMoney(double amount) { Data().AddMoney(amount - Data().GetMoney()); }
  // The saved game as stored.
  static engine::Json Stored() {
    const std::optional<std::string> text = engine::Storage::Save().Load(GameDataManager::kSaveKey);
    return text ? engine::Json::parse(*text) : engine::Json();
  }
  static engine::Json StoredBuilding(BuildingID id, int32_t idx) {
    return Stored()["maps"][0]["buildings"][static_cast<size_t>(Data().GetBuildingSaveIdx(id, idx))];
  }

  // The camera brought over the point as a player would drag it there, then a tap on the screen where
  // the point shows.
  bool TapWorld(engine::Transform* target) {
    EventManager::OnCameraFocus.BroadCastEvent(target->position(), CameraCtrlTypes::FocusPos::Center, false);
    CameraCtrl* camera = CameraCtrl::GetInstance();
    if (!driver_->WaitUntil([camera] { return !camera->IsFocus(); }, 600)) return false;
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(target->position());
    driver_->TapAt({p.x, p.y});
    driver_->WaitFrames(2);
    return true;
  }
  bool DialogUp() const { return driver_->IsVisible(kDialog + "/Container"); }
  bool DrawerUp() const { return driver_->IsVisible(kDrawer + "/TitleBg"); }
  // Lets the dialog or the drawer finish closing.
  void Settle() { driver_->WaitSeconds(1); }
  // The lack-money ad stands on screen; the player turns it down, which closes it.
  void RefuseAd() {
    ASSERT_TRUE(driver_->IsVisible(kAd)) << "the lack-money ad is offered";
    ASSERT_TRUE(driver_->Click(kAd + "/RefuseBtn")) << driver_->lastError();
    Settle();
    EXPECT_FALSE(driver_->IsVisible(kAd));
  }
};

// The interaction area of a building or room (what a player taps).
engine::Transform* Area(engine::Component* owner) {
  for (int i = 0; i < owner->transform()->childCount(); ++i)
    if (owner->transform()->GetChild(i)->gameObject()->CompareTag("InteractiveArea"))
      return owner->transform()->GetChild(i);
  return nullptr;
}

}  // namespace

TEST_F(AcademyPurchase, ABuildingAndARoomAreBoughtByTapsOnTheWorldAndTheDialogsButton) {
  Boot();
  GameManager* world = GameManager::GetInstance();
  Building* teaching = world->GetBuilding(BuildingID::Teaching, 0);
  ASSERT_NE(teaching, nullptr);
  ASSERT_FALSE(teaching->IsBuilt);

  // The building: its dialog shows its price; money exactly equal to it buys it and leaves 0.
  const float price = Config::GetBuidlingCost(BuildingID::Teaching, 0);
  HoldMoney(price);
  ASSERT_TRUE(TapWorld(Area(teaching)));
  ASSERT_TRUE(DialogUp());
  EXPECT_EQ(driver_->TextOf(kBuy + "/Text"), Global::serializeNumber(price, false));
  EXPECT_EQ(driver_->TextOf(kDialog + "/Container/Header/Title"), "建造");
  EXPECT_FALSE(driver_->TextOf(kDialog + "/Container/Content/Name")->empty());
  EventCounter buildings(EventManager::OnBuildingCreate);
  ASSERT_TRUE(driver_->Click(kBuy)) << driver_->lastError();
  EXPECT_EQ(Data().GetMoney(), 0);
  EXPECT_EQ(buildings.count, 1);
  EXPECT_TRUE(teaching->IsBuilt);
  EXPECT_EQ(StoredBuilding(BuildingID::Teaching, 0)["isBuilt"], 1) << "saved with the purchase";
  EXPECT_EQ(Stored()["money"], 0);
  // A second tap while the dialog closes buys nothing twice.
  HoldMoney(price);
  driver_->Click(kBuy);
  EXPECT_EQ(Data().GetMoney(), price);
  EXPECT_EQ(buildings.count, 1);
  Settle();
  EXPECT_FALSE(DialogUp());

  // A room whose price the money does not cover: the grey button offers the lack-money ad, closes the
  // dialog and buys nothing; while the offer cools down it does nothing at all.
  Room* washroom = world->GetRoom(BuildingID::Dormitory, 0, 2);
  ASSERT_NE(washroom, nullptr);
  ASSERT_TRUE(washroom->IsPreBuilt && !washroom->IsBuilt);
  const float roomPrice = GameConfigManager::instance().RoomConfig.Find(302)->cost;
  HoldMoney(roomPrice - 1);
  ASSERT_TRUE(TapWorld(Area(washroom)));
  ASSERT_TRUE(DialogUp());
  EXPECT_EQ(driver_->TextOf(kBuy + "/Text"), Global::serializeNumber(roomPrice, false));
  TimeManager::GetInstance()->LackMoneyTimer = 5;
  EventCounter offers(EventManager::OnShowADUI);
  ASSERT_TRUE(driver_->Click(kBuy));
  EXPECT_EQ(offers.count, 0);
  EXPECT_TRUE(DialogUp());
  // Its close button closes it.
  EventCounter recover(EventManager::OnCameraRecover);
  ASSERT_TRUE(driver_->Click(kDialog + "/Container/CloseBtn"));
  EXPECT_EQ(recover.count, 1) << "the camera goes back to its zoom";
  Settle();
  EXPECT_FALSE(DialogUp());
  ASSERT_TRUE(TapWorld(Area(washroom)));
  TimeManager::GetInstance()->LackMoneyTimer = 0;
  ASSERT_TRUE(driver_->Click(kBuy));
  EXPECT_EQ(offers.count, 1);
  EXPECT_EQ(Data().GetMoney(), roomPrice - 1);
  EXPECT_FALSE(washroom->IsBuilt);
  Settle();
  EXPECT_FALSE(DialogUp());
  RefuseAd();

  // With the money the room is bought.
  HoldMoney(roomPrice + 100);
  ASSERT_TRUE(TapWorld(Area(washroom)));
  ASSERT_TRUE(driver_->Click(kBuy));
  EXPECT_TRUE(washroom->IsBuilt);
  EXPECT_FLOAT_EQ(static_cast<float>(Data().GetMoney()), 100);
  EXPECT_EQ(StoredBuilding(BuildingID::Dormitory, 0)["rooms"][2]["isBuilt"], 1);
}

TEST_F(AcademyPurchase, ItemLevelsAreBoughtInTheDrawerWithTheCardFactorAndMoveIncomeAndStars) {
  Boot();
  // A card that cuts the dormitories' item prices: 5 % at its level 3.
  Data().GetData().CardSaveDic.Set(6, CardData{0, 3});
  const float factor = CardSystem::GetCost(CardCostType::LvUpItem, static_cast<int32_t>(RoomType::SuShe));
  ASSERT_FLOAT_EQ(factor, 1 - 0.05f);
  Room* bedroom = GameManager::GetInstance()->GetRoom(BuildingID::Dormitory, 0, 0);
  ASSERT_NE(bedroom, nullptr);
  const auto& bedRows = *GameConfigManager::instance().ItemDataConfigDic.Find(ItemID::Chuang);

  // The bedroom's tap opens the drawer at the task's item: the third bed, not bought yet.
  ASSERT_TRUE(TapWorld(Area(bedroom)));
  driver_->WaitSeconds(0.5f);
  ASSERT_TRUE(DrawerUp());
  UILvUpPanelCtrl* panel = Panel();
  EXPECT_EQ(panel->selectedItemIdx(), 2);
  EXPECT_EQ(driver_->TextOf(kDrawer + "/buildContent/Detail/ChildLv"), "LV.1");
  EXPECT_TRUE(driver_->IsVisible(Slot(2) + "/NewItem"));
  const float first = bedRows[0].cost * factor;
  EXPECT_EQ(driver_->TextOf(kCost + "/ChildBtnCost"), std::to_string(static_cast<int>(std::floor(first))));

  // Buying it: the price spent, the level raised and saved, the income and the stars moved.
  const double money = Data().GetMoney();
  const int32_t totalLv = Data().MapTotalLv(1);
  double sheshi = 0, sushe = 0, fund = 0;
  const double earn = TimeManager::GetInstance()->GetSumEarn(sheshi, sushe, fund);
  const double fundBefore = fund;
  ASSERT_TRUE(driver_->Click(kCost)) << driver_->lastError();
  const ItemData& bed = *Data().GetItemData(BuildingID::Dormitory, 0, 0, 2);
  EXPECT_EQ(bed.Lv, 1);
  EXPECT_DOUBLE_EQ(Data().GetMoney(), money - static_cast<double>(first));
  EXPECT_EQ(StoredBuilding(BuildingID::Dormitory, 0)["rooms"][0]["items"][2]["Lv"], 1);
  EXPECT_EQ(Data().MapTotalLv(1), totalLv + 1);
  EXPECT_FLOAT_EQ(Data().GetStarByMap(1), 5.0f * static_cast<float>(totalLv + 1) / Data().MapTotalMaxLv(1));
  // The top bar's stars: the fraction of the next star on its bar.
  const float stars = Data().GetStarByMap(1);
  EXPECT_NEAR(*driver_->FillOf("UICanvas/TopUI/Stars/Progress/Fill"), stars - std::floor(stars), 1e-4);
  const double newEarn = TimeManager::GetInstance()->GetSumEarn(sheshi, sushe, fund);
  // The dormitory earns the bed's price; the fund follows the stars.
  EXPECT_NEAR(newEarn - earn, bedRows[0].price * Global::MoneyAddition(301) + (fund - fundBefore), 1e-4);
  driver_->WaitSeconds(1.2f);
  EXPECT_EQ(driver_->TextOf("UICanvas/TopUI/Earn/Text"),
            Global::serializeNumber(static_cast<float>(newEarn - Data().GetSumCost()), false));
  EXPECT_EQ(driver_->TextOf(kDrawer + "/buildContent/Detail/ChildLv"), "LV.1");
  EXPECT_TRUE(driver_->IsVisible(Slot(2) + "/CanLvUp"));

  // The first bed at level 1: two purchases in a row take the next rows' prices.
  ASSERT_TRUE(driver_->Click(Slot(0)));
  EXPECT_EQ(panel->selectedItemIdx(), 0);
  HoldMoney(10000);
  ASSERT_TRUE(driver_->Click(kCost));
  ASSERT_TRUE(driver_->Click(kCost));
  EXPECT_EQ(Data().GetItemData(BuildingID::Dormitory, 0, 0, 0)->Lv, 3);
  EXPECT_DOUBLE_EQ(Data().GetMoney(), 10000 - static_cast<double>(bedRows[1].cost * factor) -
                                          static_cast<double>(bedRows[2].cost * factor));
  EXPECT_EQ(driver_->TextOf(kCost + "/ChildBtnCost"), Global::serializeNumber(bedRows[3].cost * factor, false));

  // Money one below the price: the grey button offers the ad and buys nothing; the slot's badge is
  // the level badge, not the top-level one.
  HoldMoney(bedRows[3].cost * factor - 1);
  EventCounter offers(EventManager::OnShowADUI);
  EventCounter levels(EventManager::OnItemLevelUp);
  ASSERT_TRUE(driver_->Click(kCost));
  EXPECT_EQ(offers.count, 1);
  EXPECT_EQ(levels.count, 0);
  EXPECT_EQ(Data().GetItemData(BuildingID::Dormitory, 0, 0, 0)->Lv, 3);
  EXPECT_FLOAT_EQ(static_cast<float>(Data().GetMoney()), bedRows[3].cost * factor - 1);
  EXPECT_TRUE(driver_->IsVisible(Slot(0) + "/CanLvUp"));
  EXPECT_FALSE(driver_->IsVisible(Slot(0) + "/MaxLv"));
  RefuseAd();

  // The top level: the top-level badge, no buy button, the done mark.
  Data().GetItemData(BuildingID::Dormitory, 0, 0, 0)->Lv = static_cast<int32_t>(bedRows.size()) - 1;
  HoldMoney(1e7);
  ASSERT_TRUE(driver_->Click(Slot(1)));
  ASSERT_TRUE(driver_->Click(Slot(0)));
  ASSERT_TRUE(driver_->Click(kCost));
  EXPECT_EQ(Data().GetItemData(BuildingID::Dormitory, 0, 0, 0)->Lv, static_cast<int32_t>(bedRows.size()));
  EXPECT_TRUE(driver_->IsVisible(Slot(0) + "/MaxLv"));
  EXPECT_FALSE(driver_->IsVisible(kCost));
  EXPECT_TRUE(driver_->IsVisible(kDrawer + "/buildContent/Detail/doneImg"));

  // The drawer closes on its close button and gives the camera back.
  EventCounter recover(EventManager::OnCameraRecover);
  ASSERT_TRUE(driver_->Click(kDrawer + "/TitleBg/CloseBtn"));
  EXPECT_EQ(recover.count, 1);
  Settle();
  EXPECT_FALSE(DrawerUp());
}

TEST_F(AcademyPurchase, TheTaskStripShowsTheRoomsTaskAndPaysItsRewardOnce) {
  Boot();
  Room* bedroom = GameManager::GetInstance()->GetRoom(BuildingID::Dormitory, 0, 0);
  ASSERT_TRUE(TapWorld(Area(bedroom)));
  driver_->WaitSeconds(0.5f);
  ASSERT_TRUE(DrawerUp());
  // Two of three beds: the strip shows the task's short text and its progress.
  EXPECT_EQ(driver_->TextOf(kTask + "/Progress"), "<color=#FFFFFF>2/3</color>");
  EXPECT_TRUE(driver_->IsVisible(kTask + "/Text"));
  ASSERT_TRUE(driver_->Click(kCost));
  EXPECT_EQ(driver_->TextOf(kTask + "/Progress"), "<color=#FFFFFF>领取</color>");
  EXPECT_TRUE(driver_->IsVisible(kTask + "/Reward/MoneyIcon"));
  EXPECT_EQ(driver_->TextOf(kTask + "/Reward/Amount"), "+" + Global::serializeNumber(300, false));
  const double money = Data().GetMoney();
  ASSERT_TRUE(driver_->Click(kTask));
  driver_->WaitSeconds(3);
  EXPECT_DOUBLE_EQ(Data().GetMoney(), money + 300);
  // The next task is up and the strip shows it; tapping it again pays nothing more.
  EXPECT_EQ(Data().GetMapData().taskCompletedIds, std::vector<int32_t>{1});
  EXPECT_EQ(Data().GetMapData().tasks.at(0).id, 2);
  driver_->Click(kTask);
  driver_->WaitSeconds(3);
  EXPECT_DOUBLE_EQ(Data().GetMoney(), money + 300);
}

TEST_F(AcademyPurchase, TheStaffTabHiresAndDismissesAndCountsFromTheBuilding) {
  Boot();
  Room* hall = GameManager::GetInstance()->GetRoom(BuildingID::Canteen, 0, 0);
  ASSERT_NE(hall, nullptr);
  ASSERT_TRUE(TapWorld(Area(hall)));
  driver_->WaitSeconds(0.5f);
  ASSERT_TRUE(DrawerUp());
  const std::string staff = kDrawer + "/staffContent";
  // The canteen's hired cooks (its automatic staff stand in the same list).
  const auto Cooks = [] {
    const std::vector<int32_t>& workers = Data().GetBuildingData(BuildingID::Canteen, 0).workers;
    return std::count(workers.begin(), workers.end(), static_cast<int32_t>(RoleID::ChuShi));
  };
  ASSERT_TRUE(driver_->Click(kDrawer + "/Tabs/staffTag"));
  ASSERT_TRUE(driver_->IsVisible(staff + "/GuYongButton"));
  // The stove offers one place for a cook; none is hired; the cook costs 1000 and 10 an hour.
  EXPECT_EQ(driver_->TextOf(staff + "/curStaffNumText"), "0/1");
  EXPECT_EQ(driver_->TextOf(staff + "/Hire/buildMoneyText"), "1000");
  EXPECT_EQ(driver_->TextOf(staff + "/Wage/staffMoneyText"), "-10");
  EXPECT_EQ(driver_->TextOf(staff + "/Total/totalMoneyText"), "0");
  EXPECT_FALSE(driver_->IsInteractable(staff + "/JieGuButton"));
  HoldMoney(1500);
  ASSERT_TRUE(driver_->IsInteractable(staff + "/GuYongButton"));
  // (The hire fills the last place, so the button is off once the click has gone through.)
  driver_->Click(staff + "/GuYongButton");
  EXPECT_DOUBLE_EQ(Data().GetMoney(), 500);
  EXPECT_EQ(Cooks(), 1);
  EXPECT_EQ(driver_->TextOf(staff + "/curStaffNumText"), "1/1");
  EXPECT_EQ(driver_->TextOf(staff + "/Total/totalMoneyText"), "-10");
  EXPECT_FALSE(driver_->IsInteractable(staff + "/GuYongButton")) << "every place is taken";
  // A dismissal, then one more dismissal with nobody left: the count follows the building and never
  // goes below it.
  driver_->Click(staff + "/JieGuButton");
  EXPECT_EQ(Cooks(), 0);
  EXPECT_EQ(driver_->TextOf(staff + "/curStaffNumText"), "0/1");
  Panel()->JieGu();
  EXPECT_EQ(driver_->TextOf(staff + "/curStaffNumText"), "0/1");
  EXPECT_EQ(Panel()->curStaffDomain().curStaffNum, 0);
}

TEST_F(AcademyPurchase, ThePurchaseIsOneStepAndTheRoomArrowsStopWhereNoOtherRoomIsBought) {
  Boot();
  UILvUpPanelCtrl* panel = Panel();
  ASSERT_TRUE(TapWorld(Area(GameManager::GetInstance()->GetRoom(BuildingID::Dormitory, 0, 0))));
  driver_->WaitSeconds(0.5f);
  ASSERT_TRUE(DrawerUp());

  // A listener of the purchase event that asks for the purchase again (a second tap while the first is
  // carried out) buys nothing twice.
  HoldMoney(5000);
  int nested = 0;
  Subscription again = EventManager::OnItemLevelUp.Subscribe(Callback<BuildingID, int32_t, int32_t, int32_t>::Bind(
      panel, [panel, &nested](BuildingID, int32_t, int32_t, int32_t) {
        ++nested;
        panel->OnCostBtnCallBack();
      }));
  const int32_t before = Data().GetItemData(BuildingID::Dormitory, 0, 0, panel->selectedItemIdx())->Lv;
  ASSERT_TRUE(driver_->Click(kCost));
  again.Release();
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(Data().GetItemData(BuildingID::Dormitory, 0, 0, panel->selectedItemIdx())->Lv, before + 1);

  // The arrows: the supervisor's room is the other bought room of the dormitory, both ways round.
  ASSERT_TRUE(driver_->IsVisible(kDrawer + "/TitleBg/RightBtn"));
  ASSERT_TRUE(driver_->Click(kDrawer + "/TitleBg/RightBtn"));
  EXPECT_EQ(panel->curRIdx(), 1);
  EXPECT_EQ(panel->selectedItemIdx(), 0);
  ASSERT_TRUE(driver_->Click(kDrawer + "/TitleBg/RightBtn"));
  EXPECT_EQ(panel->curRIdx(), 0);
  ASSERT_TRUE(driver_->Click(kDrawer + "/TitleBg/LeftBtn"));
  EXPECT_EQ(panel->curRIdx(), 1);

  // The drawer of a room the world has not built (as the management pop-up may ask for): the world
  // turns the purchase down, so its price comes back and nothing is saved; the arrows find no bought
  // room in the building and stop.
  EventManager::OnShowBagUI.BroadCastEvent(BuildingID::Teaching, 0, 0, 0);
  driver_->WaitFrames(2);
  ASSERT_EQ(panel->curBId(), BuildingID::Teaching);
  HoldMoney(1e6);
  const double money = Data().GetMoney();
  const engine::Json stored = Stored();
  ASSERT_TRUE(driver_->Click(kCost));
  EXPECT_EQ(Data().GetMoney(), money);
  EXPECT_EQ(Data().GetItemData(BuildingID::Teaching, 0, 0, 0)->Lv, 0);
  EXPECT_EQ(Stored(), stored);
  ASSERT_TRUE(driver_->Click(kDrawer + "/TitleBg/RightBtn"));
  ASSERT_TRUE(driver_->Click(kDrawer + "/TitleBg/LeftBtn"));
  EXPECT_EQ(panel->curBId(), BuildingID::Teaching);
  EXPECT_EQ(panel->curRIdx(), 0);
}
