/*
 * Turns the scene data into look-up tables and runs three separate mechanisms on them. Effects
 * start on request: PlayParticle takes or makes a copy, and the Collect routine later runs the
 * caller's action and returns the copy to its pool. The highlight calls record a shape's own look
 * and set a flag, while the pulsing itself happens in Update, which also steps the day/night value
 * and through it the scenery pass. Blinking and darkening compute every write from a remembered
 * colour, not from the one on the shape, so repeated writes do not drift. Init has to run first:
 * without its tables no template is found and no material name is recognised.
 */
#include "simulation/EffectManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Assert.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/MathJson.h"
#include "engine/ParticleSystem.h"
#include "engine/PrefabAsset.h"
#include "engine/Resources.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "simulation/TimeManager.h"

ENGINE_JSON_DEFINE(EffectManager::Material, name, color)
ENGINE_JSON_DEFINE(EffectManager::MaterialMap, Type, Materials)
ENGINE_JSON_DEFINE(EffectManager::ParticleMap, name, particle)

namespace {

using engine::Color;
using engine::MeshShape;
using engine::ParticleSystem;
using engine::Vector3;
using ParticleName = EffectManager::ParticleName;

// Copies made for one renderer carry a suffix after a blank; the shared material's name comes before it.
std::string CutAtBlank(const std::string& name) { return name.substr(0, name.find(' ')); }

// Text for the log. A value outside the enumeration, which scene data could carry, comes out as
// its number, so 9 reads "9".
std::string NameText(ParticleName name) {
  switch (name) {
    case ParticleName::QieHuan:
      return "QieHuan";
    case ParticleName::UIMoney:
      return "UIMoney";
    case ParticleName::ObjectMoney:
      return "ObjectMoney";
    case ParticleName::PaiQiu:
      return "PaiQiu";
    case ParticleName::TouLan:
      return "TouLan";
    case ParticleName::YanWu:
      return "YanWu";
    case ParticleName::UIDiamond:
      return "UIDiamond";
    case ParticleName::UICard:
      return "UICard";
  }
  return std::to_string(static_cast<int32_t>(name));
}

// Moves each channel the share s of its remaining way to 1 and keeps alpha: 0.4 at s = 0.5 becomes
// 0.4 + 0.6 * 0.5 = 0.7.
Color Lighten(Color c, float s) { return {c.r + (1 - c.r) * s, c.g + (1 - c.g) * s, c.b + (1 - c.b) * s, c.a}; }

// Alpha is kept. With kNightDimming at 0.6, darkness 1 leaves 0.4 of each channel, and darkness 0
// leaves the colour exactly as it was.
Color Darken(Color c, float darkness) {
  const float keep = 1 - EffectManager::kNightDimming * darkness;
  return {c.r * keep, c.g * keep, c.b * keep, c.a};
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Stop, then play: the effect starts over.
void Restart(ParticleSystem* ps) {
  ps->Stop();
  ps->Play();
}

// The result points into the list, so it holds until the list next grows or shrinks.
template <class Entry, class Key>
Entry* FindEntry(std::vector<Entry>& list, Key* key) {
  for (Entry& e : list)
    if (e.renderer.Get() == key) return &e;
  return nullptr;
}

}  // namespace

// ---- Set-up and frame ----

void EffectManager::Init() {
  // Emptied before the rebuild, so that a second call does not mix old names and records with the
  // new scene data.
  _materialDic.clear();
  _lvUpMatertrialDic.clear();
  tempBeforeGreenItemMaterials.clear();
  blinkMaterials.clear();
  _greenRenderers.clear();
  for (const MaterialMap& map : MaterialMaps) {
    // A later map of the same type replaces the earlier one here, whereas the level-up names of
    // several maps add up in the set below.
    _materialDic[map.Type] = map.Materials;
    if (map.Type == MaterialType::LvUpItem)
      for (const std::string& m : map.Materials) _lvUpMatertrialDic.insert(m);
  }
  _ParticleDic.clear();
  for (const ParticleMap& map : ParticleMaps) {
    // An empty path counts as a missing template without asking the loader. Such a name stays out
    // of _ParticleDic, and PlayParticle then takes its no-template way.
    auto prefab = map.particle.empty() ? nullptr : engine::Resources::LoadPrefab(map.particle);
    if (!prefab) {
      engine::LogError("Effect {} has no template at \"{}\"", NameText(map.name), map.particle);
      continue;
    }
    _ParticleDic[map.name] = std::move(prefab);
  }
  _particlePool.clear();
  // OnDestroy restores colours only when this is set.
  _initialised = true;
  IsInit = true;
}

void EffectManager::Update() {
  const engine::TimeState& time = engine::World::Current().time();
  AnimateHighlight(time.time);
  UpdateDayNight(TimeManager::GetInstance()->GetCurrentHour(), time.deltaTime);
  // Scenery that came in since the last write (a scene loaded at night) takes the darkness too.
  if (_dayToNight > 0 && _signatureCheckedAt != engine::HierarchyVersion()) {
    // Two steps keep this cheap: the version is compared each frame at night, the signature only
    // when the trees changed. A new child under an existing root leaves the signature alike and so
    // starts no pass here; the next pass for another reason takes it in.
    _signatureCheckedAt = engine::HierarchyVersion();
    if (SceneSignature() != _sceneSignature) ApplyScenery(false);
  }
}

// Each scene's root count goes before its ids, so the borders between scenes show: roots {5, 6}
// and {7} give 2 5 6 1 7, while {5} and {6, 7} give 1 5 2 6 7.
std::vector<int64_t> EffectManager::SceneSignature() {
  std::vector<int64_t> signature;
  for (const engine::Scene* scene : engine::World::Current().loadedScenes()) {
    const auto& roots = scene->roots();
    signature.push_back(static_cast<int64_t>(roots.size()));
    for (const auto& root : roots) signature.push_back(root->GetInstanceID());
  }
  return signature;
}

void EffectManager::OnDestroy() {
  MonoSingleton<EffectManager>::OnDestroy();
  if (!_initialised) return;
  // Back to day. Only the shapes already known: the scenes may be going down around this call.
  _dayToNight = 0;
  // Only an entry marked darkened holds a real daytime colour; writing back the others would
  // replace their colour with an unset one.
  for (SceneryShape& entry : _shapes)
    if (MeshShape* shape = entry.shape.Get(); shape && entry.darkened) shape->color = entry.daylight;
  _shapes.clear();
  _shapesKnown = false;
  for (const SkyCamera& sky : _skies)
    if (engine::Camera* camera = sky.camera.Get(); camera && sky.darkened) camera->backgroundColor = sky.daylight;
  _skies.clear();
  _skiesKnown = false;
}

// ---- Effects ----

engine::GameObject* EffectManager::TakeFromPool(ParticleName name) {
  auto it = _particlePool.find(name);
  if (it == _particlePool.end()) return nullptr;
  auto& queue = it->second;
  // Handles of copies destroyed while idle are dropped on the way. The copy found leaves the
  // queue, so it cannot be handed out again until Collect puts it back.
  while (!queue.empty()) {
    engine::Weak<engine::GameObject> next = queue.front();
    queue.pop_front();
    if (engine::GameObject* go = next.Get()) return go;
  }
  return nullptr;
}

void EffectManager::PlayParticle(ParticleName name, Vector3 pos, Vector3 dir, Vector3 scale,
                                 std::function<void()> delayAction) {
  engine::GameObject* effect = TakeFromPool(name);
  if (!effect) {
    auto it = _ParticleDic.find(name);
    if (it != _ParticleDic.end()) effect = engine::Instantiate(*it->second, transform());
  }
  if (!effect) {
    engine::LogError("没有找到该粒子:{}", NameText(name));
    // What the effect was to deliver still arrives.
    if (delayAction) delayAction();
    return;
  }
  // A copy from the pool arrives inactive, as Collect left it.
  effect->SetActive(true);
  engine::Transform* t = effect->transform();
  t->SetPosition(pos);
  // A zero vector gives no direction to look along, hence the test.
  if (!(dir == Vector3::Zero())) t->SetRotation(engine::Quaternion::LookRotation(dir));
  if (!(scale == Vector3::Zero())) t->SetLocalScale(scale);

  float startDelay = 0, endDelay = 0;
  switch (name) {
    case ParticleName::UIMoney:
    case ParticleName::UIDiamond:
    case ParticleName::UICard:
      // The action is moved into the call, which starts its own Collect. Without the return below,
      // a second Collect would put the same copy into the pool twice.
      PlayUIEffect(name, effect, std::move(delayAction));
      return;
    case ParticleName::ObjectMoney: {
      for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>()) Restart(ps);
      // Collect waits the two delays one after the other, so with a duration of 1 the action runs
      // at 0.2 s and the copy is back at 0.2 + 0.9 = 1.1 s.
      startDelay = 0.2f;
      if (const ParticleSystem* own = effect->GetComponent<ParticleSystem>()) endDelay = own->duration - 0.1f;
      break;
    }
    default:
      // The first system found times the whole effect. The lifetime is added because particles
      // born at the end of the duration still have to fade: delay 0.5, duration 2 and lifetime 1
      // run the action at 0.5 s and collect at 3.5 s. Without a system both delays stay 0.
      if (ParticleSystem* first = effect->GetComponentInChildren<ParticleSystem>()) {
        Restart(first);
        startDelay = first->startDelay;
        endDelay = first->duration + first->startLifetime;
      }
      break;
  }
  // The lower bound catches a short ObjectMoney: a duration of 0.05 would give an end delay of
  // -0.05. The routine is started on the manager, not on the effect that it switches off.
  StartRoutine(Collect(name, effect, startDelay, std::max(endDelay, 0.0f), std::move(delayAction)));
}

void EffectManager::PlayUIEffect(ParticleName name, engine::GameObject* target, std::function<void()> delayAction) {
  if (!target) {
    if (delayAction) delayAction();
    return;
  }
  // Positions are shares of the camera's view, with 0.5 as the middle.
  const Vector3 viewport = name == ParticleName::UICard      ? Vector3{0.85f, 0.25f, 0}
                           : name == ParticleName::UIDiamond ? Vector3{0.4f, 0.92f, 0}
                                                             : Vector3{0.1f, 0.92f, 0};
  engine::Canvas* canvas = engine::Canvas::Master();
  const engine::Camera* camera = canvas ? canvas->worldCamera.Get() : nullptr;
  if (camera) {
    // The camera gives x and y only; the depth comes from the canvas, 10 below its z, and the z of
    // the converted point is dropped.
    const float z = canvas->transform()->position().z - 10;
    const Vector3 at = camera->ViewportToWorldPoint(viewport);
    target->transform()->SetPosition({at.x, at.y, z});
    if (engine::Transform* blast = target->transform()->Find("DollarbillBlast")) {
      const Vector3 centre = camera->ViewportToWorldPoint({0.5f, 0.5f, 0});
      blast->SetPosition({centre.x, centre.y, z});
    }
  } else {
    // The burst still plays, at the position PlayParticle gave it, and its action still arrives.
    engine::LogWarning("Effect {}: no interface camera to place it by", NameText(name));
  }
  for (ParticleSystem* ps : target->GetComponentsInChildren<ParticleSystem>()) Restart(ps);
  float startDelay = 0, endDelay = 0;
  // Without this child, or without a particle system on it, both delays stay 0 and the copy is
  // collected with no time to be seen.
  engine::Transform* glowObject = target->transform()->Find("Glow");
  if (const ParticleSystem* glow = glowObject ? glowObject->gameObject()->GetComponent<ParticleSystem>() : nullptr) {
    startDelay = glow->startDelay;
    endDelay = glow->duration;
  }
  StartRoutine(Collect(name, target, startDelay, endDelay, std::move(delayAction)));
}

// The parameters are taken by value because the routine outlives the call that starts it. The
// effect is held weakly, since it may be destroyed during either wait; the action runs regardless,
// and just the return to the pool is skipped.
engine::Routine EffectManager::Collect(ParticleName name, engine::Weak<engine::GameObject> effect, float startDelay,
                                       float endDelay, std::function<void()> delayAction) {
  co_await engine::WaitSeconds(startDelay);
  if (delayAction) delayAction();
  co_await engine::WaitSeconds(endDelay);
  if (engine::GameObject* go = effect.Get()) {
    _particlePool[name].push_back(effect);
    go->SetActive(false);
  }
}

// ---- Level-up highlight ----

bool EffectManager::isLvUpMaterial(const std::vector<std::string>& materials) const {
  return std::all_of(materials.begin(), materials.end(),
                     [this](const std::string& m) { return _lvUpMatertrialDic.count(CutAtBlank(m)) > 0; });
}

std::vector<std::string> EffectManager::getLvUpMaterialByName(const std::vector<std::string>& names) const {
  std::vector<std::string> out;
  for (const std::string& n : names)
    if (auto it = _lvUpMatertrialDic.find(CutAtBlank(n)); it != _lvUpMatertrialDic.end()) out.push_back(*it);
  return out;
}

void EffectManager::PruneBlinkList() {
  // Shapes destroyed, or swapped to another material (a level change, a restore), leave the list.
  std::erase_if(blinkMaterials, [this](const BlinkMaterial& b) {
    const MeshShape* r = b.renderer.Get();
    return !r || !isLvUpMaterial({r->material});
  });
}

// Applies the test of PruneBlinkList without changing the list, which may hold outdated entries
// until the next prune.
size_t EffectManager::BlinkCount() const {
  return static_cast<size_t>(
      std::count_if(blinkMaterials.begin(), blinkMaterials.end(), [this](const BlinkMaterial& b) {
        const MeshShape* r = b.renderer.Get();
        return r && isLvUpMaterial({r->material});
      }));
}

void EffectManager::Blink(MeshShape* renderer) {
  if (!renderer || !isLvUpMaterial({renderer->material})) return;
  PruneBlinkList();
  if (BlinkMaterial* known = FindEntry(blinkMaterials, renderer)) {
    // While lit, the shape shows a lightened colour. Taking that as its own would creep toward
    // white with each repeated call: 0.4 shown as 0.7 would become the new base.
    if (!known->lit) known->color = renderer->color;
  } else {
    blinkMaterials.push_back({renderer, renderer->color, false});
  }
  isBlink = true;
}

void EffectManager::StopBlink(MeshShape* renderer) {
  if (!renderer || !isLvUpMaterial({renderer->material})) return;
  isBlink = false;
  const std::vector<std::string> shared = getLvUpMaterialByName({renderer->material});
  // The name is written back without its suffix: "LvUpItem (2)" becomes "LvUpItem".
  if (!shared.empty()) renderer->material = shared.front();
  // The entry stays listed with lit cleared, so a later Blink reads the shape's colour afresh. A
  // shape that was not lit still has its own colour and needs no write.
  if (BlinkMaterial* known = FindEntry(blinkMaterials, renderer); known && known->lit) {
    renderer->color = known->color;
    known->lit = false;
  }
}

void EffectManager::Green(MeshShape* renderer) {
  if (!renderer || !isLvUpMaterial({renderer->material})) return;
  std::erase_if(tempBeforeGreenItemMaterials, [](const BeforeGreen& b) { return !b.renderer; });
  // A shape that is green already carries the preview's name and colour; recording those would
  // overwrite the look StopGreen has to give back.
  if (CutAtBlank(renderer->material) != CutAtBlank(GreenLvItemMaterial.name)) {
    if (BeforeGreen* known = FindEntry(tempBeforeGreenItemMaterials, renderer)) {
      known->material = renderer->material;
      known->color = renderer->color;
    } else {
      tempBeforeGreenItemMaterials.push_back({renderer, renderer->material, renderer->color});
    }
  }
  renderer->material = GreenLvItemMaterial.name;
  renderer->color = GreenLvItemMaterial.color;
  std::erase_if(_greenRenderers, [](const auto& r) { return !r; });
  // One entry per shape, however often Green is called for it.
  if (std::find(_greenRenderers.begin(), _greenRenderers.end(), renderer) == _greenRenderers.end())
    _greenRenderers.emplace_back(renderer);
  isGreenBlink = true;
}

void EffectManager::StopGreen(MeshShape* renderer) {
  // Cleared before the null test, so a call with no shape still ends the pulsing.
  isGreenBlink = false;
  if (!renderer) return;
  std::erase_if(_greenRenderers, [renderer](const auto& r) { return !r || r == renderer; });
  const BeforeGreen* before = FindEntry(tempBeforeGreenItemMaterials, renderer);
  if (!before) return;
  // As in StopBlink, the shared name is given back, not the suffixed one that was recorded.
  const std::vector<std::string> shared = getLvUpMaterialByName({before->material});
  if (shared.empty()) return;
  renderer->material = shared.front();
  renderer->color = before->color;
}

void EffectManager::AnimateHighlight(double time) {
  // The sine is taken in double and narrowed afterwards, so the pulse stays smooth at large game
  // times. It peaks about every 1.57 s, moving the blink strength between 0.2 and 0.7 and the
  // green alpha between 0.2 and 0.5.
  const float pulse = std::fabs(static_cast<float>(std::sin(2 * time)));
  if (isBlink) {
    // Needed before the loop, which uses each handle without a test.
    PruneBlinkList();
    const float strength = 0.2f + pulse * 0.5f;
    for (BlinkMaterial& b : blinkMaterials) {
      b.renderer->color = Lighten(b.color, strength);
      b.lit = true;
    }
  }
  if (isGreenBlink) {
    const std::string green = CutAtBlank(GreenLvItemMaterial.name);
    // Also drops shapes that were given another material without StopGreen; otherwise the pulse
    // would paint over their new look.
    std::erase_if(_greenRenderers, [&](const auto& r) { return !r || CutAtBlank(r->material) != green; });
    Color c = GreenLvItemMaterial.color;
    c.a = 0.2f + pulse * 0.3f;
    for (const auto& r : _greenRenderers) r->color = c;
  }
}

// ---- Day and night ----

void EffectManager::UpdateDayNight(int32_t hour, float deltaTime) {
  if (hour < 6 || hour >= 20) {
    // A timer of 0 means that no fade is under way; the fade branches rely on this to set their
    // starting point.
    dayToNightTimer = 0;
    curDayNightValue = 1;
  } else if (hour <= 7) {
    // Half a second for each game minute since 6: entering at 6 gives 0, entering at 7 gives (420
    // - 360) * 0.5 = 30, which is a value of 0.5. A fade begun at 6 has a timer above 0 by 7 and
    // runs on without a jump.
    if (dayToNightTimer == 0) dayToNightTimer = static_cast<float>(60 * hour - 360) * 0.5f;
    dayToNightTimer += deltaTime;
    curDayNightValue = 1 - std::min(dayToNightTimer / 60, 1.0f);
  } else if (hour <= 17) {
    dayToNightTimer = 0;
    curDayNightValue = 0;
  } else {
    // The same for dusk, counted from 18 (1080 minutes): entering at 19 starts at 30 s, half dark.
    if (dayToNightTimer == 0) dayToNightTimer = static_cast<float>(60 * hour - 1080) * 0.5f;
    dayToNightTimer += deltaTime;
    curDayNightValue = std::min(dayToNightTimer / 60, 1.0f);
  }
  // Compared with the value last written, not with the last frame's, so small steps add up: a 60 s
  // fade writes about every 0.6 s. The starting value of -1 makes the first frame write.
  if (std::fabs(preDayNightValue - curDayNightValue) > 0.01f) {
    preDayNightValue = curDayNightValue;
    setDayToNight(curDayNightValue);
  }
}

void EffectManager::setDayToNight(float value) {
  _dayToNight = value;
  ApplyScenery(true);
}

void EffectManager::CollectShapes() {
  // The version changes when a shape ends, so an equal version also means that the stored live
  // pointers still hold.
  if (_shapesKnown && _shapesAt == MeshShape::LiveVersion()) return;
  // What was found of the shapes that stay is kept: the gone ones leave, and the shapes made since the
  // last gathering (their serials are past the newest one seen then) join at the end. Each entry is
  // about its own shape only, so their order does not matter.
  if (!_shapesKnown) {
    _shapes.clear();
    _shapesUpTo = 0;
  }
  std::erase_if(_shapes, [](const SceneryShape& entry) { return !entry.shape; });
  // With serials up to 5 seen, shape 3 gone and shape 6 new, the line above removes 3 and this
  // loop adds just 6; the others keep their sorting and daytime colour.
  for (MeshShape* shape : MeshShape::Live())
    if (shape->serial() > _shapesUpTo) _shapes.push_back(SceneryShape{shape, shape, {}, -1, false, {}});
  _shapesUpTo = MeshShape::LastSerial();
  _shapesAt = MeshShape::LiveVersion();
  _shapesKnown = true;
}

void EffectManager::ApplyScenery(bool rewriteKnown) {
  // Static, because the lambda returns a reference to it for a type without a list.
  static const std::vector<std::string> kNone;
  auto list = [this](MaterialType type) -> const std::vector<std::string>& {
    auto it = _materialDic.find(type);
    return it == _materialDic.end() ? kNone : it->second;
  };
  const std::vector<std::string>& hard = list(MaterialType::Hard);
  const std::vector<std::string>& halfHard = list(MaterialType::HalfHard);
  if (hard.empty() && halfHard.empty()) {
    // Nothing is gathered here, so the live pointers may be out of date; only the flags are
    // touched. The sky below still darkens.
    for (SceneryShape& entry : _shapes) entry.darkened = false;
  } else {
    CollectShapes();
    // The test per shape further down notices a changed material name but not changed lists, so
    // new lists make every sorting void.
    if (hard != _sortedHard || halfHard != _sortedHalfHard) {
      _sortedHard = hard;
      _sortedHalfHard = halfHard;
      for (SceneryShape& entry : _shapes) entry.kind = -1;
    }
    // The shapes of the loaded scenes, inactive ones too.
    const std::vector<engine::Scene*> scenes = engine::World::Current().loadedScenes();
    // The loop uses the live pointers without checking the handles, which holds only while no
    // shape has ended since the gathering.
    ENGINE_ASSERT(_shapesAt == MeshShape::LiveVersion(), "the scenery pass walks shapes gathered before");
    // The pass reads three places in memory per shape, far apart and long out of the cache: the shape
    // (its object, then its material and colour) and, for a shape of the scenery's materials, its
    // object (the scene). Most shapes are of none of them, so the material is sorted first and only
    // the scenery's shapes look at their scene: a shape of no scenery material is left as it is in or
    // out of the loaded scenes alike. The shapes are fetched sixteen on, and the objects of the scenery's
    // shapes eight on (whose shapes and their last sorting came in by now).
    const size_t count = _shapes.size();
    for (size_t i = 0; i < count; ++i) {
      // The fetches are hints and change no result; the bounds keep them inside the list near its
      // end.
      if (i + 16 < count) {
        const MeshShape* ahead = _shapes[i + 16].live;
        ahead->FetchObjectAhead();
        __builtin_prefetch(&ahead->material);
      }
      // Kind -1 is fetched too, since an unsorted shape may turn out to be scenery.
      if (i + 8 < count && _shapes[i + 8].kind != 0)
        if (const engine::GameObject* g = _shapes[i + 8].live->gameObject()) g->FetchSceneAhead();
      SceneryShape& entry = _shapes[i];
      MeshShape* shape = entry.live;  // gathered just now
      // The name is cut and looked up only when it differs from the one sorted by. A name in both
      // lists counts as hard.
      if (entry.kind < 0 || entry.material != shape->material) {
        entry.material = shape->material;
        const std::string material = CutAtBlank(shape->material);
        entry.kind = Contains(hard, material) ? 1 : Contains(halfHard, material) ? 2 : 0;
      }
      if (entry.kind == 0) {
        // The remembered daytime colour no longer applies. If the shape becomes scenery again, the
        // colour it has then is taken as its daytime one.
        entry.darkened = false;
        continue;
      }
      const engine::GameObject* go = shape->gameObject();
      if (!go || std::find(scenes.begin(), scenes.end(), go->scene()) == scenes.end()) {
        entry.darkened = false;
        continue;
      }
      const float darkness = entry.kind == 1 ? _dayToNight : 0.2f * _dayToNight;
      // For a darkened shape the remembered colour must be used: a channel of 0.5 shows 0.2 at
      // full night, and darkening that again would give 0.08.
      const Color daylight = entry.darkened ? entry.daylight : shape->color;
      // With rewriteKnown false, shapes written before keep their colour and just the newcomers
      // are darkened.
      if (!entry.darkened || rewriteKnown) shape->color = Darken(daylight, darkness);
      entry.daylight = daylight;
      entry.darkened = true;
    }
  }
  // The sky darkens with the ground: the main cameras' background, from its daytime colour. The cameras
  // are looked up again only when the object trees have changed.
  if (!_skiesKnown || _skiesAt != engine::HierarchyVersion()) {
    std::vector<SkyCamera> skies;
    for (engine::Camera* camera : engine::Camera::AllActive()) {
      if (!camera->gameObject()->CompareTag("MainCamera")) continue;
      auto it =
          std::find_if(_skies.begin(), _skies.end(), [camera](const SkyCamera& k) { return k.camera.Get() == camera; });
      // A camera already known keeps its entry, because its background may be dark by now and
      // would be mistaken for the daytime colour.
      skies.push_back(it != _skies.end() ? *it : SkyCamera{camera, camera->backgroundColor, false});
    }
    _skies.swap(skies);
    _skiesAt = engine::HierarchyVersion();
    _skiesKnown = true;
  }
  for (SkyCamera& sky : _skies) {
    engine::Camera* camera = sky.camera.Get();
    if (!camera) continue;
    if (!sky.darkened || rewriteKnown) camera->backgroundColor = Darken(sky.daylight, _dayToNight);
    sky.darkened = true;
  }
  // Recorded after full passes as well, so that Update does not start another pass for trees this
  // one has covered.
  _sceneSignature = SceneSignature();
  _signatureCheckedAt = engine::HierarchyVersion();
}
