/*
 * Turns a guide table row, a kind text plus string arguments, into a ready step object.
 * CreateGuide parses the kind, picks the subclass of a follow or touch step by data[0], lets the
 * step parse the whole row and then records its target type. A null result means the row gives no
 * step; the guide manager leaves it out, so later steps move up one index.
 */
#include "progression/GuideFactroy.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/Log.h"
#include "framework/TextParse.h"
#include "progression/DialogGuide.h"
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
    // A missing or unknown target still yields a plain FollowGuide here, which holds the guide
    // until its timeout, while a touch step in the same state yields null.
    case Guide::GuideType::Flow: {
      const std::optional<Guide::FollowTargetType> target =
          data.empty() ? std::nullopt : ParseFollowTargetType(data[0]);
      std::shared_ptr<Guide::FollowGuide> step;
      // An empty optional equals no enumerator, so it falls through to the last else, and *target
      // below is read only when it holds a value.
      if (target == Guide::FollowTargetType::SceneObject) {
        step = std::make_shared<Guide::SceneObjectFollowGuide>();
      } else if (target == Guide::FollowTargetType::Room) {
        // data[0] is the target kind itself, so three arguments need four entries.
        if (data.size() < 4) {
          engine::LogError(
              "RoomFollowGuide: a room step needs a building id, a building index and a room index; "
              "the step is left out");
          return nullptr;
        }
        step = std::make_shared<Guide::RoomFollowGuide>();
      } else if (target == Guide::FollowTargetType::Student) {
        step = std::make_shared<Guide::StudentFollowGuide>();
      } else {
        return std::make_shared<Guide::FollowGuide>();
      }
      step->Parse(data);
      step->targetType = *target;
      return step;
    }
    case Guide::GuideType::Dialog: {
      auto step = std::make_shared<Guide::DialogGuide>();
      if (!step->Parse(data)) {
        engine::LogError(
            "DialogGuide: a dialog step needs a text key and a pause word, it has {} entries; "
            "the step is left out",
            data.size());
        return nullptr;
      }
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
    // Defalut is a readable kind but builds nothing.
    default:
      return nullptr;
  }
}
