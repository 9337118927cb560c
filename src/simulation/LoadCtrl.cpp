/*
 * Runs the loading screen as separate routines: Loading moves the game into the map, while
 * RotateTips changes the text on its own clock. Start only fires the network and ad requests, and
 * Loading does not wait for their answers. Loading holds the map's activation back, releases it,
 * initialises the managers and polls until they and the spawner are ready. Unloading scene 0 comes
 * last.
 */
#include "simulation/LoadCtrl.h"

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "progression/CardSystem.h"
#include "services/AdManager.h"
#include "services/AdsManager.h"
#include "services/NetworkManager.h"
#include "simulation/Spawner.h"
#include "types/WorldHooks.h"

namespace {
// The canvas matches width and height in this proportion on screens wider than its reference.
constexpr float kWideScreenMatch = 0.7f;
}  // namespace

void LoadCtrl::Awake() {
  if (auto* scaler = GetComponent<engine::CanvasScaler>()) {
    const engine::Vector2 ref = scaler->referenceResolution;
    // Both heights are checked before they divide. With a reference of 1920 by 1080 (ratio 1.78),
    // a 2400 by 1080 screen (2.22) gets the wide match, while a 4:3 screen keeps the scene's own
    // value.
    if (engine::Screen::height > 0 && ref.y > 0 &&
        static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height) > ref.x / ref.y)
      scaler->matchWidthOrHeight = kWideScreenMatch;
  }
  NetworkManager::GetInstance()->PostOnlineKV();
}

void LoadCtrl::Start() {
  const bool chinese = TextManager::instance().language == "cn";
  if (auto* cn = logo_cn.Get()) cn->SetActive(chinese);
  if (auto* en = logo_en.Get()) en->SetActive(!chinese);
  engine::LogInfo("loading PostStart");
  // The counters are touched only in the callback, after the server time has been answered, so
  // Start carries on without them.
  NetworkManager::GetInstance()->GetServerTime(
      [] {
        CardSystem::RefreshBoxGetCounts();
        AdsManager::ClearAdCounts();
      },
      nullptr);
  engine::LogInfo("loading Start");
  StartRoutine(Loading());
  if (auto* v = version.Get()) v->SetText("v" + Global::ApplicationVersion);
  ChooseTips();
  AdManager::GetInstance()->LoadRewardAd();
  // The ad counters' daily reset follows the server's day from the offers' manager's frame.
  AdsManager::GetInstance();
}

std::vector<std::string> LoadCtrl::PickTips() {
  const GameConfigManager& config = GameConfigManager::instance();
  engine::Random& random = engine::World::Current().random();
  // Returns a pointer into the config table, or null after logging a row that is absent or empty.
  // The callers copy the string.
  auto pick = [&](int32_t row) -> const std::string* {
    const TipsConfig* tips = config.TipsConfig.Find(row);
    if (!tips || tips->tips.empty()) {
      engine::LogError("tipsConfig 没有第{}行的提示", row);
      return nullptr;
    }
    return &tips->tips[static_cast<size_t>(random.Range(0, static_cast<int>(tips->tips.size())))];
  };
  std::vector<std::string> chosen;
  for (int32_t key : GameDataManager::instance().GetMinProperty())
    if (const std::string* tip = pick(key)) chosen.push_back(*tip);
  // The default row also steps in when needs were named but none of their rows gave a tip. If it
  // fails too, the result is empty.
  if (chosen.empty())
    if (const std::string* tip = pick(kDefaultTipsRow)) chosen.push_back(*tip);
  return chosen;
}

void LoadCtrl::ChooseTips() {
  // Must be filled before RotateTips starts, which indexes this list. With no tips at all the text
  // is left as it was.
  _tips = PickTips();
  if (_tips.size() > 1)
    StartRoutine(RotateTips());
  else if (!_tips.empty())
    ShowTip(_tips.front());
}

engine::Routine LoadCtrl::RotateTips() {
  // Three tips show as 0, 1, 2, 0 and so on without end. The modulo needs a non-empty list, which
  // ChooseTips ensures by starting this only for two or more.
  for (size_t i = 0;; i = (i + 1) % _tips.size()) {
    ShowTip(_tips[i]);
    co_await engine::WaitSeconds(kTipSeconds);
  }
}

void LoadCtrl::ShowTip(const std::string& key) {
  if (auto* text = TipText.Get()) text->SetText(TextManager::instance().GetString(key));
}

void LoadCtrl::SetBar(float value) {
  if (auto* bar = progressBar.Get()) bar->SetTarget(value);
}

engine::Routine LoadCtrl::Loading() {
  co_await engine::WaitSeconds(1);
  engine::World& world = engine::World::Current();
  const int mapScene = static_cast<int>(Global::curMapID());
  // The map ID doubles as the scene's build index. Additive loading keeps this scene, and with it
  // the progress bar, alive meanwhile.
  _load = world.scenes().LoadSceneAsync(mapScene, engine::LoadSceneMode::Additive);
  _load->allowSceneActivation = false;
  // Objects that the academy makes at run time belong to it, not to the loading scene that is about to go.
  _load->OnCompleted([mapScene] {
    engine::World& w = engine::World::Current();
    if (engine::Scene* academy = w.scenes().GetSceneByBuildIndex(mapScene)) w.SetActiveScene(academy);
  });
  engine::LogInfo("loading OnProgress Start");
  while (_load->progress() < 0.5f) {
    // Load progress is halved for the bar: 0.4 shows as 0.2. The loop ends at 0.5, so the bar then
    // steps from below 0.25 to 0.5.
    SetBar(_load->progress() * 0.5f);
    engine::LogInfo("loading OnProgress LoadSceneAsync {}", _load->progress());
    co_await engine::WaitSeconds(0.1f);
  }
  if (_load->failed()) engine::LogError("loading: scene {} could not be loaded", mapScene);
  engine::LogInfo("loading OnProgress LoadDone");
  SetBar(0.5f);
  co_await engine::WaitSeconds(1);
  _load->allowSceneActivation = true;
  Global::InitSingleManager();
  // Both conditions must hold, as the managers being loaded does not mean the spawner is ready.
  // The bar adds their progress to the first half, so 0.2 shows as 0.7.
  while (!(Global::IsLoadDone() && Spawner::IsInit)) {
    const float progress = Global::LoadProgress(0.5f);
    SetBar(0.5f + progress);
    engine::LogInfo("loading Global.IsLoadDone {}", progress);
    co_await engine::WaitSeconds(0.1f);
  }
  engine::LogInfo("loading Global.IsLoadDone End");
  if (auto* bar = progressBar.Get()) bar->SetTarget(1, 0.5f);
  CardSystem::StartTimer();
  co_await engine::WaitSeconds(1);
  engine::LogInfo("loading Destroy");
  LogUnsetWorldHooksOnce();
  // Kept as the last real step because scene 0 is the one this component lives in.
  world.scenes().UnloadSceneAsync(0);
  engine::LogInfo("loading OnProgress End");
}
