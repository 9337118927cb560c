#pragma once
// The academy's visual effects that belong to no single object, kept across scene loads: pooled
// particle effects played at world positions or over the interface, the blinking and green highlight
// that preview an item's next level, and the darkening of the scenery from dusk to dawn.
//
// Effects. Each ParticleName has a template prefab (ParticleMaps). PlayParticle takes an idle copy from
// the name's pool or makes one under the manager, places and restarts it, runs the caller's delayed
// action after the effect's start delay, and puts the copy back into its pool (inactive) once the
// effect is over. A name without a template is logged and its delayed action runs at once, so what
// the effect was to deliver (a reward, a purchase) is never lost. Interface bursts (UIMoney, UIDiamond,
// UICard) are placed in front of the interface camera at fixed screen places; their child "Glow"
// times them and their child "DollarbillBlast" bursts at the centre of the screen.
//
// Materials. The engine draws MeshShapes, each with a material name and a colour; there are no
// material objects. So a material here is a name: a shape has the material its `material` field
// names, and a name cut at its first blank ("LvUpItem (2)") is the shared material's name. A
// material's look is the colour of the shapes that carry it, and the effects change shape colours:
// - blink (strength "_XZ" s = 0.2 + |sin 2t| * 0.5 over game time t): a blinking shape shows its own
//   colour lightened toward white by s; StopBlink gives it back its colour and shared material name.
// - green preview: the shape takes GreenLvItemMaterial's name and colour, whose alpha pulses
//   0.2 + |sin 2t| * 0.3; StopGreen gives back the material name and colour the shape had before.
// - day and night (darkness "_DayToNight" d, 0 day to 1 night): a scenery shape shows its daytime colour
//   times (1 - kNightDimming * d); shapes of Hard materials take d, those of HalfHard materials 0.2 * d.
//   Scenery shapes that come in later with a scene or a new root object (a scene loaded at night) are
//   darkened in the next frame. The sky (the background of the cameras tagged "MainCamera") darkens as
//   the Hard materials do.
// Only shapes whose material is one of the LvUpItem materials blink or turn green; others are left alone.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/JsonFwd.h"
#include "engine/Math.h"
#include "engine/MeshShape.h"
#include "engine/Routine.h"
#include "framework/MonoSingleton.h"
#include "types/LoadFlag.h"

namespace engine {
class Camera;
struct PrefabAsset;
}  // namespace engine

class EffectManager : public MonoSingleton<EffectManager> {
 public:
  // Effects played at world positions or on the interface.
  enum class ParticleName : int32_t {
    QieHuan = 0,
    UIMoney = 1,
    ObjectMoney = 2,
    PaiQiu = 3,
    TouLan = 4,
    YanWu = 5,
    UIDiamond = 6,
    UICard = 7,
  };
  // Roles of materials: item materials that can blink or turn green, scenery that darkens fully at
  // night, scenery that darkens to a fifth.
  enum class MaterialType : int32_t { LvUpItem = 0, Hard = 1, HalfHard = 2 };

  // A material with its look (the green preview material).
  struct Material {
    std::string name;
    engine::Color color;
  };
  struct MaterialMap {
    MaterialType Type = MaterialType::LvUpItem;
    std::vector<std::string> Materials;  // material names
  };
  struct ParticleMap {
    ParticleName name = ParticleName::QieHuan;
    std::string particle;  // resource path of the template prefab
  };

  // How dark the darkest scenery gets: its colour keeps 1 - this share of its brightness at night.
  static constexpr float kNightDimming = 0.6f;

  // Set at the end of the manager's set-up.
  inline static LoadFlag IsInit;

  // Scene data.
  Material GreenLvItemMaterial;
  std::vector<MaterialMap> MaterialMaps;
  std::vector<ParticleMap> ParticleMaps;

  // Built by Init from the scene data.
  std::map<MaterialType, std::vector<std::string>> _materialDic;
  std::set<std::string> _lvUpMatertrialDic;  // names of the LvUpItem materials
  std::map<ParticleName, std::shared_ptr<const engine::PrefabAsset>> _ParticleDic;
  std::map<ParticleName, std::deque<engine::Weak<engine::GameObject>>> _particlePool;

  bool isBlink = false;
  bool isGreenBlink = false;
  float curDayNightValue = 0;
  float preDayNightValue = -1;
  float dayToNightTimer = 0;

  // Builds the dictionaries from the scene data (again when called again), empties the pools' record
  // and declares the manager ready.
  void Init() override;
  // The highlight animation and the day/night value by the clock's hour.
  void Update() override;
  // Puts every scenery shape back to its daytime colour.
  void OnDestroy() override;

  // Plays an effect at pos; a zero dir or scale leaves the effect's own. delayAction may be empty.
  void PlayParticle(ParticleName name, engine::Vector3 pos, engine::Vector3 dir, engine::Vector3 scale,
                    std::function<void()> delayAction = nullptr);
  // Places and plays an interface burst; used by PlayParticle for UIMoney, UIDiamond and UICard.
  void PlayUIEffect(ParticleName name, engine::GameObject* target, std::function<void()> delayAction);

  // The level-up preview of an item: blinking of a bought item's shapes, the green highlight of an item
  // not bought yet. The flags are shared: stopping one shape's blink or green stops the pulsing for all.
  void Blink(engine::MeshShape* renderer);
  void StopBlink(engine::MeshShape* renderer);
  void Green(engine::MeshShape* renderer);
  void StopGreen(engine::MeshShape* renderer);
  // True when every name, cut at its first blank, is an LvUpItem material (true for none).
  bool isLvUpMaterial(const std::vector<std::string>& materials) const;
  // The LvUpItem material of each name cut at its first blank, in order; names without one are skipped.
  std::vector<std::string> getLvUpMaterialByName(const std::vector<std::string>& names) const;

  // One frame of the day/night value at the given game hour: night before 6 and from 20, a 60 s dawn
  // fade over 6 and 7 (entered at 7 it starts halfway), day from 8 to 17, a 60 s dusk fade over 18
  // and 19. The scenery is written when the value moved by more than 0.01.
  void UpdateDayNight(int32_t hour, float deltaTime);
  // Darkens the scenery: Hard materials to value, HalfHard materials to 0.2 * value.
  void setDayToNight(float value);

  // The shapes now in the blink list (those still alive and still of an LvUpItem material).
  size_t BlinkCount() const;
  // The darkness last written to the scenery.
  float DayToNight() const { return _dayToNight; }

 private:
  struct BlinkMaterial {
    engine::Weak<engine::MeshShape> renderer;
    engine::Color color;  // its own colour, given back by StopBlink
    bool lit = false;     // the blink has changed its colour since
  };
  struct BeforeGreen {
    engine::Weak<engine::MeshShape> renderer;
    std::string material;
    engine::Color color;
  };
  struct SceneryShape {
    engine::Weak<engine::MeshShape> shape;
    // The same shape: alive for as long as the live shapes' version is the one they were gathered at
    // (a shape's end changes it), so a pass right after the gathering needs no look at the handle.
    engine::MeshShape* live = nullptr;
    std::string material;   // the material it was last sorted by
    int8_t kind = -1;       // that material's: -1 not sorted yet, 0 none of the scenery's, 1 hard, 2 half hard
    bool darkened = false;  // written by the last pass over the scenery, from its daylight colour
    engine::Color daylight;
  };
  struct SkyCamera {
    engine::Weak<engine::Camera> camera;
    engine::Color daylight;
    bool darkened = false;  // written by the last pass, from its daylight colour
  };

  engine::Routine Collect(ParticleName name, engine::Weak<engine::GameObject> effect, float startDelay, float endDelay,
                          std::function<void()> delayAction);
  engine::GameObject* TakeFromPool(ParticleName name);
  void PruneBlinkList();
  void AnimateHighlight(double time);
  // Writes the darkness to the scenery shapes: to all of them, or only to those not seen before.
  void ApplyScenery(bool rewriteKnown);

  // Per renderer, the material and colour it had before it turned green; kept after StopGreen.
  std::vector<BeforeGreen> tempBeforeGreenItemMaterials;
  std::vector<BlinkMaterial> blinkMaterials;
  std::vector<engine::Weak<engine::MeshShape>> _greenRenderers;
  // The main cameras whose background is the sky, as of the object trees' version _skiesAt.
  std::vector<SkyCamera> _skies;
  uint64_t _skiesAt = 0;
  bool _skiesKnown = false;
  // The loaded scenes and their root objects when the scenery was last looked through, and the object
  // trees' version when that was last compared (the signature stays while the trees do).
  static std::vector<int64_t> SceneSignature();
  std::vector<int64_t> _sceneSignature;
  uint64_t _signatureCheckedAt = 0;
  // Every shape alive as of MeshShape::LiveVersion() _shapesAt, with what the passes over the scenery
  // found of it: the dusk and the dawn write the scenery many times over while most shapes stay.
  std::vector<SceneryShape> _shapes;
  uint64_t _shapesAt = 0;
  uint64_t _shapesUpTo = 0;  // the newest shape's serial when they were last gathered
  bool _shapesKnown = false;
  // The material lists the shapes were sorted by.
  std::vector<std::string> _sortedHard, _sortedHalfHard;
  void CollectShapes();
  float _dayToNight = 0;
  bool _initialised = false;
};

ENGINE_JSON_DECLARE(EffectManager::Material)
ENGINE_JSON_DECLARE(EffectManager::MaterialMap)
ENGINE_JSON_DECLARE(EffectManager::ParticleMap)
