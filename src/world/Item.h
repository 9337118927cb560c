#pragma once
// One piece of furniture or equipment of a room: it shows the model of its current level and swaps it
// when the level changes, offers the spots where people use it or work at it and a waiting line, drives
// its work visuals while someone uses it, tells the routines which action to play at a spot, and
// previews its next level in the level-up drawer. Its level is the saved item of the same position in
// its room; the owning building changes it.
//
// Models: the item holds one model child per level, named ItemConfig.fileName + level ("Chuang2"); only
// the current one exists. Model resources lie at "Prefabs/Items/{item id}/{model name}". Inside a model
// the item looks for "FX" (one work effect for all spots) or "FX_<spot>" (one per spot), "FX2" (ambient
// effect while people are in the room), "FX3" (where the level-up smoke plays) and "followTrans1".
//
// Scene fields: "points" is a list of {"roleId", "walkPoint", "actPoint"} whose two transforms are paths
// of child names below the item; "queuePoints" and the other references are paths as usual.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/config/ActionConfig.h"
#include "data/config/ItemConfig.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/JsonFwd.h"
#include "engine/Object.h"
#include "types/Enums.h"
#include "world/QueuePoint.h"

struct MapData;  // data/save/SaveData.h

class Room;
namespace Objects {
class Tank;
}

class Item : public engine::Component {
 public:
  // How otherObject takes part in the work visuals.
  enum class OtherObjectType : int32_t {
    HideAnimation = 0,  // hidden when idle; shown and animated while working
    HideParticle = 1,   // hidden when idle; shown with its particles playing while working
    ShowAnimation = 2,  // always shown; animated while working
    ShowParticle = 3,   // always shown; particles play while working
  };

  // A use or work spot.
  struct ItemPoint {
    uint32_t uid = 0;  // the item's Uid with the spot's position + 1 in the low 4 bits; set by the registry
    RoleID roleId = RoleID::EveryOne;           // who may use it; EveryOne: anybody
    engine::Weak<engine::Transform> walkPoint;  // where to walk
    engine::Weak<engine::Transform> actPoint;   // where to stand and act
    bool isUsing = false;
    // Scene paths of the two transforms below the item, resolved when the item sets itself up.
    std::string walkPointPath;
    std::string actPointPath;
  };

  // The animator parameter of the work animation.
  static constexpr const char* IsWorkingParam = "isWorking";

  engine::Weak<engine::Transform> FocusTransform;  // camera target; the item itself when the scene sets none
  uint32_t Uid = 0;
  int32_t Lv = 0;  // level shown; 0 = not bought
  ItemID id{};
  bool isWorkerSit = false;
  bool isStudentHide = false;
  bool isStudentUIHide = false;
  bool isStudentFollow = false;
  engine::Weak<engine::Transform> followTrans;
  OtherObjectType otherObjectType = OtherObjectType::HideAnimation;
  engine::Weak<engine::GameObject> otherObject;
  bool IsWorkPoint = false;                                         // some spot belongs to a staff role
  std::map<int32_t, engine::Weak<engine::GameObject>> PointFXDict;  // per-spot work effects by spot position
  std::vector<engine::Weak<engine::Animator>> Animators;            // every animator of the current model
  engine::Weak<engine::GameObject> FX2;
  engine::Weak<engine::Transform> YanWuTransform;
  int32_t _index = -1;  // position in the room when the scene sets it
  std::vector<ItemPoint> points;
  std::vector<engine::Weak<engine::Transform>> queuePoints;  // waiting line, front first
  bool IsWorking = false;
  // For a tank firing stand: the tank garage whose tank fires here.
  engine::Weak<Item> garage;

  void Awake() override;

  // The tank of a bought tank garage: the one made before, else one made now and linked at once to the
  // firing stand that names this garage. None for every other item, and (logged) for a garage that no
  // bought stand names.
  Objects::Tank* tank();
  // The act transform of the item's first point; none without points.
  engine::Transform* FirstActPoint();

  // _index when set, else the position in the parent room's items (-1 when not found).
  int32_t index();
  void SetIndex(int32_t value) { _index = value; }
  // The nearest room among the scene ancestors, looked up once; none is logged.
  Room* Parent();
  engine::Transform* Model() const { return _model.Get(); }
  // Rebuilds the effects, animators, followed transform, FX2 and smoke spot from the model.
  void SetModel(engine::Transform* model);

  // Shows the model of a level (0 hides the item), loading it when it is not the one shown.
  void ChangeModel(int32_t lv);
  void CreateNewModel(const std::string& targetName, const std::string& prefix);
  // The prefab of an item's model ("Prefabs/Items/<id>/<model name>").
  static std::string ModelPath(int32_t itemId, const std::string& modelName);
  // The models of the items a saved map has bought, as its items make them when they wake, each once.
  static std::vector<std::string> BoughtModelPaths(const MapData& map);
  // Activate / deactivate every direct child; children whose name starts with a non-empty prefix become
  // the model in turn (the last one wins).
  void ShowChildren(const std::string& prefix);
  void HideChildren(const std::string& prefix);

  // Spots. A soldier uses student spots; without spots of the role, EveryOne spots are the candidates.
  bool IsHaveNoUsingPoint(RoleID roleId, ItemPoint*& point);
  // The first free candidate, or none.
  ItemPoint* GetNoUsingPoint(RoleID roleId);
  // The first free candidate, else the first candidate in use; none only without candidates.
  ItemPoint* GetPoint(RoleID roleId);
  void StartUsePoint(uint32_t pointUid);
  void EndUsePoint(uint32_t pointUid);
  // The uid of the spot whose actPoint is that transform; the item's own Uid for any other transform.
  uint32_t GetPointUid(const engine::Transform* actPoint);

  // The waiting line; role is the person's character component.
  bool StartQueue(engine::Component* role, QueuePoint& point);
  // True when the line is empty or role is first in it.
  bool IsFirstQueueRole(const engine::Component* role) const;
  void RemoveQueue(const engine::Component* role);
  // People in line (destroyed ones no longer count).
  size_t QueueLength() const;

  // Work visuals on (start) or off (end): the per-spot or shared effect, the animators, otherObject.
  void StartItemWork(uint32_t pointUid);
  void EndItemWork(uint32_t pointUid);
  void SetAnimatorsWorking(bool isWork);
  engine::Animator* GetAnimator() const;

  // Action data of a spot from ItemConfig.points.
  ActionConfig GetActionConifg(const engine::Transform* actPoint);
  ActionConfig GetActionConfig(const std::vector<std::string>& alternatives);
  std::string GetWorkingObj(const engine::Transform* actPoint);
  std::string GetAfterObj(const engine::Transform* actPoint);

  // Level-up preview (the level-up drawer): a bought item blinks, one not bought shows green.
  void ShowNextLvEffect();
  void HideNextLvEffect();

  const std::vector<QueuePoint>& queueSpots() const { return _queuePoints; }

 private:
  // Defaults, the spots' transforms and the waiting spots; runs once, from Awake or from the first call
  // that needs it (the building shows its items before their own Awake has run).
  void SetUp();
  // Makes this garage's tank for the stand and links it to both.
  Objects::Tank* MakeTank(Item* stand);
  // The first bought firing stand (in the registry) whose garage is this item; none when none is.
  Item* BoughtStand();
  void SetWork(uint32_t pointUid, bool on);
  // Every per-spot effect off; an entry whose object is gone is logged.
  void TurnOffPointEffects(bool logEmpty);
  void TurnOffFX2IfRoomEmpty();
  int32_t PointPosition(const engine::Transform* actPoint) const;
  std::vector<ItemPoint*> Candidates(RoleID roleId);
  // The ItemConfig.points entry of a spot; none (logged) when the table has no such entry.
  const PointConfig* PointEntry(const engine::Transform* actPoint);
  const std::string& FileName();

  engine::Weak<engine::Transform> _model;
  engine::Weak<Room> _parent;
  bool _parentLookedUp = false;
  std::vector<QueuePoint> _queuePoints;
  std::vector<engine::Weak<engine::Component>> _queueRoles;
  bool _isSetUp = false;
  engine::Weak<Objects::Tank> _tank;
};

// Scene form of a spot: {"roleId": 1, "walkPoint": "Walk0", "actPoint": "Act0"}.
void from_json(const engine::Json& j, Item::ItemPoint& point);
void to_json(engine::Json& j, const Item::ItemPoint& point);
