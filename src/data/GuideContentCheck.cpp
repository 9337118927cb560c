/*
 * Checks that what a guide step points at exists: a room slot in the initial save, or a control in
 * the interface prefabs. InitialSave reads the save once in its constructor and answers slot
 * questions from the room counts it kept. InterfacePrefabs indexes the screens by name, then
 * follows a step's path through the prefab tree, stepping into placed prefabs on the way. Problems
 * come back as texts for the caller to report; an empty result means none was found, which is also
 * the answer for step data too short or without a usable row index.
 */
#include "data/GuideContentCheck.h"

#include <set>
#include <string_view>

#include "data/GameDataManager.h"
#include "engine/Json.h"
#include "engine/PrefabAsset.h"
#include "engine/Resources.h"
#include "framework/TextParse.h"
#include "framework/TextSplit.h"
#include "types/GuideNames.h"

namespace guide_check {

namespace {

using Node = nlohmann::ordered_json;

// The one map whose buildings are read; the texts below name it as well.
constexpr int kFirstMap = 1;
constexpr const char* kViews = "Prefabs/UI";
constexpr const char* kPopups = "Prefabs/UI/Popups";

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// The name an object of the node gets: its own, or for a placed prefab the name given or its root's.
std::string NameOf(const Node& node) {
  if (const auto n = node.find("name"); n != node.end() && n->is_string()) return n->get<std::string>();
  // Goes on into the prefab's root, which may itself place another prefab and have no name of its
  // own.
  if (const auto p = node.find("prefab"); p != node.end() && p->is_string())
    if (auto asset = engine::Resources::LoadPrefab(p->get<std::string>())) return NameOf(asset->root);
  return "GameObject";
}

// The node itself, or the root of the prefab it places.
const Node& Body(const Node& node) {
  if (const auto p = node.find("prefab"); p != node.end() && p->is_string())
    if (auto asset = engine::Resources::LoadPrefab(p->get<std::string>())) return asset->root;
  return node;
}

// The descendant at a path of child names ("a/b"); the node itself for an empty path.
const Node* Walk(const Node& from, const std::string& path) {
  // Starts from the body, so a node that places a prefab is searched through that prefab's
  // children.
  const Node* at = &Body(from);
  if (path.empty()) return at;
  for (const std::string& name : text::Split(path, '/')) {
    const auto children = at->find("children");
    if (children == at->end() || !children->is_array()) return nullptr;
    const Node* next = nullptr;
    // The first child with the name is taken and there is no way back: if "a" occurs twice, "a/b"
    // is looked for only under the first.
    for (const Node& child : *children)
      if (NameOf(child) == name) {
        next = &Body(child);
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

// Looks at the node's own components, not at those of its children.
bool HasComponent(const Node& node, std::string_view type) {
  const auto components = node.find("components");
  if (components == node.end() || !components->is_array()) return false;
  for (const Node& c : *components)
    if (c.value("type", std::string()) == type) return true;
  return false;
}

// Every prefab that a component field of the tree names: the row templates its lists are filled from.
void CollectTemplates(const Node& node, std::set<std::string>& out) {
  // rfind with position 0 tests whether the text starts with "Prefabs/". The Exists check then
  // drops strings that look like a prefab path but lead to no resource.
  if (const auto components = node.find("components"); components != node.end() && components->is_array())
    for (const Node& c : *components)
      if (const auto fields = c.find("fields"); fields != c.end() && fields->is_object())
        for (const auto& [key, value] : fields->items())
          if (value.is_string() && value.get<std::string>().rfind("Prefabs/", 0) == 0 &&
              engine::Resources::Exists(value.get<std::string>()))
            out.insert(value.get<std::string>());
  if (const auto children = node.find("children"); children != node.end() && children->is_array())
    for (const Node& child : *children) CollectTemplates(child, out);
}

// A problem of the control found when the step's action needs something of it.
std::optional<std::string> ActionProblem(const Node& control, const std::string& action, const std::string& where) {
  // Kind 2 needs a Button and kind 1 a Toggle on the control itself. Other kinds, and an action
  // that does not parse, have no such need and give no problem.
  const std::optional<int32_t> kind = text::ParseEnumIndex(action, guide_names::kUICommentType);
  if (kind == 2 && !HasComponent(control, "Button"))
    return where + " has no Button, so a counted tap would click nothing";
  if (kind == 1 && !HasComponent(control, "Toggle"))
    return where + " has no Toggle, so a counted tap would switch nothing";
  return std::nullopt;
}

}  // namespace

// ---- The initial save ----

InitialSave::InitialSave() {
  const std::optional<std::string> text = engine::Resources::LoadText(GameDataManager::kInitSavePath);
  const Node save = text ? engine::ParseJsonOrDiscarded(*text) : Node();
  // The error is kept instead of thrown, and SlotProblem returns it for each question asked later.
  if (!text || save.is_discarded() || !save.is_object()) {
    error_ = std::string(GameDataManager::kInitSavePath) + " cannot be read, so the room cannot be checked";
    return;
  }
  const auto maps = save.find("maps");
  if (maps != save.end() && maps->is_array())
    for (const Node& map : *maps) {
      if (!map.is_object() || map.value("id", 0) != kFirstMap) continue;
      const auto buildings = map.find("buildings");
      // Leaves the loop for the error below, so a first map without a building list is reported
      // like a missing one.
      if (buildings == map.end() || !buildings->is_array()) break;
      for (const Node& building : *buildings) {
        // The contains test must come before the index: reading a missing key of a const JSON
        // object is undefined. A building without an integer id is left out and takes no slot
        // number.
        if (!building.is_object() || !building.contains("id") || !building["id"].is_number_integer()) continue;
        const auto rooms = building.find("rooms");
        // The position in the vector is the slot index among buildings of the same id: ids 3, 5, 3
        // give building 3 the slots 0 and 1. A building without a room list is entered with 0
        // rooms, so the slots after it keep their numbers.
        roomsBySlot_[building["id"].get<int>()].push_back(rooms != building.end() && rooms->is_array() ? rooms->size()
                                                                                                       : 0);
      }
      // Returning here leaves error_ empty, which marks the counts as usable.
      return;
    }
  error_ = std::string(GameDataManager::kInitSavePath) + " has no map " + std::to_string(kFirstMap) +
           ", so the room cannot be checked";
}

std::optional<std::string> InitialSave::SlotProblem(int building, int index, int room) const {
  if (error_) return error_;
  const auto slots = roomsBySlot_.find(building);
  const size_t count = slots == roomsBySlot_.end() ? 0 : slots->second.size();
  // An unknown building has a count of 0, so each index fails here. That is why slots can be
  // dereferenced below without another check.
  if (index < 0 || static_cast<size_t>(index) >= count)
    return "building " + std::to_string(building) + " has no slot " + std::to_string(index) + " in map " +
           std::to_string(kFirstMap) + " of " + GameDataManager::kInitSavePath + " (it has " + std::to_string(count) +
           ")";
  const size_t rooms = slots->second[static_cast<size_t>(index)];
  // Room indexes start at 0: a slot with 4 rooms accepts 0 to 3.
  if (room < 0 || static_cast<size_t>(room) >= rooms)
    return "room index " + std::to_string(room) + " is outside the " + std::to_string(rooms) + " rooms of slot " +
           std::to_string(building) + "-" + std::to_string(index) + " in " + GameDataManager::kInitSavePath;
  return std::nullopt;
}

// ---- The interface prefabs ----

InterfacePrefabs::InterfacePrefabs() {
  // Views are entered under their root's name, pop-ups under the prefab's own. emplace keeps the
  // first entry of a name, so a view wins over a pop-up called the same.
  for (const auto& view : engine::Resources::LoadAllPrefabs(kViews)) screens_.emplace(NameOf(view->root), view);
  for (const auto& popup : engine::Resources::LoadAllPrefabs(kPopups)) screens_.emplace(popup->name, popup);
}

// The pointer belongs to screens_ and must not outlive this object; null means no such screen.
const engine::PrefabAsset* InterfacePrefabs::Screen(const std::string& name) const {
  const auto found = screens_.find(name);
  return found == screens_.end() ? nullptr : found->second.get();
}

// Reads the step's fields by position: 1 is the path type, 2 the action, 3 the parent, 4 the path
// below it, 5 the row index and 6 the path inside the row. It returns at the first problem, so the
// list holds one text at most.
std::vector<std::string> InterfacePrefabs::ControlProblems(const std::vector<std::string>& data) const {
  if (data.size() < 5) return {};
  const std::string& parent = data[3];
  // Nothing is put between the two: "Main" and "/Start" make "Main/Start", while "Main" and
  // "Start" make the screen name "MainStart".
  const std::string full = parent + data[4];
  const size_t slash = full.find('/');
  const std::string screenName = full.substr(0, slash);
  const engine::PrefabAsset* screen = Screen(screenName);
  if (!screen)
    return {"parent " + Quote(parent) + " names no view or pop-up: no prefab under " + kViews + " has the root " +
            Quote(screenName) + " and none under " + kPopups + " has that name"};
  // Drops the screen name, which Walk must not look for among the children: "Main/a/b" becomes
  // "a/b", and "Main" alone becomes the empty path, which stands for the root.
  const auto below = [&](const std::string& path) {
    const size_t at = path.find('/');
    return at == std::string::npos ? std::string() : path.substr(at + 1);
  };
  // Tested apart from the full path so that the text can say which of the two parts is wrong.
  if (!Walk(screen->root, below(parent))) return {"parent " + Quote(parent) + " is not in " + screen->path};
  const Node* control = Walk(screen->root, below(full));
  if (!control)
    return {Quote(full) + " is not in " + screen->path + " (the parent path and the path are joined as they stand)"};

  const std::optional<int32_t> kind = text::ParseEnumIndex(data[1], guide_names::kUIPathType);
  // Only type 1 is a list; for any other type, or one that does not parse, the control itself has
  // to fit the action.
  if (kind != 1) {
    if (std::optional<std::string> problem = ActionProblem(*control, data[2], Quote(full))) return {*problem};
    return {};
  }
  // A list: its row at the index, from the prefab itself or from a row template the screen names.
  if (data.size() < 7) return {};
  const std::optional<int32_t> index = text::ParseInt(data[5]);
  if (!index || *index < 0) return {};
  const std::string& childPath = data[6];
  std::vector<const Node*> rows;
  // A row written in the prefab goes first among the candidates, if the list has a child at that
  // index.
  if (const auto children = control->find("children");
      children != control->end() && children->is_array() && static_cast<size_t>(*index) < children->size())
    rows.push_back(&Body((*children)[static_cast<size_t>(*index)]));
  std::set<std::string> templates;
  // Gathered from the whole screen, not just from this list, so each template the screen names is
  // a possible row.
  CollectTemplates(screen->root, templates);
  std::vector<std::shared_ptr<const engine::PrefabAsset>> kept;
  for (const std::string& path : templates)
    if (auto asset = engine::Resources::LoadPrefab(path)) {
      // rows holds bare pointers into the assets, so kept must own those assets until the search
      // below is over.
      rows.push_back(&asset->root);
      kept.push_back(std::move(asset));
    }
  std::string rowNames;
  for (const std::string& path : templates) rowNames += (rowNames.empty() ? "" : ", ") + path;
  // The first row that holds the path decides, even if its control does not fit the action; later
  // candidates are not tried. An empty child path means the row itself.
  for (const Node* row : rows)
    if (const Node* target = Walk(*row, childPath)) {
      const std::string where = "row " + std::to_string(*index) + " of " + Quote(full) +
                                (childPath.empty() ? std::string() : " at " + Quote(childPath));
      if (std::optional<std::string> problem = ActionProblem(*target, data[2], where)) return {*problem};
      return {};
    }
  return {"no row of the list " + Quote(full) + " holds " + Quote(childPath) + " (its rows come from " +
          (rowNames.empty() ? std::string("no template") : rowNames) + ")"};
}

}  // namespace guide_check
