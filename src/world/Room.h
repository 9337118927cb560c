#pragma once
// One room of a building: it shows its saved state (bought, buyable, its items at their saved levels),
// turns taps into the buy-room pop-up or the room's level-up drawer, counts the people inside and those
// heading there, ranks itself against rooms of the same kind, keeps the waiting line at its door and its
// staff-missing tip. The owning building drives its display and its purchase.
//
// Children looked up by name: the interaction area (the first direct child tagged "InteractiveArea")
// with "inRoomGround" and the buy marker "inRoomGround/+HAO", "Tips_01" and the dressing "环境".
#include <cstdint>
#include <string>
#include <vector>

#include "data/save/SaveData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "types/Enums.h"
#include "world/BuiltFlag.h"
#include "world/QueuePoint.h"

class Building;
class Item;

class Room : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Weak<engine::Transform> FocusTransform;  // camera target; the area's "inRoomGround" by default
  uint32_t Uid = 0;                                // written by the world registry
  RoomID id = RoomID::BedRoom;
  int32_t index = 0;  // position in the building's rooms
  std::vector<engine::Weak<Item>> items;
  std::vector<engine::Weak<engine::Transform>> inPoints;
  std::vector<engine::Weak<engine::Transform>> outPoints;
  std::vector<engine::Weak<engine::Transform>> queuePoints;  // waiting line, front first
  std::vector<int32_t> RubbishPoints;  // rubbish spots the dormitory supervisor still has to clean
  int32_t RoleNum = 0;                 // people inside
  int32_t WillEnterRoleNum = 0;        // people who chose the room and have not left it yet
  bool IsPreBuilt = false;             // buyable (or bought)
  BuiltFlag IsBuilt;                   // bought: mirror of the saved isBuilt == 1

  // The nearest building among the scene ancestors, looked up once.
  Building* Parent();

  // Shows the saved state; isFirst runs Init first.
  void UpdateAllRoom(RoomData& roomData, bool isFirst);
  void Init();
  // Every direct child but the tips / every direct child.
  void ShowChildren();
  void HideChildren();

  // Ranking for the choice of the least crowded room: -1 when this room ranks first.
  int32_t CompareTo(Room& other);
  // Use spots of the bought desks of the room.
  int32_t GetKeZhuoCount();

  // isShow true hides the staff tip (outside business hours); false re-checks it.
  void CheckBusiness(bool isShow);
  void CheckLackWorker();

  // A tap on the room's interaction area.
  void OnTap(const engine::PointerEvent& finger);
  void OnPointerClick(const engine::PointerEvent& event) override { OnTap(event); }

  // The waiting line; role is the person's character component.
  bool StartQueue(engine::Component* role, QueuePoint& point);
  bool IsFirstQueueRole(const engine::Component* role) const;
  void RemoveQueue(const engine::Component* role);
  // People in line (destroyed ones no longer count).
  size_t QueueLength() const;

  // The items' ambient effects, on when someone enters and off when the last one leaves.
  void ShowItemsEffect();
  void HideItemsEffect();

  engine::GameObject* tipsLackWorker() const { return _tipsLackWorker.Get(); }
  engine::Transform* interactiveArea() const { return _interactiveArea.Get(); }
  const std::vector<QueuePoint>& queueSpots() const { return _queuePoints; }

 private:
  // "<building id><building index>:<room id><room index>", the tail of the interaction-area log lines.
  std::string AreaLogTail();

  engine::Weak<Building> _parent;
  bool _parentLookedUp = false;
  std::vector<QueuePoint> _queuePoints;
  std::vector<engine::Weak<engine::Component>> _queueRoles;
  bool _isShowItemsEffect = true;
  engine::Weak<engine::GameObject> _tipsLackWorker;
  engine::Weak<engine::Transform> _interactiveArea;
};
