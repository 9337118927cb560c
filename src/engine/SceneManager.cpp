/*
 * Loads and unloads scenes by their index in a table of paths, at once or spread over calls of
 * Step. A load reads its document, builds one root object per StepLoad call, then resolves the
 * queued references and waits for activation. Until then the scene belongs to the load, not to the
 * world; Activate hands it over and wakes its roots. Step first carries out the queued unloads,
 * then advances only the oldest load. Queued operations end in Complete even when they fail, so
 * their callbacks run either way.
 */
#include "engine/SceneManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/PrefabAsset.h"
#include "engine/Resources.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"

namespace engine {

using Json = nlohmann::ordered_json;

// After completion the function runs at once, within this call; before it, the function is kept
// for Complete.
void AsyncOperation::OnCompleted(std::function<void()> fn) {
  if (isDone_)
    fn();
  else
    completed_.push_back(std::move(fn));
}

struct SceneManager::PendingLoad {
  int buildIndex;
  LoadSceneMode mode;
  std::shared_ptr<AsyncOperation> op;
  int stage = 0;  // 0 read, 1 build roots, 2 built and waiting for activation
  Json doc;
  std::unique_ptr<Scene> scene;
  size_t nextRoot = 0;
  // One context serves the whole scene and lives across steps, so references queued by the first
  // root can lead to the last.
  std::unique_ptr<BuildContext> ctx;
};

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() = default;

void SceneManager::SetBuildTable(std::vector<std::string> scenePaths) { buildTable_ = std::move(scenePaths); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  auto load = std::make_unique<PendingLoad>();
  load->buildIndex = buildIndex;
  load->mode = mode;
  load->op = std::make_shared<AsyncOperation>();
  load->op->buildIndex_ = buildIndex;
  auto op = load->op;
  loads_.push_back(std::move(load));
  return op;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  // This load never enters loads_, so it does not wait for queued ones and ignores
  // allowSceneActivation.
  PendingLoad load{buildIndex, mode, std::make_shared<AsyncOperation>()};
  while (load.stage < 2)
    if (!StepLoad(load)) return false;
  Activate(load);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  unloads_.emplace_back(buildIndex, op);
  return op;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (Scene* s : world_.loadedScenes())
    if (s->buildIndex() == buildIndex && s != world_.persistentScene()) return s;
  return nullptr;
}

Scene* SceneManager::GetActiveScene() const { return world_.activeScene(); }

// The persistent scene is in the list too and is not counted.
int SceneManager::sceneCount() const { return static_cast<int>(world_.loadedScenes().size()) - 1; }

void SceneManager::Complete(AsyncOperation& op) {
  // Set before the callbacks run, so an OnCompleted call made inside one runs its function at once
  // instead of adding to a list already taken.
  op.isDone_ = true;
  auto callbacks = std::move(op.completed_);
  op.completed_.clear();
  for (auto& fn : callbacks) fn();
}

// Does one stage-0 read or one root per call. It returns false only when the read fails, before a
// scene exists, so no half-built scene has to be undone.
bool SceneManager::StepLoad(PendingLoad& load) {
  AsyncOperation& op = *load.op;
  if (load.stage == 0) {
    if (load.buildIndex < 0 || load.buildIndex >= static_cast<int>(buildTable_.size())) {
      LogError("Scene build index {} is not in the build table ({} scenes)", load.buildIndex, buildTable_.size());
      op.failed_ = true;
      return false;
    }
    const std::string& path = buildTable_[static_cast<size_t>(load.buildIndex)];
    if (std::optional<Json> ahead = Resources::TakePrefetched(path)) {
      load.doc = std::move(*ahead);
    } else {
      auto text = Resources::LoadText(path);
      if (!text) {
        LogError("Scene file not found: \"{}\"", path);
        op.failed_ = true;
        return false;
      }
      try {
        load.doc = ParseJson(*text);
      } catch (const nlohmann::json::exception& e) {
        LogError("Scene \"{}\" is not valid JSON: {}", path, e.what());
        op.failed_ = true;
        return false;
      }
    }
    // Without a "name" the last part of the path is used: "Scenes/Academy" gives "Academy". With
    // no slash, npos + 1 wraps to 0 and the whole path is the name.
    std::string name = load.doc.value("name", path.substr(path.rfind('/') + 1));
    load.scene = std::make_unique<Scene>(name, load.buildIndex);
    Scene* scene = load.scene.get();
    // "Environment/Building_1" picks the root "Environment" and searches it for "Building_1". Of
    // several roots with the same name the first decides, even if the rest of the path is not
    // found under it.
    load.ctx = std::make_unique<BuildContext>(
        [scene](std::string_view p) -> GameObject* {
          size_t slash = p.find('/');
          std::string_view first = p.substr(0, slash);
          for (auto& r : scene->roots())
            if (r->name() == first) {
              if (slash == std::string_view::npos) return r.get();
              Transform* t = r->transform()->Find(p.substr(slash + 1));
              return t ? t->gameObject() : nullptr;
            }
          return nullptr;
        },
        path);
    load.stage = 1;
    op.progress_ = 0.05f;
    return true;
  }
  if (load.stage == 1) {
    // A reference into the document (a conditional with a temporary would copy the whole list each step).
    static const Json kNoObjects = Json::array();
    const auto found = load.doc.find("objects");
    const Json& objects = found != load.doc.end() ? *found : kNoObjects;
    // A missing list, or one that is not an array, counts as empty: the load then finishes
    // building in this same step.
    size_t total = objects.is_array() ? objects.size() : 0;
    if (load.nextRoot < total) {
      SceneBuilder::BuildNode(objects[load.nextRoot], load.scene.get(), nullptr, *load.ctx);
      ++load.nextRoot;
    }
    if (load.nextRoot >= total) {
      // Run only after the last root, so that references between roots find their targets.
      load.ctx->Finish();
      load.stage = 2;
      op.progress_ = 0.9f;
    } else {
      // Runs from 0.05 towards 0.9: with 2 of 4 roots built it is 0.05 + 0.85 * 2 / 4 = 0.475.
      op.progress_ = 0.05f + 0.85f * static_cast<float>(load.nextRoot) / static_cast<float>(total);
    }
    return true;
  }
  return true;
}

void SceneManager::Activate(PendingLoad& load) {
  // The old scenes go before the new one is added, so this loop cannot meet it. The persistent
  // scene stays.
  if (load.mode == LoadSceneMode::Single) {
    for (Scene* s : world_.loadedScenes()) {
      if (s == world_.persistentScene()) continue;
      world_.DestroySceneObjects(s);
      world_.TakeScene(s);
    }
  }
  Scene* scene = world_.AddScene(std::move(load.scene));
  // Set before the roots wake, so their code already sees the scene as loaded.
  scene->isLoaded_ = true;
  detail::NoteCanvasTreeChanged();
  if (load.mode == LoadSceneMode::Single || !world_.activeScene()) world_.SetActiveScene(scene);
  // Waking one root may destroy others or add new ones, so the list is copied and each entry is
  // checked again before use.
  std::vector<Weak<GameObject>> roots;
  for (auto& r : scene->roots()) roots.emplace_back(r.get());
  for (auto& w : roots)
    if (GameObject* g = w.Get()) world_.AwakeHierarchy(g);
  load.op->progress_ = 1.0f;
  Complete(*load.op);
}

void SceneManager::Step() {
  // Moved out first: an unload requested by a callback below waits for the next Step.
  auto unloads = std::move(unloads_);
  unloads_.clear();
  for (auto& [index, op] : unloads) {
    Scene* s = GetSceneByBuildIndex(index);
    if (!s) {
      LogWarning("Unload: no loaded scene has build index {}", index);
      op->failed_ = true;
    } else {
      world_.DestroySceneObjects(s);
      world_.TakeScene(s);
    }
    op->progress_ = 1.0f;
    Complete(*op);
  }

  // Loads run one at a time in request order; a held load keeps the later ones waiting.
  if (loads_.empty()) return;
  PendingLoad& load = *loads_.front();
  if (load.stage < 2) {
    if (!StepLoad(load)) {
      // Popping destroys the load that the reference points to, so the operation is held
      // separately for its callbacks.
      auto op = load.op;
      loads_.pop_front();
      op->progress_ = 1.0f;
      Complete(*op);
      return;
    }
    // A scene with 4 roots takes one call to read and four to build, so it can activate in the
    // fifth.
    if (load.stage < 2) return;
  }
  if (load.op->allowSceneActivation) {
    // Off the queue before activation, because waking objects and callbacks may request further
    // loads. While activation is withheld the load stays at the front with progress 0.9.
    auto owned = std::move(loads_.front());
    loads_.pop_front();
    Activate(*owned);
    Resources::ReleaseLater(std::move(owned->doc));
  }
}

}  // namespace engine
