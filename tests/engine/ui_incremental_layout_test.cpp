// The incremental layout gives, frame after frame, exactly what a full layout of every canvas gives: a
// scripted sequence of changes (placements, scales, activity, parents, order, components added, enabled
// and destroyed, group and fitter settings, canvas groups, masks, hit targets, show and hide animations,
// scroll offsets, canvas order, screen and scaler, elements moving frame after frame as labels over
// characters do) runs once with full layouts and once incrementally,
// and the draw list and every element's placement and computed rectangle agree to the bit after each
// frame. A tree that did not change is not laid out again.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShowHide.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

// "%a" writes the float in hexadecimal, so no digit is rounded away and equal text means equal
// value: 0.1f and the float next to it print differently, and so do 0 and -0. A decimal format
// with few digits would hide the small drifts these tests look for. 32 characters hold the longest
// finite double in this form.
std::string Bits(float f) {
  char text[32];
  std::snprintf(text, sizeof text, "%a", static_cast<double>(f));
  return text;
}
std::string Bits(Vector2 v) { return Bits(v.x) + "," + Bits(v.y); }
std::string Bits(Rect r) { return Bits(r.x) + "," + Bits(r.y) + "," + Bits(r.width) + "," + Bits(r.height); }

// Walks up to the root and puts each parent's name in front, giving "A/Panel/Column/Row1".
// Siblings of the same name would share a path, so the trees built below number their elements.
std::string PathOf(const GameObject* go) {
  std::string path = go->name();
  for (const GameObject* p = go->parentObject(); p; p = p->parentObject()) path = p->name() + "/" + path;
  return path;
}

// Writes an object before its children and the children in sibling order, so a changed order or
// parent shows in the text even where no rectangle changed. Objects switched off are written too,
// with the placement they keep.
void DescribeTree(const GameObject* go, std::string& out) {
  out += PathOf(go) + (go->activeSelf() ? "" : " (off)");
  if (const auto* rt = go->GetComponent<RectTransform>()) {
    // The placement is part of the result and not only input: groups and fitters write sizes and
    // positions into it, so both ways of laying out must leave the same numbers here.
    out += " anchors " + Bits(rt->anchorMin()) + " " + Bits(rt->anchorMax()) + " pivot " + Bits(rt->pivot()) +
           " size " + Bits(rt->sizeDelta()) + " at " + Bits(rt->anchoredPosition());
    // The rectangles are written only for an element that counts as laid out. For the others the
    // text records just that fact, so a difference in which elements were laid out shows as well.
    if (rt->laidOut())
      out += " rect " + Bits(rt->rect()) + " screen " + Bits(rt->screenRect()) + " scale " + Bits(rt->screenScale()) +
             " canvas " + (rt->canvas() ? rt->canvas()->name() : "-");
    else
      out += " not laid out";
  }
  // The scale factor follows the screen size and the scaler's settings, so a canvas that missed a
  // change of either differs on this line before its elements are compared.
  if (const auto* canvas = go->GetComponent<Canvas>()) out += " factor " + Bits(canvas->scaleFactor);
  out += "\n";
  for (const auto& child : go->children()) DescribeTree(child.get(), out);
}

// What the layout left: the draw list and every object of the scenes.
std::string Describe(World& world) {
  // The draw list goes first and in its own order, since that order decides what covers what.
  // Hidden items are listed too, so an item left out and an item marked hidden do not read the
  // same.
  std::string out;
  for (const UIDrawItem& item : world.ui().drawList()) {
    const Graphic* g = item.graphic.Get();
    out += "draw " + (g ? PathOf(g->gameObject()) : "-") + " on " + (item.canvas ? item.canvas->name() : "-") + " " +
           Bits(item.screenRect) + (item.clip ? " clip " + Bits(*item.clip) : "") + " alpha " + Bits(item.alpha) +
           (item.draw ? " drawn" : " hidden") + (item.raycast ? " hit" : "") + "\n";
  }
  // The scenes' trees follow the draw list because objects without a graphic, such as plain
  // containers, have no line of their own in it.
  for (Scene* scene : world.loadedScenes())
    for (const auto& root : scene->roots()) DescribeTree(root.get(), out);
  return out;
}

// Both vectors gain one entry per step, so frames[i] and laidOut[i] describe the same tick, and
// the entries of two plays can be compared index by index.
struct Scripted {
  std::vector<std::string> frames;  // what each frame left
  std::vector<size_t> laidOut;      // elements laid out in each frame
};

// The path is relative to go and must exist when this is called: the result of Find is used
// without a check. Steps that look an object up by path therefore depend on the steps before them
// not having moved or destroyed it.
GameObject* Child(GameObject* go, const std::string& path) { return go->transform()->Find(path)->gameObject(); }

// Builds the interface and plays the changes, one step per frame of 1/60 s.
Scripted Play(bool incremental) {
  // Each play has its own world, and the mode is chosen before anything is built, so the first
  // frame already runs in it. The screen size is static state shared by all worlds; ScreenSize
  // puts the old one back when the play returns.
  World world;
  world.ui().SetIncremental(incremental);
  ScreenSize screen(1080, 1920);
  Scripted result;
  GameObject* a = MakeCanvas(world, "A");
  GameObject* b = MakeCanvas(world, "B", 1);

  // Stretched over the canvas and 40 smaller each way: 1080 x 1920 gives 1040 x 1880. Most of what
  // canvas A shows hangs under it, so a change to the panel reaches groups, fitters, the grid and
  // the scrolled list together.
  RectTransform* panel = MakeElement(a, "Panel", {0, 0}, {1, 1}, {-40, -40});
  panel->gameObject()->AddComponent<Image>();
  MakeBox(panel->gameObject(), "Icon", {64, 64}, {-200, 300});
  RectTransform* column = MakeElement(panel->gameObject(), "Column", {0, 1}, {0, 1}, {300, 0}, {200, -100});
  // With the pivot on the top edge, the height the fitter sets extends downwards and the top stays
  // where it is. A later step moves the pivot to 0.8, after which 100 units more in height put 20
  // above and 80 below.
  column->SetPivot({0, 1});
  auto* columnGroup = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  columnGroup->spacing = 10;
  column->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 4; ++i) MakeBox(column->gameObject(), "Row" + std::to_string(i), {300, 60});
  // A fitted group inside a fitted group: what changes in Inner alters its height, and through
  // that the height of Column around it, so a change at a leaf has to travel up through two
  // levels.
  RectTransform* inner = MakeElement(column->gameObject(), "Inner", {0, 1}, {0, 1}, {300, 0});
  inner->gameObject()->AddComponent<VerticalLayoutGroup>();
  inner->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  MakeBox(inner->gameObject(), "Leaf", {300, 30});
  // Stretched across the panel and fitted to its row: its size rests on the panel's width of the frame before.
  RectTransform* banner = MakeElement(panel->gameObject(), "Banner", {0, 0.9f}, {1, 0.9f}, {0, 50});
  banner->gameObject()->AddComponent<HorizontalLayoutGroup>()->spacing = 4;
  banner->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) MakeBox(banner->gameObject(), "Flag" + std::to_string(i), {70, 40});
  // Takes the right half of the panel's lower half, 520 x 940 at the start. Its size comes from
  // its anchors, with no fitter, so a change of cell size rearranges the cells without resizing
  // the grid.
  RectTransform* grid = MakeElement(panel->gameObject(), "Grid", {0.5f, 0}, {1, 0.5f}, {0, 0});
  auto* gridGroup = grid->gameObject()->AddComponent<GridLayoutGroup>();
  gridGroup->cellSize = {120, 80};
  for (int i = 0; i < 7; ++i) MakeBox(grid->gameObject(), "Cell" + std::to_string(i), {10, 10});
  RectTransform* list = MakeElement(panel->gameObject(), "List", {0, 0}, {0.5f, 0.4f}, {0, 0});
  list->gameObject()->AddComponent<Image>();
  list->gameObject()->AddComponent<Mask>();
  auto* scroll = list->gameObject()->AddComponent<ScrollRect>();
  // The content is fitted to its lines and hangs from the list's top edge. Twelve lines of 90 come
  // to 1080, more than the list's 0.4 * 1880 = 752, so the step that scrolls to the middle has a
  // real distance to move.
  RectTransform* content = MakeElement(list->gameObject(), "Content", {0, 1}, {1, 1}, {0, 0});
  content->SetPivot({0.5f, 1});
  content->gameObject()->AddComponent<VerticalLayoutGroup>();
  content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 12; ++i) MakeBox(content->gameObject(), "Line" + std::to_string(i), {200, 90});
  scroll->content = content;
  RectTransform* popup = MakeElement(b, "Popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400});
  popup->gameObject()->AddComponent<Image>();
  auto* showHide = popup->gameObject()->AddComponent<UIShowHide>();
  // At 1/60 s per frame, 0.1 s lasts about six frames. The script leaves seven empty steps after
  // Show() and seven after Hide(), so frames on the way and frames at rest are both compared. In
  // those steps nothing but the animation changes, and the layout has to notice it by itself.
  showHide->showAnimation = {UIAnimation::Kind::Scale, 0.1f, Ease::OutQuad};
  showHide->hideAnimation = {UIAnimation::Kind::SlideFromBottom, 0.1f, Ease::Linear};
  MakeBox(popup->gameObject(), "Close", {80, 80}, {250, 150});
  RectTransform* badge = MakeElement(b, "Badge", {1, 1}, {1, 1}, {100, 100}, {-60, -60});
  badge->gameObject()->AddComponent<Image>();

  // Elements that follow something moving, as labels over characters do: under a container that places
  // nothing, each with a subtree, one with a row fitted to its width, one inside a row that places it.
  RectTransform* followers = MakeElement(a, "Followers", {0, 0}, {1, 1}, {0, 0});
  // Kept as pointers because the steps move followers to other parents and reorder them; a lookup
  // by path or index would then find a different element or none.
  std::vector<RectTransform*> follower;
  for (int i = 0; i < 4; ++i) {
    RectTransform* f = MakeElement(followers->gameObject(), "Follower" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {120, 60}, {i * 50.0f, -300});
    f->gameObject()->AddComponent<Image>();
    MakeBox(f->gameObject(), "Face", {40, 40}, {-30, 0});
    follower.push_back(f);
  }
  RectTransform* bars = MakeElement(follower[1]->gameObject(), "Bars", {0, 0}, {1, 0}, {0, 20});
  bars->gameObject()->AddComponent<HorizontalLayoutGroup>();
  bars->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 2; ++i) MakeBox(bars->gameObject(), "Bar" + std::to_string(i), {30, 10});
  // Moves each follower by a different amount: by = 2 shifts the first by (2, 2) and the fourth by
  // (8, 2). With equal shifts, one follower's offset applied to another would go unnoticed. It
  // adds to the position read back, so for a follower that a group has placed it starts from what
  // the group left.
  auto moveFollowers = [&follower](float by) {
    for (size_t i = 0; i < follower.size(); ++i)
      follower[i]->SetAnchoredPosition(follower[i]->anchoredPosition() + Vector2{by * static_cast<float>(i + 1), by});
  };

  // Canvases that come and go as root canvases through what holds them: one under an empty root, one
  // inside canvas A (no root while it is there), with a fitted row of its own.
  GameObject* holder = world.CreateGameObject("Holder");
  // The canvas is created at the top of the scene and then moved, so its parent decides whether it
  // is a root canvas. Holder has no canvas here, so C is a root under it until a later step gives
  // Holder a canvas of its own.
  GameObject* c = MakeCanvas(world, "C");
  c->transform()->SetParent(holder->transform(), false);
  MakeBox(c, "Stamp", {50, 50}, {10, 10});
  GameObject* nested = MakeCanvas(world, "Nested");
  nested->transform()->SetParent(panel->transform(), false);
  MakeBox(nested, "Sticker", {30, 30}, {-5, 5});
  // Starts as a row without a fitter. One is added by a step once Nested has left the panel, so
  // the layout has to find a new fitter inside a canvas that became a root during the play.
  RectTransform* chips = MakeElement(nested, "Chips", {0, 0}, {1, 0}, {0, 20});
  chips->gameObject()->AddComponent<HorizontalLayoutGroup>();
  for (int i = 0; i < 2; ++i) MakeBox(chips->gameObject(), "Chip" + std::to_string(i), {25, 15});

  // Looked up before the first step because later ones change the paths: Cell3 moves from the grid
  // to the column, where a search from the grid would no longer find it.
  GameObject* row1 = Child(column->gameObject(), "Row1");
  GameObject* row2 = Child(column->gameObject(), "Row2");
  GameObject* cell3 = Child(grid->gameObject(), "Cell3");
  // Holds the changed screen size between two steps: filling it sets 720 x 1600, and resetting it
  // brings 1080 x 1920 back. 720 is 2/3 of the reference width and 1600 is 5/6 of its height, so
  // the scaler's choice between width and height matters while it lasts.
  std::unique_ptr<ScreenSize> resized;

  // The order is part of the test. Steps build on earlier ones (a component is added, then
  // changed, then removed), and each is followed by one tick, so a change has one frame before the
  // next arrives. The first empty step lays out the new tree; the second runs with nothing
  // changed.
  const std::vector<std::function<void()>> steps = {
      [] {},
      [] {},
      [&] {
        // The row goes from 60 to 90 in height. The element itself is the smallest part of the
        // change: what the group places after it and the column's fitted height depend on it too.
        row1->GetComponent<RectTransform>()->SetSizeDelta({300, 90});
      },
      [&] {
        // Narrows the panel from 1040 to 0.9 * 1080 - 40 = 932. The grid, the list and the banner
        // get their widths from anchors on it, so all of them are affected although none was
        // touched.
        panel->SetAnchorMin({0.1f, 0});
      },
      [&] {
        column->SetPivot({0, 0.8f});
      },
      [&] {
        // Scale leaves sizes in the column's own units alone and changes what they cover on the
        // screen: a row 300 wide takes 450 pixels. The whole subtree needs new screen rectangles.
        column->transform()->SetLocalScale({1.5f, 1.5f, 1});
      },
      [&] { row2->SetActive(false); },
      [] {},
      [&] { row2->SetActive(true); },
      [&] {
        MakeBox(inner->gameObject(), "Leaf2", {300, 45});
      },
      [&] { row1->AddComponent<LayoutElement>()->preferredHeight = 120; },
      [&] { row1->GetComponent<LayoutElement>()->preferredHeight = 20; },
      [&] { row1->GetComponent<LayoutElement>()->ignoreLayout = true; },
      [&] { panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f; },
      [&] { panel->gameObject()->GetComponent<CanvasGroup>()->alpha = 0.25f; },
      [&] { panel->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts = false; },
      [&] { panel->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts = true; },
      [&] { Child(column->gameObject(), "Row3")->GetComponent<Image>()->SetRaycastTarget(false); },
      [&] { list->gameObject()->GetComponent<Mask>()->showMaskGraphic = false; },
      [&] { row2->transform()->SetAsFirstSibling(); },
      [&] { cell3->transform()->SetParent(column->transform(), false); },
      [&] {
        gridGroup->cellSize = {100, 100};
      },
      [&] {
        // Cell3 has left for the column by now, so six cells remain, and two columns make three
        // rows of them.
        gridGroup->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        gridGroup->constraintCount = 2;
      },
      [&] {
        columnGroup->padding = {5, 5, 20, 0};
      },
      [&] { columnGroup->childAlignment = TextAnchor::UpperCenter; },
      [&] { columnGroup->childControlCross = true; },
      [&] { showHide->Show(); },
      [] {},
      [] {},
      [] {},
      [] {},
      [] {},
      [] {},
      [] {},
      [&] { showHide->Hide(); },
      [] {},
      [] {},
      [] {},
      [] {},
      [] {},
      [] {},
      [] {},
      [&] { showHide->Show(true); },
      [&] { b->GetComponent<Canvas>()->sortingOrder = -1; },
      [&] { resized = std::make_unique<ScreenSize>(720, 1600); },
      [&] { a->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1; },
      [] {},
      [&] { scroll->SetVerticalNormalizedPosition(0.5f); },
      [] {},
      [&] { world.Destroy(Child(content->gameObject(), "Line4")); },
      [&] { Child(content->gameObject(), "Line5")->GetComponent<Image>()->SetEnabled(false); },
      [&] { columnGroup->SetEnabled(false); },
      [&] { columnGroup->SetEnabled(true); },
      [&] { b->GetComponent<Canvas>()->SetEnabled(false); },
      [] {},
      [&] { b->GetComponent<Canvas>()->SetEnabled(true); },
      [&] { world.Destroy(Child(content->gameObject(), "Line6")->GetComponent<RectTransform>()); },
      [&] {
        // Row2 stands in an enabled group, which has its own place for it. A full layout meets the
        // written position every frame, so the incremental one has to take a write to a placed
        // child as a reason to run the group again.
        row2->GetComponent<RectTransform>()->SetAnchoredPosition({33, 44});
      },
      [&] { Child(inner->gameObject(), "Leaf")->GetComponent<RectTransform>()->SetSizeWithCurrentAnchors(0, 250); },
      [&] { panel->gameObject()->GetComponent<CanvasGroup>()->ignoreParentGroups = true; },
      [&] { a->SetActive(false); },
      [] {},
      [&] { a->SetActive(true); },
      [&] { inner->gameObject()->SetActive(false); },
      [&] { inner->gameObject()->SetActive(true); },
      [&] { popup->transform()->SetParent(panel->transform(), false); },
      [&] { world.Destroy(grid->gameObject()); },
      [&] { resized.reset(); },
      [&] { moveFollowers(3.3f); },
      [&] { moveFollowers(-1.7f); },
      [&] { moveFollowers(0.1f); },
      [&] {
        // Moving and resizing in one frame: shifting the old rectangles of the subtree would do
        // for the move alone, but Bars is stretched across this follower, whose width goes from
        // 120 to 150.
        moveFollowers(2.9f);
        follower[1]->SetSizeDelta({150, 60});
      },
      [] {},
      [&] {
        // Here the move comes with a change of scale, so the subtree's rectangles change in size
        // as well as place: Face, 40 wide, covers 50 pixels from now on.
        moveFollowers(-4.1f);
        follower[2]->transform()->SetLocalScale({1.25f, 1.25f, 1});
      },
      [&] {
        moveFollowers(1.3f);
        follower[0]->gameObject()->SetActive(false);
      },
      [&] {
        // The first follower is moved while it is still switched off and comes back in the same
        // step. It has to appear at the new position and not where it was last laid out.
        moveFollowers(0.7f);
        follower[0]->gameObject()->SetActive(true);
        follower[3]->transform()->SetAsFirstSibling();
      },
      [&] {
        moveFollowers(5.5f);
        Child(column->gameObject(), "Row3")->GetComponent<RectTransform>()->SetAnchoredPosition({1, 2});
      },
      [&] {
        // The follower is moved under its old parent and then handed to the column, so from this
        // frame on a group places it. The next step writes its position again, now as a placed
        // child.
        moveFollowers(-0.3f);
        follower[2]->transform()->SetParent(column->transform(), false);
      },
      [&] {
        follower[2]->SetAnchoredPosition({7, 7});
      },
      [&] {
        MakeBox(follower[3]->gameObject(), "Late", {10, 10});
      },
      [&] { moveFollowers(2.0f); },
      // The container comes to place its children, and stops again: a child that moves marks it for as
      // long as it has its group.
      [&] { followers->gameObject()->AddComponent<HorizontalLayoutGroup>(); },
      [&] { moveFollowers(1.5f); },
      [&] { world.Destroy(followers->gameObject()->GetComponent<HorizontalLayoutGroup>()); },
      [&] { moveFollowers(-2.5f); },
      // Root canvases found anew only where what holds a canvas or a fitter changed.
      [&] { holder->transform()->SetAsFirstSibling(); },
      [&] { Child(c, "Stamp")->SetActive(false); },
      [&] { holder->SetActive(false); },
      [&] { holder->SetActive(true); },
      [&] { nested->transform()->SetParent(nullptr, false); },
      [&] { nested->transform()->SetParent(holder->transform(), false); },
      [&] { c->transform()->SetAsLastSibling(); },
      [&] {
        chips->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
            ContentSizeFitter::FitMode::PreferredSize;
      },
      [&] {
        // The chips now have a fitter, so a third one changes the width of the row too: 3 * 25 =
        // 75 before any spacing.
        MakeBox(chips->gameObject(), "Chip2", {25, 15});
      },
      [&] { chips->transform()->SetParent(c->transform(), false); },
      [&] { chips->gameObject()->GetComponent<ContentSizeFitter>()->SetEnabled(false); },
      [&] { c->GetComponent<Canvas>()->SetEnabled(false); },
      [&] { c->GetComponent<Canvas>()->SetEnabled(true); },
      [&] { holder->AddComponent<Canvas>(); },
      [&] { world.Destroy(holder->GetComponent<Canvas>()); },
      [&] { world.Destroy(nested); },
      [] {},
      [] {},
      [] {},
      [] {},
  };
  // The tick comes after the step and the description after the tick, so frames[i] shows what step
  // i led to. The empty steps at the end give changes that take more than one frame time to
  // settle, as the banner does by resting on a width of the frame before; the last laidOut entry
  // relies on that.
  for (const auto& step : steps) {
    step();
    world.Tick(1 / 60.0f);
    result.frames.push_back(Describe(world));
    result.laidOut.push_back(world.ui().elementsLaidOut());
  }
  return result;
}

}  // namespace

// What the layout's watch reads of a show-and-hide element in one call is what its four readings give,
// to the bit, for every animation, hidden, on the way in, shown and on the way out.
TEST(UiIncrementalLayout, AShowAndHideElementsLookIsWhatItsFourReadingsGive) {
  using Kind = UIAnimation::Kind;
  World world;
  GameObject* canvas = MakeCanvas(world, "Canvas");
  for (Kind kind : {Kind::None, Kind::Fade, Kind::Scale, Kind::SlideFromBottom, Kind::SlideFromTop, Kind::SlideFromLeft,
                    Kind::SlideFromRight}) {
    RectTransform* e = MakeElement(canvas, "E" + std::to_string(static_cast<int>(kind)), {0, 0}, {1, 1}, {0, 0});
    auto* showHide = e->gameObject()->AddComponent<UIShowHide>();
    showHide->showAnimation = {kind, 0.1f, Ease::OutQuad};
    // For None the way out fades instead, so that kind also has a state halfway through hiding to
    // compare. The way in stays without an animation, which covers that case too.
    showHide->hideAnimation = {kind == Kind::None ? Kind::Fade : kind, 0.1f, Ease::Linear};
    // The five values are compared as bytes, so 0 and -0 count as different, which EXPECT_EQ on
    // floats would let pass. An array of floats has no padding that could upset the comparison.
    auto expectSame = [&](const char* when) {
      const UIShowable::LayoutLook look = showHide->Look();
      const Vector2 offset = showHide->LayoutOffset();
      const float expected[5] = {showHide->ShownInLayout() ? 1.0f : 0.0f, showHide->LayoutAlpha(),
                                 showHide->LayoutScale(), offset.x, offset.y};
      const float got[5] = {look.shown ? 1.0f : 0.0f, look.alpha, look.scale, look.offset.x, look.offset.y};
      EXPECT_EQ(std::memcmp(expected, got, sizeof got), 0) << static_cast<int>(kind) << " " << when;
    };
    // A tick of no length gives the new element its first frame without moving any animation on.
    world.Tick(0);
    expectSame("hidden");
    showHide->Show();
    // The four moments follow from the duration of 0.1 s: 0.03 is inside the way in, 0.2 more is
    // well past its end, and 0.04 after Hide() is inside the way out.
    world.Tick(0.03f);
    expectSame("showing");
    world.Tick(0.2f);
    expectSame("shown");
    showHide->Hide();
    world.Tick(0.04f);
    expectSame("hiding");
  }
}

// The full layout serves as the reference. ASSERT ends the test at the first frame that differs;
// later frames build on that one and would mostly repeat the same difference.
TEST(UiIncrementalLayout, GivesExactlyWhatAFullLayoutGivesFrameAfterFrame) {
  const Scripted full = Play(false);
  const Scripted incremental = Play(true);
  ASSERT_EQ(full.frames.size(), incremental.frames.size());
  for (size_t i = 0; i < full.frames.size(); ++i) ASSERT_EQ(full.frames[i], incremental.frames[i]) << "frame " << i;
  // The full layout lays every element out every frame; the incremental one, after the last change has
  // settled, none.
  EXPECT_GT(full.laidOut.back(), 20u);
  // Exactly zero, not merely few: an element that marked itself as changed on every frame would be
  // caught here even though all the frames agree.
  EXPECT_EQ(incremental.laidOut.back(), 0u);
}

TEST(UiIncrementalLayout, AChangeLaysOutOnlyWhatItReaches) {
  World world;
  ScreenSize screen(1080, 1920);
  GameObject* canvas = MakeCanvas(world, "Canvas");
  std::vector<Image*> boxes;
  for (int i = 0; i < 50; ++i) boxes.push_back(MakeBox(canvas, "Box" + std::to_string(i), {20, 20}, {i * 10.0f, 0}));
  // Several ticks let the new tree settle, so the counts that follow belong to the one change made
  // afterwards.
  for (int i = 0; i < 5; ++i) world.Tick(0);
  EXPECT_EQ(world.ui().elementsLaidOut(), 0u) << "nothing changed";
  // Remembered to show that laying out a single box leaves the other boxes' items in the draw list
  // instead of rebuilding it from that box alone.
  const size_t items = world.ui().drawList().size();
  boxes[7]->rectTransform()->SetAnchoredPosition({5, 5});
  world.Tick(0);
  EXPECT_GE(world.ui().elementsLaidOut(), 1u);
  EXPECT_LE(world.ui().elementsLaidOut(), 3u) << "the box, and its canvas above it";
  EXPECT_EQ(world.ui().drawList().size(), items);
  // The left edge: the canvas centre at 540, less half the box's width of 20, plus the new offset
  // of 5, which makes 535.
  EXPECT_FLOAT_EQ(boxes[7]->rectTransform()->screenRect().x, 540 - 10 + 5);
  world.Tick(0);
  EXPECT_EQ(world.ui().elementsLaidOut(), 0u) << "a moved box that nothing reads costs nothing the frame after";
}

TEST(UiIncrementalLayout, AMovedElementLaysOutItsOwnSubtreeAndNotItsSiblings) {
  World world;
  ScreenSize screen(1080, 1920);
  GameObject* canvas = MakeCanvas(world, "Canvas");
  RectTransform* panel = MakeElement(canvas, "Panel", {0, 0}, {1, 1}, {0, 0});
  std::vector<RectTransform*> labels;
  for (int i = 0; i < 40; ++i) {
    RectTransform* label = MakeElement(panel->gameObject(), "Label" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {100, 40}, {i * 10.0f, 0});
    label->gameObject()->AddComponent<Image>();
    MakeBox(label->gameObject(), "Icon", {20, 20});
    MakeBox(label->gameObject(), "Value", {40, 20});
    labels.push_back(label);
  }
  // After these ticks the tree of 1 canvas, 1 panel and 40 labels with two children each, 122
  // elements in all, is at rest.
  for (int i = 0; i < 3; ++i) world.Tick(0);
  // The positions differ in every round, so each frame has a real change to lay out. Seven
  // elements are expected of the 122: the panel between the canvas and the labels is not among
  // them, nor are the 38 labels that stay.
  for (int frame = 1; frame <= 3; ++frame) {
    labels[5]->SetAnchoredPosition({50.0f + static_cast<float>(frame), 0});
    labels[20]->SetAnchoredPosition({0, -static_cast<float>(frame)});
    world.Tick(0);
    // The canvas, and each moved label with its two children.
    EXPECT_EQ(world.ui().elementsLaidOut(), 1u + 2 * 3) << "frame " << frame;
  }
  // Label5 ends at x = 53 and its icon is centred in it, so the icon's left edge is 540 + 53 - 10
  // = 583. This shows that the children followed the label, which the count alone would not.
  EXPECT_FLOAT_EQ(labels[5]->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>()->screenRect().x,
                  540 + 53 - 10);
  world.Tick(0);
  EXPECT_EQ(world.ui().elementsLaidOut(), 0u);
}

TEST(UiIncrementalLayout, OnlyChangesToWhatHoldsACanvasOrFitterMakeTheLayoutLookForRootCanvases) {
  World world;
  ScreenSize screen(1080, 1920);
  GameObject* holder = world.CreateGameObject("Holder");
  GameObject* canvas = MakeCanvas(world, "Canvas");
  canvas->transform()->SetParent(holder->transform(), false);
  RectTransform* face = MakeElement(canvas, "Face", {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80});
  GameObject* icon = MakeBox(face->gameObject(), "Icon", {40, 40})->gameObject();
  MakeBox(face->gameObject(), "Other", {40, 40});
  // The layout marks the objects that hold a canvas or a fitter while it runs, so one frame has to
  // pass before the counter can tell their changes from others.
  world.Tick(0);

  // Icons switched on and off, reordered, added and taken away inside a canvas.
  const uint64_t before = detail::canvasTreeVersion;
  icon->SetActive(false);
  world.Tick(0);
  icon->SetActive(true);
  icon->transform()->SetAsLastSibling();
  GameObject* extra = MakeBox(face->gameObject(), "Extra", {10, 10})->gameObject();
  face->gameObject()->GetComponent<RectTransform>()->SetSizeDelta({90, 90});
  world.Tick(0);
  world.Destroy(extra);
  face->gameObject()->SetActive(false);
  world.Tick(0);
  // Face was switched off as well, and it is a direct child of the canvas. It holds neither a
  // canvas nor a fitter at this point, so the counter stays where it was.
  EXPECT_EQ(detail::canvasTreeVersion, before);

  // What holds the canvas, and the canvas's fitters, do count.
  const std::vector<std::function<void()>> counted = {
      [&] { holder->SetActive(false); },
      [&] { holder->SetActive(true); },
      [&] { canvas->transform()->SetParent(nullptr, false); },
      [&] { canvas->transform()->SetAsFirstSibling(); },
      [&] { face->gameObject()->AddComponent<ContentSizeFitter>(); },
      [&] { face->gameObject()->GetComponent<ContentSizeFitter>()->SetEnabled(false); },
      [&] { canvas->GetComponent<Canvas>()->SetEnabled(false); },
  };
  // The counter is read after the tick and again right after the change, with no tick between: the
  // change itself has to raise it. It may rise by more than one, since only the direction is
  // checked. The list is ordered, as Holder is switched off and on before the canvas leaves it,
  // and the fitter is added before it is disabled.
  for (size_t i = 0; i < counted.size(); ++i) {
    world.Tick(0);  // the layout marks what holds a canvas or fitter
    const uint64_t at = detail::canvasTreeVersion;
    counted[i]();
    EXPECT_GT(detail::canvasTreeVersion, at) << "change " << i;
  }
}

namespace {

// reads and laidOut have one entry per step. frames has one more, for the viewer that comes at the
// end of every play.
struct LabelPlay {
  std::vector<std::string> frames;  // what each drawn frame left; empty for the others
  std::vector<std::string> reads;   // the rectangles of the elements code reads, every frame
  std::vector<size_t> laidOut;
};

// Labels that only drawing reads, among elements that code reads, played with something drawing every
// frame or only in some frames (viewers coming and going between frames).
LabelPlay PlayLabels(const std::function<bool(size_t)>& drawnIn) {
  // drawnIn gets a step's index and says whether a viewer exists during that frame. The tree and
  // the steps are the same for every play, so whatever differs between two plays comes from the
  // viewers.
  World world;
  ScreenSize screen(1080, 1920);
  GameObject* canvas = MakeCanvas(world, "Canvas");
  RectTransform* panel = MakeElement(canvas, "Panel", {0, 0}, {1, 1}, {-20, -20});
  panel->gameObject()->AddComponent<Image>();
  // Before and After stand on either side of the labels among the panel's children, so leaving the
  // labels out and taking them in again happens in the middle of the draw list, between items that
  // must stay right.
  RectTransform* before = MakeBox(panel->gameObject(), "Before", {50, 50}, {-100, 0})->rectTransform();
  std::vector<RectTransform*> labels;
  for (int i = 0; i < 4; ++i) {
    RectTransform* label = MakeElement(panel->gameObject(), "Label" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {100, 40}, {i * 30.0f, 200});
    label->gameObject()->AddComponent<Image>();
    MakeBox(label->gameObject(), "Icon", {20, 20}, {-30, 0});
    RectTransform* row = MakeElement(label->gameObject(), "Row", {0, 0}, {1, 0}, {0, 10});
    row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    for (int j = 0; j < 2; ++j) MakeBox(row->gameObject(), "Bar" + std::to_string(j), {20, 10});
    label->SetOnlyDrawn(true);
    labels.push_back(label);
  }
  RectTransform* after = MakeBox(panel->gameObject(), "After", {50, 50}, {100, 0})->rectTransform();
  // One more label last of all, so that left out its items were the list's last.
  RectTransform* last = MakeElement(canvas, "Last", {1, 1}, {1, 1}, {60, 60}, {-40, -40});
  last->gameObject()->AddComponent<Image>();
  MakeBox(last->gameObject(), "Dot", {10, 10});
  last->SetOnlyDrawn(true);

  // A destroyed label leaves a null in its slot and is passed over. The others keep their index,
  // so their vertical shifts, by * i, stay the same.
  auto move = [&labels](float by) {
    for (size_t i = 0; i < labels.size(); ++i)
      if (labels[i])
        labels[i]->SetAnchoredPosition(labels[i]->anchoredPosition() + Vector2{by, by * static_cast<float>(i)});
  };
  // The steps' indices matter: the plays choose their drawn frames by number, and step 1 has to
  // remain a plain move because the test checks its count. Inserting a step before another shifts
  // both.
  const std::vector<std::function<void()>> steps = {
      [] {},
      [&] { move(2.5f); },
      [&] { move(-1.25f); },
      [&] {
        labels[1]->transform()->SetLocalScale({1.5f, 1.5f, 1});
      },
      [&] {
        before->SetAnchoredPosition({-90, 5});
      },
      [&] {
        // The label moves and goes off in one step. In a play that draws neither this frame nor
        // the one before, both changes wait until something draws again.
        move(0.5f);
        labels[2]->gameObject()->SetActive(false);
      },
      [&] { labels[2]->gameObject()->SetActive(true); },
      [&] {
        // The new box lies under a label that only drawing reads, so while nothing draws it may
        // not have been laid out at all when the next viewer comes.
        MakeBox(labels[0]->gameObject(), "Extra", {8, 8});
      },
      [&] { labels[3]->transform()->SetAsFirstSibling(); },
      [&] {
        panel->SetSizeDelta({-60, -60});
      },
      [&] {
        last->SetAnchoredPosition({-50, -45});
      },
      [&] { labels[0]->SetOnlyDrawn(false); },
      [&] { move(3.0f); },
      [&] {
        // The label was an ordinary element for two frames and moved in the second. From here on
        // it waits for drawing again, starting from rectangles that are up to date.
        labels[0]->SetOnlyDrawn(true);
        after->SetAnchoredPosition({110, 0});
      },
      [&] { Child(labels[1]->gameObject(), "Row")->GetComponent<HorizontalLayoutGroup>()->spacing = 6; },
      [&] { panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f; },
      [&] {
        // The pointer is cleared in the same step because a later one calls move(), which would
        // otherwise reach into the destroyed label.
        world.Destroy(labels[2]->gameObject());
        labels[2] = nullptr;
      },
      [&] { move(-0.75f); },
      [] {},
      [] {},
  };
  LabelPlay play;
  std::unique_ptr<UISystem::Viewer> viewer;
  // The viewer is settled before the step runs, so the change already happens with or without one.
  // It is kept over consecutive drawn frames and not made anew, so the play that draws throughout
  // has a single viewer until the loop ends.
  for (size_t i = 0; i < steps.size(); ++i) {
    // A viewer comes or goes between frames.
    if (drawnIn(i) && !viewer) viewer = std::make_unique<UISystem::Viewer>(world.ui());
    if (!drawnIn(i)) viewer.reset();
    steps[i]();
    world.Tick(1 / 60.0f);
    play.laidOut.push_back(world.ui().elementsLaidOut());
    play.frames.push_back(drawnIn(i) ? Describe(world) : std::string());
    play.reads.push_back(Bits(panel->rect()) + " " + Bits(before->screenRect()) + " " + Bits(after->screenRect()));
  }
  // And one at the end, for every play: what it finds at once is what the last frame drawn gives.
  viewer.reset();
  // No tick follows, so the arrival of a viewer has to be enough to bring the draw list and the
  // labels' rectangles up to date, including after a play in which nothing was ever drawn.
  UISystem::Viewer atTheEnd(world.ui());
  play.frames.push_back(Describe(world));
  return play;
}

}  // namespace

TEST(UiIncrementalLayout, ElementsOnlyDrawingReadsAreLaidOutOnlyWhileSomethingDraws) {
  const LabelPlay drawn = PlayLabels([](size_t) { return true; });
  // Index 2 comes after two moves, of 2.5 and -1.25, so the first look has to find their sum, 1.25
  // across. The pair 6 and 7 covers a viewer that stays, and 16 the frame in which a label is
  // destroyed.
  const std::vector<std::pair<const char*, std::function<bool(size_t)>>> plays = {
      {"never", [](size_t) { return false; }},
      {"now and then", [](size_t i) { return i == 2 || i == 6 || i == 7 || i == 12 || i == 16; }},
      {"every other frame", [](size_t i) { return i % 2 == 1; }},
  };
  for (const auto& [name, drawnIn] : plays) {
    const LabelPlay play = PlayLabels(drawnIn);
    ASSERT_EQ(play.frames.size(), drawn.frames.size());
    // Frames without a viewer are empty and skipped. For the play that never draws, this leaves
    // only the last entry, made by the viewer at the end.
    for (size_t i = 0; i < play.frames.size(); ++i)
      if (!play.frames[i].empty()) {
        ASSERT_EQ(play.frames[i], drawn.frames[i]) << name << ", frame " << i;
      }
    // What code reads is laid out all the same.
    EXPECT_EQ(play.reads, drawn.reads) << name;
    // While nothing draws, labels that move lay out nothing but the way down to them.
    if (!drawnIn(1)) {
      // Step 1 only moves the four labels, so without drawing there is at most one element to lay
      // out. The play of every other frame draws step 1 and is not held to this.
      EXPECT_LE(play.laidOut[1], 1u) << name;
    }
    EXPECT_GT(drawn.laidOut[1], 4u);
  }
}
