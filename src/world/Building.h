#pragma once
// One building of the map scene (an office, a dormitory, a canteen): it binds itself to its saved record,
// shows itself and its rooms in their saved state, turns taps on it into the buy-building pop-up,
// carries out the three purchase events (a building, a room or an item level bought), keeps the
// staff-missing tips of the building and its rooms up to date with business hours, and hosts the actor
// and the timed buff of a good special event.
//
// Every building receives every purchase event and acts only on those naming its own id and index.
// Buildings of one id are bought in index order, rooms of a building in list order.
//
// Children looked up by name: the interaction area (the first direct child tagged "InteractiveArea")
// with "outRoomGround" and the buy marker "outRoomGround/+HAO", "Tips_01", "FXBUFF1" (money buff),
// "FXBUFF2" (time buff), "FXBUFF3" (student-value buffs), "SEPoints/Good" (children "Point..." are event
// points, one "Show..." the show point) and "SEPoints/Bad" (children "Point...").
//
// Scene fields: "Transports" is a list of {"MyTransport", "IsOut", "GetOnPoint", "GetDownPoint"} whose
// objects are paths of child names below the building; the other references are paths as usual.
#include <cstdint>
#include <string>
#include <vector>

#include "data/save/SaveData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/JsonFwd.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "framework/FEvent.h"
#include "types/Enums.h"
#include "types/SpecialAwardType.h"
#include "world/BuiltFlag.h"

class Room;
class RubbishPoint;

// Places of the special events of a building.
struct SEPoint {
  engine::Weak<engine::Transform> showPoint;                 // where the actor dances during a buff
  std::vector<engine::Weak<engine::Transform>> eventPoints;  // where an event may appear
};

// A lift inside a building and where people get on and off it.
struct BuildingTransport {
  engine::Weak<engine::GameObject> MyTransport;  // the lift's object
  bool IsOut = false;
  engine::Weak<engine::Transform> GetOnPoint;
  engine::Weak<engine::Transform> GetDownPoint;
  // Scene paths below the building, resolved when the building sets itself up.
  std::string MyTransportPath;
  std::string GetOnPointPath;
  std::string GetDownPointPath;
};
void from_json(const engine::Json& j, BuildingTransport& transport);
void to_json(engine::Json& j, const BuildingTransport& transport);

class Building : public engine::Component, public engine::IPointerClickHandler {
 public:
  // The resource of the good-event actor.
  static constexpr const char* SERolePath = "Prefabs/SERole/DanceFish";

  uint32_t Uid = 0;  // written by the world registry
  BuildingID id{};
  int32_t _index = -1;                             // cache behind Index()
  std::vector<engine::Weak<Room>> rooms;           // position i is bound to saved room i
  engine::Weak<engine::Transform> FocusTransform;  // camera target; the area's "outRoomGround" by default
  std::vector<engine::Weak<engine::Transform>> InPoints;
  std::vector<engine::Weak<engine::Transform>> OutPoints;
  std::vector<BuildingTransport> Transports;
  SpecialAwardType BuffType = SpecialAwardType::Default;
  float BuffValue = 0;
  bool IsBuffed = false;
  BuiltFlag IsBuilt;        // bought: mirror of the saved isBuilt == 1
  bool IsPreBuilt = false;  // buyable (or bought); the code only ever sets it
  bool _canCreateRubbish = false;
  bool suGuanIsDaSao = false;

  void Awake() override;
  void OnDestroy() override;

  // The building's number among the buildings of its id: the number after the first '_' of the object's
  // name (0 without '_'); read once.
  int32_t Index();
  // The bound saved record; for an id and index the save lacks, a record of this building that counts as
  // never built.
  BuildingData& Data();
  // True when the save holds this building's record.
  bool HasSavedRecord() const { return _hasRecord; }

  // Shows the building and its rooms in their saved state.
  void UpdateAllBuild(bool isFirst);

  // Purchase events and staff tips (subscribed while the building exists).
  void BuildingCreate_Listener(BuildingID bId, int32_t bIdx);
  void RoomCreate_Listener(BuildingID bId, int32_t bIdx, int32_t rIdx);
  void ItemLevelUp_Listener(BuildingID bId, int32_t bIdx, int32_t rIdx, int32_t iIdx);
  void OnCheckLackWorker();
  void OnCheckBusiness();

  // A tap on the building (its interaction area while not bought).
  void OnTap(const engine::PointerEvent& finger);
  void OnPointerClick(const engine::PointerEvent& event) override { OnTap(event); }

  // Special events.
  const std::vector<engine::Weak<engine::Transform>>& GetBadSEPoints() const { return _badSEPoint.eventPoints; }
  // One bad event point at random; none when there is none.
  engine::Transform* GetBadSEPoint();
  void StartGoodSE();
  void StartGoodSEBuff(bool isDouble, SpecialAwardType type, float buffValue);
  void EndGoodSE();

  // ---- Dormitory rubbish ----
  // A piece of each kind is a copy of this resource, {} being the kind.
  static constexpr const char* RubbishObjPath = "Prefabs/RubbishObjs/Obj_{}";
  // Pieces cleared away by anyone since the program started.
  inline static int64_t ClearedRubbishCount = 0;
  // The key of the building's list of pieces in the map's save: "Dormitory0", "Dormitory1", ...
  std::string RubbishKey();
  // Shows the saved pieces and enables the rubbish. A saved piece whose spot is not in a bought room of
  // the building (or a second one on a spot) is dropped from the save with a log line.
  void InitRubbishUI();
  // Drops a piece every 30 s, the first after 5 s, while enabled, unless the supervisor cleans or a
  // drop is already scheduled.
  void StartCreateRubbish();
  void StopCreateRubbish();
  bool IsCreatingRubbish() const;
  // One drop on a free spot of a bought room; no free spot stops the drops.
  void CreateSuSheRubbish();
  // Records a drop (isAdd) or a removal in the save and refreshes the rubbish factor.
  void RefreshRubbishData(RubbishPoint& point, bool isAdd);
  // The sibling positions of the spots of one room that hold a piece; empty while not enabled.
  std::vector<int32_t> GetRoomRubbishIdList(RoomID roomID, int32_t roomIndex);
  RubbishPoint* GetRubbishPositionById(int32_t roomIndex, int32_t pointId);
  void ClearRubbishById(int32_t roomIndex, int32_t pointId);
  // The active spots under the building, in hierarchy order.
  std::vector<RubbishPoint*> RubbishPoints() const;

  int32_t buffTime() const { return _buffTime; }
  engine::GameObject* tipsLackWorker() const { return _tipsLackWorker.Get(); }
  engine::Transform* interactiveArea() const { return _interactiveArea.Get(); }
  engine::GameObject* seRole() const { return _SERole.Get(); }
  const SEPoint& goodSEPoint() const { return _goodSEPoint; }

 private:
  void FindNamedChildren();
  void BindSavedRecord();
  void ShowBuyMarker(bool show);
  // The saved room rIdx; none (logged) when the saved list has no such entry.
  RoomData* SavedRoom(int32_t rIdx);
  // The effect object of a buff kind; none for kinds without one.
  engine::GameObject* BuffEffect(SpecialAwardType type) const;
  // Makes the actor once, as a child of parent.
  engine::GameObject* EnsureSERole(engine::Transform* parent);
  engine::Routine BuffCountdown();

  engine::Weak<engine::GameObject> _tipsLackWorker;
  engine::Weak<engine::GameObject> _FXBUFF1, _FXBUFF2, _FXBUFF3;
  int32_t _buffTime = 0;
  SEPoint _goodSEPoint, _badSEPoint;
  engine::Weak<engine::GameObject> _SERole;
  engine::Weak<engine::Transform> _interactiveArea;
  engine::RoutineHandle _buffCountdown;
  bool _indexRead = false;  // a name whose index is no number leaves _index at -1
  bool _hasRecord = false;
  BuildingData _unsavedRecord;  // stands in for a record the save lacks
  // The purchase and staff events, from Awake until OnDestroy (or the building's end).
  std::vector<Subscription> _subscriptions;
};
