#pragma once
// An image element: the sprite it shows by name, its colour, and how much of it is filled.
//
// A filled image shows fillAmount (0 to 1) of its sprite: horizontally or vertically from the fill
// origin, or as a pie (90, 180 or 360 degrees) from the fill origin's side, clockwise or not. A sliced
// image stretches its sprite's middle and keeps its border. Sprites are named like resource paths
// ("UI/button_green", "Image/property/1"); headless code only reads their sizes.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  // Scene files hold the numbers.
  enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int32_t fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // The material it is drawn with: a resource path ("Material/UI/ImageGray"), empty for the plain look.
  std::string material;
  // Named float properties of the material, set by the game; 0 for one never set.
  std::map<std::string, float> floats;
  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  float GetFloat(const std::string& name) const;

  // Sizes the element to its sprite's pixel size; false (and logged) when the sprite is unknown.
  bool SetNativeSize();
};

// What an interface material does to the picture, as its file describes it:
//   {"name": "ImageGray", "grayscale": true}   the picture in shades of grey;
//   {"name": "cardBack", "wipe": "_Float0"}     the picture hidden from the bottom up by the share
//                                               (0 to 1) that the named float property gives.
struct UIMaterialLook {
  bool grayscale = false;
  std::string wipe;
};
// The look of the material file at path, read once per resource cache generation. An empty path, or a
// file that is missing or unreadable (logged once), is the plain look.
const UIMaterialLook& LoadUIMaterial(std::string_view path);

}  // namespace engine
