// Rect layout: anchors, pivots, scales, canvas scaling and the layout groups.
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDriver.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace

TEST(UiLayout, AnchorsPivotSizeAndPositionPlaceElementsInTheirParent) {
  World world;
  ScreenSize screen(1080, 1920);
  GameObject* canvas = MakeCanvas(world, "Canvas");
  // A centred 100 x 50 box moved by (10, 20).
  RectTransform* box = MakeElement(canvas, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20});
  // Stretched over the canvas with a 10-unit margin.
  RectTransform* fill = MakeElement(canvas, "Fill", {0, 0}, {1, 1}, {-20, -20});
  // Pinned to the top-right corner by its own top-right pivot.
  RectTransform* corner = MakeElement(canvas, "Corner", {1, 1}, {1, 1}, {200, 100});
  corner->SetPivot({1, 1});
  // A child of the stretched one, anchored to its bottom edge across its width.
  RectTransform* strip = MakeElement(fill->gameObject(), "Strip", {0, 0}, {1, 0}, {0, 40});
  strip->SetPivot({0.5f, 0});
  world.Tick(0);
  ExpectRect(box->screenRect(), 540 - 50 + 10, 960 - 25 + 20, 100, 50);
  ExpectRect(fill->screenRect(), 10, 10, 1060, 1900);
  ExpectRect(corner->screenRect(), 880, 1820, 200, 100);
  ExpectRect(strip->screenRect(), 10, 10, 1060, 40);
  ExpectRect(box->rect(), -50, -25, 100, 50);
}

TEST(UiLayout, ScalesApplyAboutThePivotAndCanvasesScaleToTheReferenceScreen) {
  World world;
  ScreenSize screen(540, 960);
  GameObject* canvas = MakeCanvas(world, "Canvas");
  RectTransform* panel = MakeElement(canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
  panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
  RectTransform* child = MakeElement(panel->gameObject(), "Child", {0, 0}, {0, 0}, {100, 100}, {50, 50});
  world.Tick(0);
  // Half the reference screen: canvas units are half a pixel, and the panel's own scale halves again.
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor, 0.5f);
  ExpectRect(panel->screenRect(), 270 - 50, 480 - 50, 100, 100);
  ExpectRect(child->screenRect(), 220, 430, 25, 25);
}

TEST(UiLayout, TheScaleFactorMatchesWidthOrHeightInLogSpace) {
  using Mode = CanvasScaler::ScreenMatchMode;
  struct Case {
    Vector2 screen;
    float match;
    Mode mode;
    float expected;
  };
  const Case cases[] = {
      {{1080, 1920}, 0.5f, Mode::MatchWidthOrHeight, 1},
      {{540, 960}, 0, Mode::MatchWidthOrHeight, 0.5f},
      {{1080, 2400}, 0, Mode::MatchWidthOrHeight, 1},
      {{1080, 2400}, 1, Mode::MatchWidthOrHeight, 1.25f},
      {{2160, 1920}, 0.5f, Mode::MatchWidthOrHeight, std::sqrt(2.0f)},
      // Expand: a phone taller than the reference by its width, a landscape window by its height.
      {{540, 960}, 1, Mode::Expand, 0.5f},
      {{1080, 2400}, 1, Mode::Expand, 1},
      {{1200, 700}, 0, Mode::Expand, 700.0f / 1920},
      {{1200, 700}, 0, Mode::Shrink, 1200.0f / 1080},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(UISystem::ScaleFactor(c.screen, {1080, 1920}, c.match, c.mode), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match << " mode " << static_cast<int>(c.mode);
}

TEST(UiLayout, RowsColumnsAndGridsPlaceActiveChildrenFromTheTopLeft) {
  World world;
  ScreenSize screen(1080, 1920);
  GameObject* canvas = MakeCanvas(world, "Canvas");
  RectTransform* column = MakeElement(canvas, "Column", {0, 1}, {0, 1}, {300, 600});
  column->SetPivot({0, 1});
  auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->padding = {10, 10, 20, 0};
  v->spacing = 5;
  v->childAlignment = TextAnchor::UpperCenter;
  RectTransform* a = MakeElement(column->gameObject(), "A", {}, {}, {100, 50});
  RectTransform* hidden = MakeElement(column->gameObject(), "Hidden", {}, {}, {100, 50});
  hidden->gameObject()->SetActive(false);
  RectTransform* b = MakeElement(column->gameObject(), "B", {}, {}, {200, 30});
  b->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 60;
  world.Tick(0);
  // The column's top-left is the screen's; children are centred across its 280 inner units.
  ExpectRect(a->screenRect(), 10 + 90, 1920 - 20 - 50, 100, 50);
  ExpectRect(b->screenRect(), 10 + 40, 1920 - 20 - 50 - 5 - 60, 200, 60);

  RectTransform* grid = MakeElement(canvas, "Grid", {0, 0}, {0, 0}, {330, 0});
  grid->SetPivot({0, 0});
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 100};
  g->spacing = {10, 10};
  auto* fit = grid->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  RectTransform* cells[5];
  for (int i = 0; i < 5; ++i) cells[i] = MakeElement(grid->gameObject(), "Cell", {}, {}, {1, 1});
  world.Tick(0);
  world.Tick(0);  // the fitter sizes from what the first layout measured
  // Three 100-unit cells and two gaps fit the 330 width; five cells take two rows.
  EXPECT_FLOAT_EQ(grid->rect().height, 210);
  ExpectRect(cells[0]->screenRect(), 0, 110, 100, 100);
  ExpectRect(cells[2]->screenRect(), 220, 110, 100, 100);
  ExpectRect(cells[3]->screenRect(), 0, 0, 100, 100);
}

TEST(UiLayout, AScrollListMovesItsContentWithinTheViewport) {
  World world;
  ScreenSize screen(1080, 1920);
  GameObject* canvas = MakeCanvas(world, "Canvas");
  RectTransform* view = MakeElement(canvas, "List", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300});
  view->gameObject()->AddComponent<Image>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeElement(view->gameObject(), "Content", {0, 1}, {1, 1}, {0, 0});
  content->SetPivot({0.5f, 1});
  content->gameObject()->AddComponent<VerticalLayoutGroup>();
  content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 10; ++i) MakeElement(content->gameObject(), "Row", {}, {}, {400, 100});
  scroll->content = content;
  world.Tick(0);
  world.Tick(0);
  EXPECT_FLOAT_EQ(content->rect().height, 1000);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "a list starts at its top";

  // Dragging up by 350 pixels shows rows further down; dragging far past the end holds at the bottom.
  UiDriver driver(world);
  driver.Drag({540, 960}, {540, 1310});
  EXPECT_NEAR(content->anchoredPosition().y, 350, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
  driver.Drag({540, 900}, {540, 1900});
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  EXPECT_NEAR(content->anchoredPosition().y, 700, 1e-3f);
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

TEST(UiLayout, RootCanvasesFollowTheTreeAfterTheFirstLayout) {
  World world;
  ScreenSize screen(1080, 1920);
  // Each drawn graphic as name@canvas, the canvas being the root one it is laid out under.
  auto drawn = [&] {
    std::string s;
    for (const UIDrawItem& item : world.ui().drawList())
      s += item.graphic->gameObject()->name() + "@" + item.canvas->gameObject()->name() + " ";
    return s;
  };
  GameObject* a = MakeCanvas(world, "A", 0);
  MakeBox(a, "a", {10, 10});
  world.Tick(0);
  EXPECT_EQ(drawn(), "a@A ");

  GameObject* b = MakeCanvas(world, "B", 1);
  MakeBox(b, "b", {10, 10});
  world.Tick(0);
  EXPECT_EQ(drawn(), "a@A b@B ");
  Canvas* canvasB = b->GetComponent<Canvas>();
  canvasB->sortingOrder = -1;
  world.Tick(0);
  EXPECT_EQ(drawn(), "b@B a@A ");
  canvasB->SetEnabled(false);
  world.Tick(0);
  EXPECT_EQ(drawn(), "a@A ");
  canvasB->SetEnabled(true);
  world.Tick(0);
  EXPECT_EQ(drawn(), "b@B a@A ");

  // Inside another canvas it is laid out as part of that one; back at the top it is a root again.
  b->transform()->SetParent(a->transform(), false);
  world.Tick(0);
  EXPECT_EQ(drawn(), "a@A b@A ");
  b->transform()->SetParent(nullptr, false);
  world.Tick(0);
  EXPECT_EQ(drawn(), "b@B a@A ");

  // One made under an inactive object shows once the object is activated.
  GameObject* holder = world.CreateGameObject("H");
  holder->SetActive(false);
  GameObject* c = MakeCanvas(world, "C", 2);
  MakeBox(c, "c", {10, 10});
  c->transform()->SetParent(holder->transform(), false);
  world.Tick(0);
  EXPECT_EQ(drawn(), "b@B a@A ");
  holder->SetActive(true);
  world.Tick(0);
  EXPECT_EQ(drawn(), "b@B a@A c@C ");

  world.Destroy(b);
  world.Tick(0);  // laid out before the frame's destruction
  world.Tick(0);
  EXPECT_EQ(drawn(), "a@A c@C ");
}

TEST(UiLayout, RootCanvasesOfOneSortingOrderDrawInTreeOrderAsTheTreeChanges) {
  World world;
  ScreenSize screen(1080, 1920);
  auto drawn = [&] {
    std::string s;
    for (const UIDrawItem& item : world.ui().drawList())
      s += item.graphic->gameObject()->name() + "@" + item.canvas->gameObject()->name() + " ";
    return s;
  };
  // P (no canvas) holds canvas X and, one level further down, canvas Z; canvas A is a later root.
  GameObject* p = world.CreateGameObject("P");
  GameObject* x = MakeCanvas(world, "X");
  x->transform()->SetParent(p->transform(), false);
  MakeBox(x, "x", {10, 10});
  GameObject* y = world.CreateGameObject("Y");
  y->transform()->SetParent(p->transform(), false);
  GameObject* z = MakeCanvas(world, "Z");
  z->transform()->SetParent(y->transform(), false);
  MakeBox(z, "z", {10, 10});
  GameObject* a = MakeCanvas(world, "A");
  MakeBox(a, "a", {10, 10});
  world.Tick(0);
  EXPECT_EQ(drawn(), "x@X z@Z a@A ");

  a->transform()->SetAsFirstSibling();
  world.Tick(0);
  EXPECT_EQ(drawn(), "a@A x@X z@Z ");
  y->transform()->SetAsFirstSibling();
  world.Tick(0);
  EXPECT_EQ(drawn(), "a@A z@Z x@X ");

  // An enabled canvas above takes both in; disabled, it lets them be roots again.
  auto* outer = p->AddComponent<Canvas>();
  world.Tick(0);
  EXPECT_EQ(drawn(), "a@A z@P x@P ");
  outer->SetEnabled(false);
  world.Tick(0);
  EXPECT_EQ(drawn(), "a@A z@Z x@X ");

  // Of two canvases on one object only the first enabled one counts, and a destroyed one none.
  auto* second = x->AddComponent<Canvas>();
  second->sortingOrder = -1;
  world.Tick(0);
  EXPECT_EQ(drawn(), "a@A z@Z x@X ");
  x->GetComponent<Canvas>()->SetEnabled(false);
  world.Tick(0);
  EXPECT_EQ(drawn(), "x@X a@A z@Z ");
  world.Destroy(second);
  world.Tick(0);
  world.Tick(0);
  EXPECT_EQ(drawn(), "a@A z@Z ");

  // The scene that survives loads comes after the others, whatever the roots' order.
  world.DontDestroyOnLoad(a);
  world.Tick(0);
  EXPECT_EQ(drawn(), "z@Z a@A ");
}

TEST(UiLayout, NestedContentSizeFittersSizeChildrenFirstInOneLayout) {
  World world;
  ScreenSize screen(1080, 1920);
  GameObject* canvas = MakeCanvas(world, "Canvas");
  world.Tick(0);
  // Made after the first layout: a column fitted to its rows, one of which is a fitted column itself.
  auto fittedColumn = [](RectTransform* rt) {
    rt->gameObject()->AddComponent<VerticalLayoutGroup>();
    rt->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  };
  RectTransform* outer = MakeElement(canvas, "Outer", {0, 1}, {0, 1}, {100, 0});
  fittedColumn(outer);
  RectTransform* inner = MakeElement(outer->gameObject(), "Inner", {0, 1}, {0, 1}, {100, 0});
  fittedColumn(inner);
  for (int i = 0; i < 2; ++i) MakeElement(inner->gameObject(), "Row", {}, {}, {100, 100});
  MakeElement(outer->gameObject(), "Foot", {}, {}, {100, 50});
  world.Tick(0);
  EXPECT_FLOAT_EQ(inner->rect().height, 200);
  EXPECT_FLOAT_EQ(outer->rect().height, 250);

  MakeElement(inner->gameObject(), "Row", {}, {}, {100, 100});
  world.Tick(0);
  EXPECT_FLOAT_EQ(inner->rect().height, 300);
  EXPECT_FLOAT_EQ(outer->rect().height, 350);
  // Switched off, the inner column takes no room in the outer one.
  inner->gameObject()->SetActive(false);
  world.Tick(0);
  EXPECT_FLOAT_EQ(outer->rect().height, 50);
}
