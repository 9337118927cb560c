/*
 * Fills the shared component registry, tying a type name to each component class and field names
 * to its members. Every registration is one chained statement: Register opens the type, then
 * Field, Ref and RefList add the members that scene data may set. The navigation and audio modules
 * add their own components through the two calls made first.
 */
#include "simulation/SimulationComponents.h"

#include "engine/AudioSource.h"
#include "engine/ComponentRegistry.h"
#include "engine/nav/Navigation.h"
#include "simulation/AudioManager.h"
#include "simulation/CameraCtrl.h"
#include "simulation/Car.h"
#include "simulation/EditorMarkers.h"
#include "simulation/EffectManager.h"
#include "simulation/GameLoadorCtrl.h"
#include "simulation/GameManager.h"
#include "simulation/LoadCtrl.h"
#include "simulation/PathManager.h"
#include "simulation/Spawner.h"
#include "simulation/TapMoney.h"
#include "simulation/TapObject.h"
#include "simulation/TimeManager.h"
#include "simulation/Transport.h"
#include "world/Tank.h"

void RegisterSimulationComponents() {
  engine::RegisterAudioComponents();
  // The scenes' graph builders and agents, which the path manager's paths are made on.
  engine::nav::RegisterNavigationComponents();
  auto& r = engine::ComponentRegistry::Instance();
  // The string is the key scene data uses and the member pointer is where the value lands, so
  // renaming a C++ member is harmless while changing the string breaks existing scenes.
  r.Register<GameManager>("GameManager").Field("FrameRate", &GameManager::FrameRate).Ref("root", &GameManager::root);
  // These fields hold resource paths, loaded only when something is made. CreateBus indexes
  // BusPrefabs by bus type, so entry 0 must be the student bus and entry 1 the soldier bus.
  r.Register<Spawner>("Spawner")
      .Field("BusPrefabs", &Spawner::BusPrefabs)
      .Field("JiaoGuanPrefab", &Spawner::JiaoGuanPrefab)
      .Field("TankPrefab", &Spawner::TankPrefab);
  // PathAgentFields takes the open registration and hands it back, so the fields shared by path
  // agents are declared in one place and the car's own are chained after them.
  engine::nav::PathAgentFields(r.Register<Objects::Car>("Car"))
      .Ref("Animator", &Objects::Car::Animator)
      .Ref("WeiQi", &Objects::Car::WeiQi)
      .Field("CustomSpeed", &Objects::Car::CustomSpeed)
      .Field("CustomRotationSpeed", &Objects::Car::CustomRotationSpeed);
  engine::nav::PathAgentFields(r.Register<Objects::Tank>("Tank"));
  r.Register<Objects::Transport>("Transport")
      .RefList("StartDoors", &Objects::Transport::StartDoors)
      .RefList("EndDoors", &Objects::Transport::EndDoors)
      .Field("startPos", &Objects::Transport::startPos)
      .Field("endPos", &Objects::Transport::endPos);
  // A type without fields is still registered, so that a scene can name it.
  r.Register<TimeManager>("TimeManager");
  // CreateBus refuses to send a bus unless BusSpawnerPoint, BusGetOffPoint and BusEndPoint are all
  // set. Without WorkerPoint, staff and soldiers appear at the spawner itself.
  r.Register<PathManager>("PathManager")
      .Ref("Gate", &PathManager::Gate)
      .Ref("LeavePoint", &PathManager::LeavePoint)
      .Ref("BusSpawnerPoint", &PathManager::BusSpawnerPoint)
      .Ref("BusGetOffPoint", &PathManager::BusGetOffPoint)
      .Ref("BusEndPoint", &PathManager::BusEndPoint)
      .RefList("StudentPoints", &PathManager::StudentPoints)
      .Ref("Graduation", &PathManager::Graduation)
      .Ref("LiHua", &PathManager::LiHua)
      .Ref("JiaoGuanPoint", &PathManager::JiaoGuanPoint)
      .Ref("WorkerPoint", &PathManager::WorkerPoint)
      .RefList("ZhiHuiSuoPoints", &PathManager::ZhiHuiSuoPoints);
  r.Register<AudioManager>("AudioManager")
      .Field("MusicList", &AudioManager::MusicList)
      .Field("SoundList", &AudioManager::SoundList)
      .Field("Mixer", &AudioManager::Mixer);
  r.Register<EffectManager>("EffectManager")
      .Field("GreenLvItemMaterial", &EffectManager::GreenLvItemMaterial)
      .Field("MaterialMaps", &EffectManager::MaterialMaps)
      .Field("ParticleMaps", &EffectManager::ParticleMaps);
  r.Register<CameraCtrl>("CameraCtrl")
      .Field("StartPos", &CameraCtrl::StartPos)
      .Field("MaxExtand", &CameraCtrl::MaxExtand)
      .Ref("AudioListener", &CameraCtrl::AudioListener);
  r.Register<DragCamera>("DragCamera");
  r.Register<PinchCamera>("PinchCamera")
      .Field("zoomMin", &PinchCamera::zoomMin)
      .Field("zoomMax", &PinchCamera::zoomMax);
  r.Register<LoadCtrl>("LoadCtrl")
      .Ref("logo_cn", &LoadCtrl::logo_cn)
      .Ref("logo_en", &LoadCtrl::logo_en)
      .Ref("TipText", &LoadCtrl::TipText)
      .Ref("version", &LoadCtrl::version)
      .Ref("progressBar", &LoadCtrl::progressBar);
  // The tappable props and the authoring tools' markers.
  r.Register<TapMoney>("TapMoney").Field("particlePrefab", &TapMoney::particlePrefab);
  r.Register<TapObject>("TapObject").Field("objectType", &TapObject::objectType);
  r.Register<PathPointSelectable>("PathPointSelectable");
  r.Register<ReNameGO>("ReNameGO").Field("preStr", &ReNameGO::preStr).Field("startIdx", &ReNameGO::startIdx);
  r.Register<GameLoadorCtrl>("GameLoadorCtrl").Ref("progressBar", &GameLoadorCtrl::progressBar);
}
