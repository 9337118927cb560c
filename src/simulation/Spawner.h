#pragma once
// The scene singleton that brings people and vehicles into the academy. When the scene starts it
// restores the registered students of the saved game and the staff whose shifts are running, then sets
// IsInit. From then on a tick every 0.2 s adds at most one missing member of staff whose schedule is
// open; a tick that adds nobody may send a bus of new students while the registration office is in
// business and beds are free (each business window at most one bus a day). It also makes single
// roles, buses and the graduation instructor for the other parts of the game.
//
// Characters are copies of the templates in "Prefabs/Roles", named "<member>_<body>" ("XueSheng_0")
// after the kind of person whose template is used and a body index 0 or 1. A template that does not
// exist is logged once per name and nothing is made: the caller gets no role and copes. What a new
// student, soldier or instructor starts from is set by the characters' own set-up (the SetUpCharacter
// hook); a template whose character is not of the kind asked for is logged and its copy removed.
//
// Scene fields: "BusPrefabs" (template paths by BusType), "JiaoGuanPrefab", "TankPrefab" (template paths).
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/MonoSingletonAuto.h"
#include "types/Enums.h"
#include "types/LoadFlag.h"

namespace engine {
class GameObject;
struct PrefabAsset;
class Transform;
}  // namespace engine
namespace Objects {
class Car;
class Tank;
}  // namespace Objects
class Character;
struct BuildingData;
struct SoldierData;
struct StudentData;

class Spawner : public MonoSingletonAuto<Spawner> {
 public:
  // What a bus carries: students (RoleID 1) or soldiers (RoleID 13).
  enum class BusType : int32_t { StudentBus = 0, SoldierBus = 1 };

  // Set once the saved students and staff have been restored; false again when a new scene starts.
  inline static LoadFlag IsInit;

  // The resource folder of the role templates.
  static constexpr const char* RolePrefabsPath = "Prefabs/Roles";
  // Seconds between two ticks.
  static constexpr float spawnerInterval = 0.2f;
  // The pool objects every created role is put under.
  static constexpr const char* kActivePool = "ActivePool";
  static constexpr const char* kNegativePool = "NegativePool";
  // A model shared by several kinds of staff wears each kind's marks under a child of this prefix and the
  // kind's member name ("Look_DaFan"); a role made for a kind shows its own and hides the others.
  static constexpr const char* kKindLookPrefix = "Look_";

  // Every template of the role folder under its object name.
  std::map<std::string, std::shared_ptr<const engine::PrefabAsset>> prefabsDic;
  // Bus templates (resource paths), indexed by BusType; the instructor's template.
  std::vector<std::string> BusPrefabs;
  std::string JiaoGuanPrefab;
  std::string TankPrefab;

  // Seconds since the last tick; the first tick comes on the first frame that may tick.
  float _timer = std::numeric_limits<float>::max();
  // Buses that have finished their route, hidden.
  std::deque<engine::Weak<Objects::Car>> _carsPool;
  engine::Weak<engine::Transform> _activePool;
  engine::Weak<engine::Transform> _negativePool;
  // The lowest index of a registration business window that may still send a student bus today; each
  // window sends at most one bus a day. 0 at start and after every midnight.
  int32_t _busSpawnIdx = 0;
  // The saved soldiers have come to train today (set in the training hours, cleared every midnight).
  bool _isSoldierTrainingDay = false;

  // Scene set-up: the templates are read and the spawner waits to restore.
  void Init() override;
  // First frame: the pools, then the restoring routine.
  void Start() override;
  // The tick.
  void Update() override;

  // Restores the saved students and the staff on shift, one per frame, then sets IsInit.
  engine::Routine CreateStudentAndWorker();

  // A student: restored from saved data, or (data none) a new arrival with a random body. None when
  // its template is missing. pointIdx has no effect.
  Character* CreateStudent(const StudentData* data, int32_t pointIdx);
  // A soldier of the first barracks; none while there is no soldier template.
  Character* CreateSolider();
  // A soldier in training restored from its saved record at its barracks; none while there is no
  // soldier template.
  Character* CreateSoldier(const SoldierData& data);
  // The saved soldiers of the current map who are not in the world and whose barracks has a built
  // training room come to train; the others wait in the save.
  void CreateTrainingSoldiers();
  // A role of the kind from its template, placed (students at the spawner, everyone else at the path
  // manager's worker point) and listed in the roster. isWorking and pointIdx have no effect; bodyIdx
  // -1 draws 0 or 1. None when the kind has no template.
  Character* CreateRole(RoleID id, bool isWorking, int32_t pointIdx, int32_t bodyIdx);
  // The tick's search: makes one missing worker of the kind in the first built building that lacks
  // one; true when one was made.
  bool CreateWorker(RoleID roleID);
  // A worker of the building: at its work place as after loading (isWorking) or walking in to its
  // shift. None when the kind has no template.
  Character* CreateWorker(RoleID id, BuildingID workBId, int32_t workBIdx, bool isWorking);
  // A bus of the kind with roleNum passengers on its way from the bus start to the stop and on to the
  // end of the road; none for an unknown kind or a missing template.
  Objects::Car* CreateBus(BusType busType, int32_t roleNum);
  // The graduation instructor; none when his template is missing.
  Character* CreateJiaoGuan();
  // A tank under the spawner, not yet linked to a garage; none when its template is missing. lv has no
  // effect (the garage shows its level on the tank once linked).
  Objects::Tank* GetTank(int32_t lv);
  // A bus at the end of its route: released, hidden and kept.
  void PoolCar(Objects::Car* car);
  // A new day: every registration window may send its bus again, and the soldiers come to train again.
  void ResetAfterDayIdx() {
    _busSpawnIdx = 0;
    _isSoldierTrainingDay = false;
  }
  // The template name of the kind with that body index; "" (logged) for a kind without a template.
  std::string getFileName(RoleID id, int32_t bodyIdx);
  // Shows the marks of the kind of staff a role's model is made for (kKindLookPrefix).
  static void ShowKindLook(engine::GameObject* role, RoleID id);

 private:
  // Fills in the saved staff of the role's building (those its saved workers list holds).
  engine::Routine FillWorkers(RoleID role);
  // The saved buildings of the first of the role's building ids that the map has, with that id.
  bool WorkBuildings(RoleID role, BuildingID& id, std::vector<BuildingData*>& buildings) const;
  // The staff role(s) of an open schedule, in the order they are tried.
  static std::vector<RoleID> StaffOf(ScheduleType type);
  // Whether a saved student can be restored; the reason when not.
  bool CanRestore(const StudentData& data, std::string& why) const;
  // The instance of the template of that name, under the active pool; none (logged once) when missing.
  engine::GameObject* Copy(const std::string& name);
  engine::Transform* Pool();

  std::set<std::string> _missingLogged;
  bool _waitingForPaths = false;
};
