/*
 * Brings the academy up and keeps its background routines going. Init sets up the building list
 * and the unlock subscription, then starts five routines that advance side by side on their own
 * waits. InitCanvas builds the interface and sets IsInit as its last step, while the login pop-up,
 * the rubbish and the map guide hold back until IsQuiet is true. SpecialEvent, which Init does not
 * start, is an endless loop driven by the state of the SpecialEventManager.
 */
#include "simulation/GameManager.h"

#include <algorithm>

#include "data/Config.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "data/TroopsDataManager.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TimeUtil.h"
#include "progression/GuideManager.h"
#include "progression/SpecialEventManager.h"
#include "progression/TaskManager.h"
#include "services/NetworkManager.h"
#include "simulation/TimeManager.h"
#include "types/WorldHooks.h"

// ---- Start-up ----

void GameManager::Init() {
  engine::World& world = engine::World::Current();
  world.SetTargetFrameRate(FrameRate);
  // A root that is already set wins over the lookup by name. Without any root the building list is
  // not filled, but the rest of the start-up goes on.
  if (!root) {
    if (engine::GameObject* environment = engine::GameObject::Find("Environment")) root = environment->transform();
  }
  if (root) {
    InitList();
  } else {
    engine::LogError("没有找到建筑根节点");
  }
  _buildingUnlock = EventManager::OnBuildingUnlock.Subscribe(this, &GameManager::BuildingUnlock);
  MainCamera = engine::Camera::main();
  StartRoutine(InitCanvas());
  StartRoutine(GameHeart());
  StartRoutine(FirstOpenSevenLoginUI());
  StartRoutine(CreateCurMapRubbish());
  StartRoutine(ChangeMapGuide());
}

void GameManager::OnDestroy() {
  // Released first, so that no unlock event reaches the manager while it is going down.
  _buildingUnlock.Release();
  MonoSingletonAuto<GameManager>::OnDestroy();
}

// Stops at the first troop whose unlockbuilding matches, so one building unlocks at most one troop
// here.
void GameManager::BuildingUnlock(int32_t bId) {
  for (const auto& [id, troop] : GameConfigManager::instance().TroopsConfigDic) {
    if (troop.unlockbuilding != bId) continue;
    TroopsDataManager::instance().BuildingUnlock(troop.id);
    return;
  }
}

bool GameManager::IsQuiet() {
  if (!Global::IsLoadDone() || !GuideManager::IsStart) return false;
  return !(GuideManager::HasInstance() && GuideManager::GetInstance()->IsRunning);
}

engine::Routine GameManager::InitCanvas() {
  // With a master canvas present the whole block is skipped, and the routine goes straight to the
  // offline check.
  if (!engine::Canvas::Master()) {
    engine::World& world = engine::World::Current();
    // Handles, not pointers: the objects live on across the frames this routine waits.
    if (engine::GameObject* master = engine::Instantiate("Prefabs/UI/MasterCanvas")) master->SetName("MasterCanvas");
    co_await engine::EndOfFrame();
    engine::Weak<engine::GameObject> guide = engine::Instantiate("Prefabs/UI/GuideCanvas");
    if (guide) {
      guide->SetName("GuideCanvas");
      world.DontDestroyOnLoad(guide.Get());
    }
    co_await engine::EndOfFrame();
    engine::Weak<engine::GameObject> uiCamera = engine::Instantiate("Prefabs/UI/UICamera");
    if (uiCamera) {
      uiCamera->SetName("UICamera");
      world.DontDestroyOnLoad(uiCamera.Get());
    }
    co_await engine::EndOfFrame();
    // The handles are tested again because frames have passed since the objects were made. Both
    // canvases can get their camera only now that all three exist.
    engine::Camera* camera = uiCamera ? uiCamera->GetComponent<engine::Camera>() : nullptr;
    for (engine::Canvas* canvas : {engine::Canvas::Master(), guide ? guide->GetComponent<engine::Canvas>() : nullptr})
      if (canvas) canvas->worldCamera = camera;
    GuideManager::GetInstance();
    WorldHooks::Current().DoMakePopUpManager();
  }
  TimeManager::GetInstance()->StartCheckOffline(false);
  co_await engine::WaitSeconds(0.2f);
  TaskManager::instance().ResetTask(false);
  EventManager::OnResetUI.BroadCastEvent();
  WorldHooks::Current().DoCheckWorker();
  IsInit = true;
}

engine::Routine GameManager::GameHeart() {
  while (true) {
    NetworkManager::GetInstance()->GetServerTime(nullptr, nullptr);
    co_await engine::WaitSeconds(20);
  }
}

engine::Routine GameManager::FirstOpenSevenLoginUI() {
  while (!IsQuiet()) co_await engine::WaitSeconds(1);
  co_await engine::WaitSeconds(2);
  SaveData& save = GameDataManager::instance().GetData();
  if (save.lastLoginDate.empty()) {
    // The empty date marks a first login. It is filled before the pop-up is asked for, so later
    // runs on this save skip it.
    save.lastLoginDate = TimeUtil::ShortDate(TimeUtil::DayClock());
    EventManager::OnPopUI.BroadCastEvent(std::string("SevenLogin"));
  }
}

engine::Routine GameManager::CreateCurMapRubbish() {
  while (!IsQuiet()) co_await engine::WaitSeconds(1);
  std::vector<Building*> dormitories = GetBuildings(BuildingID::Dormitory);
  // Pieces saved for a dormitory the scene does not have would count in the rubbish factor for ever.
  std::vector<std::string> keys;
  for (Building* building : dormitories) keys.push_back(building->RubbishKey());
  auto& saved = GameDataManager::instance().GetMapData().rubbishPointsDic;
  for (const std::string& key : saved.Keys()) {
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
    if (!saved[key].empty())
      engine::LogWarning("{}: {} saved pieces of rubbish dropped: the map has no such dormitory", key,
                         saved[key].size());
    saved.Erase(key);
  }
  for (Building* building : dormitories) building->InitRubbishUI();
  // With no dormitory the loop above does nothing, so the factor is set from here.
  if (dormitories.empty()) Config::RefreshRubbishFactor(0);
  co_await engine::WaitSeconds(5);
  // The buildings are fetched again, since the pointers from before the five-second wait may be
  // out of date.
  for (Building* building : GetBuildings(BuildingID::Dormitory)) building->StartCreateRubbish();
}

engine::Routine GameManager::ChangeMapGuide() {
  // Guide step 99 is the first that passes; at 98 or below the routine ends at once.
  if (Global::curMapID() != MapID::Tavrin || GameDataManager::instance().GetGuideStepId() <= 98) co_return;
  // The interface has no pop-up queue yet, so no pop-up is ever showing.
  while (!IsQuiet()) co_await engine::WaitSeconds(1);
  // The guide the academy's canvases made; none yet (a start flag left from an earlier run) asks nothing.
  if (GuideManager::HasInstance())
    GuideManager::GetInstance()->TriggerGuideInGame(static_cast<int32_t>(GuideManager::GuideId::ChangeMapComplete));
}

engine::Routine GameManager::SpecialEvent() {
  SpecialEventManager& se = SpecialEventManager::instance();
  se.ResetSEManager();
  while (true) {
    while (!IsQuiet()) co_await engine::WaitSeconds(1);
    bool dispatching = true;
    // Wait is polled every second, and Idle sits out the interval before starting an event. A
    // state that is already PrePare or Running goes straight to the loop below.
    while (dispatching) {
      switch (se.State) {
        case SpecialEventRunState::Wait:
          co_await engine::WaitSeconds(1);
          break;
        case SpecialEventRunState::Idle:
          co_await engine::WaitSeconds(Global::SpecialEventInterval());
          StartSE();
          dispatching = false;
          break;
        default:
          dispatching = false;
          break;
      }
    }
    // Follows the event second by second: PrePare tries StartSE again, Running advances it. Any
    // other state ends the loop, and the next round begins with the quiet test.
    while (true) {
      if (se.State == SpecialEventRunState::PrePare) {
        co_await engine::WaitSeconds(1);
        StartSE();
      } else if (se.State == SpecialEventRunState::Running) {
        se.Running();
        co_await engine::WaitSeconds(1);
      } else {
        co_await engine::WaitSeconds(1);
        break;
      }
    }
  }
}

// The type is asked for on each call, so a retry from PrePare goes by the answer of that moment.
void GameManager::StartSE() {
  if (Global::GetSpecialEventType() == SpecialEventType::Good)
    SpecialEventManager::instance().StartGoodSE();
  else
    SpecialEventManager::instance().StartBadSE();
}
