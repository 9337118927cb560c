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
// Guide::TouchTargetType.
inline constexpr std::array<std::string_view, 5> kTouchTarget = {"Default", "Room", "UI", "Building", "TapObject"};
// Guide::UIPathType.
inline constexpr std::array<std::string_view, 3> kUIPathType = {"Default", "Dynamic", "Static"};
// Guide::UICommentType.
inline constexpr std::array<std::string_view, 4> kUICommentType = {"Default", "UIToggle", "UIButton",
                                                                   "UILvUpPanelCtrl"};
}  // namespace guide_names
