#include "progression/GuideFactroy.h"

#include <array>
#include <optional>
#include <string_view>

#include "framework/TextParse.h"
#include "progression/FollowGuide.h"
#include "progression/TouchGuide.h"
#include "types/GuideNames.h"

namespace {

// Member names in number order.
constexpr const auto& kGuideTypeNames = guide_names::kGuideType;
constexpr const auto& kFollowTargetNames = guide_names::kFollowTarget;

}  // namespace

std::optional<Guide::GuideType> GuideFactroy::ParseGuideType(const std::string& text) {
  return text::ParseEnum<Guide::GuideType>(text, kGuideTypeNames);
}

std::optional<Guide::FollowTargetType> GuideFactroy::ParseFollowTargetType(const std::string& text) {
  return text::ParseEnum<Guide::FollowTargetType>(text, kFollowTargetNames);
}

std::shared_ptr<Guide::GuideBase> GuideFactroy::CreateGuide(const std::string& guideType,
                                                            const std::vector<std::string>& data) {
  const std::optional<Guide::GuideType> type = ParseGuideType(guideType);
  if (!type) return nullptr;
  switch (*type) {
    case Guide::GuideType::Flow: {
      const std::optional<Guide::FollowTargetType> target =
          data.empty() ? std::nullopt : ParseFollowTargetType(data[0]);
      std::shared_ptr<Guide::FollowGuide> step;
      if (target == Guide::FollowTargetType::SceneObject)
        step = std::make_shared<Guide::SceneObjectFollowGuide>();
      else if (target == Guide::FollowTargetType::Room)
        step = std::make_shared<Guide::RoomFollowGuide>();
      else if (target == Guide::FollowTargetType::Student)
        step = std::make_shared<Guide::StudentFollowGuide>();
      else
        return std::make_shared<Guide::FollowGuide>();
      step->Parse(data);
      step->targetType = *target;
      return step;
    }
    case Guide::GuideType::Touch: {
      const std::optional<Guide::TouchTargetType> target =
          data.empty() ? std::nullopt : Guide::ParseTouchTargetType(data[0]);
      std::shared_ptr<Guide::TouchGuide> step;
      if (target == Guide::TouchTargetType::UI)
        step = std::make_shared<Guide::UITouchGuide>();
      else if (target == Guide::TouchTargetType::TapObject)
        step = std::make_shared<Guide::TapObjectTouchGuide>();
      else if (target == Guide::TouchTargetType::Room || target == Guide::TouchTargetType::Building)
        step = std::make_shared<Guide::RoomTouchGuide>();
      else
        return nullptr;
      step->Parse(data);
      step->targetType = *target;
      return step;
    }
    case Guide::GuideType::Dialog:
      // Dialog steps draw on the guide canvas of the interface; they are built together with it.
      // Until then their rows give no step and are left out of their guide.
      return nullptr;
    default:
      return nullptr;
  }
}
