/*
 * Shows an item of a room at its level, hands out its spots and waiting line to people, and plays
 * its effects and animations while work goes on. A level change goes through ChangeModel, which
 * binds a model through SetModel; that rebuilds the lists of effects and animators which SetWork
 * later switches. StartUsePoint and EndUsePoint only mark spots, while StartItemWork and
 * EndItemWork drive the visuals and, for spot uid 0, read those marks, so the marks must be
 * current by then. Spots are matched by position with both the numbered effects and the entries of
 * the item's configuration. A tank garage and its firing stand are linked here, whichever is
 * bought first.
 */
#include "world/Item.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string_view>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "framework/Global.h"
#include "framework/TextParse.h"
#include "framework/TextSplit.h"
#include "types/WorldHooks.h"
#include "world/Building.h"
#include "world/Room.h"
#include "world/Tank.h"

namespace {

int32_t Num(ItemID v) { return static_cast<int32_t>(v); }

// substr stops at the end of the text, so a text shorter than the prefix compares unequal and
// needs no length check.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

using text::Split;

// Collects the work effects of a model: "FX" alone (key 0, ends the scan) or "FX_<n>" per spot; while none
// is found, children with children are searched depth first. True when the scan is over.
bool ScanEffects(engine::Transform* t, std::map<int32_t, engine::Weak<engine::GameObject>>& out) {
  for (int i = 0; i < t->childCount(); ++i) {
    engine::Transform* child = t->GetChild(i);
    const std::string& name = child->name();
    if (name == "FX") {
      out[0] = child->gameObject();
      return true;
    }
    if (StartsWith(name, "FX_")) {
      // The number is the position of a spot in points: "FX_2" is stored under 2 and switched by
      // SetWork for points[2]. Other text after the underscore is logged and skipped.
      if (auto key = text::ParseInt(std::string_view(name).substr(3)))
        out[*key] = child->gameObject();
      else
        engine::LogWarning("{}: effect {} has no spot number", t->name(), name);
    } else if (out.empty() && child->childCount() > 0) {
      // A nested "FX" ends the whole scan. A nested "FX_<n>" only fills the map, after which later
      // siblings are not searched inside, though their own names are still checked.
      if (ScanEffects(child, out)) return true;
    }
  }
  return false;
}

// The walk visits a parent before its children and does not stop at a match, so the last node of
// that name in hierarchy order wins. The caller must pass found as nullptr to be able to tell that
// there was none.
void FindLastNamed(engine::Transform* t, const std::string& name, engine::Transform*& found) {
  if (t->name() == name) found = t;
  for (int i = 0; i < t->childCount(); ++i) FindLastNamed(t->GetChild(i), name, found);
}

// The pointers are copied first, so a caller's loop does not index into a child list that may
// change while it switches children.
std::vector<engine::GameObject*> DirectChildren(engine::Transform* t) {
  std::vector<engine::GameObject*> out;
  for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i)->gameObject());
  return out;
}

// A missing row is logged and answered with a default ActionConfig, so callers get a value in
// either case.
ActionConfig ActionRow(int32_t actionId) {
  if (const ActionConfig* row = GameConfigManager::instance().ActionConfig.Find(actionId)) return *row;
  engine::LogError("actionConfig里没找到:{}", actionId);
  return ActionConfig{};
}

bool IsShadowOrLight(const std::string& material) {
  std::string lower = material;
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char can hold for bytes outside ASCII.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return StartsWith(lower, "shadow") || StartsWith(lower, "light");
}

}  // namespace

void to_json(engine::Json& j, const Item::ItemPoint& point) {
  j = engine::Json{{"roleId", point.roleId}, {"walkPoint", point.walkPointPath}, {"actPoint", point.actPointPath}};
}

void from_json(const engine::Json& j, Item::ItemPoint& point) {
  // Resetting first clears whatever the target held, so members absent from the JSON end up at
  // their defaults.
  point = Item::ItemPoint{};
  if (auto it = j.find("roleId"); it != j.end()) point.roleId = it->get<RoleID>();
  if (auto it = j.find("walkPoint"); it != j.end() && it->is_string()) point.walkPointPath = it->get<std::string>();
  if (auto it = j.find("actPoint"); it != j.end() && it->is_string()) point.actPointPath = it->get<std::string>();
}

// ---- Set-up and parent ----

void Item::Awake() { SetUp(); }

void Item::SetUp() {
  // Awake and the methods that need resolved spots both call this, so whichever comes first does
  // the work and later calls return at once.
  if (_isSetUp) return;
  _isSetUp = true;
  // This default comes first because YanWuTransform may copy it on the next line.
  if (!FocusTransform) FocusTransform = transform();
  if (!YanWuTransform) YanWuTransform = FocusTransform;
  auto resolve = [this](const std::string& path, engine::Weak<engine::Transform>& out) {
    // A transform that is already assigned wins over its path, and an empty path is skipped
    // without a warning.
    if (path.empty() || out) return;
    out = transform()->Find(path);
    if (!out) engine::LogWarning("{}: spot transform \"{}\" not found", name(), path);
  };
  for (ItemPoint& p : points) {
    resolve(p.walkPointPath, p.walkPoint);
    resolve(p.actPointPath, p.actPoint);
  }
  // One spot for a role other than student or soldier is enough to make the whole item a work
  // point.
  IsWorkPoint = std::any_of(points.begin(), points.end(),
                            [](const ItemPoint& p) { return !Global::isStudentOrSoldier(p.roleId); });
  if (!queuePoints.empty()) _queuePoints = queue_line::BuildSpots(queuePoints, name());
}

engine::Transform* Item::FirstActPoint() {
  SetUp();
  return points.empty() ? nullptr : points.front().actPoint.Get();
}

Objects::Tank* Item::tank() {
  // Only a bought garage has a tank. This is more than a getter: when no tank is cached but a
  // bought stand names this garage, the call makes one.
  if (id != ItemID::TanKeCheKu || Lv <= 0) return nullptr;
  if (Objects::Tank* t = _tank.Get()) return t;
  if (Item* stand = BoughtStand()) return MakeTank(stand);
  engine::LogWarning("Tank garage {}: no bought firing stand names it, so it has no tank", Uid);
  return nullptr;
}

Item* Item::BoughtStand() {
  const WorldHooks& hooks = WorldHooks::Current();
  if (!hooks.GetTankStands) return nullptr;
  for (Item* stand : hooks.GetTankStands())
    if (stand->garage.Get() == this && stand->Lv >= 1) return stand;
  return nullptr;
}

Objects::Tank* Item::MakeTank(Item* stand) {
  const WorldHooks& hooks = WorldHooks::Current();
  Objects::Tank* t = hooks.MakeTank ? hooks.MakeTank(Lv) : nullptr;
  if (!t) {
    engine::LogError("Tank garage {}: no tank could be made", Uid);
    return nullptr;
  }
  // The link is stored before Init runs, so a request for this garage's tank during Init finds it
  // and does not make a second one.
  _tank = t;
  t->Init(stand);
  return t;
}

Room* Item::Parent() {
  // The flag is set whether or not a room is found, so a failed search is logged once and not
  // repeated, even if the item is moved under a room later. The search starts at the parent
  // object, which leaves out a Room on the item itself.
  if (!_parentLookedUp) {
    _parentLookedUp = true;
    if (engine::GameObject* up = gameObject()->parentObject()) _parent = up->GetComponentInParent<Room>();
    if (!_parent) engine::LogError("没找到父类房间{} : {}", Num(id), _index);
  }
  return _parent.Get();
}

int32_t Item::index() {
  // A preset _index wins. Otherwise the position is searched on each call and not stored, so it
  // follows changes to the room's list; -1 means no room or not listed.
  if (_index != -1) return _index;
  Room* room = Parent();
  if (!room) return -1;
  for (size_t i = 0; i < room->items.size(); ++i)
    if (room->items[i].Get() == this) return static_cast<int32_t>(i);
  return -1;
}

const std::string& Item::FileName() {
  // The result is a reference, so the empty answer needs a string that outlives the call.
  static const std::string kNone;
  if (const ::ItemConfig* config = GameConfigManager::instance().ItemConfig.Find(Num(id))) return config->fileName;
  return kNone;
}

// ---- Models ----

void Item::SetModel(engine::Transform* model) {
  // The lists are emptied even for a null model, so nothing of the previous model is switched by
  // later work.
  PointFXDict.clear();
  Animators.clear();
  FX2.Reset();
  if (model) {
    ScanEffects(model, PointFXDict);
    for (engine::Animator* a : model->gameObject()->GetComponentsInChildren<engine::Animator>(true))
      Animators.emplace_back(a);
    if (engine::Transform* fx2 = model->Find("FX2")) FX2 = fx2->gameObject();
  }
  if (isStudentFollow) {
    engine::Transform* found = nullptr;
    if (model) FindLastNamed(model, "followTrans1", found);
    followTrans = found;
    // Once a model lacks the node, the flag stays off, and models bound later are no longer
    // searched for it.
    if (!found) isStudentFollow = false;
  }
  engine::Transform* fx3 = model ? model->Find("FX3") : nullptr;
  YanWuTransform = fx3 ? engine::Weak<engine::Transform>(fx3) : FocusTransform;
  _model = model;
}

void Item::ShowChildren(const std::string& prefix) {
  SetUp();
  // Each matching child is bound in turn, so the last one becomes the model. Children waiting to
  // be destroyed are passed over, because a replaced model can still be in the list until the
  // frame ends.
  for (engine::GameObject* child : DirectChildren(transform())) {
    child->SetActive(true);
    if (!prefix.empty() && !child->destroyRequested() && StartsWith(child->name(), prefix))
      SetModel(child->transform());
  }
  // Objects of the two Hide kinds are visible only during work, when SetWork turns them on. They
  // are switched off after the loop because the object may itself be one of the children just
  // activated.
  if (engine::GameObject* other = otherObject.Get();
      other && (otherObjectType == OtherObjectType::HideAnimation || otherObjectType == OtherObjectType::HideParticle))
    other->SetActive(false);
}

void Item::HideChildren(const std::string& prefix) {
  SetUp();
  for (engine::GameObject* child : DirectChildren(transform())) {
    child->SetActive(false);
    // The hidden model is still bound, because ShowNextLvEffect needs it to preview an item at
    // level 0.
    if (!prefix.empty() && !child->destroyRequested() && StartsWith(child->name(), prefix))
      SetModel(child->transform());
  }
}

void Item::TurnOffPointEffects(bool logEmpty) {
  for (auto& [key, fx] : PointFXDict) {
    if (engine::GameObject* go = fx.Get()) {
      go->SetActive(false);
    } else if (logEmpty) {
      Room* room = Parent();
      Building* building = room ? room->Parent() : nullptr;
      engine::LogInfo("{} {} {}?", building ? static_cast<int32_t>(building->id) : -1,
                      room ? static_cast<int32_t>(room->id) : -1, Num(id));
    }
  }
}

void Item::TurnOffFX2IfRoomEmpty() {
  Room* room = Parent();
  // An item without a room is treated like one in an empty room.
  if ((!room || room->RoleNum == 0) && FX2) FX2->SetActive(false);
}

void Item::ChangeModel(int32_t lv) {
  SetUp();
  if (!GameConfigManager::instance().ItemConfig.Contains(Num(id))) {
    engine::LogError("itemConfig里没找到:{}", Num(id));
    // The level is taken over even without a configuration row; only the model stays as it was.
    Lv = lv;
    return;
  }
  const std::string fileName = FileName();
  // The model's name is the file name followed by the level, so "Bed" at level 3 gives "Bed3".
  const std::string targetName = fileName + std::to_string(lv);
  // Lv must be set before the tank code below, because MakeTank builds the garage's tank for its
  // current Lv.
  Lv = lv;
  if (lv == 0) {
    HideChildren(fileName);
    if (!IsWorking) TurnOffPointEffects(false);
    TurnOffFX2IfRoomEmpty();
    return;
  }
  ShowChildren(fileName);
  if (!IsWorking) TurnOffPointEffects(true);
  TurnOffFX2IfRoomEmpty();
  // A bought stand of a bought garage gets the garage's tank, made and linked here; a garage shows the
  // model of its level on its tank (and makes it when a bought stand was waiting for it).
  if (id == ItemID::TanKeWei)
    if (Item* g = garage.Get(); g && g->Lv >= 1 && !g->_tank) g->MakeTank(this);
  if (id == ItemID::TanKeCheKu) {
    if (Objects::Tank* t = _tank.Get())
      t->ChangeModel(lv);
    else if (Item* stand = BoughtStand())
      MakeTank(stand);
  }
  // ShowChildren has bound any model placed in the scene by now, so one that already has this
  // level's name is kept and nothing is loaded.
  if (_model && _model->name() == targetName) return;
  // The work visuals are stopped on the old model before the swap. StartItemWork(0) then starts
  // them on the new one and lights the effects of the spots in use.
  if (IsWorking) {
    TurnOffPointEffects(false);
    SetAnimatorsWorking(false);
  }
  CreateNewModel(targetName, fileName);
  if (IsWorking) StartItemWork(0);
  if (!_model) engine::LogInfo("===");
}

void Item::CreateNewModel(const std::string& targetName, const std::string& prefix) {
  SetUp();
  const std::string path = ModelPath(Num(id), targetName);
  auto asset = engine::Resources::LoadPrefab(path);
  engine::GameObject* created = asset ? engine::Instantiate(*asset, transform()) : nullptr;
  // When the prefab is missing, the old model stays in place and bound, although Lv already holds
  // the new level.
  if (!created) {
    engine::LogWarning("路径没有找到对应预制体:Prefabs/Items/{}/{}", Num(id), targetName);
    return;
  }
  created->SetName(targetName);
  engine::Transform* old = _model.Get();
  if (old && old->gameObject()->destroyRequested()) old = nullptr;
  if (!old) {
    // With no bound model, the first child with the item's prefix is replaced. The new object has
    // to be left out, since it is a child already and its name starts with the same prefix.
    for (engine::GameObject* child : DirectChildren(transform()))
      if (child != created && !child->destroyRequested() && StartsWith(child->name(), prefix)) {
        old = child->transform();
        break;
      }
  }
  if (old) {
    // The new model takes over the old one's place and rotation, so an arrangement made in the
    // scene survives level changes.
    created->transform()->SetPosition(old->position());
    created->transform()->SetRotation(old->rotation());
    engine::Destroy(old->gameObject());
  }
  SetModel(created->transform());
  if (!IsWorking) TurnOffPointEffects(false);
  TurnOffFX2IfRoomEmpty();
}

std::string Item::ModelPath(int32_t itemId, const std::string& modelName) {
  return "Prefabs/Items/" + std::to_string(itemId) + "/" + modelName;
}

std::vector<std::string> Item::BoughtModelPaths(const MapData& map) {
  const auto& items = GameConfigManager::instance().ItemConfig;
  std::vector<std::string> paths;
  std::set<std::string> seen;
  for (const BuildingData& building : map.buildings)
    for (const RoomData& room : building.rooms)
      for (const ItemData& item : room.items)
        if (const ::ItemConfig* config = item.Lv > 0 ? items.Find(item.id) : nullptr) {
          // The set drops repeats while the vector keeps the order of first appearance: two items
          // of one id at level 3 give a single path. insert copies the string, so it can still be
          // moved afterwards.
          std::string path = ModelPath(item.id, config->fileName + std::to_string(item.Lv));
          if (seen.insert(path).second) paths.push_back(std::move(path));
        }
  return paths;
}

// ---- Spots ----

std::vector<Item::ItemPoint*> Item::Candidates(RoleID roleId) {
  SetUp();
  // Soldiers use the spots meant for XueSheng. The EveryOne spots are offered only when no spot is
  // made for the role at all, not when those spots are merely taken. The pointers returned refer
  // into points and last only while that vector is not resized.
  const RoleID wanted = roleId == RoleID::Soldier ? RoleID::XueSheng : roleId;
  std::vector<ItemPoint*> out;
  for (ItemPoint& p : points)
    if (p.roleId == wanted) out.push_back(&p);
  if (out.empty())
    for (ItemPoint& p : points)
      if (p.roleId == RoleID::EveryOne) out.push_back(&p);
  return out;
}

bool Item::IsHaveNoUsingPoint(RoleID roleId, ItemPoint*& point) {
  point = GetNoUsingPoint(roleId);
  return point != nullptr;
}

Item::ItemPoint* Item::GetNoUsingPoint(RoleID roleId) {
  // A null result means that each candidate is in use or that there is none; GetPoint tells these
  // two cases apart.
  for (ItemPoint* p : Candidates(roleId))
    if (!p->isUsing) return p;
  return nullptr;
}

Item::ItemPoint* Item::GetPoint(RoleID roleId) {
  const std::vector<ItemPoint*> candidates = Candidates(roleId);
  for (ItemPoint* p : candidates)
    if (!p->isUsing) return p;
  // When all candidates are in use, the first is returned anyway, so the caller may get an
  // occupied spot. Null means the item has no spot for the role.
  return candidates.empty() ? nullptr : candidates.front();
}

void Item::StartUsePoint(uint32_t pointUid) {
  // isUsing is a flag and not a count, so a single EndUsePoint frees the spot however often it was
  // started. An unknown uid changes nothing.
  for (ItemPoint& p : points)
    if (p.uid == pointUid) p.isUsing = true;
}

void Item::EndUsePoint(uint32_t pointUid) {
  for (ItemPoint& p : points)
    if (p.uid == pointUid) p.isUsing = false;
}

int32_t Item::PointPosition(const engine::Transform* actPoint) const {
  if (!actPoint) return -1;
  for (size_t i = 0; i < points.size(); ++i)
    if (points[i].actPoint.Get() == actPoint) return static_cast<int32_t>(i);
  return -1;
}

uint32_t Item::GetPointUid(const engine::Transform* actPoint) {
  SetUp();
  const int32_t pos = PointPosition(actPoint);
  // A transform that is not one of the item's spots gives the item's own Uid in place of a spot
  // uid.
  return pos < 0 ? Uid : Global::GetPointUid(Uid, pos);
}

// ---- Waiting line ----

bool Item::StartQueue(engine::Component* role, QueuePoint& point) {
  SetUp();
  return queue_line::Start(_queueRoles, _queuePoints, role, point);
}

bool Item::IsFirstQueueRole(const engine::Component* role) const {
  // Entries whose role is gone do not count, so a line holding only such entries is empty and
  // whoever asks is first.
  const bool empty =
      std::none_of(_queueRoles.begin(), _queueRoles.end(), [](const auto& r) { return static_cast<bool>(r); });
  return empty || queue_line::IsFirst(_queueRoles, role);
}

void Item::RemoveQueue(const engine::Component* role) { queue_line::Remove(_queueRoles, role); }

// ---- Work visuals ----

void Item::StartItemWork(uint32_t pointUid) { SetWork(pointUid, true); }

void Item::EndItemWork(uint32_t pointUid) { SetWork(pointUid, false); }

void Item::SetWork(uint32_t pointUid, bool on) {
  IsWorking = on;
  const size_t n = PointFXDict.size();
  auto setEffect = [this](int32_t key, bool active) {
    if (auto it = PointFXDict.find(key); it != PointFXDict.end() && it->second) it->second->SetActive(active);
  };
  // With fewer than two effects, the one under key 0 serves all spots and follows on. With more, a
  // spot uid switches only its own effect: the uid of points[1] switches key 1.
  if (pointUid != 0 || n < 2) {
    if (n >= 2) {
      for (size_t i = 0; i < points.size(); ++i)
        if (points[i].uid == pointUid) setEffect(static_cast<int32_t>(i), on);
    } else {
      setEffect(0, on);
    }
  }
  // Without a spot uid the marks decide and on is not consulted, so the effects of spots in use
  // are lit and the others are turned off.
  if (pointUid == 0 && n >= 2)
    for (size_t i = 0; i < points.size(); ++i) setEffect(static_cast<int32_t>(i), points[i].isUsing);
  SetAnimatorsWorking(on);
  // A firing stand's work makes the garage's tank fire while it stands here.
  if (Item* g = garage.Get())
    if (Objects::Tank* t = g->_tank.Get()) on ? t->StartWorke() : t->EndWorke();
  engine::GameObject* other = otherObject.Get();
  if (!other) return;
  auto animate = [other](bool value) {
    for (engine::Animator* a : other->GetComponentsInChildren<engine::Animator>(true))
      a->SetBool(IsWorkingParam, value);
  };
  auto particles = [other](bool play) {
    for (engine::ParticleSystem* p : other->GetComponentsInChildren<engine::ParticleSystem>(true))
      play ? p->Play() : p->Stop();
  };
  // The Hide kinds appear with the work and vanish after it, so they only need starting. The Show
  // kinds remain visible and must be told to stop as well.
  switch (otherObjectType) {
    case OtherObjectType::HideAnimation:
      other->SetActive(on);
      if (on) animate(true);
      break;
    case OtherObjectType::HideParticle:
      other->SetActive(on);
      if (on) particles(true);
      break;
    case OtherObjectType::ShowAnimation:
      animate(on);
      break;
    case OtherObjectType::ShowParticle:
      particles(on);
      break;
  }
}

void Item::SetAnimatorsWorking(bool isWork) {
  for (auto& a : Animators)
    if (a) a->SetBool(IsWorkingParam, isWork);
}

engine::Animator* Item::GetAnimator() const {
  for (const auto& a : Animators)
    if (a) return a.Get();
  return nullptr;
}

// ---- Action data ----

const PointConfig* Item::PointEntry(const engine::Transform* actPoint) {
  SetUp();
  const ::ItemConfig* config = GameConfigManager::instance().ItemConfig.Find(Num(id));
  if (!config) {
    engine::LogError("itemConfig里没找到:{}", Num(id));
    return nullptr;
  }
  // A differing number of spots is only logged, because the range check below still protects the
  // lookup.
  if (points.size() != config->points.size()) engine::LogInfo("{}配置表和场景内点不匹配", Num(id));
  const int32_t i = PointPosition(actPoint);
  // This also catches the -1 for a transform that is not a spot, and it must do so before the cast
  // to size_t.
  if (i < 0 || static_cast<size_t>(i) >= config->points.size()) {
    engine::LogError("{}配置表没有第{}个点", Num(id), i);
    return nullptr;
  }
  return &config->points[static_cast<size_t>(i)];
}

ActionConfig Item::GetActionConifg(const engine::Transform* actPoint) {
  const PointConfig* entry = PointEntry(actPoint);
  if (!entry) return ActionRow(1);
  // Commas separate levels and bars separate alternatives. With "3,4|5", level 1 asks for piece 0,
  // "3", and level 2 for piece 1, "4|5", from which 4 or 5 is drawn. A text without commas serves
  // all levels.
  const std::vector<std::string> byLevel = Split(entry->ActionName, ',');
  std::string piece = byLevel.front();
  if (byLevel.size() > 1) {
    const ItemData* saved = GameDataManager::instance().GetItemData(Uid);
    // The saved level is preferred, and Lv is used only when the save has no entry for this item.
    // Levels count from 1 and pieces from 0, hence the subtraction.
    piece = Global::SaveGetValue(byLevel, (saved ? saved->Lv : Lv) - 1);
  }
  return GetActionConfig(Split(piece, '|'));
}

ActionConfig Item::GetActionConfig(const std::vector<std::string>& alternatives) {
  if (alternatives.empty()) return ActionRow(1);
  const std::string& chosen = alternatives.size() == 1
                                  ? alternatives.front()
                                  : alternatives[static_cast<size_t>(engine::World::Current().random().Range(
                                        0, static_cast<int>(alternatives.size())))];
  // Text that is not a number leads to action 1, the same fallback as for a missing entry.
  return ActionRow(text::ParseInt(chosen).value_or(1));
}

std::string Item::GetWorkingObj(const engine::Transform* actPoint) {
  const PointConfig* entry = PointEntry(actPoint);
  return entry ? entry->WorkingObj : std::string();
}

std::string Item::GetAfterObj(const engine::Transform* actPoint) {
  const PointConfig* entry = PointEntry(actPoint);
  return entry ? entry->AfterObj : std::string();
}

// ---- Level-up preview ----

void Item::ShowNextLvEffect() {
  const auto effect = [](engine::MeshShape* r, MeshEffect kind) {
    if (const WorldHooks& hooks = WorldHooks::Current(); hooks.ApplyMeshEffect) hooks.ApplyMeshEffect(r, kind);
  };
  engine::Transform* model = _model.Get();
  const auto renderers =
      model ? model->gameObject()->GetComponentsInChildren<engine::MeshShape>(true) : std::vector<engine::MeshShape*>{};
  // A bought item blinks in its present model. The code below handles level 0, where the model was
  // hidden by HideChildren and has to be activated first.
  if (Lv > 0) {
    for (engine::MeshShape* r : renderers) effect(r, MeshEffect::Blink);
    return;
  }
  if (!model) {
    engine::LogError("Model为空, name : {}  {}", Num(id), index());
    return;
  }
  model->gameObject()->SetActive(true);
  for (engine::MeshShape* r : renderers) {
    // Shadow and light surfaces are switched off during the preview and do not take the green
    // effect; HideNextLvEffect enables them again.
    if (IsShadowOrLight(r->material))
      r->SetEnabled(false);
    else
      effect(r, MeshEffect::Green);
  }
}

void Item::HideNextLvEffect() {
  const auto effect = [](engine::MeshShape* r, MeshEffect kind) {
    if (const WorldHooks& hooks = WorldHooks::Current(); hooks.ApplyMeshEffect) hooks.ApplyMeshEffect(r, kind);
  };
  engine::Transform* model = _model.Get();
  const auto renderers =
      model ? model->gameObject()->GetComponentsInChildren<engine::MeshShape>(true) : std::vector<engine::MeshShape*>{};
  // The branch depends on Lv at this moment, so a preview begun at level 0 is undone by the code
  // below only if this is called before Lv changes.
  if (Lv > 0) {
    for (engine::MeshShape* r : renderers) effect(r, MeshEffect::StopBlink);
    return;
  }
  if (!model) return;
  for (engine::MeshShape* r : renderers) {
    if (IsShadowOrLight(r->material))
      r->SetEnabled(true);
    else
      effect(r, MeshEffect::StopGreen);
  }
  // An item at level 0 goes back to being hidden, as HideChildren left it.
  model->gameObject()->SetActive(false);
}

size_t Item::QueueLength() const {
  // Only roles that still exist are counted, so the result can be smaller than the size of
  // _queueRoles.
  return static_cast<size_t>(
      std::count_if(_queueRoles.begin(), _queueRoles.end(), [](const auto& r) { return static_cast<bool>(r); }));
}
