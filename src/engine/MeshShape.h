#pragma once
// A simple solid that the renderer draws for an object: a box or an upright cylinder of a given size and
// colour, centred on the object and turning and scaling with it. The material name groups shapes that
// the effects treat alike (a level-up highlight, shadows); an enabled shape is drawn, a disabled one not.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class MeshShape : public Component {
 public:
  // Scene files hold the number, like every enumeration.
  enum class Shape : int32_t { Box = 0, Cylinder = 1 };

  Shape shape = Shape::Box;
  // Box: edge lengths. Cylinder: x is the diameter and y the height (z is ignored).
  Vector3 size = Vector3::One();
  Color color;
  std::string material;
};

}  // namespace engine
