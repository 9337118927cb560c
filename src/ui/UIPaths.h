#pragma once
// The child paths that the interface code looks up in its templates, named once here so that the code
// and the template check use the same strings: one row per path, with the code that looks it up and the
// template (a prefab's resource path) it looks in. Templates of screens that are not part of the game
// yet come with their screens; the check passes over a template that does not exist.
#include <array>

#include "types/ObjUIParameter.h"

struct UIChildPath {
  const char* controller;  // the code that looks the path up
  const char* prefab;      // the template's resource path
  const char* path;        // a child path under its root
};

namespace ui_paths {

inline constexpr const char* kPurchaseProperties = "Container/Content/propertyGroup/property";

// The world-following elements (ObjectUIPanel and its payloads).
inline constexpr const char* kCircleProgress = "Prefabs/UI/ObjectUI/CircleProgress";
inline constexpr const char* kPropertyProgress = "Prefabs/UI/ObjectUI/PropertyProgress";
inline constexpr const char* kExpression = "Prefabs/UI/ObjectUI/Expression";
inline constexpr const char* kMoneyNum = "Prefabs/UI/ObjectUI/MoneyNum";
inline constexpr const char* kDialogBubble = "Prefabs/UI/ObjectUI/DialogBubble";

inline constexpr auto kAll = std::to_array<UIChildPath>({
    {"PopUpManager", "Prefabs/UI/Popups/NewBuilding", kPurchaseProperties},
    // Value bars: the change label, and per value its bar, target bar, icon and colour.
    {"ObjectUIPanel", kPropertyProgress, objui_paths::kEarnGroup},
    {"ObjectUIPanel", kPropertyProgress, objui_paths::kEarnImage},
    {"ObjectUIPanel", kPropertyProgress, objui_paths::kEarnText},
    {"PropertyProgressParameter", kPropertyProgress, "cleanProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "cleanProgressor/icon"},
    {"PropertyProgressParameter", kPropertyProgress, "cleanProgressor/bar"},
    {"PropertyProgressParameter", kPropertyProgress, "cleanProgressor/willProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "satietyProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "satietyProgressor/icon"},
    {"PropertyProgressParameter", kPropertyProgress, "satietyProgressor/bar"},
    {"PropertyProgressParameter", kPropertyProgress, "satietyProgressor/willProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "moodProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "moodProgressor/icon"},
    {"PropertyProgressParameter", kPropertyProgress, "moodProgressor/bar"},
    {"PropertyProgressParameter", kPropertyProgress, "moodProgressor/willProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "healthProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "healthProgressor/icon"},
    {"PropertyProgressParameter", kPropertyProgress, "healthProgressor/bar"},
    {"PropertyProgressParameter", kPropertyProgress, "healthProgressor/willProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "studyProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "studyProgressor/icon"},
    {"PropertyProgressParameter", kPropertyProgress, "studyProgressor/bar"},
    {"PropertyProgressParameter", kPropertyProgress, "studyProgressor/willProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "trainingProgressor"},
    {"PropertyProgressParameter", kPropertyProgress, "trainingProgressor/icon"},
    {"PropertyProgressParameter", kPropertyProgress, "trainingProgressor/bar"},
    {"PropertyProgressParameter", kPropertyProgress, "trainingProgressor/willProgressor"},
    // The face: its three faces and the icon of each need (and study).
    {"ExpressionParameter", kExpression, objui_paths::kAngry},
    {"ExpressionParameter", kExpression, objui_paths::kSad},
    {"ExpressionParameter", kExpression, objui_paths::kHappy},
    {"ExpressionParameter", kExpression, objui_paths::kPropertyGroup},
    {"ExpressionParameter", kExpression, "propertyGroup/clean"},
    {"ExpressionParameter", kExpression, "propertyGroup/satiety"},
    {"ExpressionParameter", kExpression, "propertyGroup/mood"},
    {"ExpressionParameter", kExpression, "propertyGroup/health"},
    {"ExpressionParameter", kExpression, "propertyGroup/study"},
    // The money amount and the bubble's line.
    {"MoneyNumParameter", kMoneyNum, objui_paths::kText},
    {"DialogBubbleParameter", kDialogBubble, objui_paths::kText},
});

}  // namespace ui_paths
