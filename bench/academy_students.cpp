// The academy full of students, headless, at 60 frames a second on one core.
//
// AcademyStudents/fullDay: a new game with every building, room and item of the shipped map bought at
// its top level (saved and loaded again), every post of the hired staff filled through the hiring event,
// every bed filled with a saved registered student before the
// academy starts (the spawner restores them at their beds, before the timing), then 24 game hours of
// 30 s (43,200 frames). The camera stays where the game puts it, so the characters out of its view
// catch up in 0.2 s slices. Reports the wall time of the day, the frames, the average frame, the staff
// hired and the students present at the start and the end. Goal: the day under 1 s (at least 720 times real time).
//
// AcademyStudents/onScreen: 300 registered students, every one of them updated every frame. The shipped
// map has fewer beds, so the benchmark builds its own layout at start: a scratch copy of the assets
// whose academy has ten dormitories (the shipped two and eight copies on an extended ground) and whose
// initial save lists them; everything is bought, and beds past the 300th point are left unbought so no
// bus brings more. The main camera's controls are switched off and the camera looks straight down on
// the whole layout with a view wide enough for every walkable spot, so every student counts as on
// screen; the "onScreen" counter (the students whose last update found them in view) checks it. One
// iteration is one frame of 1/60 s of the whole academy, 3600 of them (two game hours from 9:00); the
// average frame is the "frame_ms" counter, next to the same layout with nobody in it. Goal: under
// 0.25 ms a frame for 300 students.
//
// Without the shipped scenes and tables there is nothing to measure, and the program says so and ends.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/HeadlessRunner.h"
#include "app/tools/FixtureSave.h"
#include "characters/Role.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "data/save/SaveData.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "framework/Global.h"
#include "simulation/CameraCtrl.h"
#include "simulation/GameManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/Spawner.h"
#include "world/Item.h"

namespace fs = std::filesystem;

namespace {

fs::path ShippedRoot() {
  const char* assets = std::getenv("ACADEMY_ASSETS_DIR");
  return assets != nullptr ? assets : ACADEMY_ASSETS_DIR;
}

// ---- A new academy ----

// A new game in fresh storage, with every building, room and item of the current map bought, each item
// at its highest level; saved and loaded again so the totals the load derives follow the layout. The
// player has been through the guide (a new player's tutorial holds the morning bus back and waits for
// taps).
void NewFullGame() {
  engine::Storage::InitInMemory();
  Global::Reset();
  GameDataManager::LoadInstance();
  FinishEveryGuide(GameDataManager::instance().GetData());
  BuildWholeMap();
}

// Saved registered students, one at each bed point, with their needs spread (seeded) so that they do
// not all want the same thing at the same moment.
void SeatStudents(const std::vector<uint32_t>& beds) {
  std::mt19937 random(20261229);
  std::uniform_real_distribution<float> need(60, 140);
  std::vector<StudentData>& students = GameDataManager::instance().GetMapData().students;
  students.clear();
  for (size_t i = 0; i < beds.size(); ++i)
    students.push_back(
        StudentData{beds[i], {need(random), need(random), need(random), need(random), 0}, static_cast<int32_t>(i % 2)});
}

// Leaves unbought every bed none of whose points is kept, so the academy's capacity is the kept points.
void UnbuyOtherBeds(const std::vector<uint32_t>& allBeds, const std::vector<uint32_t>& kept) {
  GameDataManager& data = GameDataManager::instance();
  for (uint32_t point : allBeds) {
    const uint32_t item = Global::GetItemUid(point);
    if (std::any_of(kept.begin(), kept.end(), [item](uint32_t k) { return Global::GetItemUid(k) == item; })) continue;
    BuildingID bId{};
    int bIdx = 0, rIdx = 0, iIdx = 0, pIdx = 0;
    if (!Global::GetIDs(point, bId, bIdx, rIdx, iIdx, pIdx)) continue;
    std::vector<RoomData>& rooms = data.GetBuildingData(bId, bIdx).rooms;
    if (static_cast<size_t>(rIdx) < rooms.size() && static_cast<size_t>(iIdx) < rooms[rIdx].items.size())
      rooms[rIdx].items[iIdx].Lv = 0;
  }
}

struct Academy {
  std::unique_ptr<engine::World> world;
  engine::ManualClock* clock = nullptr;

  void Step() {
    const float dt = 1 / 60.0f;
    clock->Advance(dt);
    world->Tick(dt);
  }
};

// Boots the academy from the loading screen on the loaded game and runs it until the spawner has
// restored the saved students; none when the academy is not handed over.
std::optional<Academy> Boot() {
  Academy academy;
  academy.world = std::make_unique<engine::World>(20261227);
  auto clock = std::make_unique<engine::ManualClock>(engine::TicksFromDate(2026, 1, 1, 9));
  academy.clock = clock.get();
  academy.world->SetClock(std::move(clock));
  academy.world->SetTargetFrameRate(60);
  if (!BootAcademy(*academy.world, academy.clock).handedOver) return std::nullopt;
  for (int i = 0; i < 60 * 60 && !Spawner::IsInit; ++i) academy.Step();
  if (!Spawner::IsInit) return std::nullopt;
  return academy;
}

// The student points of the bought beds, in the registry's order.
std::vector<uint32_t> BedPoints() {
  std::vector<uint32_t> points;
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return points;
  for (Item* bed : gm->GetItemsByItemId(ItemID::Chuang))
    if (bed->Lv >= 1)
      for (const Item::ItemPoint& point : bed->points)
        if (point.roleId == RoleID::XueSheng && point.uid != 0) points.push_back(point.uid);
  return points;
}

// The bed points of the fully bought layout under the current root, read from a booted academy.
std::vector<uint32_t> ProbeBedPoints() {
  NewFullGame();
  std::optional<Academy> probe = Boot();
  return probe ? BedPoints() : std::vector<uint32_t>{};
}

// Every character the roster lists is a role.
std::vector<Role*> Students() {
  std::vector<Role*> students;
  if (GameManager* gm = GameManager::GetInstance())
    for (Character* student : gm->RoleDic().Of(RoleID::XueSheng)) students.push_back(static_cast<Role*>(student));
  return students;
}

// ---- The full academy's day ----

void FullDay(benchmark::State& state) {
  engine::Resources::SetRoot(ShippedRoot());
  const std::vector<uint32_t> beds = ProbeBedPoints();
  if (beds.empty()) return state.SkipWithError("the full academy has no beds");
  HeadlessResult day;
  size_t atStart = 0;
  int staff = 0;
  for (auto _ : state) {
    state.PauseTiming();
    NewFullGame();
    {
      // The hiring looks the scene up, which needs a world; the academy's own comes with the boot.
      engine::World scratch(1);
      staff = 0;
      for (const auto& [kind, count] : HireEveryPost()) staff += count;
    }
    SeatStudents(beds);
    std::optional<Academy> academy = Boot();
    if (!academy) {
      state.SkipWithError("the academy was not handed over");
      break;
    }
    atStart = Students().size();
    state.ResumeTiming();
    day = RunHeadless(*academy->world, kGameHoursPerDay, academy->clock);
    state.PauseTiming();
    academy.reset();
    state.ResumeTiming();
  }
  state.counters["beds"] = static_cast<double>(beds.size());
  state.counters["staff_hired"] = staff;
  state.counters["frames"] = static_cast<double>(day.frames);
  state.counters["frame_ms"] = day.frames > 0 ? day.wallSeconds * 1000 / static_cast<double>(day.frames) : 0;
  state.counters["students_start"] = static_cast<double>(atStart);
  state.counters["students_end"] = day.after ? day.after->students : 0;
  state.counters["registered_end"] = day.after ? day.after->registered : 0;
  state.counters["graduated"] = day.graduated;
}

// ---- 300 students on screen ----

constexpr int kOnScreenStudents = 300;
constexpr int kExtraDormitories = 8;
constexpr const char* kDormitory = "Building3_0";

// A scratch copy of the assets (links to the shipped folders and files) whose academy scene and initial
// save have eight more dormitories: copies of the first one on two new rows north of the shipped
// buildings, on a ground extended to hold them.
class DormitoryLayout {
 public:
  DormitoryLayout() : root_(fs::temp_directory_path() / ("bench_academy_students_" + std::to_string(::getpid()))) {
    const fs::path shipped = fs::absolute(ShippedRoot());
    fs::remove_all(root_);
    fs::create_directories(root_);
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
      const std::string name = entry.path().filename().string();
      if (name != "Scenes" && name != "Config") {
        fs::create_directory_symlink(entry.path(), root_ / name);
        continue;
      }
      fs::create_directories(root_ / name);
      for (const fs::directory_entry& file : fs::directory_iterator(entry.path()))
        if (file.path().filename() != "Academy.json" && file.path().filename() != "initSaveConfig.json")
          fs::create_symlink(file.path(), root_ / name / file.path().filename());
    }
    ok_ = WriteScene(shipped / "Scenes/Academy.json", root_ / "Scenes/Academy.json") &&
          WriteInitialSave(shipped / "Config/initSaveConfig.json", root_ / "Config/initSaveConfig.json");
  }
  ~DormitoryLayout() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  DormitoryLayout(const DormitoryLayout&) = delete;
  DormitoryLayout& operator=(const DormitoryLayout&) = delete;

  bool ok() const { return ok_; }
  const fs::path& root() const { return root_; }

 private:
  using Json = nlohmann::ordered_json;

  static std::optional<Json> Read(const fs::path& file) {
    std::ifstream in(file);
    Json json = Json::parse(in, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
  }
  static bool Write(const fs::path& file, const Json& json) {
    std::ofstream out(file);
    out << json.dump();
    return static_cast<bool>(out);
  }
  static std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    return text;
  }

  static bool WriteScene(const fs::path& from, const fs::path& to) {
    std::optional<Json> scene = Read(from);
    if (!scene) return false;
    Json* environment = nullptr;
    for (Json& object : (*scene)["objects"])
      if (object.value("name", "") == "Environment") environment = &object;
    if (!environment) return false;
    Json& children = (*environment)["children"];
    const Json* dormitory = nullptr;
    for (const Json& child : children)
      if (child.value("name", "") == kDormitory) dormitory = &child;
    if (!dormitory) return false;
    // The copy's scene paths name the copy ("Environment/Building3_2/Room0").
    const std::string text = dormitory->dump();
    std::vector<Json> copies;
    for (int i = 0; i < kExtraDormitories; ++i) {
      Json copy = Json::parse(ReplaceAll(text, kDormitory, "Building3_" + std::to_string(i + 2)));
      copy["position"] = {48.0 * (i % 4), 0.0, 168.0 + 36.0 * (i / 4)};
      copies.push_back(std::move(copy));
    }
    for (Json& child : children)
      if (child.value("name", "") == "Ground") {
        // From the road's edge (z -26) to past the last row's floors (z 240).
        child["position"] = {72.0, -0.1, 107.0};
        child["components"][0]["fields"]["size"] = {200.0, 0.1, 266.0};
      }
    for (Json& copy : copies) children.push_back(std::move(copy));
    return Write(to, *scene);
  }

  static bool WriteInitialSave(const fs::path& from, const fs::path& to) {
    std::optional<Json> save = Read(from);
    if (!save || !save->contains("maps") || (*save)["maps"].empty()) return false;
    Json& buildings = (*save)["maps"][0]["buildings"];
    const Json* dormitory = nullptr;
    for (const Json& building : buildings)
      if (building.value("id", 0) == static_cast<int>(BuildingID::Dormitory)) {
        dormitory = &building;
        break;
      }
    if (!dormitory) return false;
    const Json copy = *dormitory;
    for (int i = 0; i < kExtraDormitories; ++i) buildings.push_back(copy);
    return Write(to, *save);
  }

  fs::path root_;
  bool ok_ = false;
};

// The camera's controls off, and the camera looking straight down on the whole layout.
void ViewWholeLayout() {
  GameManager* gm = GameManager::GetInstance();
  engine::Camera* camera = gm ? gm->MainCamera.Get() : nullptr;
  if (!camera) return;
  if (auto* ctrl = camera->GetComponent<CameraCtrl>()) ctrl->SetEnabled(false);
  if (auto* drag = camera->GetComponent<DragCamera>()) drag->SetEnabled(false);
  if (auto* pinch = camera->GetComponent<PinchCamera>()) pinch->SetEnabled(false);
  camera->transform()->SetPosition({72, 80, 107});
  camera->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
  camera->orthographic = true;
  // Half the view's height in world units; the portrait screen makes the width 0.56 of it.
  camera->orthographicSize = 200;
}

void OnScreen(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  DormitoryLayout layout;
  if (!layout.ok()) return state.SkipWithError("the dormitory layout cannot be written");
  engine::Resources::SetRoot(layout.root());
  std::vector<uint32_t> beds = ProbeBedPoints();
  if (beds.size() < static_cast<size_t>(kOnScreenStudents)) return state.SkipWithError("too few beds in the layout");
  const std::vector<uint32_t> kept(beds.begin(), beds.begin() + static_cast<std::ptrdiff_t>(count));
  NewFullGame();
  UnbuyOtherBeds(beds, kept);
  SeatStudents(kept);
  std::optional<Academy> academy = Boot();
  if (!academy) return state.SkipWithError("the academy was not handed over");
  ViewWholeLayout();
  academy->Step();

  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) academy->Step();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  const std::vector<Role*> students = Students();
  const auto seen = std::count_if(students.begin(), students.end(), [](const Role* r) { return r->IsInView; });
  state.counters["students"] = static_cast<double>(students.size());
  state.counters["onScreen"] = static_cast<double>(seen);
  state.counters["frame_ms"] = ms / static_cast<double>(state.iterations());
  if (students.size() != count || static_cast<size_t>(seen) != count)
    state.SkipWithError("not every student was there and on screen");
  academy.reset();
  engine::Resources::SetRoot(ShippedRoot());
}

}  // namespace

int main(int argc, char** argv) {
  engine::Resources::SetRoot(ShippedRoot());
  for (const char* file : {"Scenes/Loading.json", "Scenes/Academy.json", "Config/initSaveConfig.json"}) {
    if (!fs::exists(engine::Resources::Root() / file)) {
      std::printf("academy_students: no %s under %s; nothing to measure\n", file,
                  engine::Resources::Root().string().c_str());
      return 0;
    }
  }
  if (!LoadConfiguration()) {
    std::printf("academy_students: the tables cannot be loaded; nothing to measure\n");
    return 1;
  }
  benchmark::RegisterBenchmark("AcademyStudents/fullDay", FullDay)->Unit(benchmark::kMillisecond)->Iterations(3);
  // Nobody and 300 students on the same layout: the difference is the students.
  benchmark::RegisterBenchmark("AcademyStudents/onScreen", OnScreen)
      ->Arg(0)
      ->Arg(kOnScreenStudents)
      ->Iterations(3600)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
