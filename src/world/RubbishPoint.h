#pragma once
// One spot of a dormitory room where a piece of rubbish may lie. The piece is the spot's child object,
// so a spot holds at most one piece. The spot is named in the save and in the supervisor's work by its
// point id: its room's index in the building, '_', and its position among its scene siblings ("0_3" for
// the fourth child of its parent in room 0).
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "types/Enums.h"

class RubbishPoint : public engine::Component {
 public:
  BuildingID buildingID = BuildingID::Dormitory;
  RoomID id = RoomID::BedRoom;
  int32_t roomIndex = 0;  // position of the spot's room in its building
  bool _isHad = false;    // cache behind IsHad
  int32_t typeIndex = 0;  // kind of the piece on the spot

  // Whether the spot holds a piece (its transform has a child); the answer is kept in _isHad.
  bool IsHad();
  void SetIsHad(bool value) { _isHad = value; }
  std::string PointId() const;
};
