#include "ui/ChangeScene.h"

#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/View.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "simulation/GameManager.h"
#include "simulation/LoadCtrl.h"
#include "simulation/Spawner.h"
#include "simulation/TimeManager.h"
#include "types/WorldHooks.h"

namespace {
// The held load reports this much once the scene is read and only waits for its activation.
constexpr float kLoadRead = 0.9f;
constexpr float kLoadPoll = 0.1f;
constexpr float kManagerPoll = 1;
constexpr float kPause = 1;
}  // namespace

void ChangeScene::Awake() {
  _popup = GetComponent<engine::UIPopup>();
  engine::UIPopup* popup = _popup.Get();
  if (!popup) {
    engine::LogError("ChangeScene {}: no pop-up on its object", name());
    return;
  }
  engine::Weak<ChangeScene> self(this);
  popup->onShowStarted.AddListener([self] {
    if (ChangeScene* c = self.Get()) c->OnShowStart();
  });
  popup->onShowFinished.AddListener([self] {
    if (ChangeScene* c = self.Get()) c->OnShowFinish();
  });
  popup->onHideFinished.AddListener([self] {
    if (ChangeScene* c = self.Get()) c->StopRoutine(c->_rotating);
  });
}

void ChangeScene::SetLevelID(int32_t levelID, bool isGoToBattle) {
  if (_isSwitching) {
    engine::LogWarning("ChangeScene: a switch {} is under way; the request to go {} (level {}) is ignored",
                       _isGoToBattle ? "to the battle" : "back to the academy",
                       isGoToBattle ? "to the battle" : "back to the academy", levelID);
    return;
  }
  _levelID = levelID;
  _isGoToBattle = isGoToBattle;
  _isSwitching = true;
}

void ChangeScene::OnShowStart() {
  if (engine::Text* doing = DoingText.Get()) doing->SetText(_isGoToBattle ? "正在前往" : "正在返回");
  if (engine::Text* map = MapName.Get()) {
    map->gameObject()->SetActive(_isGoToBattle);
    if (_isGoToBattle) map->SetText("关卡" + std::to_string(_levelID));
  }
}

void ChangeScene::OnShowFinish() {
  if (engine::Text* changing = ChangingText.Get()) changing->SetText(TextManager::instance().GetString(changingStr));
  // One switch per showing: the end of a show that turned a hide round does not start a second one.
  if (!_switching) _switching = StartRoutine(Switching());
  ChooseTips();
}

void ChangeScene::ChooseTips() {
  StopRoutine(_rotating);
  _tips = LoadCtrl::PickTips();
  if (_tips.size() > 1)
    _rotating = StartRoutine(RotateTips());
  else if (!_tips.empty())
    ShowTip(_tips.front());
}

engine::Routine ChangeScene::RotateTips() {
  for (size_t i = 0;; i = (i + 1) % _tips.size()) {
    ShowTip(_tips[i]);
    co_await engine::WaitSeconds(LoadCtrl::kTipSeconds);
  }
}

void ChangeScene::ShowTip(const std::string& key) {
  if (engine::Text* text = TipText.Get()) text->SetText(TextManager::instance().GetString(key));
}

void ChangeScene::Activate() {
  if (_load) _load->allowSceneActivation = true;
}

void ChangeScene::LeaveAcademy() {
  if (GameManager* gm = GameManager::GetInstance()) gm->StopAllRoutines();
  Spawner::IsInit = false;
  GameManager::IsInit = false;
  // Saves the time data and the game once more, now that nothing of the academy runs any longer.
  TimeManager* time = TimeManager::GetInstance();
  time->ResetManager();
  time->SetHourImmediate(kBattleHour);
  time->SetTimePause(true);
  EventManager::OnResetUI.BroadCastEvent();
  engine::UIView::ShowView(kBattleViewCategory, kBattleViewName, true);
  EventManager::OnShowMainUI.BroadCastEvent(false);
}

void ChangeScene::ComeBack() {
  engine::UIView::HideView(kBattleViewCategory, kBattleViewName, true);
  EventManager::OnShowMainUI.BroadCastEvent(true);
  TimeManager::GetInstance()->SetTimePause(false);
}

void ChangeScene::Finish() {
  _isSwitching = false;
  if (engine::UIPopup* popup = _popup.Get()) popup->Hide();
}

engine::Routine ChangeScene::Switching() {
  _isSwitching = true;
  // Whatever happens to the switch, the game as it stands is in the save.
  if (!GameDataManager::instance().SaveGame())
    engine::LogError("ChangeScene: the game could not be saved before the switch");
  co_await engine::WaitSeconds(kPause);

  if (_isGoToBattle) {
    // The load starts first, so that the academy's last save comes after it has begun.
    _load = engine::World::Current().scenes().LoadSceneAsync(kBattleScene, engine::LoadSceneMode::Single);
    _load->allowSceneActivation = false;
    LeaveAcademy();
    while (_load->progress() < kLoadRead) co_await engine::WaitSeconds(kLoadPoll);
    if (!_load->failed()) {
      co_await engine::WaitSeconds(kPause);
      Activate();
      for (;;) {
        if (const WorldHooks& hooks = WorldHooks::Current(); hooks.IsBattleReady && hooks.IsBattleReady()) break;
        co_await engine::WaitSeconds(kManagerPoll);
      }
      Finish();
      co_return;
    }
    // The academy was never replaced, but its managers are stopped: it is loaded again from the save.
    engine::LogError("ChangeScene: the battle scene could not be loaded; back to the academy as it was saved");
    _isGoToBattle = false;
    OnShowStart();
  }

  _load = engine::World::Current().scenes().LoadSceneAsync(kAcademyScene, engine::LoadSceneMode::Single);
  _load->allowSceneActivation = false;
  ComeBack();
  while (_load->progress() < kLoadRead) co_await engine::WaitSeconds(kLoadPoll);
  // Nothing else can bring the academy back: the pop-up stays up and keeps polling.
  if (_load->failed()) engine::LogError("ChangeScene: the academy scene could not be loaded");
  co_await engine::WaitSeconds(kPause);
  Activate();
  while (!(Global::IsLoadDone() && Spawner::IsInit)) {
    engine::LogInfo("loading Global.IsLoadDone {}", Global::LoadProgress(0.5f));
    co_await engine::WaitSeconds(kLoadPoll);
  }
  co_await engine::WaitSeconds(kPause);
  Finish();
}
