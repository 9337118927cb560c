// The debug panel's data wipe: a new game from the initial save, with the chosen guide step stored, then quit.
#include <gtest/gtest.h>

#include "data/GameDataManager.h"
#include "data/game_data_fixture.h"
#include "engine/Storage.h"
#include "ui/DebugPanel.h"

using game_data_test::GameDataTest;

TEST_F(GameDataTest, ClearDataStartsANewGameStoresTheGuideStepAndQuits) {
  for (bool flag : {true, false}) {
    GameDataManager& data = NewGame();
    data.AddMoney(500);
    data.SetGuideStepId(7);
    ASSERT_TRUE(data.SaveGame());
    Constant::UI::PopUp::DebugPanel panel;
    panel.ClearData(flag);
    EXPECT_EQ(data.GetMoney(), 0) << "the initial save's money";
    auto stored = engine::FromJsonText<SaveData>(Stored().value_or(""));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->guideStepId, flag ? 1 : 99);
    EXPECT_EQ(engine::Storage::Prefs().GetInt("CurMapID"), 1);
    EXPECT_TRUE(world_.quitRequested());
  }
}
