#pragma once
// The scene-bound manager of the academy map. When it comes to life it indexes every building, room,
// item and item point of the map under its packed place identifier and by kind (the world registry),
// subscribes the troop unlock to building purchases, builds the interface canvases, and starts the
// timed routines that wait for the rest of the game; its IsInit flag is one of the flags the loading
// screens wait for. The registry never changes after start-up; characters, the spawner, the clock and
// the panels ask it for places.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/JsonFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Camera.h"
#include "framework/FEvent.h"
#include "framework/MonoSingletonAuto.h"
#include "types/Enums.h"
#include "types/LoadFlag.h"
#include "world/Building.h"
#include "world/Item.h"
#include "world/Room.h"

class Character;
class RoleRoster;

class GameManager : public MonoSingletonAuto<GameManager> {
 public:
  // Ready flag: set at the end of the canvas routine; cleared by the switch to the battle scene.
  inline static LoadFlag IsInit;

  // Target frame rate applied at start.
  int32_t FrameRate = 60;
  // Root of all buildings; when empty the scene object named "Environment" is used.
  engine::Weak<engine::Transform> root;
  // The scene's main camera, taken at start.
  engine::Weak<engine::Camera> MainCamera;

  GameManager();
  ~GameManager() override;

  // ---- Start-up ----

  // The start-up sequence: the registry, the troop unlock handler, the main camera and the timed routines.
  void Init() override;
  // Ends the subscription and the registry's answers to the configuration lookups.
  void OnDestroy() override;

  // OnBuildingUnlock: unlocks the troop of the first troop record tied to that building.
  void BuildingUnlock(int32_t bId);

  // Timed routines started by Init.
  engine::Routine InitCanvas();
  engine::Routine GameHeart();
  engine::Routine FirstOpenSevenLoginUI();
  engine::Routine CreateCurMapRubbish();
  engine::Routine ChangeMapGuide();
  // The special-event driver; nothing in the game starts it.
  engine::Routine SpecialEvent();
  void StartSE();

  // ---- The world registry ----

  // Indexes every active building below root with its rooms, items and points.
  void InitList();

  Building* GetBuilding(BuildingID bId, int32_t bIdx);
  // The building of the building part of any uid; none when absent.
  Building* GetBuilding(uint32_t uid);
  // That kind's buildings by index; empty when there are none.
  std::vector<Building*> GetBuildings(BuildingID bId);
  std::vector<Building*> GetBuildings();
  std::vector<Room*> GetRooms();
  std::vector<Item*> GetItems();
  Room* GetRoom(BuildingID bId, int32_t bIdx, int32_t rIdx);
  // The room of the room part of any uid; none when absent.
  Room* GetRoom(uint32_t uid);
  std::vector<Room*> GetRoomsByRoomId(RoomID rId);
  std::vector<Room*> GetRoomsByType(RoomType type);
  // The same into out (emptied first), for callers that ask every frame and keep a buffer.
  void GetRoomsByType(RoomType type, std::vector<Room*>& out);
  // The registry's own handles of that kind's rooms, in the same order (destroyed rooms included);
  // none for a kind without rooms. For callers that look at a few of them every frame.
  const std::vector<engine::Weak<Room>>* RoomHandlesByType(RoomType type) const { return _typeRooms.Find(type); }
  // Moves whenever any game manager is made or goes, and at every change of a registry (its places,
  // their kinds and the uids it writes into them): while it stands, RoomHandlesByType of the current
  // manager gives the same handles for every kind and each room and building keeps its uid.
  static uint64_t RegistryVersion() { return _registryVersion; }
  // The items of that kind; empty (logged) when the scene has none.
  std::vector<Item*> GetItemsByItemId(ItemID iId);
  Item* GetItem(BuildingID bId, int32_t bIdx, int32_t rIdx, int32_t iIdx);
  // The item of the item part of any uid; none (logged) when absent.
  Item* GetItem(uint32_t uid);
  // The point of a point uid; none (logged) when absent.
  Item::ItemPoint* GetPoint(uint32_t uid);
  // The tank firing stands.
  std::vector<Item*> GetTankWeiItem();
  // The lecterns.
  std::vector<Item*> GetJiangTais();

  // The least crowded built room of the kind: fewest people inside, then fewest on their way in; the
  // first in registry order among equals. None when there is none.
  Room* GetMinRoleRoom(RoomID rid);
  // The same over one building's rooms; an unknown building is logged and gives none.
  Room* GetMinRoleRoomInBuilding(RoomID rid, uint32_t buildingUid);

  // ---- The roster of live characters ----

  // The live characters by kind, each kind in order of arrival, with the index of the places they
  // head for; read by everyone, changed only through AddRole, RemoveRole and the frame step.
  RoleRoster& RoleDic() { return *_roleDic; }
  const RoleRoster& RoleDic() const { return *_roleDic; }
  // A new character: listed at once, except a student made while the clock walks the students' needs,
  // which waits until the walk is over.
  void AddRole(RoleID id, Character* role);
  // A character that leaves: its registration point is given up and its timed routines stop; it stays
  // listed until the frame step takes it out and destroys it. A kind without a list is ignored.
  void RemoveRole(Character* role);
  // The frame step: the waiting students join and the leavers go, whenever the clock is not walking
  // the students' needs (leavers also wait for the spawner to be ready).
  void Update() override;
  // Students made during the needs walk, and leavers not yet taken out.
  size_t WaitingStudentCount() const { return _willAddStudentList.size(); }
  size_t LeavingCount() const { return _removeList.size(); }

  // ---- The graduation ceremony ----
  // The game hours in which a ceremony may form.
  static constexpr int32_t kGraduationMorningHour = 6;
  static constexpr int32_t kGraduationEveningHour = 19;
  // The students of the ceremony under way, in roster order; empty when none is under way.
  std::vector<engine::Weak<Character>> GraduatingStudents;
  // Graduates that reached the square; counted and reset by their leaving routine.
  int32_t GraduateWaitingStudent = 0;
  // The instructor, made at the first ceremony and kept for later ones.
  engine::Weak<Character> JiaoGuan;
  // The student's place in the ceremony under way; -1 when it is not part of it.
  int32_t GraduatingIndex(const Character* student) const;
  // During the ceremony hours, with no ceremony under way: every registered student whose study is
  // full and who may leave what it does now graduates, with the instructor started for them.
  void CheckGraduation();

  // True when the room's bought items of the kind offer students no free point that nobody heads for.
  bool isHaveStudentUsing(uint32_t roomUid, ItemID iid);
  // A free student point of the room's bought items of the kind that no student or soldier heads for,
  // from the items in random order; 0 when none.
  uint32_t GetNoStudentTargetItemPointInRoom(uint32_t roomUid, ItemID iid);
  // Whether a teacher heads for the teacher point of a lectern of the room (jtUid: that lectern).
  bool isHaveTeachInJiangTai(uint32_t roomUid, uint32_t& jtUid);
  // The free teacher point of the first bought lectern that no teacher heads for, else that of the
  // first bought firing stand of a bought garage; 0 when none.
  uint32_t GetNoTeacherTargetJiangTaiPoint();
  // The point for the role's kind on the first bought item of the kind in the room the role heads for
  // (possibly in use); 0 when none.
  uint32_t GetMinQueueItemPoint(const Character& role, ItemID iid);
  // The character standing at the point paired with the point uid (user and staff points pair by
  // position); none when there is none or the points do not pair up.
  Character* GetOtherRole(RoleID me, uint32_t uid);
  // The first point of that kind's bought items for the role kind that no live character of the kind has
  // registered at; 0 (logged) when none.
  uint32_t RoleRegisterPoint(ItemID itemId, RoleID roleId);
  // The same over one item's points.
  uint32_t RoleRegisterPoint(Item* item, RoleID roleId);

  int32_t GetRoleAmount(RoleID roleId) const;
  int32_t GetWorkerAmountInBuilding(RoleID roleId, BuildingID bId, int32_t bIdx) const;
  int32_t GetRegRoleAmount(RoleID roleId) const;
  int32_t GetUnRegRoleAmount(RoleID roleId) const;
  // Points for the role kind on the bought items of the kind (the bed capacity for students).
  int32_t GetItemPointAmount(ItemID itemId, RoleID roleId);
  // Those of them that no live character of the kind has registered at.
  int32_t GetIdleItemPointAmount(ItemID itemId, RoleID roleId);

  // Extra seconds of a dormitory cleaning: the current-level time of the room's saved cleaning items
  // (the items whose interaction list is exactly -1).
  static float GetSuSheItemCdAdd(BuildingID bId, int32_t buildingIndex, int32_t roomIndex);
  // The lowest-level item of the room whose first level row raises the property; none when none does.
  static Item* GetRoomMinLevelItem(Room* room, int32_t propId);
  static bool ItemIsMaxLv(Item* item);
  // Puts a blank on each side of every run of digits.
  static std::string NumbersInStringsAddSpace(const std::string& text);

 private:
  struct PointRef {
    engine::Weak<Item> item;
    size_t position = 0;
  };
  bool AddBuilding(Building* building);
  bool AddRoom(Building* building, uint32_t buildingUid, Room* room);
  void AddItem(uint32_t roomUid, Item* item);
  // A live student or soldier heads for the point (TargetUid or WishTargetUid).
  bool IsTargetedByStudent(uint32_t pointUid) const;
  bool IsTargetedByTeacher(uint32_t pointUid, bool withWish) const;
  // A live character of the kind has registered at the point.
  bool IsRegisteredAt(RoleID roleId, uint32_t pointUid) const;
  // The room's items of that kind, in the room's order.
  static std::vector<Item*> RoomItems(Room* room, ItemID iid);
  uint32_t ChooseRegisterPoint(const std::vector<Item*>& items, RoleID roleId, const char* who);
  // The start-up routines wait for a loaded game and a guide manager that has started and shows nothing.
  static bool IsQuiet();

  static inline uint64_t _registryVersion = 0;
  engine::OrderedDict<uint32_t, engine::Weak<Building>> _buildings;
  engine::OrderedDict<uint32_t, engine::Weak<Room>> _rooms;
  engine::OrderedDict<uint32_t, engine::Weak<Item>> _items;
  // Items GetItem(uid) found lately, by item uid (the staff at a work point ask for theirs every
  // frame). What GetItem finds depends on _items (changed only with _registryVersion moving) and on
  // whether the item is alive (no object dies without engine::ObjectsDestroyed moving): a found item
  // kept with the sum of the two counts (each only grows) is still what a fresh look finds while the
  // sum is the same. Only found items are kept, so a miss is looked up (and logged) every time.
  struct ItemMemo {
    uint32_t uid = 0;
    uint64_t stamp = 0;
    Item* item = nullptr;
  };
  std::array<ItemMemo, 128> _itemMemo{};  // by the top 7 bits of a multiplicative hash of the uid
  engine::OrderedDict<uint32_t, PointRef> _points;
  engine::OrderedDict<BuildingID, std::vector<engine::Weak<Building>>> _idBuildings;
  engine::OrderedDict<RoomID, std::vector<engine::Weak<Room>>> _idRooms;
  engine::OrderedDict<RoomType, std::vector<engine::Weak<Room>>> _typeRooms;
  engine::OrderedDict<ItemID, std::vector<engine::Weak<Item>>> _idItems;
  std::vector<engine::Weak<Item>> _jiangTais;
  std::vector<engine::Weak<Item>> _tankWeis;

  // Whether the clock is walking the students' needs now (no student joins, nobody leaves).
  static bool IsCheckingStudents();

  std::unique_ptr<RoleRoster> _roleDic;
  std::vector<engine::Weak<Character>> _willAddStudentList;
  std::vector<engine::Weak<Character>> _removeList;
  Subscription _buildingUnlock;  // OnBuildingUnlock, from Init until the manager is destroyed
};
