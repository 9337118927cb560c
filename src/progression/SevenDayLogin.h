#pragma once
// The seven-day login pop-up "SevenLogin": one reward a login day, from the row of the login table
// that the rewards claimed so far (SaveData.loginDays) point at (past the table's end its last row
// again): money, diamonds or hero cards, once, or twice over after a rewarded ad (position "13"). The
// pop-up shows the week as a row of day slots: claimed days ticked, today outlined, days to come plain.
//
// One claim a calendar day of the daily resets' clock: the claim pays, counts the day and saves the
// game in one step (the flying effect only shows it), and records the day it was made
// (SaveData.loginRewardDate), so a quit during the effect loses nothing and a second claim on the
// same day pays nothing.
#include <array>
#include <cstdint>
#include <string>

#include "data/config/SevenLoginConfig.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Selectable.h"
#include "services/IRewardAdCallBack.h"

class SevenDayLogin : public engine::Component, public IRewardAdCallBack {
 public:
  static constexpr const char* kAdPosition = "13";
  static constexpr int32_t kSevenLoginAdType = 13;
  // The day slots that show a hero card: the second and the seventh day.
  static constexpr std::array<int32_t, 2> kHeroSlots = {1, 6};
  // Child paths of a day slot.
  static constexpr const char* kTextDay = "Text_Day";
  static constexpr const char* kTick = "G_Tick";
  static constexpr const char* kOutline = "Image_Outline";
  static constexpr const char* kInnerBg = "Image_Bg";
  static constexpr const char* kCount = "Image_Bg/Text_Count";
  static constexpr const char* kHeroIcon = "Image_Icon";
  static constexpr const char* kHeroName = "Text1";
  static constexpr const char* kHeroDesc = "Text3";
  // The picture of a hero's card: this folder joined with the hero id.
  static constexpr const char* kCardIconFolder = "Image/Card/CardIcon";

  engine::Weak<engine::Button> mGetButton;
  engine::Weak<engine::Button> mAdGetButton;
  engine::Weak<engine::Transform> mParent;  // the day slots, one child a day in day order

  // Slot colours by state: a day to come, today, a claimed day.
  std::array<std::string, 3> _bgColor = {"#FFFFFF", "#F8D64E", "#1A3150"};
  std::array<std::string, 3> _bgColor2 = {"#3DB5E6", "#731400", "#12477A"};
  std::array<std::string, 3> _textColor = {"#485D78", "#731400", "#FFFFFF"};

  // Binds the buttons and the show.
  void Awake() override;
  // Fills the slots and chooses today's row; runs when the pop-up starts showing. The buttons are
  // usable unless today's reward has been claimed.
  void Show();
  // The claim button: the claim with factor 1.
  void Claim();
  // The advertisement button.
  void WatchAd();
  // The ad paid out: both buttons off, the claim with factor 2.
  void WatchSuccess() override;
  // Nothing; the buttons stay usable.
  void WatchFailed() override;
  // Pays today's row times `times` at once (once a calendar day), counts the day, saves, and hides the
  // pop-up 2 s later.
  engine::Routine GetReward(int32_t times);
  // Grants count cards of hero id as the card draw does: 5 fragments per card, 5 of them taken by a
  // hero that joins.
  void RewardCard(int32_t id, int32_t count);

  // Today's reward has been claimed (on this calendar day of the daily resets' clock).
  static bool ClaimedToday();
  const SevenLoginConfig& todayConfig() const { return _todayConfig; }

 private:
  void SetButtons(bool usable);
  void ShowSlot(engine::Transform* slot, int32_t index, int32_t loginDays, int32_t lastSlot);

  SevenLoginConfig _todayConfig;
  engine::Weak<engine::UIPopup> _popup;
  bool _awaiting = false;  // an ad was requested and its answer has not come
};
