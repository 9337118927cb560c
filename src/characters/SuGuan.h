#pragma once
// The dormitory supervisor, one per dormitory, placed in the scene under his own room. He keeps a fixed
// day: from 0 to 4 he sleeps in his bed; at 5 and 6 he washes at his basin, rings the wake-up bell and
// uses his toilet; from 7 to 19 he sweeps the rubbish out of the building's bedrooms one spot at a time,
// the building dropping no rubbish meanwhile; at 20 any unfinished sweep is closed; at 23 he rings the
// bedtime bell. Between these he strolls in his room. A morning task still under way at 7 and a sweep
// still under way at 20 are finished before the next part of the day. His routine (RE_SuGuan) moves him between rooms;
// his own script acts at his updates while the routine stands in its DoNothing step.
//
// Scene: his object's parent is a holder under his room with the children "bedPoint" (his bed) and
// "huhanPoint" (where he rings the bell). "_xiShouChi" and "_maTong" name his basin and his toilet; when
// unset they are his room's items of those kinds.
#include <cstdint>
#include <memory>
#include <vector>

#include "characters/Role.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Building;
class Item;
class Room;
namespace RE {
class RE_SuGuan;
}

class SuGuan : public Role {
 public:
  enum class SuGuanAction : int32_t {
    Default = 0,
    QiChuangQiaoMen = 1,  // walking to ring the wake-up bell
    DaSao = 2,            // sweeping
    ShuiJiaoQiaoMen = 3,  // walking to ring the bedtime bell
    HanHuaEnd = 4,        // ringing
    ShuiJiao = 5,         // going to bed, sleeping
    ToXiShu = 6,          // not used
    XiShu = 7,            // washing
    XiShuXunLu = 8,       // walking to the basin
    ToLaShi = 9,          // to go to the toilet
    LaShi = 10,           // on the toilet
    HangOut = 11,
    ReachRoom = 12,   // in a bedroom, looking for rubbish
    ToFind = 13,      // walking to a rubbish spot
    FoundIt = 14,     // at the spot
    LaShiXunLu = 15,  // walking to the toilet
  };

  // Radius of his stroll about his room's centre.
  static constexpr float kStrollRadius = 5;
  // Seconds of washing and of the toilet; the allowance of a bell call with its walk.
  static constexpr float kWashSeconds = 5;
  static constexpr float kToiletSeconds = 5;
  static constexpr float kCallSeconds = 10;

  SuGuan();
  ~SuGuan() override;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The next bedroom to sweep from SuSheIdex on: a built one with rubbish, whose spots are kept in its
  // RubbishPoints. None at the end of the list, which starts the list again.
  Room* GetDaSaoSuShe();
  RE::RE_SuGuan* Routine() const { return _reSuGuan.get(); }
  int32_t Hour() const;
  SuGuanAction curAction() const { return _curAction; }
  // Set by his routine when he reaches a room.
  void SetAction(SuGuanAction action) { _curAction = action; }

  engine::Weak<Room> WorkRoom;
  std::vector<engine::Weak<Room>> SuShes;  // the bedrooms of his building, in room order
  bool IsEndDaSao = false;
  bool IsEndQihuang = false;
  bool IsEndShuiJiao = false;
  int32_t SuSheIdex = 0;
  engine::Weak<Building> mBuilding;
  engine::Weak<Item> _xiShouChi;
  engine::Weak<Item> _maTong;
  bool isEndLaShi = false;
  bool _isPlayingDaSao = false;
  float _timer = 0;
  float _daSaoCd = 0;

 private:
  void Morning(float dt);
  void Sweep(float dt);
  void Evening();
  void Bedtime(float dt);
  void Night();
  void OnArrived();

  // Walks to the navigation point nearest to p (p itself when exact).
  void WalkTo(engine::Vector3 p, bool exact = false);
  // Puts him at p (or its nearest navigation point), standing, facing along forward.
  void PlaceAt(engine::Vector3 p, bool nearestNode, const engine::Vector3* forward = nullptr);
  engine::Vector3 Nearest(engine::Vector3 p) const;
  engine::Transform* BedPoint() const { return _bedPoint.Get(); }
  engine::Transform* CallPoint() const { return _huhanPoint.Get(); }
  // The walk and act transforms of his point on an item; none without one.
  engine::Transform* WalkPointOf(Item* item) const;
  engine::Transform* ActPointOf(Item* item) const;
  // The first spot still to sweep in the current bedroom; -1 when none is left.
  int32_t FirstSpot() const;

  std::unique_ptr<RE::RE_SuGuan> _reSuGuan;
  SuGuanAction _curAction = SuGuanAction::Default;
  engine::Weak<Room> _curRoom;
  engine::Weak<engine::Transform> tr;
  engine::Weak<engine::Transform> _bedPoint;
  engine::Weak<engine::Transform> _huhanPoint;
  // A walk of his own script is under way; its arrival is acted on once.
  bool _walking = false;
};
