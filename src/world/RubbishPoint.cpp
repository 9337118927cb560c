/*
 * Reads a spot's occupancy and its id from its place in the scene.
 */
#include "world/RubbishPoint.h"

#include "engine/GameObject.h"

bool RubbishPoint::IsHad() {
  _isHad = transform()->childCount() > 0;
  return _isHad;
}

std::string RubbishPoint::PointId() const {
  return std::to_string(roomIndex) + "_" + std::to_string(transform()->GetSiblingIndex());
}
