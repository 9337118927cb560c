// The task pop-up driven as a player would: the active task's text, reward and progress; the claim
// closes it, pays once at the claim and draws the next task; a go-to that finds no target keeps it
// open; with every task claimed it says so and offers nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/GameState.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/World.h"
#include "engine/ui/Popup.h"
#include "engine/ui/UiDriver.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "progression/TaskDomain.h"
#include "progression/TaskManager.h"
#include "ui/PopUpManager.h"
#include "ui/TaskPopUp.h"

namespace {

// Prefix for the driver's lookups; the tests append the path of a child below the panel.
constexpr const char* kPanel = "PopupCanvas/Task/Panel/";

// Starts each test from a new game with a drawn task list, and offers short cuts to the pop-up and
// to the task's saved and configured data.
class TaskPopUpTest : public ::testing::Test {
 protected:
  // The order matters: the game data must be loaded before the tasks are reset and drawn, and the
  // pop-up manager must exist before Open() broadcasts, since it is what answers the request.
  void SetUp() override {
    ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
    TaskManager::instance().ResetTask(true);
    TaskManager::instance().FreshTasks();
    PopUpManager::GetInstance();
  }
  void TearDown() override { ResetGameState(ACADEMY_ASSETS_DIR); }

  // Requests the pop-up by event, as the game does, and lets 0.4 s pass so the checks run after it
  // has come up. It uses EXPECT because gtest's ASSERT macros cannot be used in a function that
  // returns a value.
  engine::UIPopup* Open() {
    EventManager::OnPopUI.BroadCastEvent("Task");
    driver.WaitSeconds(0.4f);
    engine::UIPopup* popup = PopUpManager::GetInstance()->GETPopUI("Task");
    EXPECT_NE(popup, nullptr);
    return popup;
  }
  // A missing text reads as "?", so a wrong path fails the comparison instead of throwing.
  std::string Text(const char* path) const { return driver.TextOf(std::string(kPanel) + path).value_or("?"); }
  // Refers to the live saved entry, so writing to it changes the game's state. The list must not
  // be empty, and a claim can replace the entry, so call this again afterwards.
  static TaskData& FirstTask() { return GameDataManager::instance().GetMapData().tasks.front(); }
  static const TaskConfig& Row(int32_t id) { return *GameConfigManager::instance().TaskConfig().Find(id); }
  // Find gives a pointer to the stored task pointer, hence the two dereferences; the id must be in
  // TaskDic.
  static int32_t Target(int32_t id) { return (*TaskManager::instance().TaskDic.Find(id))->targetValue; }

  engine::World world{5};
  engine::UiDriver driver{world, 0.05f};
};

}  // namespace

TEST_F(TaskPopUpTest, TheClaimClosesThePopUpPaysOnceAndTheNextTaskIsDrawn) {
  ASSERT_FALSE(GameDataManager::instance().GetMapData().tasks.empty());
  const int32_t id = FirstTask().id;
  const TaskConfig& row = Row(id);
  // One short of the target: with a target of 10 the progress reads "9/10" and the button offers
  // the go-to text instead of the claim.
  FirstTask().value = Target(id) - 1;
  engine::UIPopup* popup = Open();
  EXPECT_EQ(Text("Des"), TextManager::instance().GetString(row.des));
  EXPECT_EQ(Text("Reward/Count"), "+" + Global::serializeNumber(row.awardValue, false));
  EXPECT_EQ(Text("Progress/Text"), std::to_string(Target(id) - 1) + "/" + std::to_string(Target(id)));
  EXPECT_EQ(Text("ToDoButton/Text"), TextManager::instance().GetString("text_4"));

  // Reached: shown again, the button claims.
  popup->Hide(true);
  // Changed while the pop-up is hidden; the next Open() has to redraw the button from the saved
  // value.
  FirstTask().value = Target(id);
  Open();
  EXPECT_EQ(Text("ToDoButton/Text"), TextManager::instance().GetString("text_3"));
  // Both balances are taken before the click, because the award type decides which of them grows.
  const double money = GameDataManager::instance().GetMoney();
  const float diamonds = GameDataManager::instance().GetDiamond();
  ASSERT_TRUE(driver.Click(std::string(kPanel) + "ToDoButton")) << driver.lastError();
  EXPECT_TRUE(popup->IsHiding() || popup->IsHidden());
  // Type 2 pays diamonds and only the whole part, so an award of 5.7 would add 5; other types add
  // the full value to the money.
  if (row.awardType == 2)
    EXPECT_FLOAT_EQ(GameDataManager::instance().GetDiamond() - diamonds, std::trunc(row.awardValue));
  else
    EXPECT_DOUBLE_EQ(GameDataManager::instance().GetMoney() - money, row.awardValue);
  ASSERT_FALSE(GameDataManager::instance().GetMapData().tasks.empty());
  EXPECT_NE(FirstTask().id, id) << "the next task of the chain";
  EXPECT_EQ(Text("Des"), TextManager::instance().GetString(Row(FirstTask().id).des)) << "drawn after the claim";
  // A second claim of the same task (a stale button) pays nothing.
  const double after = GameDataManager::instance().GetMoney();
  // Calls the claim directly with the first task's row, which is no longer the active one, to
  // bypass the button.
  popup->GetComponent<UI::PopUp::Task>()->GetEarn(row);
  EXPECT_EQ(GameDataManager::instance().GetMoney(), after);
}

TEST_F(TaskPopUpTest, AGoToWithoutATargetKeepsThePopUpOpenAndAllClaimedHidesTheOffer) {
  // A graduation task leads nowhere (its domain has no target): the pop-up stays.
  TaskData& task = FirstTask();
  // Zero means none found yet; the loop keeps the first graduation task it meets.
  int32_t graduation = 0;
  for (int32_t key : TaskManager::instance().TaskDic.Keys())
    if ((*TaskManager::instance().TaskDic.Find(key))->type == TaskType::Graduation && graduation == 0) graduation = key;
  ASSERT_NE(graduation, 0) << "the map's chain has a graduation task";
  {
    // Turns the active task into the graduation task in place. With no progress, the button acts
    // as a go-to and not as a claim.
    task.id = graduation;
    task.value = 0;
    engine::UIPopup* popup = Open();
    ASSERT_TRUE(driver.Click(std::string(kPanel) + "ToDoButton")) << driver.lastError();
    // Gives a hide animation time to run, so a pop-up that had started to close would be noticed.
    driver.WaitSeconds(0.3f);
    EXPECT_TRUE(popup->IsVisible());
    popup->Hide(true);
  }

  // Stands for every task claimed. It also ends the life of the entry that task refers to, so that
  // reference must not be used from here on.
  GameDataManager::instance().GetMapData().tasks.clear();
  engine::UIPopup* popup = Open();
  EXPECT_EQ(Text("Des"), TextManager::instance().GetString("text_3009"));
  EXPECT_FALSE(driver.IsVisible(std::string(kPanel) + "ToDoButton"));
  EXPECT_FALSE(driver.IsVisible(std::string(kPanel) + "Progress"));
  EXPECT_FALSE(driver.IsVisible(std::string(kPanel) + "Reward"));
  EXPECT_TRUE(popup->IsVisible());
}
