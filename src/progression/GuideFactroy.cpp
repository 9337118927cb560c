#include "progression/GuideFactroy.h"

#include <charconv>
#include <optional>

#include "progression/FollowGuide.h"

namespace {

std::optional<int32_t> Number(const std::string& text) {
  int32_t value = 0;
  if (text.empty()) return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Guide::GuideType> ParseGuideType(const std::string& text) {
  if (text == "Defalut") return Guide::GuideType::Defalut;
  if (text == "Dialog") return Guide::GuideType::Dialog;
  if (text == "Flow") return Guide::GuideType::Flow;
  if (text == "Touch") return Guide::GuideType::Touch;
  if (auto n = Number(text)) return static_cast<Guide::GuideType>(*n);
  return std::nullopt;
}

std::optional<Guide::FollowTargetType> ParseFollowTargetType(const std::string& text) {
  if (text == "Default") return Guide::FollowTargetType::Default;
  if (text == "Student") return Guide::FollowTargetType::Student;
  if (text == "Room") return Guide::FollowTargetType::Room;
  if (text == "SceneObject") return Guide::FollowTargetType::SceneObject;
  if (auto n = Number(text)) return static_cast<Guide::FollowTargetType>(*n);
  return std::nullopt;
}

}  // namespace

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
    case Guide::GuideType::Dialog:
    case Guide::GuideType::Touch:
      // Dialog and touch steps draw on the guide canvas of the interface; they are built together
      // with it. Until then their rows give no step and are left out of their guide.
      return nullptr;
    default:
      return nullptr;
  }
}
