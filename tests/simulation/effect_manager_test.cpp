// The effect manager: pooled effects and their delayed actions, interface bursts placed by the screen,
// the level-up blink and green highlight on shape colours, and the darkening of the scenery by hour.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/GameState.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "engine/ParticleSystem.h"
#include "engine/PrefabAsset.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "simulation/EffectManager.h"

using engine::Color;
using engine::MeshShape;
using engine::Vector3;
using Name = EffectManager::ParticleName;

namespace {

// Effect templates with round timings: smoke starts 0.3 s in and is over 1.5 s after that (duration
// 1 + lifetime 0.5); coins last 1 s; the money burst's glow starts 0.5 s in and lasts 1 s.
constexpr const char* kSmoke = R"({"name": "Smoke", "active": false, "components": [{"type": "ParticleSystem",
  "fields": {"loop": false, "playOnAwake": false, "startDelay": 0.3, "duration": 1, "startLifetime": 0.5}}]})";
constexpr const char* kCoins = R"({"name": "Coins", "active": false, "components": [{"type": "ParticleSystem",
  "fields": {"loop": false, "playOnAwake": false, "duration": 1, "startLifetime": 3}}],
  "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {"loop": false}}]}]})";
constexpr const char* kMoney = R"({"name": "Money", "active": false, "children": [
  {"name": "Glow", "components": [{"type": "ParticleSystem",
    "fields": {"loop": false, "playOnAwake": false, "startDelay": 0.5, "duration": 1, "startLifetime": 0.2}}]},
  {"name": "DollarbillBlast", "components": [{"type": "ParticleSystem", "fields": {"loop": false}}]}]})";

constexpr Color kGreen{0.3f, 1.0f, 0.4f, 0.5f};

class EffectManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    root = std::filesystem::temp_directory_path() /
           ("academy-effects-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root / "Prefabs/Effects");
    Write("Prefabs/Effects/Smoke.json", kSmoke);
    Write("Prefabs/Effects/Coins.json", kCoins);
    Write("Prefabs/Effects/Money.json", kMoney);
    // The manager as the scene carries it; PaiQiu has no template.
    Write("Prefabs/EffectManager.json",
          R"({"name": "EffectManager", "components": [{"type": "EffectManager", "fields": {
      "GreenLvItemMaterial": {"name": "GreenLvItem", "color": [0.3, 1.0, 0.4, 0.5]},
      "MaterialMaps": [{"Type": 0, "Materials": ["LvUpItem", "GreenLvItem"]}, {"Type": 1, "Materials": ["ground"]},
                       {"Type": 2, "Materials": ["wall"]}],
      "ParticleMaps": [{"name": 5, "particle": "Prefabs/Effects/Smoke"}, {"name": 2, "particle": "Prefabs/Effects/Coins"},
                       {"name": 1, "particle": "Prefabs/Effects/Money"}, {"name": 6, "particle": "Prefabs/Effects/Money"},
                       {"name": 3, "particle": "Prefabs/Effects/Nothing"}]}}]})");
    ResetGameState(root);
    engine::LogCapture quiet;  // the missing template is reported here
    ASSERT_NE(engine::Instantiate("Prefabs/EffectManager"), nullptr);
    effects = EffectManager::GetInstance();
  }
  void TearDown() override {
    engine::Resources::ClearCache();
    std::filesystem::remove_all(root);
  }
  void Write(const std::string& path, const std::string& text) {
    std::ofstream(root / path, std::ios::binary | std::ios::trunc) << text;
  }
  // Frames of 0.1 s.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(0.1f);
  }
  int Copies() const { return effects->transform()->childCount(); }
  engine::GameObject* Copy(int i) const { return effects->transform()->GetChild(i)->gameObject(); }
  static MeshShape* Shape(const std::string& name, const std::string& material, Color color) {
    auto* shape = engine::GameObject::Create(name)->AddComponent<MeshShape>();
    shape->material = material;
    shape->color = color;
    return shape;
  }

  std::filesystem::path root;
  engine::World world;
  EffectManager* effects = nullptr;
};

}  // namespace

TEST_F(EffectManagerTest, SetUpReadsTheSceneDataAndDeclaresTheManagerReady) {
  EXPECT_TRUE(EffectManager::IsInit);
  EXPECT_EQ(effects->_ParticleDic.size(), 4u) << "the template that does not exist is left out";
  EXPECT_EQ(effects->_materialDic.at(EffectManager::MaterialType::Hard), std::vector<std::string>{"ground"});
  EXPECT_TRUE(effects->isLvUpMaterial({"LvUpItem (Instance)", "GreenLvItem"}));
  EXPECT_TRUE(effects->isLvUpMaterial({}));
  EXPECT_FALSE(effects->isLvUpMaterial({"LvUpItem", "Shadow"}));
  EXPECT_EQ(effects->getLvUpMaterialByName({"Shadow", "LvUpItem (Instance)"}), std::vector<std::string>{"LvUpItem"});
  EXPECT_EQ(effects->preDayNightValue, -1.0f);
}

TEST_F(EffectManagerTest, AnEffectDeliversAfterItsDelayAndGoesBackToItsPoolForReuse) {
  int delivered = 0;
  effects->PlayParticle(Name::YanWu, {1, 2, 3}, Vector3::Zero(), {2, 2, 2}, [&] { ++delivered; });
  ASSERT_EQ(Copies(), 1);
  engine::GameObject* smoke = Copy(0);
  EXPECT_TRUE(smoke->activeSelf());
  EXPECT_EQ(smoke->transform()->position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(smoke->transform()->localScale(), (Vector3{2, 2, 2}));
  EXPECT_TRUE(smoke->GetComponent<engine::ParticleSystem>()->isPlaying());
  Run(2);
  EXPECT_EQ(delivered, 0);
  Run(1);
  EXPECT_EQ(delivered, 1) << "after the start delay of 0.3 s";
  Run(14);
  EXPECT_TRUE(smoke->activeSelf());
  Run(1);
  EXPECT_FALSE(smoke->activeSelf()) << "1.5 s later it is back in its pool";
  EXPECT_EQ(effects->_particlePool.at(Name::YanWu).size(), 1u);

  // Two before the first is over make two copies; afterwards both wait in the pool, and the next two
  // plays make none. A zero scale keeps the copy's own, a direction turns it.
  effects->PlayParticle(Name::YanWu, {}, Vector3::Zero(), Vector3::Zero());
  effects->PlayParticle(Name::YanWu, {}, Vector3::Zero(), Vector3::Zero());
  EXPECT_EQ(Copies(), 2);
  Run(20);
  EXPECT_EQ(effects->_particlePool.at(Name::YanWu).size(), 2u);
  effects->PlayParticle(Name::YanWu, {}, {1, 0, 0}, Vector3::Zero());
  effects->PlayParticle(Name::YanWu, {}, Vector3::Zero(), Vector3::Zero());
  EXPECT_EQ(Copies(), 2);
  EXPECT_EQ(smoke->transform()->localScale(), (Vector3{2, 2, 2}));
  EXPECT_NEAR(smoke->transform()->forward().x, 1.0f, 1e-5f);
  EXPECT_TRUE(effects->_particlePool.at(Name::YanWu).empty());
}

TEST_F(EffectManagerTest, CoinsOverAPersonDeliverAtOnceAndEndByTheirOwnDuration) {
  int delivered = 0;
  effects->PlayParticle(Name::ObjectMoney, {}, Vector3::Zero(), Vector3::Zero(), [&] { ++delivered; });
  engine::GameObject* coins = Copy(0);
  for (auto* ps : coins->GetComponentsInChildren<engine::ParticleSystem>()) EXPECT_TRUE(ps->isPlaying());
  Run(2);
  EXPECT_EQ(delivered, 1) << "0.2 s";
  Run(8);
  EXPECT_TRUE(coins->activeSelf());
  Run(1);
  EXPECT_FALSE(coins->activeSelf()) << "the own system's 1 s less 0.1 s after that, not its lifetime";
}

TEST_F(EffectManagerTest, AnEffectWithoutTemplateStillDeliversAtOnce) {
  engine::LogCapture logs;
  int delivered = 0;
  effects->PlayParticle(Name::PaiQiu, {}, Vector3::Zero(), Vector3::Zero(), [&] { ++delivered; });
  EXPECT_EQ(delivered, 1);
  EXPECT_TRUE(logs.Contains("没有找到该粒子:PaiQiu"));
  effects->PlayParticle(Name::UICard, {}, Vector3::Zero(), Vector3::Zero(), [&] { ++delivered; });
  EXPECT_EQ(delivered, 2);
  effects->PlayParticle(Name::QieHuan, {}, Vector3::Zero(), Vector3::Zero());  // no action is fine too
  EXPECT_EQ(Copies(), 0);
}

TEST_F(EffectManagerTest, InterfaceBurstsTakeTheirScreenPlaceAndTheGlowsTiming) {
  engine::GameObject* cameraObject = engine::GameObject::Create("UICamera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 5;
  engine::GameObject* canvasObject = engine::GameObject::Create("MasterCanvas");
  canvasObject->transform()->SetPosition({0, 0, 4});
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->isMasterCanvas = true;
  canvas->Awake();
  canvas->worldCamera = camera;
  ASSERT_EQ(engine::Canvas::Master(), canvas);

  int delivered = 0;
  effects->PlayParticle(Name::UIDiamond, {50, 50, 50}, Vector3::Zero(), Vector3::Zero(), [&] { ++delivered; });
  engine::GameObject* burst = Copy(0);
  // The given place is ignored: viewport (0.4, 0.92) of a 5-high view on a 1080 x 1920 screen, 10 in
  // front of the canvas; the blast at the centre.
  const float halfWidth = 5.0f * 1080 / 1920;
  const Vector3 at = burst->transform()->position();
  EXPECT_NEAR(at.x, -0.2f * halfWidth, 1e-4f);
  EXPECT_NEAR(at.y, 0.84f * 5, 1e-4f);
  EXPECT_NEAR(at.z, -6, 1e-4f);
  EXPECT_EQ(burst->transform()->Find("DollarbillBlast")->position(), (Vector3{0, 0, -6}));
  for (auto* ps : burst->GetComponentsInChildren<engine::ParticleSystem>()) EXPECT_TRUE(ps->isPlaying());
  Run(4);
  EXPECT_EQ(delivered, 0);
  Run(1);
  EXPECT_EQ(delivered, 1) << "the glow's start delay";
  Run(10);
  EXPECT_FALSE(burst->activeSelf()) << "and its duration";

  // Money goes to the top left with the same template, reused from the pool.
  effects->PlayParticle(Name::UIMoney, {}, Vector3::Zero(), Vector3::Zero());
  EXPECT_EQ(Copies(), 2) << "another name, another pool";
  EXPECT_NEAR(Copy(1)->transform()->position().x, -0.8f * halfWidth, 1e-4f);

  // Without an interface camera the burst stays put and still delivers.
  canvas->worldCamera.Reset();
  engine::LogCapture logs;
  effects->PlayParticle(Name::UIDiamond, {}, Vector3::Zero(), Vector3::Zero(), [&] { ++delivered; });
  EXPECT_TRUE(logs.Contains("no interface camera"));
  Run(5);
  EXPECT_EQ(delivered, 2);
}

TEST_F(EffectManagerTest, BlinkingLightensItemShapesAndStopGivesTheirLookBack) {
  const Color blue{0.2f, 0.4f, 0.6f, 1};
  MeshShape* body = Shape("Body", "LvUpItem (Instance)", blue);
  MeshShape* shadow = Shape("Shadow", "Shadow", {0, 0, 0, 0.35f});
  effects->Blink(body);
  effects->Blink(shadow);
  EXPECT_TRUE(effects->isBlink);
  EXPECT_EQ(effects->BlinkCount(), 1u) << "not an item material";
  float least = 1, most = 0;
  for (int i = 0; i < 16; ++i) {
    world.Tick(0.1f);
    // Lightened toward white by 0.2 .. 0.7.
    const float s = (body->color.r - blue.r) / (1 - blue.r);
    EXPECT_NEAR((body->color.b - blue.b) / (1 - blue.b), s, 1e-4f);
    least = std::min(least, s);
    most = std::max(most, s);
  }
  EXPECT_GE(least, 0.2f - 1e-4f);
  EXPECT_LE(most, 0.7f + 1e-4f);
  EXPECT_GT(most - least, 0.3f) << "it pulses";
  EXPECT_EQ(shadow->color, (Color{0, 0, 0, 0.35f}));

  effects->StopBlink(body);
  EXPECT_FALSE(effects->isBlink);
  EXPECT_EQ(body->color, blue);
  EXPECT_EQ(body->material, "LvUpItem") << "the shared material";
  world.Tick(0.1f);
  EXPECT_EQ(body->color, blue);
  EXPECT_EQ(effects->BlinkCount(), 1u) << "the list keeps its entries";

  // The list drops shapes that are destroyed or no longer carry an item material.
  MeshShape* other = Shape("Other", "LvUpItem", blue);
  effects->Blink(body);
  effects->Blink(other);
  other->material = "Glass";
  engine::Destroy(body->gameObject());
  world.Tick(0.1f);
  EXPECT_EQ(effects->BlinkCount(), 0u);
  EXPECT_EQ(other->color, blue);
}

TEST_F(EffectManagerTest, TheGreenPreviewPulsesAndStopGivesEachShapeItsOwnLook) {
  const Color red{0.9f, 0.1f, 0.1f, 1}, blue{0.1f, 0.1f, 0.9f, 1};
  // Two shapes of one object name, as every item model has its "Body".
  MeshShape* first = Shape("Body", "LvUpItem", red);
  MeshShape* second = Shape("Body", "LvUpItem", blue);
  MeshShape* glass = Shape("Window", "Glass", blue);
  for (MeshShape* s : {first, second, glass}) effects->Green(s);
  EXPECT_TRUE(effects->isGreenBlink);
  EXPECT_EQ(first->material, "GreenLvItem");
  EXPECT_EQ(first->color, kGreen);
  EXPECT_EQ(glass->material, "Glass") << "not an item material";
  effects->Green(first);  // already green: what it had before stays remembered
  for (int i = 0; i < 8; ++i) {
    world.Tick(0.1f);
    EXPECT_EQ(second->color.g, kGreen.g);
    EXPECT_GE(second->color.a, 0.2f - 1e-4f);
    EXPECT_LE(second->color.a, 0.5f + 1e-4f);
  }
  effects->StopGreen(first);
  effects->StopGreen(second);
  EXPECT_FALSE(effects->isGreenBlink);
  EXPECT_EQ(first->material, "LvUpItem");
  EXPECT_EQ(first->color, red);
  EXPECT_EQ(second->color, blue);
  effects->StopGreen(glass);
  EXPECT_EQ(glass->color, blue);
}

TEST_F(EffectManagerTest, TheDayAndNightValueFollowsTheHourWithItsFades) {
  // 30 s game hours in frames of 0.5 s: the value at the end of each hour.
  std::vector<float> byHour;
  for (int hour = 0; hour < 24; ++hour) {
    for (int f = 0; f < 60; ++f) effects->UpdateDayNight(hour, 0.5f);
    byHour.push_back(effects->curDayNightValue);
  }
  for (int hour : {0, 3, 5, 20, 23}) EXPECT_EQ(byHour[static_cast<size_t>(hour)], 1.0f) << hour;
  EXPECT_NEAR(byHour[6], 0.5f, 1e-5f) << "halfway through the dawn";
  for (int hour : {7, 8, 12, 17}) EXPECT_EQ(byHour[static_cast<size_t>(hour)], 0.0f) << hour;
  EXPECT_NEAR(byHour[18], 0.5f, 1e-5f) << "halfway through the dusk";
  EXPECT_EQ(byHour[19], 1.0f);

  // Entering a fade: at 6 it starts from night at once, at 7 halfway; at 19 the dusk is half done.
  struct Case {
    int hour;
    float value;
  };
  for (const Case c : {Case{6, 1.0f}, Case{7, 0.5f}, Case{18, 0.0f}, Case{19, 0.5f}, Case{12, 0.0f}, Case{2, 1.0f}}) {
    EffectManager fresh;
    fresh.UpdateDayNight(c.hour, 0.0f);
    EXPECT_NEAR(fresh.curDayNightValue, c.value, 1e-5f) << c.hour;
    EXPECT_EQ(fresh.preDayNightValue, fresh.curDayNightValue) << "the first frame always writes";
  }
}

TEST_F(EffectManagerTest, TheSceneryDarkensByRoleAndIsWrittenOnlyOnChanges) {
  const Color grass{0.4f, 0.8f, 0.4f, 1}, brick{0.8f, 0.5f, 0.4f, 1}, item{0.5f, 0.5f, 0.5f, 1};
  MeshShape* ground = Shape("Ground", "ground", grass);
  MeshShape* wall = Shape("Wall", "wall (1)", brick);
  MeshShape* bed = Shape("Bed", "LvUpItem", item);
  // The sky: the main camera's background; another camera's is left alone.
  engine::GameObject* eye = engine::GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<engine::Camera>();
  auto* other = engine::GameObject::Create("FXCamera")->AddComponent<engine::Camera>();
  const Color sky = camera->backgroundColor;
  auto dimmed = [](Color c, float d) {
    const float keep = 1 - EffectManager::kNightDimming * d;
    return Color{c.r * keep, c.g * keep, c.b * keep, c.a};
  };
  effects->UpdateDayNight(21, 0.1f);
  EXPECT_EQ(ground->color, dimmed(grass, 1));
  EXPECT_EQ(wall->color, dimmed(brick, 0.2f)) << "half-hard: a fifth";
  EXPECT_EQ(bed->color, item);
  EXPECT_EQ(camera->backgroundColor, dimmed(sky, 1)) << "the sky darkens with the ground";
  EXPECT_EQ(other->backgroundColor, sky);

  // A small move is not written; a larger one is, from the daylight colours.
  effects->dayToNightTimer = 59.5f;
  effects->UpdateDayNight(18, 0.1f);  // the dusk at 0.9933
  EXPECT_NEAR(effects->curDayNightValue, 0.9933f, 1e-4f);
  EXPECT_EQ(effects->preDayNightValue, 1.0f);
  EXPECT_EQ(ground->color, dimmed(grass, 1));
  effects->UpdateDayNight(8, 0.1f);
  EXPECT_EQ(ground->color, grass);
  EXPECT_EQ(wall->color, brick);
  EXPECT_EQ(camera->backgroundColor, sky);

  // A shape of no scenery material that takes one is darkened by the next write, and one that leaves
  // its scenery material keeps the colour it has.
  bed->material = "ground";
  effects->setDayToNight(1);
  EXPECT_EQ(bed->color, dimmed(item, 1));
  bed->material = "LvUpItem";
  bed->color = item;
  effects->setDayToNight(0.5f);
  EXPECT_EQ(bed->color, item);
  EXPECT_EQ(ground->color, dimmed(grass, 0.5f));

  // Scenery that comes in at night is darkened in the next frame; the manager's end gives back the day.
  effects->setDayToNight(1);
  MeshShape* late = Shape("Late", "ground", grass);
  world.Tick(0.1f);
  EXPECT_EQ(late->color, dimmed(grass, 1));
  EXPECT_EQ(ground->color, dimmed(grass, 1)) << "the known ones are not darkened twice";
  EXPECT_NE(effects->preDayNightValue, -1.0f) << "the frame writes whatever the hour";
  // One shape gone and another made: the newer one is found, whatever the gone one did to the order of
  // the live shapes, and the ones known stay as they were.
  world.DestroyImmediate(wall->gameObject());
  MeshShape* later = Shape("Later", "wall (2)", brick);
  world.Tick(0.1f);
  EXPECT_EQ(later->color, dimmed(brick, 0.2f));
  EXPECT_EQ(late->color, dimmed(grass, 1));
  world.DestroyImmediate(effects->gameObject());
  EXPECT_EQ(ground->color, grass);
  EXPECT_EQ(late->color, grass);
  EXPECT_EQ(later->color, brick);
  EXPECT_EQ(camera->backgroundColor, sky);
}

TEST(ShippedEffects, EveryEffectHasATemplateThatPlaysAndComesBack) {
  ResetGameState(ACADEMY_ASSETS_DIR);
  engine::World world;
  engine::Json scene = engine::Json::parse(*engine::Resources::LoadText("Scenes/Academy"));
  engine::Json node;
  for (const auto& o : scene["objects"])
    if (o["name"] == "EffectManager") node = o;
  ASSERT_FALSE(node.is_null());
  engine::LogCapture logs;
  engine::PrefabAsset manager{"Scenes/Academy", "EffectManager", node};
  engine::GameObject* go = engine::Instantiate(manager);
  ASSERT_TRUE(go);
  EffectManager* effects = go->GetComponent<EffectManager>();
  ASSERT_TRUE(effects);
  for (int n = 0; n <= 7; ++n) {
    const auto name = static_cast<Name>(n);
    ASSERT_TRUE(effects->_ParticleDic.count(name)) << n;
    bool delivered = false;
    effects->PlayParticle(name, {}, Vector3::Zero(), Vector3::Zero(), [&] { delivered = true; });
    for (int f = 0; f < 300 && !effects->_particlePool.count(name); ++f) world.Tick(1 / 60.f);
    EXPECT_TRUE(delivered) << n;
    EXPECT_EQ(effects->_particlePool[name].size(), 1u) << n;
  }
  EXPECT_FALSE(logs.Contains("没有找到该粒子")) << "every effect has a template";
}
