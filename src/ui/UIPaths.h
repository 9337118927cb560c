#pragma once
// The child paths that the interface code looks up in its pop-up templates, named once here so that
// the code and the template check use the same strings. Templates of screens that are not part of the
// game yet come with their screens; the check passes over a template that does not exist.
#include <array>

struct UIChildPath {
  const char* popup;  // the template's name
  const char* path;   // a child path under its root
};

namespace ui_paths {

inline constexpr const char* kPurchaseProperties = "Container/Content/propertyGroup/property";

inline constexpr std::array<UIChildPath, 1> kAll = {{
    {"NewBuilding", kPurchaseProperties},
}};

}  // namespace ui_paths
