/*
 * Tells the component registry which members of the world's components can be filled by name.
 * Plain values go in through Field, single scene references through Ref and lists of them through
 * RefList. The quoted names are separate from the C++ identifiers, so renaming a member leaves its
 * key as it was.
 */
#include "world/WorldComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/Physics.h"
#include "engine/VisualComponents.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/Room.h"
#include "world/RubbishPoint.h"

void RegisterWorldComponents() {
  engine::RegisterPhysicsComponents();
  engine::RegisterVisualComponents();
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<Building>("Building")
      .Field("id", &Building::id)
      .RefList("rooms", &Building::rooms)
      .Ref("FocusTransform", &Building::FocusTransform)
      .RefList("InPoints", &Building::InPoints)
      .RefList("OutPoints", &Building::OutPoints)
      .Field("Transports", &Building::Transports)
      .Field("IsPreBuilt", &Building::IsPreBuilt)
      .Field("_canCreateRubbish", &Building::_canCreateRubbish)
      .Field("suGuanIsDaSao", &Building::suGuanIsDaSao);
  // RoleNum, WillEnterRoleNum, IsPreBuilt and IsBuilt are left out, as they are running state;
  // Building does register its IsPreBuilt.
  r.Register<Room>("Room")
      .Ref("FocusTransform", &Room::FocusTransform)
      .Field("id", &Room::id)
      .Field("index", &Room::index)
      .RefList("items", &Room::items)
      .RefList("inPoints", &Room::inPoints)
      .RefList("outPoints", &Room::outPoints)
      .RefList("queuePoints", &Room::queuePoints);
  // The garage reference is what Tank::Init follows from the firing stand; a stand without it gets
  // no driving tank.
  r.Register<Item>("Item")
      .Ref("FocusTransform", &Item::FocusTransform)
      .Field("id", &Item::id)
      .Field("isWorkerSit", &Item::isWorkerSit)
      .Field("isStudentHide", &Item::isStudentHide)
      .Field("isStudentUIHide", &Item::isStudentUIHide)
      .Field("isStudentFollow", &Item::isStudentFollow)
      .Field("otherObjectType", &Item::otherObjectType)
      .Ref("otherObject", &Item::otherObject)
      .Ref("garage", &Item::garage)
      .Field("_index", &Item::_index)
      .Field("points", &Item::points)
      .RefList("queuePoints", &Item::queuePoints);
  // _isHad is not registered because IsHad works it out again from the spot's children.
  r.Register<RubbishPoint>("RubbishPoint")
      .Field("buildingID", &RubbishPoint::buildingID)
      .Field("id", &RubbishPoint::id)
      .Field("roomIndex", &RubbishPoint::roomIndex)
      .Field("typeIndex", &RubbishPoint::typeIndex);
}
