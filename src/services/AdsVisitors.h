#pragma once
// The three ad visitors: a car that drives up to the gate, a headmaster who takes a phone call and a
// helicopter that lands. Their animators take the integer "Status": the car and the helicopter 1 to
// arrive and 2 to leave, the headmaster 1 to 4 for his idle poses and 5 while he calls. Sounds are
// named as the sound table names them.
#include <cstdint>
#include <string>

#include "engine/AudioSource.h"
#include "engine/OrderedDict.h"
#include "engine/Routine.h"
#include "services/AdsBehaviourBase.h"

class AdsCar : public AdsBehaviourBase {
 public:
  static constexpr const char* ResPath = "Prefabs/AdsObjs/Cars/VCAR1";

  engine::OrderedDict<int32_t, engine::Vector3> _startPos;  // start position by map id
  engine::Weak<engine::GameObject> particle;                // dust while it drives
  engine::Weak<engine::Transform> bone;                     // where its sounds play
  std::string comeSound, leaveSound;

  // The start position of the current map, then there.
  void ResetPosition() override;
  void Arrive() override;
  void PlayIn() override;
  void PlayOut() override;
};

class AdsHelicopter : public AdsBehaviourBase {
 public:
  static constexpr const char* ResPath = "Prefabs/AdsObjs/Helicopters/直升机";

  engine::Weak<engine::Animator> helicoptersFan;  // the rotors' animator
  // The rotor blades, and the blurred discs shown instead while they turn fast.
  engine::Weak<engine::GameObject> fan, smalFan, fanShadow, smallFanShadow;
  std::string comeSound, leaveSound;
  engine::Weak<engine::GameObject> fogParticle;  // the dust it blows up on the ground

  // The rotors' blur discs shown (isOpen) or their blades.
  void SetOtherStatus(bool isOpen);
  void SetFogStatus(bool isOpen);

  void AddAniEvent() override;
  void Arrive() override;
  void PlayIn() override;
  void PlayOut() override;

 protected:
  void StopAudio() override;

 private:
  engine::Routine ArriveRoutine();
  engine::Routine LeaveRoutine();

  engine::Weak<engine::AudioSource> audio;  // the sound now playing
  bool _landing = false;                    // landed, and the offer not yet announced
};

class AdsSchoolMaster : public AdsBehaviourBase {
 public:
  static constexpr const char* ResPath = "Prefabs/AdsObjs/SchoolMasters/XiaoZhang";
  static constexpr int32_t kCallStatus = 5;

  engine::OrderedDict<int32_t, engine::Vector3> _startPos;  // start position by map id
  std::string callSound;
  engine::Weak<engine::GameObject> cellPhone;
  int32_t randomStatus = 1;  // the idle pose, 1 to 4

  void ResetPosition() override;
  // Also takes an idle pose.
  void Init(engine::Transform* content) override;
  // Only the arrival, at the start of the calling clip.
  void AddAniEvent() override;
  // Announces once per visit: the calling clip's arrival event goes until the next leave.
  void Arrive() override;
  void PlayIn() override;
  void PlayOut() override;

 private:
  void RandomIdle();
};
