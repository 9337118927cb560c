#pragma once
// A simple solid that the renderer draws for an object, of a given size and colour, centred on the object
// and turning and scaling with it: a box, an upright cylinder, a sphere, a wedge (a prism whose ridge runs
// along x at the top, like a gable roof) or an upright cone. The material name groups shapes that
// the effects treat alike (a level-up highlight, shadows); an enabled shape is drawn, a disabled one not.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class MeshShape : public Component {
 public:
  // Scene files hold the number, like every enumeration.
  enum class Shape : int32_t { Box = 0, Cylinder = 1, Sphere = 2, Wedge = 3, Cone = 4 };

  Shape shape = Shape::Box;
  // Box and wedge: edge lengths (a wedge's ridge is x long). Cylinder: x is the diameter and y the height
  // (z is ignored). Sphere: the diameters along each axis. Cone: x and z the base's diameters, y the height.
  Vector3 size = Vector3::One();
  Color color;
  std::string material;
  // Named float properties of the shape's material (a look switched on and off by the game); the
  // renderer may ignore them.
  std::map<std::string, float> floats;
  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  // 0 for a property never set.
  float GetFloat(const std::string& name) const {
    const auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
  }

  MeshShape() : serial_(++lastSerial_) {
    liveIndex_ = live_.size();
    live_.push_back(this);
    ++liveVersion_;
  }
  ~MeshShape() override {
    live_[liveIndex_] = live_.back();
    live_[liveIndex_]->liveIndex_ = liveIndex_;
    live_.pop_back();
    ++liveVersion_;
  }
  // Every shape alive, attached or not, in any world and scene; in no particular order. A pass over the
  // scenery takes these instead of searching the scenes; the version changes whenever one comes or goes.
  static const std::vector<MeshShape*>& Live() { return live_; }
  static uint64_t LiveVersion() { return liveVersion_; }
  // Shapes are numbered as they are made, from 1 up, so a pass that knows every shape up to a number finds
  // the newer ones without looking up the ones it knows.
  uint64_t serial() const { return serial_; }
  static uint64_t LastSerial() { return lastSerial_; }

 private:
  size_t liveIndex_;
  uint64_t serial_;
  inline static uint64_t lastSerial_ = 0;
  inline static std::vector<MeshShape*> live_;
  inline static uint64_t liveVersion_ = 0;
};

}  // namespace engine
