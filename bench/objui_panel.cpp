// The world-following panel with 300 characters in view, each showing a money amount or a speech bubble.
//
// ObjUIPanel/inView: the shipped element templates on a portrait screen (540 x 960) under a camera that
// looks straight down on 300 followed objects spread over its view. Every object asks for a bubble
// (their caps let a few through: four outside rooms and two per room type) or else a money amount, and
// asks again as soon as its element is over, so 300 elements show at every moment; the camera pans a
// little every frame, so every frame repositions them all. One iteration is one frame of 1/60 s of the
// whole world (the panel's handlers and routines, the elements' tweens and bars, the interface layout);
// "frame_ms" is its average, "move_ms" the repositioning alone, "shown" the elements on screen at the
// end. The same world with nothing asked for (Arg 0) is the floor: the difference is the panel's cost.
// Goal: the panel's cost under 0.3 ms a frame.
//
// Without the shipped templates there is nothing to measure, and the program says so and ends.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "types/ObjUIParameter.h"
#include "ui/ObjectUIPanel.h"
#include "ui/UIPaths.h"

namespace fs = std::filesystem;

namespace {

using Kind = UIConstTypes::ObjectUIType;

constexpr int kPeople = 300;
constexpr int kRoomTypes = 16;

fs::path ShippedRoot() {
  const char* assets = std::getenv("ACADEMY_ASSETS_DIR");
  return assets != nullptr ? assets : ACADEMY_ASSETS_DIR;
}

struct Scene {
  std::unique_ptr<engine::World> world;
  engine::Camera* camera = nullptr;
  ObjectUIPanel* panel = nullptr;
  std::vector<engine::Transform*> people;
};

Scene Build(int people) {
  Scene s;
  s.world = std::make_unique<engine::World>(7);
  engine::Screen::width = 540;
  engine::Screen::height = 960;
  engine::GameObject* eye = s.world->CreateGameObject("Main Camera");
  eye->SetTag("MainCamera");
  s.camera = eye->AddComponent<engine::Camera>();
  s.camera->orthographic = true;
  s.camera->orthographicSize = 40;
  eye->transform()->SetPosition({0, 80, 0});
  eye->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));

  engine::GameObject* canvas = s.world->CreateGameObject("UICanvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>()->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
  engine::GameObject* panelObject = s.world->CreateGameObject("ObjectUIPanel");
  panelObject->SetActive(false);
  panelObject->transform()->SetParent(canvas->transform(), false);
  auto* rect = panelObject->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  s.panel = panelObject->AddComponent<ObjectUIPanel>();
  s.panel->circleProgressorTemplate = ui_paths::kCircleProgress;
  s.panel->propertyProgressorTemplate = ui_paths::kPropertyProgress;
  s.panel->expressionTemplate = ui_paths::kExpression;
  s.panel->moneyNumTemplate = ui_paths::kMoneyNum;
  s.panel->dialogBubbleTemplate = ui_paths::kDialogBubble;
  panelObject->SetActive(true);

  // A grid over the view (45 by 80 units): 15 columns of 20.
  for (int i = 0; i < people; ++i) {
    engine::GameObject* go = s.world->CreateGameObject("Person" + std::to_string(i));
    go->transform()->SetPosition(
        {-19.0f + 2.7f * static_cast<float>(i % 15), 0, -36.0f + 3.6f * static_cast<float>(i / 15)});
    s.people.push_back(go->transform());
  }
  // The prewarm's 50 frames.
  for (int i = 0; i < 60; ++i) s.world->Tick(1 / 60.0f);
  return s;
}

// Everyone without an element asks for one: a bubble, which the caps mostly drop, then a money amount.
void AskAgain(Scene& s, int frame) {
  for (size_t i = 0; i < s.people.size(); ++i) {
    engine::Transform* t = s.people[i];
    if (s.panel->IsHaveUIShowingAboutFollow(t, Kind::Default)) continue;
    const int roomType = static_cast<int>((i + static_cast<size_t>(frame)) % (kRoomTypes + 1)) - 1;
    EventManager::OnShowObjUI.BroadCastEvent(t, std::make_shared<DialogBubbleParameter>(5, "好想洗个澡。", roomType));
    if (!s.panel->IsHaveUIShowingAboutFollow(t, Kind::DialogBubble))
      EventManager::OnShowObjUI.BroadCastEvent(t, std::make_shared<MoneyNumParameter>(12.5f + static_cast<float>(i)));
  }
}

void InView(benchmark::State& state) {
  const int people = static_cast<int>(state.range(0));
  Scene s = Build(people);
  double moveSeconds = 0;
  int frame = 0;
  auto step = [&] {
    AskAgain(s, frame);
    // The camera pans back and forth by a tenth of a unit; its controller would broadcast the move.
    engine::Transform* ct = s.camera->transform();
    ct->SetPosition(ct->position() + engine::Vector3{frame % 120 < 60 ? 0.1f : -0.1f, 0, 0});
    const auto m0 = std::chrono::steady_clock::now();
    EventManager::OnMoveCamera.BroadCastEvent();
    moveSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - m0).count();
    s.world->Tick(1 / 60.0f);
    ++frame;
  };
  for (int i = 0; i < 120; ++i) step();  // into the steady state
  moveSeconds = 0;
  const int warm = frame;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) step();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const double frames = static_cast<double>(frame - warm);
  size_t shown = 0, bubbles = 0;
  for (Kind kind : {Kind::CircleProgress, Kind::PropertyProgress, Kind::Expression, Kind::MoneyNum, Kind::DialogBubble})
    shown += s.panel->ActiveOf(kind).size();
  bubbles = s.panel->ActiveOf(Kind::DialogBubble).size();
  state.counters["people"] = people;
  state.counters["shown"] = static_cast<double>(shown);
  state.counters["bubbles"] = static_cast<double>(bubbles);
  state.counters["frame_ms"] = ms / frames;
  state.counters["move_ms"] = moveSeconds * 1000 / frames;
  if (people > 0 && shown < static_cast<size_t>(people) * 9 / 10) state.SkipWithError("too few elements shown");
}

}  // namespace

int main(int argc, char** argv) {
  engine::Resources::SetRoot(ShippedRoot());
  if (!fs::exists(engine::Resources::Root() / (std::string(ui_paths::kMoneyNum) + ".json"))) {
    std::printf("objui_panel: no element templates under %s; nothing to measure\n",
                engine::Resources::Root().string().c_str());
    return 0;
  }
  RegisterGameComponents();
  // Nobody and 300 people on the same view: the difference is the panel.
  benchmark::RegisterBenchmark("ObjUIPanel/inView", InView)
      ->Arg(0)
      ->Arg(kPeople)
      ->Iterations(3600)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
