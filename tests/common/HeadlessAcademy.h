#pragma once
// The academy played headless through its interface, for a test: a new game (see NewGame: the first
// login seen, the guides done) on a phone's portrait screen of 540x960, booted from the loading screen in
// a world of its own under a manual clock, the interface driver over it, and the program's restart on the
// stored game. The screen's size and the game's process-wide state are put back after the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "app/Boot.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "data/GameDataManager.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Popup.h"
#include "engine/ui/UiDriver.h"
#include "progression/GuideManager.h"
#include "simulation/GameManager.h"
#include "ui/UILvUpPanelCtrl.h"

class HeadlessAcademyTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.0f;

  void SetUp() override {
    oldWidth_ = engine::Screen::width;
    oldHeight_ = engine::Screen::height;
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    ASSERT_TRUE(NewGame(ACADEMY_ASSETS_DIR));
  }
  void TearDown() override {
    driver_.reset();
    world_.reset();
    engine::Screen::width = oldWidth_;
    engine::Screen::height = oldHeight_;
    ResetGameState(ACADEMY_ASSETS_DIR);
  }

  // The academy is up: its managers and the room drawer.
  static bool AcademyUp() { return GameManager::IsInit && UILvUpPanelCtrl::IsInit; }

  // Boots the academy in the world made last (a new one of the seed when none), the clock starting at
  // ticks, and waits until ready says it is up.
  void BootAcademyWorld(uint64_t seed, int64_t ticks = engine::TicksFromDate(2026, 1, 1, 9),
                        const std::function<bool()>& ready = AcademyUp) {
    if (!world_) world_ = std::make_unique<engine::World>(seed);
    clock_ = UseManualClock(*world_, ticks);
    ASSERT_TRUE(BootAcademy(*world_, clock_, 60).handedOver);
    driver_ = std::make_unique<engine::UiDriver>(*world_, kFrame);
    ASSERT_TRUE(driver_->WaitUntil(ready, 1200));
  }
  // The program ends, and the stored game is read again as its next start reads it (boot it with
  // BootAcademyWorld); the managers' ready flags go down with the program.
  void EndProgram() {
    driver_.reset();
    world_.reset();
    engine::UIPopupManager::Instance().Reset();
    GameManager::IsInit = UILvUpPanelCtrl::IsInit = false;
    GuideManager::IsStart = false;
    GameDataManager::LoadInstance();
    ASSERT_TRUE(GameDataManager::IsInit);
  }

  std::unique_ptr<engine::World> world_;
  engine::ManualClock* clock_ = nullptr;
  std::unique_ptr<engine::UiDriver> driver_;

 private:
  int oldWidth_ = 0, oldHeight_ = 0;
};
