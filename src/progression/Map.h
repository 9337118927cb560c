#pragma once
// The map pop-up "Map": every map of the map table with its stars and whether it can be unlocked.
// Unlocking marks a map unlocked in the saved game; the player stays on the current map.
#include <string>
#include <vector>

#include "data/config/MapConfig.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class UIPopup;
}  // namespace engine

namespace map_paths {
// Under a map item.
inline constexpr const char* kIcon = "bg/Icon";
inline constexpr const char* kName = "top/name";
inline constexpr const char* kDes = "bg/detail/des";
inline constexpr const char* kStars = "bg/star_group";
inline constexpr const char* kLimit = "bg/limit_group";
inline constexpr const char* kLimitText = "bg/limit_group/Text";
inline constexpr const char* kLimitNum = "bg/limit_group/needStarNum";
inline constexpr const char* kButtons = "bg/container_Btn";
inline constexpr const char* kTransfer = "bg/container_Btn/TransferBtn";
inline constexpr const char* kTransferText = "bg/container_Btn/TransferBtn/Text";
inline constexpr const char* kUnLock = "bg/container_Btn/UnLockBtn";
inline constexpr const char* kUnLockText = "bg/container_Btn/UnLockBtn/Text";
inline constexpr const char* kLocation = "bg/locationText";
inline constexpr const char* kLocationText = "bg/locationText/Text";
inline constexpr const char* kBg = "bg";
inline constexpr const char* kTop = "top";
}  // namespace map_paths

class Map : public engine::Component {
 public:
  // Its content is the parent of the map items.
  engine::Weak<engine::ScrollRect> Scroll;
  engine::Weak<engine::Button> CloseBtn;
  // The prefab of one map item.
  std::string itemTemplate;

  enum class State { Locked, Unlockable, Unlocked };

  void Awake() override;
  // Rebuilds every map item from the map table, in table order; a map whose needStar is above
  // 99998 is shown greyed and cannot be unlocked.
  void OnShow();
  void OnCloseBtn();

  // Which state the map's item shows, from the saved game and the money now.
  static State StateOf(const MapConfig& config);
  const std::vector<engine::Weak<engine::GameObject>>& Items() const { return _items; }

 private:
  void Fill(engine::GameObject* item, const MapConfig& config);
  // Unlocks the map when the stars and the money still suffice: the price is paid and the unlock
  // saved in one step.
  void UnLock(const MapConfig& config);

  std::vector<engine::Weak<engine::GameObject>> _items;
  engine::Weak<engine::UIPopup> _popup;
};
