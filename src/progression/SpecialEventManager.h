#pragma once
// The rules of the special events: short timed incidents at a building, good (the building's staff
// perform) or bad (idle students gather at an incident point). A driver of the academy scene resets
// the manager, starts events and ticks them once a second; nothing in the game starts that driver.
#include <cstdint>
#include <vector>

#include "data/config/ActionConfig.h"
#include "data/config/SpecialConfig.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/SingletonBase.h"
#include "types/Enums.h"
#include "types/SpecialAwardType.h"

class Building;
class Role;

enum class SpecialEventRunState : int32_t {
  Idle = 0,
  PrePare = 1,
  Running = 2,
  Wait = 3,
};

class SpecialEventManager : public SingletonBase<SpecialEventManager> {
 public:
  // What both kinds of event share: the row's id, the kind and the dialogs of its three steps.
  class SpecialBase {
   public:
    int32_t id = 0;
    SpecialEventType type = SpecialEventType::Nothing;
    SpecialDialogConfig normal;
    SpecialDialogConfig success;
    SpecialDialogConfig fail;
  };

  // A bad event at one building: the students taking part gather round the incident point and play
  // the event's actions, the i-th participant the i-th action.
  class SpecialBad : public SpecialBase {
   public:
    SpecialBad() { type = SpecialEventType::Bad; }

    RoleID roleID = RoleID::EveryOne;
    int32_t roleCount = 0;
    engine::Weak<::Building> building;
    engine::Weak<engine::Transform> hannpenPoint;
    std::vector<ActionConfig> ActionConfigs;
    std::vector<engine::Weak<::Role>> _targetRoles;
  };

  void Init() override {}

  // Back to Idle with no running event and no running good-event buff.
  void ResetSEManager();
  // Start the first good (bad) event that can happen now; PrePare when none can.
  void StartGoodSE();
  void StartBadSE();
  // One tick a second of the running event.
  void Running();
  // A building buff of a good event ended: its award can be drawn again.
  void RemoveBuffType(SpecialAwardType type);

  SpecialEventRunState State = SpecialEventRunState::Idle;

  // The buff kinds of good events now running on buildings.
  const std::vector<SpecialAwardType>& goodBuffTypes() const { return _goodBuffTyps; }

 private:
  std::vector<SpecialAwardType> _goodBuffTyps;
  int32_t _timer = 0;
};
