#pragma once
// A soldier of one of the three barracks. A soldier off the soldier bus walks in through the school
// gate to its barracks' arrival point, adds one to the map's manpower there and leaves the world. A
// soldier restored from its saved record is a trainee: from its barracks' arrival point it goes once a
// day into each built training room of its barracks (of the room kind of its barracks), gains training
// value at their items and writes it into its record; when the training day ends it walks back to the
// barracks, or, once its value has reached the graduation value of the map's training level, to the
// barracks' command point, where it graduates with merit.
#include <cstdint>
#include <memory>
#include <vector>

#include "characters/Role.h"
#include "data/config/SoldierConfig.h"
#include "engine/Object.h"
#include "types/Enums.h"
#include "types/ObjUIParameter.h"
#include "types/TrainingDay.h"

struct SoldierData;
class Item;
class Room;
namespace engine {
class MeshShape;
}
namespace RE {
class RE_Soldier;
}

class Soldier : public Role {
 public:
  // The material of a barracks' soldiers is this path followed by the barracks' number.
  static constexpr const char* kMaterialPath = "Material/Soldier/NPC_MICAI";
  // Trainees train from this game hour until the end hour; outside these hours the training day is over.
  static constexpr int32_t kTrainingStartHour = TrainingDay::kStartHour;
  static constexpr int32_t kTrainingEndHour = TrainingDay::kEndHour;
  static bool IsTrainingHour(int32_t hour) { return TrainingDay::IsTrainingHour(hour); }

  Soldier();
  ~Soldier() override;

  // ---- Engine hooks ----
  void Awake() override;
  void Start() override;
  void Update() override;
  // Following an item runs after every update of the frame.
  void LateUpdate() override;

  // ---- Life ----
  // Not in a room, in the school, nothing held.
  void Init() override;
  // A trainee from its saved record, placed at its barracks' arrival point, with the built training
  // rooms of its barracks as its rooms of the day.
  void Init(const SoldierData& data);
  // The training room kind of a barracks: air force 17, navy 16, any other the army's 15.
  static RoomType getRoomType(JunYingID id) { return TrainingDay::RoomTypeOf(id); }
  // Goes to the first training room (in room order) not yet chosen today; nothing when every one was.
  // True when it started the routine for a room.
  bool setRoomTarget();
  // The training gain of one use of the item at the packed uid, written into the saved record.
  void PropertyAddByItem(uint32_t itemUid);
  // The end of the training day: graduation when the training value has reached the graduation
  // value, else the walk back to the barracks.
  void soldierBackJunYing();
  // The graduation reward: merit, the trained-soldier tasks and the count of graduates of the level.
  void AddBiYeValue();
  // Restored from a saved record (and so training), not off the bus.
  bool IsInTraining() const override { return _isInTraining; }
  int32_t TraineeId() const override { return Id; }

  // ---- Displays over the head ----
  // checkTime 0 stands for the use time of the target item.
  void ShowMyCircleUI(float checkTime);
  void ShowMyPropertyUI(float checkTime);
  using PropertyBars = std::vector<PropertyProgressParameter::PropertyProgressDomain>;
  // One bar per amount the item gives, from the training value towards the graduation value.
  PropertyBars GetPropertyUIDomain(uint32_t itemUid);

  // ---- Looks at items ----
  void StartIn();
  void EndIn();
  void HideModel();
  void ShowModel();
  bool IsFollowItem() const { return _isFollowItem; }
  void OnStartItemWork(Item& item) override;
  void OnEndItemFollow() override;
  void HideModelAtItem(bool hide) override;

  RE::RE_Soldier& SoldierRE() const { return *_soldierRE; }
  const std::vector<RoomID>& UsedRoomIds() const { return _usedRoomIds; }
  std::vector<Room*> TargetRooms() const;
  const std::vector<engine::Weak<engine::MeshShape>>& Renderers() const { return _renderers; }

  int32_t Id = 0;
  JunYingID JunYingId = JunYingID::Lu;
  float trainingValue = 0;
  // The map's training level row; hasTraining is false when the table has no row for the level.
  SoldierTraining training;
  bool hasTraining = false;

 private:
  // Collects the "Npc" shapes and gives them the material of the barracks.
  void ApplyBarracksMaterial();

  std::unique_ptr<RE::RE_Soldier> _soldierRE;
  std::vector<engine::Weak<engine::MeshShape>> _renderers;
  std::vector<engine::Weak<Room>> _targetRooms;
  std::vector<RoomID> _usedRoomIds;
  bool _isInTraining = false;
  bool _isFollowItem = false;
  engine::Weak<Item> _followItem;
};
