#pragma once
// What the guide table's steps point at, checked where it can be known before the game runs: the
// building slots of the rooms a step names, in the first map's initial save, and the interface
// controls a touch step names, in the interface prefabs. Each problem is a plain English message;
// the content validator files it under the step's table and row.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct PrefabAsset;
}

namespace guide_check {

// The building slots of the first map of the initial save ("Config/initSaveConfig").
class InitialSave {
 public:
  InitialSave();
  // A problem of the slot (building id, building index) and its room index; none when it exists.
  std::optional<std::string> SlotProblem(int building, int index, int room) const;

 private:
  std::optional<std::string> error_;                // why the save cannot be read
  std::map<int, std::vector<size_t>> roomsBySlot_;  // building id -> room count of each slot, in order
};

// The interface's screens as their prefabs hold them: the views under "Prefabs/UI" by their root's
// name (as the academy's canvas names them), the pop-ups under "Prefabs/UI/Popups" by their file's
// name (as the pop-up manager names them).
class InterfacePrefabs {
 public:
  InterfacePrefabs();
  // The problems of a control step's data: ["UI", path type, action, parent path, path below it, then
  // the Static delay or the Dynamic child index and path below the child]. The data's counts and
  // enumeration names are checked by the caller; this checks that the control exists and can take
  // the action.
  std::vector<std::string> ControlProblems(const std::vector<std::string>& data) const;

 private:
  const engine::PrefabAsset* Screen(const std::string& name) const;
  std::map<std::string, std::shared_ptr<const engine::PrefabAsset>> screens_;
};

}  // namespace guide_check
