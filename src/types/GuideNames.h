#pragma once
// The names of the guide steps' enumerations in the guide table, in number order: read by the guide's
// parsers and by the content check alike, so both read a step the same way.
#include <array>
#include <string_view>

namespace guide_names {
// Guide::GuideType.
inline constexpr std::array<std::string_view, 4> kGuideType = {"Defalut", "Dialog", "Flow", "Touch"};
// Guide::FollowTargetType.
inline constexpr std::array<std::string_view, 4> kFollowTarget = {"Default", "Student", "Room", "SceneObject"};
// Guide::StudentFollowGuide::StudentTarget.
inline constexpr std::array<std::string_view, 4> kStudentTarget = {"Null", "BaoDao", "ZhuCe", "JinRuSuShe"};
}  // namespace guide_names
