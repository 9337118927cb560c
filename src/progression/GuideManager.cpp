#include "progression/GuideManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/Config.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "framework/Global.h"
#include "progression/CardSystem.h"
#include "progression/GuideFactroy.h"
#include "types/WorldHooks.h"

namespace {

// An object under the guide canvas by its path; a missing one is logged (the steps that show it then
// show nothing).
engine::GameObject* Part(engine::Transform* root, const char* path) {
  engine::Transform* found = root ? root->Find(path) : nullptr;
  if (!found) engine::LogError("GuideCanvas has no {}", path);
  return found ? found->gameObject() : nullptr;
}

void Hide(const engine::Weak<engine::GameObject>& go) {
  if (engine::GameObject* g = go.Get()) g->SetActive(false);
}

}  // namespace

void GuideManager::Init() {
  IsStart = false;
  MonoSingleton<GuideManager>::Init();
  engine::GameObject* canvasObject = engine::GameObject::Find("GuideCanvas");
  engine::Canvas* canvas = canvasObject ? canvasObject->GetComponent<engine::Canvas>() : nullptr;
  if (!canvas) {
    engine::LogError("No GuideCanvas in the scene: the tutorial guide is off");
    return;
  }
  _guideCanvas = canvas;
  engine::Transform* root = canvasObject->transform();
  engine::GameObject* panel = Part(root, guide_paths::kPanel);
  GuidePanel = panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
  OverLay = Part(root, guide_paths::kOverLay);
  Model = Part(root, guide_paths::kModel);
  Dialog = Part(root, guide_paths::kDialog);
  Finger = Part(root, guide_paths::kFinger);
  Continue = Part(root, guide_paths::kContinue);
  engine::GameObject* text = Part(root, guide_paths::kDialogText);
  DialogText = text ? text->GetComponent<engine::Text>() : nullptr;
  for (const auto* go : {&Model, &Dialog, &Finger, &Continue}) Hide(*go);

  _guideDic.Clear();
  for (const auto& [id, config] : GameConfigManager::instance().GuideConfig) {
    Steps steps;
    for (const GuideStepConfig& step : config.steps)
      if (auto made = GuideFactroy::instance().CreateGuide(step.guideType, step.data)) steps.push_back(made);
    _guideDic.Set(id, std::move(steps));
  }

  // The saved guide counts as running from here on, so the start-up's pop-ups hold back; its step
  // starts on the first frame once loading is done (starting it here as well would run it twice).
  IsRunning = SavedGuide() != nullptr;
  SetCanvasEnabled(IsRunning);
  IsStart = true;

  // The listener dies with the manager: the gestures drop it once this component is destroyed.
  engine::World::Current().gestures().SubscribeFingerTap(this, [this](engine::Vector2 p) { OnTap(p); });
}

void GuideManager::Start() {
  if (SavedGuide()) {
    StartRoutine(ResumeWhenLoaded());
    return;
  }
  IsStart = true;
  SetCanvasEnabled(false);
}

engine::Routine GuideManager::ResumeWhenLoaded() {
  while (!Global::IsLoadDone()) co_await engine::WaitSeconds(0.1f);
  startUp();
}

engine::Camera* GuideManager::UICamera() const {
  const engine::Canvas* canvas = _guideCanvas.Get();
  return canvas ? canvas->worldCamera.Get() : nullptr;
}

bool GuideManager::InRegistrationTutorial() {
  return GameDataManager::instance().GetGuideStepId() == static_cast<int32_t>(GuideId::BaoDao);
}

const GuideManager::Steps* GuideManager::SavedGuide() const {
  return _guideDic.Find(GameDataManager::instance().GetGuideStepId());
}

Guide::GuideBase* GuideManager::CurrentStep() const {
  if (!IsRunning) return nullptr;
  const Steps* steps = SavedGuide();
  if (!steps || _stepIdx < 0 || static_cast<size_t>(_stepIdx) >= steps->size()) return nullptr;
  return (*steps)[static_cast<size_t>(_stepIdx)].get();
}

void GuideManager::SetCanvasEnabled(bool enabled) {
  if (engine::Canvas* canvas = _guideCanvas.Get()) canvas->SetEnabled(enabled);
}

void GuideManager::startUp() {
  IsRunning = true;
  RunCurrentStep();
  IsStart = true;
}

void GuideManager::RunCurrentStep() {
  // Each pass either starts a step, ends the guide or finishes a guide without steps and moves to the
  // next id; ids only grow and the table is finite, so the loop ends.
  while (true) {
    const Steps* steps = SavedGuide();
    if (!steps) {
      EndGuide();
      return;
    }
    if (_stepIdx >= 0 && static_cast<size_t>(_stepIdx) < steps->size()) {
      const std::shared_ptr<Guide::GuideBase> step = (*steps)[static_cast<size_t>(_stepIdx)];
      if (_routineStep == step.get() && _stepRoutine.IsRunning()) return;
      // The step may move the guide on before its routine first waits, starting the next step from
      // inside this call; then that step's routine is the one to keep.
      const uint64_t run = ++_stepRun;
      _routineStep = step.get();
      engine::LogInfo("Guide {} step {} starts", GameDataManager::instance().GetGuideStepId(), _stepIdx);
      engine::RoutineHandle handle = StartRoutine(step->StartUp());
      if (_stepRun == run) _stepRoutine = handle;
      return;
    }
    engine::LogWarning("Guide {} has no steps to run; it is finished at once",
                       GameDataManager::instance().GetGuideStepId());
    CompleteSavedGuide();
  }
}

void GuideManager::CompleteSavedGuide() {
  GameDataManager& data = GameDataManager::instance();
  const int32_t id = data.GetGuideStepId();
  std::vector<int32_t>& completed = data.GetData().completeGuideIds;
  // A guide finished but not saved before a restart runs again; it is recorded once.
  if (std::find(completed.begin(), completed.end(), id) == completed.end()) completed.push_back(id);
  engine::LogInfo("Guide {} is finished", id);
  _stepIdx = 0;
  data.SetGuideStepId(id + 1);
}

void GuideManager::EndGuide() {
  IsRunning = false;
  _routineStep = nullptr;
  SetCanvasEnabled(false);
}

void GuideManager::OnTap(engine::Vector2 screenPosition) {
  if (Guide::GuideBase* step = CurrentStep(); step && step->IsActive) step->Input(screenPosition);
}

void GuideManager::nextStep() {
  const Steps* steps = SavedGuide();
  if (!steps) {
    EndGuide();
    return;
  }
  if (_stepIdx >= 0 && static_cast<size_t>(_stepIdx) < steps->size()) (*steps)[static_cast<size_t>(_stepIdx)]->Finish();
  // The finished step's routine goes (a routine that asked for the next step itself ends as soon as
  // it returns), so a wait of its that is still pending can never move the guide on later.
  StopRoutine(_stepRoutine);
  _routineStep = nullptr;
  ++_stepIdx;
  if (static_cast<size_t>(_stepIdx) >= steps->size()) CompleteSavedGuide();
  RunCurrentStep();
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
  if (guideType == static_cast<int32_t>(GuideId::UpToStar)) {
    const float stars = std::floor(GameDataManager::instance().GetStarByMap(static_cast<int32_t>(Global::curMapID())));
    if (stars == 3)
      guideType = kThreeStarGuide;
    else if (stars != 1)
      return;
  }
  if (guideType == static_cast<int32_t>(GuideId::UpToMoney) && !MoneyGuideConditionMet()) return;
  if (_isTriggering) return;
  StartRoutine(TriggerFunctionGuide(guideType));
}

bool GuideManager::ScreenIsBusy() {
  for (const engine::UIPopup* popup : engine::UIPopupManager::Instance().VisiblePopups())
    if (popup->addToPopupQueue) return true;
  if (CardSystem::CardIsOpen) return true;
  for (const engine::UIDrawer* drawer : engine::World::Current().FindObjectsOfType<engine::UIDrawer>())
    if (drawer->IsOpen()) return true;
  return false;
}

engine::Routine GuideManager::TriggerFunctionGuide(int32_t guideId) {
  _isTriggering = true;
  const std::vector<int32_t>& completed = GameDataManager::instance().GetData().completeGuideIds;
  if (IsRunning || std::find(completed.begin(), completed.end(), guideId) != completed.end()) {
    _isTriggering = false;
    co_return;
  }
  while (ScreenIsBusy()) co_await engine::WaitSeconds(1.0f);
  if (const WorldHooks& hooks = WorldHooks::Current(); !(hooks.HasAcademy && hooks.HasAcademy())) {
    _isTriggering = false;
    co_return;
  }
  SetCanvasEnabled(true);
  GameDataManager::instance().SetGuideStepId(guideId);
  _stepIdx = 0;
  startUp();
  _isTriggering = false;
}
