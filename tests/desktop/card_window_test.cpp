// The card panels in the window, under an X server of its own: the card bag with its faces, the
// card boxes, the drawn cards face down and turned, the level-up sequence and a card's detail; each
// picture shows its panel where the layout puts it. The pictures are kept under ACADEMY_TEST_PICTURES
// when that folder is set, to be looked at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "common/GameState.h"
#include "common/WindowFixture.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "frontend/Desktop.h"
#include "frontend/XServer.h"
#include "progression/CardSystem.h"
#include "simulation/GameManager.h"

namespace fs = std::filesystem;

namespace {

class CardWindowTest : public AcademyWindowTest {
 protected:
  void SetUp() override {
    if (!SetUpWindow("card-window")) return;
  }

  static bool Grey(Rgb c) { return std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12; }
};

const std::string kBag = "PopupCanvas/CardBag/Panel";
const std::string kBagList = kBag + "/Scroll View/Viewport/Content";
const std::string kBox = "PopupCanvas/CardBox/Panel";
const std::string kDraw = "PopupCanvas/DrawCards/Panel";
const std::string kItem = "PopupCanvas/CardItemMessage";

}  // namespace

TEST_F(CardWindowTest, TheBagTheBoxesTheDrawnCardsAndTheDetailShowTheirPanels) {
  OpenAcademy(WaitFor::GameManager);
  GameDataManager& data = GameDataManager::instance();
  data.AddDiamond(1000 - data.GetDiamond());
  // One common card owned, so the bag shows a coloured face beside the grey ones.
  const CardConfig owned = CardSystem::GetCardConfigs(0).front();
  data.GetData().CardSaveDic.Set(owned.id, CardData{1, 2});

  EventManager::OnShowCardUI.BroadCastEvent(0, "");
  Steps(40);
  EXPECT_LT(Share(RectOf(kBagList + "/0/Image_Bg/Image_Icon"), Grey), 0.6) << "the owned card in colour";
  EXPECT_GT(Share(RectOf(kBagList + "/1/Image_Bg/Image_Icon"), Grey), 0.9) << "a card not owned in grey";
  Keep("cards-bag.png");

  Click(kBag + "/GetCardBtn", 40);
  Keep("cards-boxes.png");
  Click(kBox + "/Boxes/Box3/Content/UIButton_Cost", 120);
  const std::string first = kDraw + "/Scroll View/Viewport/Content/0/CardItem";
  const engine::Rect card = RectOf(first + "/Image_Back");
  EXPECT_GT(card.width, 60);
  Keep("cards-face-down.png");

  Click(kDraw + "/OpenBtn", 30);
  Keep("cards-turning.png");
  Steps(60);
  Keep("cards-level-up.png");
  EXPECT_GT(RectOf(kItem + "/LvUpBg").width, 300);
  Click(kItem + "/SkipButton", 30);
  Keep("cards-turned.png");

  // The detail of the owned card, back in the bag.
  Click(kDraw + "/CloseBtn", 30);
  Click(kBox + "/CloseBtn", 40);
  Click(kBagList + "/0/Button", 40);
  EXPECT_GT(RectOf(kItem + "/MessageBg").width, 300);
  Keep("cards-detail.png");
}
