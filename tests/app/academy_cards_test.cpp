// The card panels on the shipped academy, played through the interface driver as a player would:
// the card bag opened by its event, its get-card button to the card boxes, a box opened by its price,
// by watched ads or by the free countdown, the drawn cards turned one by one or all at once, the
// level-up sequence, and the detail of a listed card. An opening is in the stored game before any
// card is turned.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/Boot.h"
#include "common/HeadlessAcademy.h"
#include "common/TestClock.h"
#include "data/Config.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Json.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDriver.h"
#include "framework/EventManager.h"
#include "progression/CardSystem.h"
#include "simulation/GameManager.h"

namespace {

const std::string kBag = "PopupCanvas/CardBag";
const std::string kBagList = kBag + "/Panel/Scroll View/Viewport/Content";
const std::string kBox = "PopupCanvas/CardBox";
const std::string kDraw = "PopupCanvas/DrawCards";
const std::string kDrawList = kDraw + "/Panel/Scroll View/Viewport/Content";
const std::string kItem = "PopupCanvas/CardItemMessage";

std::string BoxView(int id) { return kBox + "/Panel/Boxes/Box" + std::to_string(id); }
std::string DrawnCard(int i) { return kDrawList + "/" + std::to_string(i) + "/CardItem"; }

class AcademyCards : public HeadlessAcademyTest {
 protected:
  void TearDown() override {
    Config::DEBUG = false;
    HeadlessAcademyTest::TearDown();
  }

  void Boot() {
    BootAcademyWorld(20261228, engine::TicksFromDate(2026, 1, 1, 9), [] { return GameManager::IsInit; });
  }

  // The card bag as the head-up display's card button opens it.
  void OpenBag() {
    EventManager::OnShowCardUI.BroadCastEvent(0, "");
    ASSERT_TRUE(driver_->WaitUntil([this] { return driver_->IsVisible(kBag + "/Panel"); }));
    driver_->WaitSeconds(0.5f);
  }
  void OpenBoxes() {
    OpenBag();
    ASSERT_TRUE(driver_->Click(kBag + "/Panel/GetCardBtn")) << driver_->lastError();
    ASSERT_TRUE(driver_->WaitUntil([this] { return driver_->IsVisible(kBox + "/Panel"); })) << "no card boxes";
    driver_->WaitSeconds(0.5f);
  }
  // Waits for the draw result after a box was opened.
  bool DrawShown() {
    return driver_->WaitUntil([this] { return driver_->IsVisible(kDraw + "/Panel/OpenBtn"); }, 600);
  }
  int DrawnCount() const {
    engine::GameObject* list = driver_->Find(kDrawList);
    return list ? list->transform()->childCount() : -1;
  }

  static GameDataManager& Data() { return GameDataManager::instance(); }
  static engine::Json Stored() {
    const std::optional<std::string> text = engine::Storage::Save().Load(GameDataManager::kSaveKey);
    return text ? engine::Json::parse(*text) : engine::Json();
  }
  static int StoredCardLevels() {
    int levels = 0;
    const engine::Json stored = Stored();
    if (stored.contains("CardSaveDic"))
      for (const auto& [id, card] : stored["CardSaveDic"].items()) levels += card.value("curLv", 0);
    return levels;
  }
};

TEST_F(AcademyCards, ABoxBoughtWithDiamondsIsSavedBeforeItsCardsAreTurnedAndTheyLevelUpTheBag) {
  Boot();
  Data().AddDiamond(500 - Data().GetDiamond());
  OpenBag();
  EXPECT_TRUE(CardSystem::CardIsOpen);
  // Every common card is listed, none owned yet: level 0 and 0 / 1 in grey.
  const int commons = static_cast<int>(CardSystem::GetCardConfigs(0).size());
  ASSERT_EQ(driver_->Find(kBagList)->transform()->childCount(), commons);
  EXPECT_EQ(driver_->TextOf(kBagList + "/0/Image_Bg/Image_LvBg/Text_LV"), "<color=#919191>0</color>");
  EXPECT_EQ(driver_->TextOf(kBagList + "/0/Image_Bg/Image_ChipBg/Text_ChipCount"), "<color=#919191>0 / 1</color>");

  ASSERT_TRUE(driver_->Click(kBag + "/Panel/GetCardBtn")) << driver_->lastError();
  ASSERT_TRUE(driver_->WaitUntil([this] { return driver_->IsVisible(kBox + "/Panel"); }));
  driver_->WaitSeconds(0.5f);
  EXPECT_TRUE(CardSystem::CardIsOpen);
  EXPECT_EQ(driver_->TextOf(kBox + "/Panel/Diamond/Text"), "500");
  EXPECT_EQ(driver_->TextOf(BoxView(1) + "/Content/ImageBg/Text_TotalCount"), "x3");
  EXPECT_EQ(driver_->TextOf(BoxView(1) + "/Content/UIButton_Cost/Label"), "<color=#731400>50</color>");

  ASSERT_TRUE(driver_->Click(BoxView(1) + "/Content/UIButton_Cost")) << driver_->lastError();
  // The price and the cards are in the stored game at once: a quit now, with the cards face down,
  // loses neither.
  EXPECT_FLOAT_EQ(Data().GetDiamond(), 450);
  EXPECT_FLOAT_EQ(Stored().value("diamond", 0.0f), 450);
  int levels = 0;
  for (const auto& [id, card] : Data().GetData().CardSaveDic) levels += card.curLv;
  EXPECT_GE(levels, 1);
  EXPECT_EQ(StoredCardLevels(), levels);
  EXPECT_EQ(Stored()["CardSaveDic"].size(), Data().GetData().CardSaveDic.size());

  ASSERT_TRUE(DrawShown());
  ASSERT_EQ(DrawnCount(), 3);
  EXPECT_FALSE(driver_->IsInteractable(kDraw + "/Panel/CloseBtn"));
  // Turned one by one: the level-up sequence opens when the last turn ends, not before.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(driver_->IsVisible(kItem + "/LvUpBg")) << i;
    ASSERT_TRUE(driver_->IsInteractable(DrawnCard(i) + "/Button")) << i;
    driver_->Click(DrawnCard(i) + "/Button");  // the tap turns the card and takes its button off
    EXPECT_FALSE(driver_->IsInteractable(DrawnCard(i) + "/Button")) << i;
    driver_->WaitSeconds(0.7f);
  }
  ASSERT_TRUE(driver_->WaitUntil([this] { return driver_->IsVisible(kItem + "/LvUpBg"); }));
  EXPECT_TRUE(driver_->IsInteractable(kDraw + "/Panel/CloseBtn"));
  EXPECT_TRUE(driver_->IsVisible(kItem + "/SkipButton"));
  // One tap per entry, then one more hides the sequence.
  const size_t entries = Data().GetData().CardSaveDic.size();
  for (size_t i = 0; i < entries; ++i) {
    driver_->WaitSeconds(3);
    ASSERT_TRUE(driver_->Click(kItem + "/Button")) << i << ": " << driver_->lastError();
  }
  ASSERT_TRUE(driver_->WaitUntil([this] { return !driver_->IsVisible(kItem + "/LvUpBg"); }));

  // Back to the bag through the draw result and the card boxes: the drawn cards are owned there.
  ASSERT_TRUE(driver_->Click(kDraw + "/Panel/CloseBtn")) << driver_->lastError();
  driver_->WaitSeconds(0.5f);
  ASSERT_TRUE(driver_->Click(kBox + "/Panel/CloseBtn")) << driver_->lastError();
  ASSERT_TRUE(driver_->WaitUntil([this] { return driver_->IsVisible(kBag + "/Panel"); }));
  driver_->WaitSeconds(0.5f);
  EXPECT_TRUE(CardSystem::CardIsOpen);
  int shownOwned = 0;
  for (int i = 0; i < commons; ++i)
    if (driver_->TextOf(kBagList + "/" + std::to_string(i) + "/Image_Bg/Image_LvBg/Text_LV")->find("#2AE23B") !=
        std::string::npos)
      ++shownOwned;
  int ownedCommons = 0;
  for (const CardConfig& row : CardSystem::GetCardConfigs(0))
    ownedCommons += Data().GetData().CardSaveDic.Contains(row.id);
  EXPECT_EQ(shownOwned, ownedCommons);

  ASSERT_TRUE(driver_->Click(kBag + "/Panel/CloseBtn")) << driver_->lastError();
  EXPECT_FALSE(CardSystem::CardIsOpen);
}

TEST_F(AcademyCards, ADiamondSpendThatIsRefusedOpensNothing) {
  Boot();
  Data().AddDiamond(100 - Data().GetDiamond());
  OpenBoxes();
  EXPECT_TRUE(driver_->IsInteractable(BoxView(1) + "/Content/UIButton_Cost"));   // 50
  EXPECT_FALSE(driver_->IsInteractable(BoxView(2) + "/Content/UIButton_Cost"));  // 150
  // The diamonds go elsewhere while the pop-up shows its buttons as they were.
  Data().AddDiamond(40 - Data().GetDiamond());
  driver_->Click(BoxView(1) + "/Content/UIButton_Cost");
  driver_->WaitSeconds(2);
  EXPECT_FALSE(driver_->IsVisible(kDraw + "/Panel"));
  EXPECT_FLOAT_EQ(Data().GetDiamond(), 40);
  EXPECT_TRUE(Data().GetData().CardSaveDic.empty());
  // The refusal redrew the buttons: box 1 is now out of reach too.
  EXPECT_FALSE(driver_->IsInteractable(BoxView(1) + "/Content/UIButton_Cost"));
}

TEST_F(AcademyCards, WatchedAdsClaimABoxAFewTimesADay) {
#ifdef NDEBUG
  GTEST_SKIP() << "a release build always shows the ad";
#endif
  // The debug switch of a debug build pays each ad without showing one.
  Config::DEBUG = true;
  Boot();
  // Box 2: three ads a claim, three claims a day.
  const CardBoxConfig box = *GameConfigManager::instance().CardBoxConfigDic.Find(2);
  ASSERT_EQ(box.costAdCount, 3);
  OpenBoxes();
  const std::string button = BoxView(2) + "/Content/UIButton_Ad";
  EXPECT_EQ(driver_->TextOf(button + "/Label_AD"), "免费\n0/3");
  for (int watched = 1; watched <= box.costAdCount; ++watched) {
    ASSERT_TRUE(driver_->WaitUntil([this, &button] { return driver_->IsInteractable(button); }));
    driver_->Click(button);  // the tap disables the button while the ad runs
    ASSERT_TRUE(driver_->WaitUntil([watched] {
      return GameDataManager::instance().GetData().CardBoxSaveDic[2].curAdCount == watched;
    })) << watched;
  }
  EXPECT_EQ(driver_->TextOf(button + "/Label"), "领取");
  EXPECT_EQ(Stored()["CardBoxSaveDic"]["2"].value("curAdCount", -1), 3);
  ASSERT_TRUE(driver_->WaitUntil([this, &button] { return driver_->IsInteractable(button); }));
  driver_->Click(button);
  ASSERT_TRUE(DrawShown());
  EXPECT_EQ(DrawnCount(), box.totalCount);
  const CardBoxData record = Data().GetData().CardBoxSaveDic[2];
  EXPECT_EQ(record.curAdCount, 0);
  EXPECT_EQ(record.curTimerIndex, 1);
  // The claim and its cards were saved together.
  EXPECT_EQ(Stored()["CardBoxSaveDic"]["2"].value("curTimerIndex", -1), 1);
  EXPECT_EQ(Stored()["CardSaveDic"].size(), Data().GetData().CardSaveDic.size());
}

TEST_F(AcademyCards, TheFreeBoxOpensWhenItsCountdownHasRunOutAndTheOpenAllButtonTurnsEveryCard) {
  Boot();
  const CardBoxConfig free = *GameConfigManager::instance().CardBoxConfigDic.Find(CardSystem::kFreeBoxId);
  CardSystem::CreateBoxRecords();
  Data().GetData().CardBoxSaveDic[CardSystem::kFreeBoxId].curTimer = free.time[0] - 2;
  CardSystem::StartTimer();
  OpenBoxes();
  const std::string button = BoxView(4) + "/Content/UIButton_Ad";
  EXPECT_FALSE(driver_->IsInteractable(button));
  EXPECT_FALSE(driver_->IsVisible(button + "/redPoint"));
  ASSERT_TRUE(driver_->WaitUntil([this, &button] { return driver_->IsInteractable(button); }, 400));
  EXPECT_TRUE(driver_->IsVisible(button + "/redPoint"));
  EXPECT_EQ(driver_->TextOf(kBox + "/Panel/Boxes/Box4/Content/Timer"), "");
  EXPECT_EQ(CardSystem::BoxFreeTime, "00:00");

  driver_->Click(button);
  EXPECT_EQ(Data().GetData().CardBoxSaveDic[CardSystem::kFreeBoxId].curTimerIndex, 1);
  EXPECT_EQ(Stored()["CardBoxSaveDic"][std::to_string(CardSystem::kFreeBoxId)].value("curTimerIndex", -1), 1);
  EXPECT_TRUE(CardSystem::TimerRunning());  // the next free box counts down
  EXPECT_EQ(driver_->TextOf(kBox + "/Panel/Boxes/Box4/Content/Timer"), CardSystem::FormatTime(free.time[1]) + "后免费");
  ASSERT_TRUE(DrawShown());
  ASSERT_EQ(DrawnCount(), free.totalCount);
  ASSERT_TRUE(driver_->Click(kDraw + "/Panel/OpenBtn")) << driver_->lastError();
  driver_->WaitSeconds(0.6f);
  EXPECT_FALSE(driver_->IsVisible(kItem + "/LvUpBg"));  // the sequence waits a second
  ASSERT_TRUE(driver_->WaitUntil([this] { return driver_->IsVisible(kItem + "/LvUpBg"); }, 120));
  EXPECT_FALSE(driver_->IsVisible(kDraw + "/Panel/OpenBtn"));
  // The skip button ends the sequence at once.
  ASSERT_TRUE(driver_->Click(kItem + "/SkipButton")) << driver_->lastError();
  ASSERT_TRUE(driver_->WaitUntil([this] { return !driver_->IsVisible(kItem + "/LvUpBg"); }));
}

TEST_F(AcademyCards, AListedCardOpensItsDetail) {
  Boot();
  // Common card 1 at level 3 with 4 chips (chip factor 2: 6 needed).
  const CardConfig card = CardSystem::GetCardConfigs(0).front();
  Data().GetData().CardSaveDic.Set(card.id, CardData{4, 3});
  OpenBag();
  const std::string face = kBagList + "/0/Image_Bg";
  EXPECT_EQ(driver_->TextOf(face + "/Image_LvBg/Text_LV"), "<color=#2AE23B>3</color>");
  EXPECT_EQ(driver_->TextOf(face + "/Image_ChipBg/Text_ChipCount"),
            "<color=#2AE23B>4</color><color=white> / " + std::to_string(3 * card.chipFactor) + "</color>");
  ASSERT_TRUE(driver_->Click(kBagList + "/0/Button")) << driver_->lastError();
  ASSERT_TRUE(driver_->WaitUntil([this] { return driver_->IsVisible(kItem + "/MessageBg"); }));
  EXPECT_FALSE(driver_->IsVisible(kItem + "/LvUpBg"));
  EXPECT_FALSE(driver_->IsVisible(kItem + "/SkipButton"));
  EXPECT_EQ(driver_->TextOf(kItem + "/MessageBg/Text_Lv"), "<color=#FFFFFF>3级</color>");
  // An income card: its value at level 3 as a percentage.
  const float v = CardSystem::GetAttributeCurLv(3, card);
  EXPECT_EQ(driver_->TextOf(kItem + "/MessageBg/Text_Effect"),
            "+" + std::to_string(static_cast<int>(std::lround(v * 100))) + "%");
  // A card not owned: level 0 in grey.
  ASSERT_TRUE(driver_->Click(kItem + "/Backdrop")) << driver_->lastError();
  ASSERT_TRUE(driver_->WaitUntil([this] { return !driver_->IsVisible(kItem + "/MessageBg"); }));
  ASSERT_TRUE(driver_->Click(kBagList + "/1/Button")) << driver_->lastError();
  ASSERT_TRUE(driver_->WaitUntil([this] { return driver_->IsVisible(kItem + "/MessageBg"); }));
  EXPECT_EQ(driver_->TextOf(kItem + "/MessageBg/Text_Lv"), "<color=#919191>0级</color>");
}

}  // namespace
