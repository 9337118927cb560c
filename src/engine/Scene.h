#pragma once
// A scene: a set of root objects loaded together and unloaded together.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // True once the scene has been activated: its objects are awake and take part in the frame.
  bool isLoaded() const { return isLoaded_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  std::string name_;
  int buildIndex_;
  bool isLoaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
