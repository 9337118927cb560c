#pragma once
// The test character's whole errand on the shipped academy: from in front of the school it walks in
// through the gate, into a classroom of the teaching building by its lift, queues at the door, uses a
// student point and leaves by the other lift. Used headless and in the window.
#include <string>
#include <vector>

#include "characters/CustomAI.h"
#include "common/Errand.h"
#include "engine/GameObject.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "world/Item.h"
#include "world/Room.h"

namespace errand {

// The first student point of the first classroom of the teaching building; 0 when there is none.
inline uint32_t FirstStudentPoint(Room* room) {
  for (const engine::Weak<Item>& item : room->items)
    if (Item* it = item.Get())
      for (const Item::ItemPoint& p : it->points)
        if (p.roleId == RoleID::XueSheng || p.roleId == RoleID::EveryOne) return p.uid;
  return 0;
}

// A student with the model of a student, 6 in front of the gate, on its errand into the room; its
// first frame has not run yet.
inline ErrandRole* MakeAcademyErrand(engine::World& world, Room* room) {
  PathManager* paths = PathManager::GetInstance();
  engine::GameObject* go = world.CreateGameObject("ErrandStudent");
  engine::Instantiate("Prefabs/RoleModels/XueSheng_0", go->transform());
  ErrandRole* role =
      AddErrandRole(go, paths->Gate->position() + engine::Vector3{0, 0, -6}, room, {School, Enter, Queue, Use, Out});
  const uint32_t point = FirstStudentPoint(room);
  role->errand->useTarget = [point] { return point; };
  return role;
}

inline Room* TeachingRoom() {
  return GameManager::GetInstance()->GetRoom(Global::GetRoomUid(BuildingID::Teaching, 0, 0));
}

}  // namespace errand
