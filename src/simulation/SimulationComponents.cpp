#include "simulation/SimulationComponents.h"

#include "engine/AudioSource.h"
#include "engine/ComponentRegistry.h"
#include "simulation/AudioManager.h"
#include "simulation/CameraCtrl.h"
#include "simulation/EffectManager.h"
#include "simulation/GameManager.h"
#include "simulation/LoadCtrl.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"

void RegisterSimulationComponents() {
  engine::RegisterAudioComponents();
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<GameManager>("GameManager").Field("FrameRate", &GameManager::FrameRate).Ref("root", &GameManager::root);
  r.Register<Spawner>("Spawner");
  r.Register<TimeManager>("TimeManager");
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
}
