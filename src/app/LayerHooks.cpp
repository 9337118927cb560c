// The hooks through which a lower layer reaches a higher one: each answers as the direct call it
// stands for did, finding its owner when called.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/WorldHooksInstall.h"
#include "battle/BattleManager.h"
#include "battle/LeveDesignManager.h"
#include "characters/CharacterSetUp.h"
#include "characters/Role.h"
#include "characters/Student.h"
#include "characters/WorkManager.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "progression/CardSystem.h"
#include "progression/GuideManager.h"
#include "services/NativeBridgeManager.h"
#include "services/UserBehavior.h"
#include "simulation/AudioManager.h"
#include "simulation/CameraCtrl.h"
#include "simulation/EffectManager.h"
#include "simulation/GameManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/Spawner.h"
#include "simulation/TapObject.h"
#include "simulation/TimeManager.h"
#include "types/WorldHooks.h"
#include "ui/PopUpManager.h"
#include "ui/UILvUpPanelCtrl.h"
#include "world/Item.h"
#include "world/Room.h"

namespace {

// A manager's ready flag as a loading step.
LoadStep FlagStep(const LoadFlag& flag, int32_t points, std::string pending, bool gatesLoadDone) {
  return {[&flag] { return static_cast<bool>(flag); }, points, std::move(pending), gatesLoadDone, &flag};
}

// The managers the loading waits for, in the order the academy's start makes them ready.
std::vector<LoadStep> LoadSteps() {
  return {
      FlagStep(GameDataManager::IsInit, 1, "GameDataManager 没有加载完", true),
      FlagStep(GameManager::IsInit, 1, "GameManager 没有加载完", true),
      FlagStep(GameConfigManager::IsInit, 1, "GameConfigManager 没有加载完", true),
      FlagStep(AudioManager::IsInit, 1, "AudioManager 没有加载完", true),
      FlagStep(EffectManager::IsInit, 1, "EffectManager 没有加载完", true),
      FlagStep(TimeManager::IsInit, 1, "TimeManager 没有加载完", true),
      FlagStep(Spawner::IsInit, 2, "Spawner 没有加载完", false),
      FlagStep(UILvUpPanelCtrl::IsInit, 2, "UILvUpPanelCtrl 没有加载完", false),
  };
}

}  // namespace

void InstallLayerHooks() {
  WorldHooks& hooks = WorldHooks::Current();
  hooks.SetLoadSteps(LoadSteps());
  InstallAdOfferHooks();

  // The tables (data) for the text table (framework); reading them loads every table on first use.
  hooks.ForEachTextRow = [](const std::function<void(int32_t, const std::string&)>& row) {
    for (const TextConfig& text : GameConfigManager::instance().TextConfigs) row(text.id, text.cn);
  };
  // The native bridge (services) for the debug switch (framework).
  hooks.IsDebug = [] { return NativeBridgeManager::IsDebug(); };

  // The cards and the guide (progression) for the economy and the money (data).
  hooks.CardInCome = [](CardInComeType type, int32_t type2) { return CardSystem::GetInCome(type, type2); };
  hooks.CardCost = [](CardCostType type, int32_t type2) { return CardSystem::GetCost(type, type2); };
  // Only a guide manager that is there: one made here, before the academy's canvases exist, would
  // find no guide canvas and keep the guide off for the whole run.
  hooks.TriggerGuideInGame = [](int32_t id) {
    if (GuideManager::HasInstance()) GuideManager::GetInstance()->TriggerGuideInGame(id);
  };
  // The audio (simulation) for the card box (progression).
  hooks.LeaveBattleMusic = [] {
    AudioManager* audio = AudioManager::HasInstance() ? AudioManager::GetInstance() : nullptr;
    if (audio && audio->CurMusicName() == AudioManager::MusicName::BeiZhan) audio->PlayNormalBackgroundMusic();
  };
  // The behaviour log (services) for the diamonds (data).
  hooks.AppendCostDiamondBehavior = [](int32_t cost) { UserBehavior::instance().AppendCostDiamondBehavior(cost); };

  // The academy (simulation, characters) for the guide (progression): the first student of the
  // roster, else a new one, once the spawner is there.
  hooks.GuideStudent = []() -> engine::Transform* {
    Spawner* spawner = Spawner::GetInstance();
    if (!spawner) return nullptr;
    GameManager* gm = GameManager::GetInstance();
    const std::vector<Character*>& students = gm ? gm->RoleDic().Of(RoleID::XueSheng) : std::vector<Character*>{};
    auto* student = dynamic_cast<Student*>(!students.empty() ? students.front() : spawner->CreateStudent(nullptr, -2));
    if (!student) return nullptr;
    student->SetIsRun(true);
    return student->transform();
  };
  hooks.GuideRoom = [](BuildingID bId, int32_t bIdx, int32_t rIdx) -> engine::Transform* {
    GameManager* gm = GameManager::GetInstance();
    Room* room = gm ? gm->GetRoom(bId, bIdx, rIdx) : nullptr;
    return room ? room->transform() : nullptr;
  };
  hooks.GetGuideStudentState = [](engine::Transform* t) -> std::optional<GuideStudentState> {
    const auto* student = t ? t->gameObject()->GetComponent<Student>() : nullptr;
    if (!student) return std::nullopt;
    return GuideStudentState{student->IsInPosition, student->IsRegistered(), student->TargetUid(), student->IsInRoom};
  };
  hooks.IsCameraFocus = [] {
    const CameraCtrl* camera = CameraCtrl::GetInstance();
    return camera && camera->IsFocus();
  };
  // The room drawer (ui) and the tappable props (simulation) for the guide's touch steps.
  hooks.HideLvUpPanel = [] {
    if (UILvUpPanelCtrl* panel = engine::World::Current().FindObjectOfType<UILvUpPanelCtrl>()) panel->Hide(false);
  };
  hooks.TapProp = [](engine::GameObject* go) {
    TapObject* prop = go ? go->GetComponent<TapObject>() : nullptr;
    if (!prop) return false;
    prop->OnTap(nullptr);
    return true;
  };
  hooks.HasAcademy = [] { return GameManager::GetInstance() != nullptr; };

  // The registry, the roster and the spawner (simulation, characters) for the world's places.
  hooks.GetTankStands = [] {
    GameManager* gm = GameManager::GetInstance();
    return gm ? gm->GetTankWeiItem() : std::vector<Item*>{};
  };
  hooks.IsRoomStaffed = [](uint32_t roomUid) {
    GameManager* manager = GameManager::GetInstance();
    if (!manager) return false;
    bool staffed = false;
    // Every staff kind: all kinds but students, soldiers and the "anybody" marker.
    for (const auto& [kind, roles] : manager->RoleDic().Lists()) {
      if (Global::isStudentOrSoldier(kind)) continue;
      for (const Character* role : roles) {
        const uint32_t target = role->TargetUid();
        if (target != 0 && Global::IsRoom(target) && Global::GetRoomUid(target) == roomUid) staffed = true;
      }
    }
    return staffed;
  };
  hooks.MakeTank = [](int32_t lv) -> Objects::Tank* {
    Spawner* spawner = Spawner::GetInstance();
    return spawner ? spawner->GetTank(lv) : nullptr;
  };
  // The students (characters) for the clock (simulation).
  hooks.StudentHourStep = [](Character* role) {
    auto* student = dynamic_cast<Student*>(role);
    if (!student || !student->IsRegistered()) return false;
    student->PropertyReduceByHour();
    student->CheckEventPriority();
    return true;
  };
  // The spawner and the characters for the buses (simulation).
  hooks.CreatePassenger = [](RoleID kind) -> engine::Transform* {
    Spawner* spawner = Spawner::GetInstance();
    if (!spawner) return nullptr;
    Character* made = nullptr;
    if (kind == RoleID::Soldier)
      made = spawner->CreateSolider();
    else if (kind == RoleID::XueSheng)
      made = spawner->CreateStudent(nullptr, -1);
    auto* role = dynamic_cast<Role*>(made);
    if (!role) return nullptr;
    role->IsInSchool = false;
    return role->transform();
  };
  // The characters' set-up for the spawner (simulation).
  hooks.SetUpCharacter = SetUpCharacter;
  // The spawner (simulation) for an ad's soldiers (services).
  hooks.CreateSoldierBus = [](int32_t soldiers) {
    if (Spawner* spawner = Spawner::GetInstance()) spawner->CreateBus(Spawner::BusType::SoldierBus, soldiers);
  };
  // The pop-up manager (ui) for the academy's start (simulation).
  hooks.MakePopUpManager = [] { PopUpManager::GetInstance(); };

  // The clock (simulation) for the tanks (world), the behaviour log (services) and the economy (data).
  hooks.GetCurrentHour = []() -> std::optional<int32_t> {
    TimeManager* time = TimeManager::GetInstance();
    if (!time) return std::nullopt;
    return time->GetCurrentHour();
  };
  hooks.GetOnlineTime = []() -> std::optional<float> {
    if (!TimeManager::HasInstance()) return std::nullopt;
    return TimeManager::GetInstance()->OnlineTime;
  };
  hooks.GetSumEarnAllMap = [] { return TimeManager::GetSumEarnAllMap(); };
  // The staff manager (characters) for the loaded game (data).
  hooks.InitWorkManager = [] { WorkManager::Init(); };

  // The effects (simulation) for the world's items.
  hooks.PlayLevelUpSmoke = [](engine::Vector3 position, engine::Vector3 scale) {
    EffectManager::GetInstance()->PlayParticle(EffectManager::ParticleName::YanWu, position, engine::Vector3::Zero(),
                                               scale);
  };
  hooks.ApplyMeshEffect = [](engine::MeshShape* shape, MeshEffect effect) {
    EffectManager* effects = EffectManager::GetInstance();
    switch (effect) {
      case MeshEffect::Blink:
        effects->Blink(shape);
        break;
      case MeshEffect::StopBlink:
        effects->StopBlink(shape);
        break;
      case MeshEffect::Green:
        effects->Green(shape);
        break;
      case MeshEffect::StopGreen:
        effects->StopGreen(shape);
        break;
    }
  };

  // The battle for the clock (simulation) and the scene change (ui).
  hooks.KeepHoursMony = [] { return LeveDesignManager::instance().KeepHoursMony; };
  hooks.IsBattleReady = [] {
    BattleManager* battle = BattleManager::GetInstance();
    return battle && battle->IsStaticUnitCreated();
  };
}
