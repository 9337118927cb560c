/*
 * Sends the game to the battle scene and back by broadcasting scene-change requests, then runs the
 * caller's frames until the change pop-up reports the switch over. Each leg checks the pop-up
 * first, then the active scene, then its own readiness test. The way back is requested only after
 * the way out succeeded, and the first error text ends the trip. The label functions turn build
 * indices into words for those errors and for run summaries.
 */
#include "app/BattleRoundTrip.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "simulation/Spawner.h"
#include "types/UIConst.h"
#include "ui/ChangeScene.h"
#include "ui/PopUpManager.h"

namespace {

// Without an active scene the result is -1, which matches neither target, so a leg cannot pass as
// arrived.
int ActiveIndex(engine::World& world) {
  const engine::Scene* scene = world.scenes().GetActiveScene();
  return scene ? scene->buildIndex() : -1;
}

// The switch has ended: its pop-up is hidden and no longer switching.
bool Settled() {
  if (!PopUpManager::HasInstance()) return false;
  engine::UIPopup* popup = PopUpManager::GetInstance()->GETPopUI(UIConst::Popup_ChangeScene);
  const ChangeScene* change = popup ? popup->GetComponent<ChangeScene>() : nullptr;
  return change && !change->IsSwitching() && popup->IsHidden();
}

}  // namespace

BattleRoundTripResult RunBattleRoundTrip(engine::World& world, const std::function<void()>& step, float dt) {
  BattleRoundTripResult r;
  if (!PopUpManager::HasInstance() || !PopUpManager::GetInstance()->GETPopUI(UIConst::Popup_ChangeScene)) {
    r.error = "no scene-change pop-up";
    return r;
  }
  // Runs frames until the switch has settled in the scene it aimed at.
  // Runs frames until the switch has settled; an empty text when it settled in the scene it aimed at.
  auto run = [&](int target, auto ready) -> std::string {
    // The limit is a frame count, so dt must be above zero: steps of 0.5 s allow 360 frames for
    // 180 s. Each leg starts its own count.
    const int64_t most = static_cast<int64_t>(kSwitchSeconds / dt);
    for (int64_t i = 0; i < most && !world.quitRequested(); ++i) {
      // A frame must run before the first check: the pop-up is also hidden and idle before a
      // switch begins, which would read as settled in the old scene.
      step();
      ++r.frames;
      r.gameSeconds += dt;
      if (!Settled()) continue;
      if (ActiveIndex(world) != target)
        return fmt::format("the switch ended in the {} scene", SceneLabel(ActiveIndex(world)));
      // Arriving is not enough on the way back: frames go on until loading is done and the spawner
      // is ready.
      if (ready()) return "";
    }
    return fmt::format("the {} scene did not come up within {:g} s", SceneLabel(target), kSwitchSeconds);
  };
  EventManager::OnShowChangeScene.BroadCastEvent(kRoundTripLevel, true);
  r.error = run(ChangeScene::kBattleScene, [] { return true; });
  if (r.error.empty()) {
    EventManager::OnShowChangeScene.BroadCastEvent(0, false);
    r.error = run(ChangeScene::kAcademyScene, [] { return Global::IsLoadDone() && Spawner::IsInit; });
  }
  r.done = r.error.empty();
  if (!r.done) engine::LogWarning("battle round trip: {}", r.error);
  return r;
}

std::string SceneLabel(int buildIndex) {
  switch (buildIndex) {
    case 0:
      return "loading";
    case ChangeScene::kAcademyScene:
      return "academy";
    case ChangeScene::kBattleScene:
      return "battle";
    default:
      return fmt::format("scene {}", buildIndex);
  }
}

std::string SceneSwitchSummary(const std::vector<int>& scenes) {
  // The list includes the starting scene, so three entries mean two switches. The empty case is
  // split off because an unsigned size minus one would wrap.
  const size_t switches = scenes.empty() ? 0 : scenes.size() - 1;
  std::string path;
  for (int index : scenes) path += (path.empty() ? "" : " -> ") + SceneLabel(index);
  return fmt::format("scenes: {} switch{} ({})", switches, switches == 1 ? "" : "es", path);
}
