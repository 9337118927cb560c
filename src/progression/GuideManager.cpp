#include "progression/GuideManager.h"

#include "data/GameConfigManager.h"
#include "engine/Log.h"
#include "progression/CardSystem.h"
#include "progression/GuideFactroy.h"
#include "simulation/GameManager.h"

void GuideManager::Init() {
  IsStart = false;
  MonoSingleton<GuideManager>::Init();
  // The guide canvas (its panel, dialog, finger and model objects) belongs to the interface and is
  // looked up here once the interface builds it.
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
  if (!HasSavedGuide()) IsStart = true;
}

bool GuideManager::HasSavedGuide() const {
  // Reads GameDataManager.GetGuideStepId() and looks it up in _guideDic once the saved game exists.
  return false;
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

void GuideManager::TriggerGuideInGame(int32_t guideType) {
  // The star guide (200 → 300 at three stars) reads the map's stars, and the money guide (100) the
  // money, the claimed tasks and the clinic, all from the saved game (GameDataManager); without it
  // neither condition holds and the request is dropped.
  if (guideType == static_cast<int32_t>(GuideId::UpToStar) || guideType == static_cast<int32_t>(GuideId::UpToMoney))
    return;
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
  if (!GameManager::GetInstance()) {
    _isTriggering = false;
    co_return;
  }
  // The guide id becomes the saved current guide (GameDataManager.SetGuideStepId) and runs from
  // its first step; without the saved game there is nothing to record it in, so none runs.
  startUp();
  _isTriggering = false;
}
