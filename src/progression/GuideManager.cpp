#include "progression/GuideManager.h"

#include <algorithm>
#include <vector>

#include "data/Config.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "progression/CardSystem.h"
#include "progression/GuideFactroy.h"
#include "types/WorldHooks.h"

void GuideManager::Init() {
  IsStart = false;
  MonoSingleton<GuideManager>::Init();
  if (engine::GameObject* canvas = engine::GameObject::Find("GuideCanvas"))
    _guideCanvas = canvas->GetComponent<engine::Canvas>();
  _guideDic.Clear();
  for (const auto& [id, config] : GameConfigManager::instance().GuideConfig) {
    std::vector<std::shared_ptr<Guide::GuideBase>> steps;
    for (const GuideStepConfig& step : config.steps)
      if (auto made = GuideFactroy::instance().CreateGuide(step.guideType, step.data)) steps.push_back(made);
    _guideDic.Set(id, std::move(steps));
  }
  startUp();
}

void GuideManager::Start() {
  if (HasSavedGuide()) return;
  IsStart = true;
  // With no guide to show, the guide canvas and its overlay stand over nothing.
  if (engine::Canvas* canvas = _guideCanvas.Get()) canvas->SetEnabled(false);
}

engine::Camera* GuideManager::UICamera() const {
  const engine::Canvas* canvas = _guideCanvas.Get();
  return canvas ? canvas->worldCamera.Get() : nullptr;
}

bool GuideManager::HasSavedGuide() const {
  // Resuming the saved guide (GameDataManager.GetGuideStepId() looked up in _guideDic) needs the
  // guide interface, which is not built yet; until then no saved guide is resumed.
  return false;
}

bool GuideManager::InRegistrationTutorial() {
  return GameDataManager::instance().GetGuideStepId() == static_cast<int32_t>(GuideId::BaoDao) && HasInstance() &&
         GetInstance()->IsRunning;
}

void GuideManager::startUp() {
  IsRunning = true;
  if (!HasSavedGuide()) IsRunning = false;
  IsStart = true;
}

void GuideManager::nextStep() {
  if (!HasSavedGuide()) {
    IsRunning = false;
    return;
  }
}

bool GuideManager::MoneyGuideConditionMet() const {
  if (IsRunning) return false;
  GameDataManager& data = GameDataManager::instance();
  if (data.GetMoney() < Config::GUIDE_TRIGGER_MONEY_CONDITION) return false;
  const std::vector<int32_t>& claimed = data.GetMapData().taskCompletedIds;
  if (std::find(claimed.begin(), claimed.end(), Config::GUIDE_TRIGGER_MONEY_TASK_ID) == claimed.end()) return false;
  // The guide leads to the clinic, so it is for a map whose clinic is not built yet.
  for (const BuildingData* slot : data.GetBuildingsData(BuildingID::Clinic))
    if (slot->isBuilt == 1) return false;
  return true;
}

void GuideManager::TriggerGuideInGame(int32_t guideType) {
  // The star guide (200 → 300 at three stars) is not asked for here.
  if (guideType == static_cast<int32_t>(GuideId::UpToStar)) return;
  if (guideType == static_cast<int32_t>(GuideId::UpToMoney) && !MoneyGuideConditionMet()) return;
  if (_isTriggering) return;
  StartRoutine(TriggerFunctionGuide(guideType));
}

engine::Routine GuideManager::TriggerFunctionGuide(int32_t /*guideId*/) {
  _isTriggering = true;
  // A guide already in SaveData.completeGuideIds is dropped here as well.
  if (IsRunning) {
    _isTriggering = false;
    co_return;
  }
  // Wait for a quiet screen: no queued pop-up visible, no drawer opening or open (the interface
  // framework's), and the card panels closed.
  while (CardSystem::CardIsOpen) co_await engine::WaitSeconds(1.0f);
  if (const WorldHooks& hooks = WorldHooks::Current(); !(hooks.HasAcademy && hooks.HasAcademy())) {
    _isTriggering = false;
    co_return;
  }
  // Showing the guide from its first step needs the guide interface, which is not built yet, so the
  // request ends here without a guide running.
  startUp();
  _isTriggering = false;
}
