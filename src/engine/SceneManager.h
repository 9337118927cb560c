#pragma once
// Scenes by build index: single and additive loads that take several frames, report progress and can
// hold their activation back; unloading by index.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;
class Scene;
class SceneBuilder;

enum class LoadSceneMode { Single, Additive };

// A load or unload in progress.
class AsyncOperation {
 public:
  // 0..1. A load reports at most 0.9 until it is allowed to activate.
  float progress() const { return progress_; }
  bool isDone() const { return isDone_; }
  bool allowSceneActivation = true;
  // Runs once when the operation is done.
  void OnCompleted(std::function<void()> fn);
  int buildIndex() const { return buildIndex_; }
  bool failed() const { return failed_; }

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool isDone_ = false;
  bool failed_ = false;
  int buildIndex_ = -1;
  std::vector<std::function<void()>> completed_;
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  // Resource paths of the scenes by build index ("Scenes/Loading", ...).
  void SetBuildTable(std::vector<std::string> scenePaths);
  const std::vector<std::string>& buildTable() const { return buildTable_; }
  int sceneCountInBuildSettings() const { return static_cast<int>(buildTable_.size()); }

  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads and activates within this call.
  bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

  Scene* GetSceneByBuildIndex(int buildIndex) const;
  Scene* GetActiveScene() const;
  int sceneCount() const;

  // Called by the world at the start of each frame.
  void Step();

 private:
  struct PendingLoad;
  bool StepLoad(PendingLoad& load);
  void Activate(PendingLoad& load);
  void Complete(AsyncOperation& op);

  World& world_;
  std::vector<std::string> buildTable_;
  std::deque<std::unique_ptr<PendingLoad>> loads_;
  std::vector<std::pair<int, std::shared_ptr<AsyncOperation>>> unloads_;
};

}  // namespace engine
