#pragma once
// Builds guide steps from the rows of the guide table.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/SingletonBase.h"
#include "progression/FollowGuide.h"
#include "progression/GuideBase.h"

class GuideFactroy : public SingletonBase<GuideFactroy> {
 public:
  void Init() override {}

  // The step of a row: guideType is a GuideType name (or its number) and data the step's arguments.
  // Empty when the row names no step that can be built.
  std::shared_ptr<Guide::GuideBase> CreateGuide(const std::string& guideType, const std::vector<std::string>& data);

  // A step row's guideType, and a follow step's data[0]: the member's name or its number (text::ParseEnum).
  static std::optional<Guide::GuideType> ParseGuideType(const std::string& text);
  static std::optional<Guide::FollowTargetType> ParseFollowTargetType(const std::string& text);
};
