#pragma once
// A seeded multi-day run of the fully built academy: the fixture save written into a scratch data
// folder as the fixture tool writes it, the academy booted on it from the loading screen as the program
// does, then game days of 60 frames a second with a watchdog over every character (nobody stuck for
// longer than a game hour) and, at each day's end, a reading: the scene's objects and components and
// how many of them the characters own, the characters by kind, the head-up display's earnings bars, the running
// routines, the process's resident memory, and whether the save made then reloads to the same state in a fresh data
// manager. Shared by the one-day test and the week-long benchmark.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/tools/FixtureSave.h"
#include "characters/Role.h"
#include "common/TestRoles.h"
#include "common/Watchdog.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"
#include "ui/UIMainUICtrl.h"
#include "ui/UIPaths.h"
#include "world/RubbishPoint.h"

// The process's resident memory in bytes; -1 where it cannot be read.
inline int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return -1;
  return resident * static_cast<int64_t>(::sysconf(_SC_PAGESIZE));
}

// The objects and components in a hierarchy, its root included.
struct HierarchyCount {
  size_t objects = 0, components = 0;
  void Add(const engine::GameObject& go) {
    ++objects;
    components += go.components().size();
    for (const auto& child : go.children()) Add(*child);
  }
};

struct SoakReading {
  int day = 0;
  int32_t hour = 0, minute = 0;
  double money = 0;
  // Over every loaded scene, and of them what the characters' hierarchies hold, the pieces of rubbish
  // lying on the dormitories' spots (the academy's own: at most one a spot, swept every morning) and the
  // elements that follow the characters (pooled per kind; a pool grows to the most of its kind shown at
  // once, so with the characters), and the head-up display's earnings bars (pooled too: the pool grows to
  // the most bars up at once, and the graduates of one evening each bring a bar at the same moment, so it
  // grows with the students, up to one bar a bed and the day's settlement).
  HierarchyCount scene, characters, rubbish, followers, earnBars;
  // The earnings bars neither on screen nor back in the pool: bars lost on their way.
  size_t earnBarsLost = 0;
  // The objects outside the characters, the rubbish and the following elements by name.
  std::map<std::string, size_t> fixedByName;
  // Characters present by kind, and the objects of each character's hierarchy apart from its held
  // objects. A character keeps one copy of each held object it has needed (loaded onto its bone the first
  // time, then shown and hidden), so over its stay it gains up to one copy of every held object its
  // routines use; a copy left on a bone outside that cache still counts here.
  std::map<RoleID, size_t> present;
  std::map<const Character*, size_t> characterObjects;
  size_t routines = 0;
  int64_t residentBytes = -1;
  size_t saveChars = 0;
  // Empty when the save made at the day's end reloads to the same saved text.
  std::string saveMismatch;

  size_t fixedObjects() const {
    return scene.objects - characters.objects - rubbish.objects - followers.objects - earnBars.objects;
  }
  size_t fixedComponents() const {
    return scene.components - characters.components - rubbish.components - followers.components - earnBars.components;
  }
  size_t people() const {
    size_t n = 0;
    for (const auto& [kind, count] : present) n += count;
    return n;
  }
};

// What outgrew the first day, as texts: the objects or components outside the characters by more than
// `slack` (short-lived effects and labels come and go). How many characters there are, and so their
// objects, is the academy's own growth: they come by bus while beds are free and leave when they graduate.
inline std::vector<std::string> SoakGrowth(const std::vector<SoakReading>& days, size_t slack) {
  std::vector<std::string> grown;
  if (days.empty()) return grown;
  const SoakReading& first = days.front();
  for (const SoakReading& d : days) {
    const std::string when = "day " + std::to_string(d.day);
    if (d.fixedObjects() > first.fixedObjects() + slack) {
      // The names that gained the most objects.
      std::string names;
      for (const auto& [name, count] : d.fixedByName) {
        auto was = first.fixedByName.find(name);
        const size_t before = was == first.fixedByName.end() ? 0 : was->second;
        if (count > before + 1) names += (names.empty() ? "" : ", ") + name + " +" + std::to_string(count - before);
      }
      grown.push_back(when + ": " + std::to_string(d.fixedObjects()) + " objects outside the characters, " +
                      std::to_string(first.fixedObjects()) + " on day " + std::to_string(first.day) +
                      (names.empty() ? "" : " (" + names + ")"));
    }
    if (d.fixedComponents() > first.fixedComponents() + slack)
      grown.push_back(when + ": " + std::to_string(d.fixedComponents()) + " components outside the characters, " +
                      std::to_string(first.fixedComponents()) + " on day " + std::to_string(first.day));
    if (d.earnBarsLost > 0)
      grown.push_back(when + ": " + std::to_string(d.earnBarsLost) +
                      " earnings bars neither on screen nor in their pool");
  }
  return grown;
}

// The characters larger than any on the first `settling` readings (their held objects apart), as texts.
// The academy fills on the first day, so the bound is taken once it has settled; what grows in a
// character without bound (the staff stay all week) outgrows it.
inline std::vector<std::string> SoakCharacterGrowth(const std::vector<SoakReading>& days, size_t settling) {
  std::vector<std::string> grown;
  size_t bound = 0;
  for (size_t i = 0; i < days.size(); ++i)
    for (const auto& [role, objects] : days[i].characterObjects) {
      if (i < settling) {
        bound = std::max(bound, objects);
        continue;
      }
      if (objects > bound)
        grown.push_back("day " + std::to_string(days[i].day) + ": a character of " + std::to_string(objects) +
                        " objects, at most " + std::to_string(bound) + " on the first " + std::to_string(settling) +
                        " days");
    }
  return grown;
}

class AcademySoak {
 public:
  static constexpr float kFrame = 1 / 60.0f;
  static constexpr int kWatchFrames = 30;     // one game minute
  static constexpr float kStuckSeconds = 30;  // one game hour

  AcademySoak(std::filesystem::path assets, std::filesystem::path dataDir, uint64_t seed)
      : _assets(std::move(assets)), _dataDir(std::move(dataDir)), _seed(seed), _watchdog(kStuckSeconds) {}

  // Writes the fixture save, boots the academy on it and waits for the spawner. The error, or "".
  std::string Start() {
    engine::Resources::SetRoot(_assets);
    if (!LoadConfiguration()) return "the tables do not load";
    std::filesystem::remove_all(_dataDir);
    const FixtureSaveOutcome fixture = WriteFixtureSave(_dataDir);
    if (!fixture.result) return fixture.error;
    _fixture = *fixture.result;
    GameDataManager::LoadInstance();
    if (!GameDataManager::IsInit) return "the fixture save does not load";
    _world = std::make_unique<engine::World>(_seed);
    auto clock = std::make_unique<engine::ManualClock>(engine::TicksFromDate(2026, 1, 1, 9));
    _clock = clock.get();
    _world->SetClock(std::move(clock));
    _world->SetTargetFrameRate(60);
    if (!BootAcademy(*_world, _clock, 60).handedOver) return "the academy is not handed over";
    for (int i = 0; i < 600 && !(PathManager::GetInstance()->IsCalculated() && Spawner::IsInit); ++i) Step();
    if (!Spawner::IsInit) return "the spawner does not start";
    return "";
  }

  // Runs game hours (a whole day: 24) under the watchdog, then reads the academy as day `day`.
  SoakReading RunDay(int day, double hours) {
    const auto frames = static_cast<int64_t>(hours * 30 * 60 + 0.5);
    GameManager& gm = *GameManager::GetInstance();
    TimeManager& time = *TimeManager::GetInstance();
    for (int64_t frame = 0; frame < frames && !_world->quitRequested(); ++frame) {
      Step();
      if (frame % kWatchFrames != 0) continue;
      std::vector<const Role*> present;
      for (const auto& [kind, people] : gm.RoleDic().Lists())
        for (Role* role : AsRoles(people)) present.push_back(role);
      _watchdog.Look(present, kWatchFrames * kFrame, time.GetCurrentHour());
    }
    return Read(day);
  }

  const Watchdog& watchdog() const { return _watchdog; }
  const FixtureSaveResult& fixture() const { return _fixture; }
  engine::World& world() { return *_world; }

 private:
  void Step() {
    _clock->Advance(kFrame);
    _world->Tick(kFrame);
  }

  SoakReading Read(int day) {
    SoakReading r;
    r.day = day;
    const TimeManager& time = *TimeManager::GetInstance();
    r.hour = time.GetCurrentHour();
    r.minute = time.GetCurrentMinute();
    GameDataManager& data = GameDataManager::instance();
    r.money = data.GetMoney();
    for (engine::Scene* scene : _world->loadedScenes())
      for (const auto& root : scene->roots()) r.scene.Add(*root);
    std::set<const engine::GameObject*> characterRoots;
    for (const auto& [kind, people] : GameManager::GetInstance()->RoleDic().Lists())
      for (const Character* role : people) characterRoots.insert(role->gameObject());
    std::set<const engine::GameObject*> skipped = characterRoots;
    for (const RubbishPoint* spot : _world->FindObjectsOfType<RubbishPoint>())
      for (const auto& piece : spot->gameObject()->children()) {
        skipped.insert(piece.get());
        r.rubbish.Add(*piece);
      }
    if (const engine::GameObject* panel = engine::GameObject::Find("UICanvas/ObjectUIPanel"))
      for (const auto& element : panel->children()) {
        skipped.insert(element.get());
        r.followers.Add(*element);
      }
    for (const UIMainUICtrl* hud : _world->FindObjectsOfType<UIMainUICtrl>()) {
      const engine::Transform* group = hud->transform()->Find(ui_paths::kMainEarnGroup);
      if (!group) continue;
      size_t bars = 0;
      for (const auto& bar : group->gameObject()->children()) {
        skipped.insert(bar.get());
        r.earnBars.Add(*bar);
        ++bars;
      }
      const size_t accounted = hud->EarnList().size() + hud->EarnPoolSize();
      r.earnBarsLost += bars > accounted ? bars - accounted : 0;
    }
    for (engine::Scene* scene : _world->loadedScenes())
      for (const auto& root : scene->roots()) CountByName(*root, skipped, r.fixedByName);
    for (const auto& [kind, people] : GameManager::GetInstance()->RoleDic().Lists()) {
      r.present[kind] = people.size();
      for (Role* role : AsRoles(people)) {
        HierarchyCount one, held;
        one.Add(*role->gameObject());
        for (const auto& [name, object] : role->InHandObjectDic)
          if (const engine::GameObject* copy = object.Get()) held.Add(*copy);
        r.characters.objects += one.objects;
        r.characters.components += one.components;
        r.characterObjects[role] = one.objects - held.objects;
      }
    }
    r.routines = _world->routines().Count();
    r.residentBytes = ResidentBytes();
    r.saveMismatch = CheckSaveReloads(r.saveChars);
    return r;
  }

  static void CountByName(const engine::GameObject& go, const std::set<const engine::GameObject*>& skipped,
                          std::map<std::string, size_t>& counts) {
    if (skipped.count(&go)) return;
    ++counts[go.name()];
    for (const auto& child : go.children()) CountByName(*child, skipped, counts);
  }

  // Saves the game, loads the stored text into a fresh data manager and compares what it would store.
  static std::string CheckSaveReloads(size_t& savedChars) {
    if (!GameDataManager::instance().SaveGame()) return "the save was refused";
    const std::optional<std::string> saved = engine::Storage::Save().Load(GameDataManager::kSaveKey);
    if (!saved) return "the save cannot be read back";
    savedChars = saved->size();
    GameDataManager fresh;
    fresh.Init();
    if (!GameDataManager::IsInit) return "the save does not load";
    const std::string again = engine::ToJsonText(fresh.GetData());
    if (again == *saved) return "";
    const engine::Json patch = engine::Json::diff(engine::Json::parse(*saved), engine::Json::parse(again));
    return patch.empty() ? "the reloaded save is written in another order"
                         : "reloaded, the save differs: " + patch.front().dump();
  }

  std::filesystem::path _assets, _dataDir;
  uint64_t _seed;
  Watchdog _watchdog;
  FixtureSaveResult _fixture;
  std::unique_ptr<engine::World> _world;
  engine::ManualClock* _clock = nullptr;
};
