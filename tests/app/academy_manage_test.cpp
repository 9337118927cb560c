// The staff recruitment, map and management pop-ups on the shipped academy, played through the
// interface driver from the pop-up on: every recruitable kind hired and dismissed from the one list
// with the staff service's counts and the people in the world following; the next map unlocked once
// the stars and the money suffice, saved with its price and shown again after a restart; the
// management pages' figures against the academy's own sums, and a need's button opening the room that
// serves it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/Boot.h"
#include "app/tools/FixtureSave.h"
#include "characters/Student.h"
#include "common/HeadlessAcademy.h"
#include "common/TestClock.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Json.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "progression/ZhaoMuYuanGong.h"
#include "simulation/GameManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/TimeManager.h"
#include "ui/GuanLi.h"
#include "ui/PopUpManager.h"
#include "ui/UIColor.h"
#include "ui/UILvUpPanelCtrl.h"
#include "ui/UIPaths.h"

namespace {

// Object paths are joined by hand. kMap ends in a slash so that a row index can follow it
// directly, while the other three need the caller to add the slash.
const std::string kZhaoMu = "PopupCanvas/ZhaoMuYuanGong/Container";
const std::string kMap = "PopupCanvas/Map/Container/Scroll/Content/";
const std::string kGuanLi = "PopupCanvas/GuanLi/Container";
const std::string kDrawer = "UICanvas/LvUpRoot/LvUpPanel";

// SetUp leaves the academy unbooted, so that a test can first change the stored game with
// BuildWholeMap or HireEveryPost. The order in each test is therefore prepare, Boot, HoldMoney,
// then open a pop-up and read it through driver_.
class AcademyManage : public HeadlessAcademyTest {
 protected:
  void SetUp() override {
    HeadlessAcademyTest::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so without this check the
    // lines below would run on a fixture that is half set up.
    if (HasFatalFailure()) return;
    // The academy opens at 9:00, the hour the tutorial opens a new game at: past the tutorial the clock
    // starts at the saved hour, 8:00, and the round of hires below then reaches the teacher during a
    // class, which a dismissed teacher finishes before he leaves.
    Data().SetOfflineHour(Global::curMapID(), 9);
    world_ = std::make_unique<engine::World>(20261228);
  }

  // Whatever must be there when the academy starts has to be stored before this call. The number
  // is the one world_ was created with.
  void Boot() { BootAcademyWorld(20261228); }
  // The program ends and starts again on the stored game.
  void Restart() {
    EndProgram();
    BootAcademyWorld(20261229);
  }
  // Asks for the pop-up by name through the event, so that these tests do not depend on the main
  // screen's buttons. The wait lets it come up before anything in it is read or clicked.
  void Open(const char* name) {
    EventManager::OnPopUI.BroadCastEvent(name);
    driver_->WaitSeconds(0.5f);
  }

  // Drags the list as a player would until the row lies wholly inside the list's view.
  void ShowRow(const std::string& list, const std::string& row) {
    // The limit ends the search for a row that never fits, for example one taller than the view.
    // The checks after the call then show that the row was not reached.
    for (int i = 0; i < 40; ++i) {
      // Both rectangles are read again each round, because the last drag has moved the row.
      const engine::Rect view = driver_->Find(list)->GetComponent<engine::RectTransform>()->screenRect();
      const engine::Rect r = driver_->Find(row)->GetComponent<engine::RectTransform>()->screenRect();
      if (r.y >= view.y && r.yMax() <= view.yMax()) return;
      const engine::Vector2 centre{view.x + view.width / 2, view.y + view.height / 2};
      // The list follows the pointer, so a row with too small a y is dragged towards larger y and
      // the other way round. With a view from 100 to 500 and a row from 520 to 600, two drags of
      // -60 bring the row to 400 to 480 if the list moves one for one, and the loop ends.
      const float step = r.y < view.y ? 60.0f : -60.0f;
      driver_->Drag(centre, {centre.x, centre.y + step});
      driver_->WaitFrames(2);
    }
  }

  static GameDataManager& Data() { return GameDataManager::instance(); }
  // Sets the balance by adding the difference: with 300 held and 1000 asked for it adds 700, and
  // with 1500 held it adds -500.
  static void HoldMoney(double amount) { Data().AddMoney(amount - Data().GetMoney()); }
  // Reads the save in storage and not the live data, so a check on it proves that the change was
  // really saved. The index counts from zero, so the map with id 2 is at index 1. With no save
  // stored the result is an empty value.
  static engine::Json StoredMap(size_t index) {
    const std::optional<std::string> text = engine::Storage::Save().Load(GameDataManager::kSaveKey);
    return text ? engine::Json::parse(*text)["maps"][index] : engine::Json();
  }
  static size_t InWorld(RoleID role) {
    const RoleRoster& roster = GameManager::GetInstance()->RoleDic();
    // A role that has no list yet counts as zero people, and its list is not asked for.
    return roster.HasList(role) ? roster.Of(role).size() : 0;
  }
};

}  // namespace

TEST_F(AcademyManage, EveryRecruitableKindIsHiredAndDismissedFromTheOneList) {
  BuildWholeMap();
  Boot();
  // Far more than the hires need, so that free places and not the balance decide whether the hire
  // button is on.
  HoldMoney(1e7);
  Open("ZhaoMuYuanGong");
  ZhaoMuYuanGong* pop = PopUpManager::GetInstance()->GETPopUI("ZhaoMuYuanGong")->GetComponent<ZhaoMuYuanGong>();
  ASSERT_NE(pop, nullptr);
  int kinds = 0;
  // The expected number of rows comes from the configuration, so a kind added there needs no
  // change here.
  for (const auto& [id, config] : GameConfigManager::instance().RoleConfig) kinds += config.isNeedZhaoMu ? 1 : 0;
  ASSERT_EQ(pop->Items().size(), static_cast<size_t>(kinds));

  for (size_t i = 0; i < pop->Items().size(); ++i) {
    const ZhaoMuItem* item = pop->Items()[i].Get();
    ASSERT_NE(item, nullptr);
    const RoleConfig config = item->Config;
    SCOPED_TRACE(config.id);
    // Row i on the screen is paired with Items()[i], so the list must show its rows in the order
    // of Items().
    const std::string row = kZhaoMu + "/Scroll/Content/" + std::to_string(i);
    ShowRow(kZhaoMu + "/Scroll", row);
    int32_t built = 0, cur = 0, places = 0;
    double cost = 0;
    // Fills all four output values, but this loop uses only the number of places.
    Data().GetBuildingAboutWorkers(config, built, cur, places, cost);
    ASSERT_GT(places, 0) << "the whole academy offers every kind its places";
    EXPECT_EQ(driver_->TextOf(row + "/Count/sumCountText"), "0/" + std::to_string(places));
    EXPECT_EQ(driver_->TextOf(row + "/Total/sumCostText"), "0");
    EXPECT_FALSE(driver_->IsInteractable(row + "/JieGuBtn"));
    const double money = Data().GetMoney();
    // Taken before the click, because the later checks compare against this number and do not
    // assume that nobody of the kind is in the world.
    const size_t before = InWorld(static_cast<RoleID>(config.id));

    // (The driver reports a click that turned its own button off as refused: the effects are checked.)
    driver_->Click(row + "/GuYongBtn");
    EXPECT_EQ(Data().GetWorkerNumById(static_cast<RoleID>(config.id)), 1);
    EXPECT_DOUBLE_EQ(Data().GetMoney(), money - config.guYongCost);
    EXPECT_EQ(driver_->TextOf(row + "/Count/sumCountText"), "1/" + std::to_string(places));
    EXPECT_TRUE(driver_->IsInteractable(row + "/JieGuBtn"));
    // The staff count, the money and the row's text change with the click, but the person arrives
    // later and has to be waited for.
    EXPECT_TRUE(driver_->WaitUntil([&] { return InWorld(static_cast<RoleID>(config.id)) == before + 1; }, 600))
        << "the hired member comes into the world";

    driver_->Click(row + "/JieGuBtn");
    EXPECT_EQ(Data().GetWorkerNumById(static_cast<RoleID>(config.id)), 0);
    EXPECT_EQ(driver_->TextOf(row + "/Count/sumCountText"), "0/" + std::to_string(places));
    // The limit is six times that of the arrival, since a dismissed member may finish a task
    // before walking out. Waiting here also means that the next kind starts with nobody still
    // leaving.
    EXPECT_TRUE(driver_->WaitUntil([&] { return InWorld(static_cast<RoleID>(config.id)) == before; }, 3600))
        << "the dismissed member leaves the world";
  }
  // Fill one kind and check the footer against the staff service's sums.
  const std::string first = kZhaoMu + "/Scroll/Content/0";
  ShowRow(kZhaoMu + "/Scroll", first);
  // Ends when the button turns off or after 20 clicks. If 20 hires did not fill the kind, the last
  // check of the test fails.
  for (int i = 0; i < 20 && driver_->IsInteractable(first + "/GuYongBtn"); ++i) driver_->Click(first + "/GuYongBtn");
  int32_t workers = 0, places = 0;
  // Adds up the recruitable kinds only, as the footer does. The kinds skipped here have no row in
  // the list.
  for (const auto& [id, config] : GameConfigManager::instance().RoleConfig) {
    if (!config.isNeedZhaoMu) continue;
    int32_t built = 0, cur = 0, sum = 0;
    double cost = 0;
    Data().GetBuildingAboutWorkers(config, built, cur, sum, cost);
    workers += cur;
    places += sum;
  }
  // Rules out a footer that agrees only because nobody was hired.
  EXPECT_GT(workers, 0);
  // The footer has spaces around its slash and the rows have none. With 5 of 5 places taken in the
  // first kind and 12 free places in the others it reads "5 / 17".
  EXPECT_EQ(driver_->TextOf(kZhaoMu + "/Footer/SumWorkers"), std::to_string(workers) + " / " + std::to_string(places));
  EXPECT_FALSE(driver_->IsInteractable(first + "/GuYongBtn")) << "every place of the kind is taken";
}

TEST_F(AcademyManage, TheNextMapUnlocksWithEnoughStarsAndMoneyAndStaysUnlockedAfterARestart) {
  const MapConfig* next = GameConfigManager::instance().MapConfig.Find(static_cast<MapID>(2));
  ASSERT_NE(next, nullptr);
  // A new academy: too few stars, whatever the money.
  Boot();
  // Twice the price, so that only the missing stars can keep the button off.
  HoldMoney(next->unlockCost * 2);
  Open("Map");
  // Row 1 is the second map, the one with id 2 fetched above, as rows count from zero.
  const std::string item = kMap + "1/bg/";
  EXPECT_TRUE(driver_->IsVisible(item + "container_Btn/UnLockBtn"));
  EXPECT_FALSE(driver_->IsInteractable(item + "container_Btn/UnLockBtn"));
  EXPECT_FALSE(driver_->IsVisible(item + "container_Btn/TransferBtn"));
  EXPECT_EQ(driver_->TextOf(item + "limit_group/needStarNum"), std::to_string(next->needStar));
  EXPECT_TRUE(driver_->IsVisible(kMap + "0/bg/locationText")) << "the current map is marked";
  EXPECT_FALSE(driver_->IsVisible(kMap + "2/bg/limit_group")) << "a map not available yet offers nothing";
  PopUpManager::GetInstance()->GETPopUI("Map")->Hide(true);
  // The driver works on the world and so goes first. The pop-up manager is a single instance that
  // outlives the world, and is reset so that nothing of the old one stays registered.
  driver_.reset();
  world_.reset();
  engine::UIPopupManager::Instance().Reset();

  // Every item of the first map at its top level: its five stars; one coin short still locks.
  GameManager::IsInit = UILvUpPanelCtrl::IsInit = false;
  world_ = std::make_unique<engine::World>(20261228);
  BuildWholeMap();
  Boot();
  // Fatal, because with too few stars the lock checked next would prove nothing about the money.
  ASSERT_GE(Data().GetTotalStar(2), static_cast<float>(next->needStar));
  // Together with the exact price further down this fixes the limit: at a price of 5000, a balance
  // of 4999 stays locked and 5000 unlocks. The pop-up is closed and opened again in between, so
  // that it is filled with the new balance.
  HoldMoney(next->unlockCost - 1);
  Open("Map");
  EXPECT_TRUE(driver_->IsVisible(item + "container_Btn/UnLockBtn"));
  PopUpManager::GetInstance()->GETPopUI("Map")->Hide(true);
  driver_->WaitFrames(2);

  HoldMoney(next->unlockCost);
  Open("Map");
  ASSERT_TRUE(driver_->IsVisible(item + "container_Btn/TransferBtn"));
  // This first click pays and unlocks, taking the balance from exactly the price to zero. After
  // the restart the same button only closes the pop-up.
  ASSERT_TRUE(driver_->Click(item + "container_Btn/TransferBtn")) << driver_->lastError();
  EXPECT_DOUBLE_EQ(Data().GetMoney(), 0) << "the price is paid";
  EXPECT_EQ(StoredMap(1)["isUnLocked"], 1) << "and saved with the unlock";
  EXPECT_EQ(Global::curMapID(), static_cast<MapID>(1)) << "the player stays on the map";

  // From here on the figures come from the stored game, so a price paid only in memory would show
  // up again as money.
  Restart();
  EXPECT_DOUBLE_EQ(Data().GetMoney(), 0);
  Open("Map");
  EXPECT_TRUE(driver_->IsVisible(item + "star_group")) << "shown unlocked";
  EXPECT_FALSE(driver_->IsVisible(item + "container_Btn/UnLockBtn"));
  ASSERT_TRUE(driver_->Click(item + "container_Btn/TransferBtn"));
  driver_->WaitSeconds(0.5f);
  EXPECT_FALSE(driver_->IsVisible(item + "container_Btn/TransferBtn")) << "going there only closes the pop-up";
  EXPECT_EQ(Global::curMapID(), static_cast<MapID>(1));
}

TEST_F(AcademyManage, TheManagementPagesShowTheAcademysOwnFiguresAndLeadToTheRooms) {
  BuildWholeMap();
  // Follows BuildWholeMap, since the posts belong to the buildings, and comes before Boot so that
  // the academy starts fully staffed.
  HireEveryPost();
  Boot();
  // Build page: every kind stands complete, with its all-built mark.
  EventManager::OnShowGuanLiUI.BroadCastEvent(0);
  driver_->WaitSeconds(0.5f);
  // The expected rows come from the panel's own listing of the map data, so what is checked is
  // that the page shows this listing in the same order.
  const std::vector<GuanLi::NewBuidldingDomain> kinds = GuanLi::NewBuildingEntries(Data().GetMapData());
  ASSERT_FALSE(kinds.empty());
  const std::string content = kGuanLi + "/Pages/Page0/Scroll/Content/";
  // Cuts the trailing slash to get the path of the list object itself.
  engine::Transform* list = driver_->Find(content.substr(0, content.size() - 1))->transform();
  ASSERT_EQ(list->childCount(), static_cast<int>(kinds.size()));
  for (int i = 0; i < list->childCount(); ++i) {
    engine::Transform* r = list->GetChild(i);
    auto* count = r->Find(guanli_paths::kRowCount)->gameObject()->GetComponent<engine::Text>();
    // Expects builtMax on both sides, as in "3/3", and not builtNum, so that a kind left
    // incomplete fails as well.
    EXPECT_EQ(count->text, std::to_string(kinds[static_cast<size_t>(i)].builtMax) + "/" +
                               std::to_string(kinds[static_cast<size_t>(i)].builtMax));
    EXPECT_TRUE(r->Find(guanli_paths::kRowDone)->gameObject()->activeSelf());
    EXPECT_FALSE(r->Find(guanli_paths::kRowCostBtn)->gameObject()->activeSelf());
  }

  // Statistics: the summary against the clock's and the staff's sums.
  ASSERT_TRUE(driver_->Click(kGuanLi + "/Tabs/Tab2")) << driver_->lastError();
  double sheshi = 0, sushe = 0, fund = 0;
  // The call returns the total and fills in three parts of it, of which only sushe is compared
  // below.
  const double total = TimeManager::GetInstance()->GetSumEarn(sheshi, sushe, fund);
  const double wages = Data().GetSumCost();
  ASSERT_GT(wages, 0);
  const std::string summary = kGuanLi + "/Pages/Page2/tongji_bg/";
  EXPECT_EQ(driver_->TextOf(summary + "chengben/cost_text_group/Text"), "-" + Global::serializeNumber(wages, false));
  EXPECT_EQ(driver_->TextOf(summary + "detail_text_group/detail_2/money/Text"),
            Global::serializeNumber(sushe, false) + "/小时");
  // Decides which of two blocks must carry the net figure. With earnings of 500 and wages of 800
  // the net is -300 and the text is read from fushouyi; a net of exactly zero counts as a gain.
  const bool gain = total - wages >= 0;
  EXPECT_EQ(driver_->IsVisible(summary + "zhengshouyi"), gain);
  EXPECT_EQ(driver_->TextOf(summary + (gain ? "zhengshouyi" : "fushouyi") + "/money/Text"),
            Global::serializeNumber(total - wages, false));

  // The workers' sub page: one row per staffed kind, each full.
  ASSERT_TRUE(driver_->Click(kGuanLi + "/Pages/Page2/SubTabs/Sub2")) << driver_->lastError();
  const std::vector<GuanLi::SubWorkerDomain> workers = GuanLi::WorkerEntries();
  ASSERT_FALSE(workers.empty());
  engine::Transform* rows = driver_->Find(kGuanLi + "/Pages/Page2/Sub2/scrollView/Content")->transform();
  EXPECT_EQ(rows->childCount(), static_cast<int>(workers.size()));
  for (const GuanLi::SubWorkerDomain& w : workers) EXPECT_EQ(w.curCount, w.maxCount);

  // Reopened on the build page and then the statistics page, the workers' sub page is still chosen.
  PopUpManager::GetInstance()->GETPopUI("GuanLi")->Hide(true);
  // Asks for the statistics page directly with no click on a sub tab, so a visible Sub2 can only
  // come from the earlier choice.
  EventManager::OnShowGuanLiUI.BroadCastEvent(2);
  driver_->WaitSeconds(0.5f);
  EXPECT_TRUE(driver_->IsVisible(kGuanLi + "/Pages/Page2/Sub2/scrollView"));
  EXPECT_FALSE(driver_->IsVisible(kGuanLi + "/Pages/Page2/Sub0/scrollView"));

  // Properties: the health row's button opens the clinic room's drawer at its first item.
  ASSERT_TRUE(driver_->Click(kGuanLi + "/Tabs/Tab1")) << driver_->lastError();
  ASSERT_TRUE(driver_->Click(kGuanLi + "/Pages/Page1/ScrollView/Content/PropertyItem_3/Container_Btn/UIButton"))
      << driver_->lastError();
  driver_->WaitSeconds(1);
  EXPECT_TRUE(driver_->IsVisible(kDrawer + "/TitleBg"));
  UILvUpPanelCtrl* drawer = engine::World::Current().FindObjectOfType<UILvUpPanelCtrl>();
  ASSERT_NE(drawer, nullptr);
  // The drawer knows its building and its room by index, so the room's id is looked up in the
  // saved data and its type in the configuration.
  EXPECT_EQ(
      GameConfigManager::instance().GetRoomType(
          Data().GetBuildingData(drawer->curBId(), drawer->curBIdx()).rooms[static_cast<size_t>(drawer->curRIdx())].id),
      RoomType::YiWuShi);
  EXPECT_FALSE(driver_->IsVisible(kGuanLi + "/Pages")) << "the pop-up closed first";
}

TEST_F(AcademyManage, ThePropertiesPageShowsTheRegisteredStudentsAveragesAndTheOverallNeed) {
  BuildFullAcademy();
  Boot();
  // Collects the students anew on each call, so that no pointer is kept while time passes and
  // students come and go.
  const auto registered = [] {
    std::vector<Student*> out;
    for (Character* role : GameManager::GetInstance()->RoleDic().Of(RoleID::XueSheng))
      if (auto* student = dynamic_cast<Student*>(role); student && student->IsRegistered()) out.push_back(student);
    return out;
  };
  // Students come by bus in the registration hours.
  ASSERT_TRUE(driver_->WaitUntil([&] { return !registered().empty(); }, 3 * 1800)) << "no student registered";

  struct Case {
    float need;
    float gauge;
    const char* colour;
  };
  const std::string rows = kGuanLi + "/Pages/Page1/ScrollView/Content/PropertyItem_";
  // Each row fills to need / 200 and the overall gauge shows the rest, 1 - need / 200: a need of
  // 200 gives 1 and 0, 100 gives 0.5 and 0.5, and 40 gives 0.2 and 0.8.
  for (const Case c : {Case{200, 0, "#52DFFD"}, Case{100, 0.5f, "#f8d64e"}, Case{40, 0.8f, "#FC4C59"}}) {
    SCOPED_TRACE(c.need);
    // Every registered student gets the same values, so the average equals them however many have
    // come. The fifth value stays at 50 in all cases, which gives the study row its constant 50 /
    // 200 = 0.25.
    for (Student* student : registered()) student->property = Student::Property(c.need, c.need, c.need, c.need, 50);
    EventManager::OnShowGuanLiUI.BroadCastEvent(1);
    driver_->WaitSeconds(0.5f);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(driver_->FillOf(rows + std::to_string(i) + "/progressFrame/progress").value_or(-1), c.need / 200,
                  1e-4)
          << i;
    // A missing bar reads as -1 and fails the comparison, where an empty optional would have no
    // value to compare.
    EXPECT_NEAR(driver_->FillOf(rows + "4/progressFrame/progress").value_or(-1), 0.25f, 1e-4) << "study";
    engine::ProgressBar* gauge =
        driver_->Find(kGuanLi + "/Pages/Page1/Total/Gauge")->GetComponent<engine::ProgressBar>();
    EXPECT_NEAR(gauge->target(), c.gauge, 1e-4);
    EXPECT_EQ(driver_->Find(kGuanLi + "/Pages/Page1/Total/Gauge/Mask/Image")->GetComponent<engine::Image>()->color,
              ui_color::FromHex(c.colour));
    PopUpManager::GetInstance()->GETPopUI("GuanLi")->Hide(true);
    driver_->WaitFrames(2);
  }
}

TEST_F(AcademyManage, OnANewAcademyTheBuildButtonFollowsTheMoneyAndAnIncomeRowLeadsToItsKind) {
  Boot();
  const std::vector<GuanLi::NewBuidldingDomain> kinds = GuanLi::NewBuildingEntries(Data().GetMapData());
  ASSERT_FALSE(kinds.empty());
  // Row 0 of the page stands for this entry. Nothing is bought in the loop below, so its count and
  // price stay valid.
  const GuanLi::NewBuidldingDomain& cheapest = kinds.front();
  ASSERT_LT(cheapest.builtNum, cheapest.builtMax) << "a new academy has kinds to build";
  const std::string button = kGuanLi + "/Pages/Page0/Scroll/Content/0/bg/right_group/CostBtn";
  // With a price of 200 the rounds hold 199 and then 200, so the button must be off and then on.
  // The window is closed only after the first round and stays open for the click that follows the
  // loop.
  for (const double money : {static_cast<double>(cheapest.cost) - 1, static_cast<double>(cheapest.cost)}) {
    HoldMoney(money);
    EventManager::OnShowGuanLiUI.BroadCastEvent(0);
    driver_->WaitSeconds(0.5f);
    EXPECT_EQ(driver_->TextOf(kGuanLi + "/Pages/Page0/Scroll/Content/0/bg/left_group/TextBg/Text"),
              std::to_string(cheapest.builtNum) + "/" + std::to_string(cheapest.builtMax));
    EXPECT_EQ(driver_->IsInteractable(button), money >= cheapest.cost) << money;
    if (money < cheapest.cost) PopUpManager::GetInstance()->GETPopUI("GuanLi")->Hide(true);
  }
  // Its button closes the window and opens the purchase dialog of the next building of the kind.
  ASSERT_TRUE(driver_->Click(button)) << driver_->lastError();
  driver_->WaitSeconds(0.5f);
  EXPECT_FALSE(driver_->IsVisible(kGuanLi + "/Pages"));
  EXPECT_TRUE(driver_->IsVisible("PopupCanvas/NewBuilding/Container"));
  // Must be closed here, because the last check accepts this same dialog and would otherwise pass
  // on the one left open.
  PopUpManager::GetInstance()->GETPopUI("NewBuilding")->Hide(true);
  driver_->WaitSeconds(0.5f);

  // The first building income row leads into its own kind: a dialog of it or its room's drawer.
  const std::vector<GuanLi::SubBuidldingShouRuDomain> income = GuanLi::BuildingIncomeEntries(Data().GetMapData());
  ASSERT_FALSE(income.empty());
  EventManager::OnShowGuanLiUI.BroadCastEvent(2);
  driver_->WaitSeconds(0.5f);
  ASSERT_TRUE(driver_->Click(kGuanLi + "/Pages/Page2/SubTabs/Sub0")) << driver_->lastError();
  ASSERT_TRUE(driver_->Click(kGuanLi + "/Pages/Page2/Sub0/scrollView/Content/0/Container_Btn/Btn"))
      << driver_->lastError();
  driver_->WaitSeconds(1);
  UILvUpPanelCtrl* drawer = engine::World::Current().FindObjectOfType<UILvUpPanelCtrl>();
  const bool dialog = driver_->IsVisible("PopupCanvas/NewBuilding/Container");
  // Either outcome is accepted. The drawer's building is read only when no dialog is shown and the
  // drawer's title is visible.
  EXPECT_TRUE(dialog || (driver_->IsVisible(kDrawer + "/TitleBg") && drawer->curBId() == income.front().id));
}

TEST_F(AcademyManage, TheHeadUpDisplaysButtonsOpenTheRecruitmentTheMapAndTheManagementPages) {
  Boot();
  struct Case {
    const char* button;
    const char* shown;
    int page;  // the management page asked for; -1 for another pop-up
  };
  const std::string hud = "UICanvas/MainUI/";
  const Case cases[] = {
      {ui_paths::kMainStaffBtn, "PopupCanvas/ZhaoMuYuanGong/Container/Scroll", -1},
      {ui_paths::kMainMapBtn, "PopupCanvas/Map/Container/Scroll", -1},
      {ui_paths::kMainBuildBtn, "PopupCanvas/GuanLi/Container/Pages/Page0", 0},
      {ui_paths::kMainStudentBtn, "PopupCanvas/GuanLi/Container/Pages/Page1", 1},
      {ui_paths::kMainStatisticsBtn, "PopupCanvas/GuanLi/Container/Pages/Page2", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(driver_->Click(hud + c.button)) << driver_->lastError();
    driver_->WaitSeconds(0.5f);
    EXPECT_TRUE(driver_->IsVisible(c.shown));
    // The three management buttons share one pop-up, so the page it reports is compared as well as
    // what is visible.
    if (c.page >= 0) {
      GuanLi* panel = PopUpManager::GetInstance()->GETPopUI("GuanLi")->GetComponent<GuanLi>();
      EXPECT_EQ(panel->curTopPage(), c.page);
    }
    // Proves that a pop-up was open and clears it, so that the next round's check cannot pass on
    // the one before.
    ASSERT_TRUE(engine::UIPopupManager::Instance().HideTopPopup());
    driver_->WaitSeconds(0.5f);
  }
}
