/*
 * Runs an engine World frame by frame and checks which component hooks run, in what order, and
 * what transforms and objects report between frames. Most tests share a fixture that owns a World
 * and a log; recording components write a line per hook through a global pointer, and a test
 * clears the log, makes a change or ticks, then compares the whole list. The transform tests
 * instead compare kept placements with values worked out afresh, often bit for bit. The last tests
 * cover the random source and the activity of objects under random changes, without the fixture.
 */
#include "engine/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

using namespace engine;

namespace {

// Points at the running fixture's log between SetUp and TearDown and is null otherwise. Hooks that
// run while the fixture's World is being destroyed come after TearDown, so they find null and
// write nothing.
std::vector<std::string>* journal = nullptr;

// Writes one "id.Hook" entry for each hook call. Subclasses that override a hook call the Recorder
// version first, so their own entry stands before those of any hooks they set off.
struct Recorder : Component {
  std::string id;
  void Note(const std::string& hook) {
    if (journal) journal->push_back(id + "." + hook);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// The id is noted as it stands at the time of the hook. On an active object Awake and OnEnable run
// inside AddComponent and give ".Awake" and ".OnEnable"; on an inactive one they run later and
// carry the real id.
Recorder* AddRecorder(GameObject* go, const std::string& id) {
  auto* r = go->AddComponent<Recorder>();
  r->id = id;  // set after Awake ran; Awake notes an empty id
  return r;
}

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &log; }
  void TearDown() override { journal = nullptr; }
  // A new fixture, and so an empty log and a new World, is built for each test. Nothing a test
  // leaves behind reaches the next one.
  std::vector<std::string> log;
  World world;
};

}  // namespace

TEST_F(WorldTest, HooksRunInOrderAcrossFrames) {
  GameObject* a = GameObject::Create("a");
  AddRecorder(a, "a");
  GameObject* b = GameObject::Create("b");
  AddRecorder(b, "b");
  // Awake and OnEnable ran at once (before the id was set).
  EXPECT_EQ(log, (std::vector<std::string>{".Awake", ".OnEnable", ".Awake", ".OnEnable"}));
  log.clear();
  // The phases run across all objects: both Starts, then both Updates, then both LateUpdates,
  // rather than one object's hooks after another's.
  world.Tick(0.1f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  log.clear();
  a->SetActive(false);
  world.Tick(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "b.Update", "b.LateUpdate"}));
  log.clear();
  a->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnEnable"}));  // Awake only once, Start not again
}

TEST_F(WorldTest, InactiveObjectWakesWhenFirstActivated) {
  GameObject* parent = GameObject::Create("p");
  // The parent is off before the child is attached, so the child is inactive in the hierarchy
  // although its own flag is on. That is enough to hold back Awake when the component is added.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c");
  child->transform()->SetParent(parent->transform());
  auto* r = child->AddComponent<Recorder>();
  r->id = "c";
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(r->awoken());
  parent->SetActive(true);
  // The id was set while the component still slept, so even the Awake entry carries it.
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(WorldTest, DestroyIsDeferredToFrameEndAndWeakHandlesReadEmpty) {
  GameObject* go = GameObject::Create("doomed");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(go->transform());
  Recorder* r = AddRecorder(go, "d");
  AddRecorder(child, "k");
  // Three kinds of handle, to the object, to a component on it and to the transform of its child,
  // must all read empty after the one Destroy call on the parent.
  Weak<GameObject> wGo(go);
  Weak<Recorder> wComp(r);
  Weak<Transform> wChildT(child->transform());
  // Uses up the Start calls, so the log compared below holds only the frame of the destruction.
  world.Tick(0.1f);
  log.clear();

  // The weak handle is tested before use because it reads empty once the target is gone, and
  // Update may run again in later frames.
  struct Killer : Component {
    Weak<GameObject> target;
    void Update() override {
      if (target) Destroy(target.Get());
    }
  };
  // Created last, so its Update comes after those of both recorders. That d and k still get
  // LateUpdate afterwards is what shows the destruction waiting for the end of the frame.
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  killer->target = wGo;
  world.Tick(0.1f);
  // Destroyed at the end of the frame in which Destroy was called: still updated in that frame.
  EXPECT_FALSE(wGo);
  EXPECT_FALSE(wComp);
  EXPECT_FALSE(wChildT);
  // The teardown goes object by object, parent first: each component gets OnDisable and then
  // OnDestroy before the child's component is touched.
  EXPECT_EQ(log, (std::vector<std::string>{"d.Update", "k.Update", "d.LateUpdate", "k.LateUpdate", "d.OnDisable",
                                           "d.OnDestroy", "k.OnDisable", "k.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("doomed"), nullptr);
}

TEST_F(WorldTest, ComponentDestroyRemovesOnlyThatComponent) {
  GameObject* go = GameObject::Create("x");
  Recorder* r = AddRecorder(go, "r");
  world.Destroy(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), r);  // still there until the frame ends
  world.Tick(0.1f);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(GameObject::Find("x"), nullptr);
}

TEST_F(WorldTest, HierarchyFindAndComponentSearchOrder) {
  GameObject* root = GameObject::Create("root");
  // The name serves as the recorder's id too, so the search results below can be compared as
  // strings of names. The root gets no recorder and therefore never appears in them.
  auto make = [&](const char* name, GameObject* parent) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(parent->transform());
    AddRecorder(g, name);
    return g;
  };
  GameObject* a = make("a", root);
  GameObject* a1 = make("a1", a);
  GameObject* b = make("b", root);
  make("b1", b);
  a1->SetActive(false);

  EXPECT_EQ(root->transform()->Find("a/a1"), a1->transform());  // inactive included
  EXPECT_EQ(root->transform()->Find("a/zz"), nullptr);
  EXPECT_EQ(GameObject::Find("a1"), nullptr);  // the global search sees active objects only
  EXPECT_EQ(GameObject::Find("root/b/b1")->name(), "b1");

  // Every id is followed by a space, the last one too, which is why the expected strings end in
  // one.
  auto ids = [](const std::vector<Recorder*>& rs) {
    std::string s;
    for (auto* r : rs) s += r->id + " ";
    return s;
  };
  // The order is depth first, each parent before its children and siblings by index. Without the
  // flag the inactive a1 is left out; with it, a1 comes between a and b.
  EXPECT_EQ(ids(root->GetComponentsInChildren<Recorder>()), "a b b1 ");
  EXPECT_EQ(ids(root->GetComponentsInChildren<Recorder>(true)), "a a1 b b1 ");
  // The search begins at the object itself, so a1 finds its own recorder and not the one on a,
  // although a1 is inactive.
  EXPECT_EQ(a1->GetComponentInParent<Recorder>()->id, "a1");

  // Moving b to the front shifts a from index 0 to 1.
  b->transform()->SetSiblingIndex(0);
  EXPECT_EQ(root->transform()->GetChild(0), b->transform());
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
}

TEST_F(WorldTest, WorldPlacementFollowsParents) {
  GameObject* p = GameObject::Create("p");
  p->transform()->SetPosition({10, 0, 0});
  p->transform()->SetEulerAngles({0, 90, 0});
  p->transform()->SetLocalScale({2, 2, 2});
  GameObject* c = GameObject::Create("c");
  // With false the local placement is kept as it is and the world placement follows from the new
  // parent.
  c->transform()->SetParent(p->transform(), false);
  c->transform()->SetLocalPosition({0, 0, 1});
  // Scale comes first, then rotation, then position: (0,0,1) doubles to (0,0,2), a quarter turn
  // about y carries it to (2,0,0), and the parent's (10,0,0) makes it (12,0,0).
  Vector3 w = c->transform()->position();
  EXPECT_NEAR(w.x, 12, 1e-4);
  EXPECT_NEAR(w.z, 0, 1e-4);
  // Reparenting with world placement kept.
  c->transform()->SetParent(nullptr, true);
  // Leaving the parent while keeping the world placement folds the parent's scale into the child,
  // so its local scale goes from 1 to 2.
  EXPECT_NEAR(c->transform()->position().x, 12, 1e-4);
  EXPECT_NEAR(c->transform()->localScale().x, 2, 1e-4);
}

// The world position and rotation kept between changes, against the chain worked out afresh, bit for bit,
// after each change of a three-deep chain; every value is read before each change, so each change finds
// them kept.
TEST_F(WorldTest, KeptWorldPlacementEqualsAFreshOneAfterEachChange) {
  // Starts from the local position at every call, so it does not read the position kept by the
  // transform under test. It does go through the parent's TransformPoint, which the point tests
  // further down check on its own.
  std::function<Vector3(const Transform*)> freshPosition = [](const Transform* t) {
    return t->parent() ? t->parent()->TransformPoint(t->localPosition()) : t->localPosition();
  };
  // A std::function rather than a plain lambda because it calls itself by name through the
  // reference capture. The parent's rotation stands on the left: the local turn is applied first.
  std::function<Quaternion(const Transform*)> freshRotation = [&](const Transform* t) {
    return t->parent() ? freshRotation(t->parent()) * t->localRotation() : t->localRotation();
  };
  Transform* p = GameObject::Create("p")->transform();
  Transform* c = GameObject::Create("c")->transform();
  Transform* g = GameObject::Create("g")->transform();
  GameObject* other = GameObject::Create("other");
  c->SetParent(p, false);
  g->SetParent(c, false);
  p->SetPosition({3, 1, -2});
  p->SetEulerAngles({10, 70, 0});
  p->SetLocalScale({1.5f, 2, 0.5f});
  c->SetLocalPosition({0.3f, 0, 1.7f});
  g->SetLocalPosition({1, 0.25f, -0.5f});
  // The changes run in this order and build on one another; the later ones rely on where the
  // earlier reparentings left c. Adding one in the middle alters the starting state of all that
  // follow.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"child turns",
       [&] {
         c->SetLocalEulerAngles({0, 33, 5});
       }},
      {"child moves",
       [&] {
         c->SetLocalPosition({-1.1f, 0.2f, 0.9f});
       }},
      {"child scales",
       [&] {
         c->SetLocalScale({0.7f, 1.3f, 2.1f});
       }},
      {"child placed in the world",
       [&] {
         c->SetPosition({4.4f, 0, -3.3f});
       }},
      {"child turned in the world", [&] { c->SetRotation(Quaternion::Euler(0, 200, 0)); }},
      {"grandchild turns",
       [&] {
         g->SetLocalEulerAngles({20, -40, 0});
       }},
      {"grandchild scales",
       [&] {
         g->SetLocalScale({3, 3, 3});
       }},
      {"parent moves",
       [&] {
         p->SetLocalPosition({-6, 2, 8});
       }},
      {"parent turns",
       [&] {
         p->SetLocalEulerAngles({0, -120, 15});
       }},
      {"parent scales",
       [&] {
         p->SetLocalScale({0.25f, 4, 1});
       }},
      {"child turns again",
       [&] {
         c->SetLocalEulerAngles({7, 8, 9});
       }},
      {"child to another parent", [&] { c->SetParent(other->transform(), true); }},
      {"new parent moves",
       [&] {
         other->transform()->SetPosition({1, 2, 3});
       }},
      {"child to the scene's roots", [&] { c->SetParent(nullptr, true); }},
      {"child back under the first parent", [&] { c->SetParent(p, false); }},
      {"first parent moves again",
       [&] {
         p->SetLocalPosition({2, -1, 5});
       }},
  };
  // Comparing bytes tells 0 from -0 and lets a NaN equal itself, which == would not. The arguments
  // are taken by value so that returned temporaries have an address.
  auto same = [](auto a, auto b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (const auto& [what, change] : changes) {
    // These reads make the transforms hold a value from before the change. Without them a value
    // that was never refreshed could go unnoticed, since the first read would come after the
    // change.
    for (Transform* t : {c, g}) {
      (void)t->position();
      (void)t->rotation();
    }
    change();
    for (Transform* t : {c, g}) {
      const GameObject* parentObject = t->gameObject()->parentObject();
      // The parent reached through the transform and the one reached through the game object must
      // agree after each reparenting, null at the top level included.
      EXPECT_EQ(t->parent(), parentObject ? parentObject->transform() : nullptr) << what << ": " << t->name();
      EXPECT_TRUE(same(t->position(), freshPosition(t))) << what << ": " << t->name();
      EXPECT_TRUE(same(t->rotation(), freshRotation(t))) << what << ": " << t->name();
    }
  }
}

// Points carried up and down chains of transforms, against the full arithmetic of every placement, bit
// for bit: unrotated, unscaled parents (whose zero rotation may carry either sign) take a shorter way,
// which must give the same bits for every point, negative zeros, infinities and NaNs included.
TEST_F(WorldTest, PointsThroughUnrotatedParentsKeepTheirBits) {
  // The long way up: scale, turn, shift, then the same in the parent until the root is passed. No
  // step is skipped for identity values, which makes it the reference for the bits.
  std::function<Vector3(const Transform*, Vector3)> up = [&](const Transform* t, Vector3 local) {
    const Vector3 p = t->localRotation() * local.Scaled(t->localScale()) + t->localPosition();
    return t->parent() ? up(t->parent(), p) : p;
  };
  // The long way down undoes the same steps in reverse, the outermost ancestor first. A zero scale
  // component leaves its coordinate undivided instead of producing an infinity.
  std::function<Vector3(const Transform*, Vector3)> down = [&](const Transform* t, Vector3 world) {
    const Vector3 p = t->parent() ? down(t->parent(), world) : world;
    const Vector3 v = t->localRotation().Inverse() * (p - t->localPosition());
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    const Vector3 s = t->localScale();
    return Vector3{div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
  };
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // Each entry serves both as outer and as inner parent. The hair's turn is not zero, yet its
  // square underflows to zero in a float while its product with 1 survives, so it differs from an
  // exact zero rotation in only some of the terms.
  const struct {
    const char* what;
    Quaternion rotation;
    Vector3 scale;
  } parents[] = {
      {"identity", {}, Vector3::One()},
      {"signed zero rotation", {-0.0f, 0.0f, -0.0f, 1}, Vector3::One()},
      {"scaled", {}, {1, 1, 2}},
      {"turned a hair", {0, 1e-30f, 0, 1}, Vector3::One()},
      {"turned", Quaternion::Euler(0, 90, 0), Vector3::One()},
  };
  // The points mix signed zeros, a subnormal, a huge value, infinities and a NaN. An infinity
  // times a zero gives NaN, so the full rotation can spread it to other coordinates where a mere
  // shift would not; adding 0 to -0 gives +0, which a skipped step would miss.
  const Vector3 points[] = {{0, 0, 0},      {-0.0f, 0, 5},        {1.5f, -0.0f, -0.0f}, {-3, 2.25f, 1e-40f},
                            {inf, 1, 2},    {1, -inf, 0},         {nan, 0, 1},          {48, 0, -13},
                            {1e30f, -7, 3}, {-0.0f, -0.0f, -0.0f}};
  auto same = [](Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  // Five outer by five inner parents make 25 chains; ten points through three transforms give 750
  // comparisons in each direction.
  for (const auto& outer : parents)
    for (const auto& inner : parents) {
      Transform* root = GameObject::Create("root")->transform();
      Transform* pool = GameObject::Create("pool")->transform();
      Transform* agent = GameObject::Create("agent")->transform();
      pool->SetParent(root, false);
      agent->SetParent(pool, false);
      // The shifts hold a negative zero too, because -0 + -0 stays -0 while 0 + -0 becomes +0.
      root->SetLocalPosition({48, -0.0f, -13});
      root->SetLocalRotation(outer.rotation);
      root->SetLocalScale(outer.scale);
      pool->SetLocalPosition({0, 0.5f, -0.0f});
      pool->SetLocalRotation(inner.rotation);
      pool->SetLocalScale(inner.scale);
      for (const Vector3& point : points)
        for (Transform* t : {root, pool, agent}) {
          EXPECT_TRUE(same(t->TransformPoint(point), up(t, point))) << outer.what << " / " << inner.what;
          EXPECT_TRUE(same(t->InverseTransformPoint(point), down(t, point))) << outer.what << " / " << inner.what;
        }
      // No frame is ticked in this test, so a deferred destruction would let the chains of all 25
      // rounds pile up in the World.
      World::Current().DestroyImmediate(root->gameObject());
    }
}

// A chain deeper than the room gathered for undoing placements undoes its upper part first, by the
// same steps.
TEST_F(WorldTest, APointIsTakenIntoADeepChainAsStepByStep) {
  std::vector<Transform*> chain;
  // The links differ on purpose: every third from 1 on is turned, every seventh from 3 on is
  // scaled, links 10 and 31 are both, and the rest only shift. Both the shift alone and the full
  // step therefore occur along the chain.
  for (int i = 0; i < 40; ++i) {
    Transform* t = GameObject::Create("link")->transform();
    if (!chain.empty()) t->SetParent(chain.back(), false);
    t->SetLocalPosition({0.5f * static_cast<float>(i), -1.25f, 3.0f / static_cast<float>(i + 1)});
    if (i % 3 == 1) t->SetLocalRotation(Quaternion::Euler(0, 7.0f * static_cast<float>(i), 0));
    if (i % 7 == 3) t->SetLocalScale({1, 2, 0.5f});
    chain.push_back(t);
  }
  const Vector3 world{17.5f, -0.0f, -4.125f};
  for (Transform* t : chain) {
    // Into each link's space, one parent after another from the root.
    Vector3 step = world;
    // Collected from the link up to the root, then walked backwards, since undoing placements has
    // to begin at the outermost one.
    std::vector<const Transform*> up;
    for (const Transform* p = t; p; p = p->parent()) up.push_back(p);
    for (auto it = up.rbegin(); it != up.rend(); ++it) {
      const Transform* link = *it;
      const Transform* parent = link->parent();
      const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
      // The point carried from the previous round must be the very one the parent returns when
      // asked directly. For the root, which has no parent, both are the untouched world point.
      ASSERT_EQ(std::memcmp(&inParent, &step, sizeof step), 0);
      const Vector3 mine = link->InverseTransformPoint(world);
      // One step: the shift alone where it leaves the bits as the full step would (an unrotated link
      // at unit scale, and no -0, infinity or NaN in the shifted point), else the full step.
      const Vector3 d = step - link->localPosition();
      auto plain = [](float f) { return std::isfinite(f) && !(f == 0 && std::signbit(f)); };
      const Vector3 v = link->localRotation().Inverse() * d;
      const Vector3 s = link->localScale();
      const bool shiftOnly = detail::Unrotated(link->localRotation(), s) && plain(d.x) && plain(d.y) && plain(d.z);
      // Dividing without a zero check is fine here because the scales used above are 1, 2 and 0.5.
      const Vector3 expected = shiftOnly ? d : Vector3{v.x / s.x, v.y / s.y, v.z / s.z};
      EXPECT_EQ(std::memcmp(&mine, &expected, sizeof mine), 0);
      // The checked result becomes the input of the next link, so each round tests a single link's
      // arithmetic and not the sum of the whole way down.
      step = mine;
    }
  }
}

// The world placement version and the world position kept with it follow every change above an object,
// read after each step (so what the object kept of its parents is asked again rather than walked): a
// move or turn of any ancestor, a reparenting into another tree and out to the root; a change of an
// object no longer above it leaves both as they were.
TEST_F(WorldTest, TheWorldPlacementFollowsEveryChangeAboveAnObjectOnceRead) {
  Transform* root = GameObject::Create("root")->transform();
  Transform* mid = GameObject::Create("mid")->transform();
  Transform* leaf = GameObject::Create("leaf")->transform();
  Transform* other = GameObject::Create("other")->transform();
  mid->SetParent(root, false);
  leaf->SetParent(mid, false);
  leaf->SetLocalPosition({1, 0, 0});
  // The position composed afresh from the local placements.
  auto composed = [](const Transform* t) {
    Vector3 p = t->localPosition();
    for (const Transform* up = t->parent(); up; up = up->parent())
      p = up->localPosition() + up->localRotation() * p.Scaled(up->localScale());
    return p;
  };
  // The flag tells whether the changed object is an ancestor of the leaf, or the move alters its
  // ancestors, at the moment the step runs.
  struct Step {
    const char* what;
    bool above;
    std::function<void()> change;
  };
  // The order decides the flags: the old root counts as not above only because the middle has
  // already gone under the other tree. The leaf goes from (10,0,0) plus its own offset to
  // (10,0,-1) after the turn, then to (20,0,-1), and stands at (0,5,-1) once the other tree has
  // moved.
  const std::vector<Step> steps = {
      {"the root moves", true,
       [&] {
         root->SetLocalPosition({10, 0, 0});
       }},
      {"the middle turns", true, [&] { mid->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }},
      {"the root moves again", true,
       [&] {
         root->SetLocalPosition({20, 0, 0});
       }},
      {"the middle goes under another tree", true, [&] { mid->SetParent(other, false); }},
      {"that tree moves", true,
       [&] {
         other->SetLocalPosition({0, 5, 0});
       }},
      {"the old root moves", false,
       [&] {
         root->SetLocalPosition({30, 0, 0});
       }},
      {"the middle goes to the root", true, [&] { mid->SetParent(nullptr, false); }},
      {"the other tree moves", false,
       [&] {
         other->SetLocalPosition({0, 9, 0});
       }},
      {"the middle scales", true,
       [&] {
         mid->SetLocalScale({2, 2, 2});
       }},
  };
  for (const Step& step : steps) {
    const uint64_t before = leaf->WorldPlacementVersion();
    // Reading the position here, and the version just before, makes the leaf keep both ahead of
    // the change. The unchanged case needs this value for its comparison as well.
    const Vector3 at = leaf->position();
    step.change();
    if (step.above) {
      // The version has to grow, not merely differ, even when the chain above gets shorter, as
      // when the middle goes out to the root.
      EXPECT_GT(leaf->WorldPlacementVersion(), before) << step.what;
    } else {
      EXPECT_EQ(leaf->WorldPlacementVersion(), before) << step.what;
      EXPECT_EQ(leaf->position(), at) << step.what;
    }
    const Vector3 fresh = composed(leaf);
    EXPECT_NEAR(leaf->position().x, fresh.x, 1e-4f) << step.what;
    EXPECT_NEAR(leaf->position().y, fresh.y, 1e-4f) << step.what;
    EXPECT_NEAR(leaf->position().z, fresh.z, 1e-4f) << step.what;
  }
}

TEST_F(WorldTest, RepeatingInvokeAndCancel) {
  struct Ticker : Component {};
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  int calls = 0;
  // First call after 0.5 s, then one every 0.25 s. The steps of 0.125 are exact in binary, so the
  // sums hit those times without rounding: one call by 0.5, and two more at 0.75 and 1.0.
  t->InvokeRepeating(
      "Beat", [&] { ++calls; }, 0.5f, 0.25f);
  EXPECT_TRUE(t->IsInvoking("Beat"));
  for (int i = 0; i < 4; ++i) world.Tick(0.125f);  // t = 0.5
  EXPECT_EQ(calls, 1);
  for (int i = 0; i < 4; ++i) world.Tick(0.125f);  // t = 1.0
  EXPECT_EQ(calls, 3);
  t->CancelInvoke("Beat");
  EXPECT_FALSE(t->IsInvoking("Beat"));
  // A whole second would have room for four more beats; the count staying at 3 shows that the
  // cancel holds.
  world.Tick(1.0f);
  EXPECT_EQ(calls, 3);
}

TEST_F(WorldTest, MainThreadQueueDrainsAtFrameStart) {
  int seen = 0;
  // Post only queues the work; the caller sees no effect until the next Tick runs it.
  world.mainThread().Post([&] { ++seen; });
  EXPECT_EQ(seen, 0);
  world.Tick(0.016f);
  EXPECT_EQ(seen, 1);
}

TEST_F(WorldTest, TimeScaleAndWallClock) {
  // The scale affects game time only: one second of real time advances it by half a second, while
  // the time since startup takes the full second.
  world.SetTimeScale(0.5f);
  world.Tick(1.0f);
  EXPECT_DOUBLE_EQ(world.time().time, 0.5);
  EXPECT_DOUBLE_EQ(world.time().realtimeSinceStartup, 1.0);
  // 13:05:07 with an offset of eight hours reads 21:05:07 in local time, still on the leap day.
  // The offset is given in ticks, hence the factor.
  auto clock = std::make_unique<ManualClock>(TicksFromDate(2024, 2, 29, 13, 5, 7), 8 * 3600 * kTicksPerSecond);
  world.SetClock(std::move(clock));
  CivilTime c = CivilFromTicks(world.clock().LocalNowTicks());
  EXPECT_EQ(c.year, 2024);
  EXPECT_EQ(c.month, 2);
  EXPECT_EQ(c.day, 29);
  EXPECT_EQ(c.hour, 21);
  EXPECT_EQ(c.second, 7);
  // Weekdays count from Sunday as 0, which makes Thursday 4.
  EXPECT_EQ(CivilFromTicks(TicksFromDate(1970, 1, 1)).dayOfWeek, 4);  // a Thursday
  EXPECT_EQ(TicksFromDate(1970, 1, 1), kUnixEpochTicks);
}

TEST_F(WorldTest, ComponentsWokenOrAddedDuringTheFrameStartInCreationOrder) {
  // The starter's Start wakes two components made before it and one made after it, and adds one; its
  // first Update adds another.
  struct Starter : Recorder {
    std::vector<GameObject*> wake;
    GameObject* host = nullptr;
    bool added = false;
    // Notes its own Start first, then wakes the listed objects and adds a component, so their
    // Awake and OnEnable entries follow "s.Start" directly, within the Start phase.
    void Start() override {
      Recorder::Start();
      for (GameObject* g : wake) g->SetActive(true);
      AddRecorder(host, "late");
    }
    void Update() override {
      Recorder::Update();
      // The flag limits this to one addition; otherwise every frame would put another recorder on
      // the host.
      if (!added) AddRecorder(host, "upd");
      added = true;
    }
  };
  GameObject* a = GameObject::Create("a");
  a->SetActive(false);
  // Creation order, which the expected lists follow, is a, a2, s, b, then late and upd as they are
  // added. Objects a and b are switched off first, so their recorders sleep until s wakes them.
  AddRecorder(a, "a");
  AddRecorder(a, "a2");
  auto* s = GameObject::Create("s")->AddComponent<Starter>();
  s->id = "s";
  GameObject* b = GameObject::Create("b");
  b->SetActive(false);
  AddRecorder(b, "b");
  s->wake = {a, b};
  s->host = GameObject::Create("h");
  log.clear();

  world.Tick(0.1f);
  // The earlier ones wait for the next frame; the later one is reached in this one.
  EXPECT_EQ(log, (std::vector<std::string>{"s.Start", "a.Awake", "a.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake",
                                           "b.OnEnable", ".Awake", ".OnEnable", "b.Start", "s.Update", ".Awake",
                                           ".OnEnable", "b.Update", "s.LateUpdate", "b.LateUpdate"}));
  log.clear();
  world.Tick(0.1f);
  // Besides a and a2, late and upd start only now: although they come after s in the order, they
  // were created during the previous frame. Component b has no Start here, having had it then.
  // From now on all six run by creation order, whenever they woke.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a2.Start", "late.Start", "upd.Start", "a.Update", "a2.Update",
                                           "s.Update", "b.Update", "late.Update", "upd.Update", "a.LateUpdate",
                                           "a2.LateUpdate", "s.LateUpdate", "b.LateUpdate", "late.LateUpdate",
                                           "upd.LateUpdate"}));
}

TEST_F(WorldTest, ActivityFollowsParentsThroughDeactivationAndReparenting) {
  GameObject* root = GameObject::Create("root");
  GameObject* p = GameObject::Create("p");
  p->transform()->SetParent(root->transform());
  GameObject* c = GameObject::Create("c");
  c->transform()->SetParent(p->transform());
  Recorder* rc = AddRecorder(c, "c");
  GameObject* g = GameObject::Create("g");
  g->transform()->SetParent(c->transform());
  AddRecorder(g, "g");
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  // Lets both recorders start, so the frames below can be judged by their updates alone.
  world.Tick(0.1f);
  log.clear();
  // Clears the log, runs a frame and returns just the Update entries. Checks on the entries of a
  // switch must therefore come before this call. The dot in ".Update" keeps "LateUpdate" entries
  // out.
  auto frame = [&] {
    log.clear();
    world.Tick(0.1f);
    std::string s;
    for (auto& e : log)
      if (e.ends_with(".Update")) s += e + " ";
    return s;
  };
  // Gives one character per object, a dash for an inactive one: "c-" means that c is active and g
  // is not.
  auto active = [&] { return std::string(c->activeInHierarchy() ? "c" : "-") + (g->activeInHierarchy() ? "g" : "-"); };
  ASSERT_EQ(active(), "cg");

  // Neither c nor g has its own flag changed; both go inactive through p. The hooks run from the
  // upper object to the lower, on the way off and on the way back.
  p->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "g.OnDisable"}));
  EXPECT_EQ(active(), "--");
  EXPECT_EQ(frame(), "");
  p->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.OnEnable", "g.OnEnable"}));
  EXPECT_EQ(active(), "cg");
  EXPECT_EQ(frame(), "c.Update g.Update ");

  // With its own flag off, g must stay off when p comes back: activating a parent does not
  // override the child's own switch.
  g->SetActive(false);
  p->SetActive(false);
  p->SetActive(true);
  EXPECT_EQ(active(), "c-");
  EXPECT_EQ(frame(), "c.Update ");
  g->SetActive(true);

  // Moved under an inactive root and out again to the top level.
  log.clear();
  // Reparenting alone changes the activity, with no SetActive call, and has to send the same hooks
  // as switching would.
  c->transform()->SetParent(off->transform());
  EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "g.OnDisable"}));
  EXPECT_EQ(active(), "--");
  EXPECT_EQ(frame(), "");
  // Activity also returns through the new parent. It is then switched off again, so the move to
  // the top level starts from an inactive state.
  off->SetActive(true);
  EXPECT_EQ(active(), "cg");
  off->SetActive(false);
  log.clear();
  c->transform()->SetParent(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"c.OnEnable", "g.OnEnable"}));
  EXPECT_EQ(active(), "cg");
  EXPECT_EQ(frame(), "c.Update g.Update ");

  // A component disabled for a while updates again once enabled.
  rc->SetEnabled(false);
  // Switching off a component stops that component only: the one on the child object goes on
  // updating.
  EXPECT_EQ(frame(), "g.Update ");
  rc->SetEnabled(true);
  EXPECT_EQ(frame(), "c.Update g.Update ");
}

// Each class overrides one of the two frame hooks, so a component missing either must still be
// called for the other. Three frames, one skipped while the object is off, and one more give 4
// calls each.
TEST_F(WorldTest, AClassWithoutOneOfTheFrameHooksStillGetsTheOther) {
  struct LateOnly : Component {
    int late = 0;
    void LateUpdate() override { ++late; }
  };
  struct UpdateOnly : Component {
    int updates = 0;
    void Update() override { ++updates; }
  };
  GameObject* go = GameObject::Create("go");
  auto* l = go->AddComponent<LateOnly>();
  auto* u = go->AddComponent<UpdateOnly>();
  for (int i = 0; i < 3; ++i) world.Tick(0.1f);
  go->SetActive(false);
  world.Tick(0.1f);
  go->SetActive(true);
  world.Tick(0.1f);
  EXPECT_EQ(l->late, 4);
  EXPECT_EQ(u->updates, 4);
}

TEST_F(WorldTest, ComponentsSwitchedDuringAPhaseAreCalledAsTheirPlaceInTheOrderSays) {
  // Each one's Update runs the action set for it, once.
  struct Actor : Recorder {
    // The stored action is moved out and the member emptied before the call, so it runs in one
    // frame only and the frame after shows the plain order.
    std::function<void()> onUpdate, onLateUpdate;
    void Update() override {
      Recorder::Update();
      if (auto act = std::exchange(onUpdate, nullptr)) act();
    }
    void LateUpdate() override {
      Recorder::LateUpdate();
      if (auto act = std::exchange(onLateUpdate, nullptr)) act();
    }
  };
  std::vector<Actor*> actors;
  std::vector<GameObject*> objects;
  for (const char* id : {"a", "b", "c", "d", "e"}) {
    objects.push_back(GameObject::Create(id));
    actors.push_back(objects.back()->AddComponent<Actor>());
    actors.back()->id = id;
  }
  Actor *a = actors[0], *b = actors[1], *c = actors[2], *d = actors[3], *e = actors[4];
  world.Tick(0.1f);
  // One is switched off as a component, the other through its object, so both ways of leaving and
  // returning are covered.
  d->SetEnabled(false);
  objects[4]->SetActive(false);
  log.clear();
  // In Update: a switches b off (not reached), and d and e's object on (reached, after a); c switches
  // b on again (its turn passed) and a off (its turn passed). In LateUpdate: b, back, comes after c.
  a->onUpdate = [&] {
    b->SetEnabled(false);
    d->SetEnabled(true);
    objects[4]->SetActive(true);
  };
  c->onUpdate = [&] {
    b->SetEnabled(true);
    a->SetEnabled(false);
  };
  c->onLateUpdate = [&] {
    e->SetEnabled(false);
    a->SetEnabled(true);
  };
  world.Tick(0.1f);
  // Being switched on after its turn does not give b a late Update, yet it takes part in the next
  // phase. In the same way a, off when LateUpdate begins and back on after its place, gets none in
  // this frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.OnDisable", "d.OnEnable", "e.OnEnable", "c.Update",
                                           "b.OnEnable", "a.OnDisable", "d.Update", "e.Update", "b.LateUpdate",
                                           "c.LateUpdate", "e.OnDisable", "a.OnEnable", "d.LateUpdate"}));
  log.clear();
  world.Tick(0.1f);
  // Coming back puts a and b in their old places ahead of c, not at the end; e stays off since c
  // disabled it.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "d.Update", "a.LateUpdate",
                                           "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
}

// The lists' ends: components without hooks of their own leave from inside their first call, a
// component switched on by the last one in the list comes after it in the same frame, and the lists keep
// their order through the sweeps of emptied entries, down to none and back.
TEST_F(WorldTest, TheFrameListsKeepTheirOrderAtTheirEndsThroughLeavingAndComingBack) {
  struct Actor : Recorder {
    std::function<void()> onUpdate;
    void Update() override {
      Recorder::Update();
      if (auto act = std::exchange(onUpdate, nullptr)) act();
    }
  };
  // One is added to each of the first three objects before its actor, so the entries that leave
  // lie in front of and between those that stay.
  struct Hookless : Component {};
  std::vector<Actor*> actors;
  for (const char* id : {"a", "b", "c"}) {
    GameObject* go = GameObject::Create(id);
    go->AddComponent<Hookless>();
    actors.push_back(go->AddComponent<Actor>());
    actors.back()->id = id;
  }
  Actor *a = actors[0], *b = actors[1], *c = actors[2];
  Actor* last = GameObject::Create("d")->AddComponent<Actor>();
  last->id = "d";
  world.Tick(0.1f);
  // A whole frame passes with d off, which leaves c as the last active actor when it switches d on
  // again.
  last->SetEnabled(false);
  world.Tick(0.1f);
  log.clear();
  c->onUpdate = [&] { last->SetEnabled(true); };
  world.Tick(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "d.OnEnable", "d.Update", "a.LateUpdate",
                                           "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
  // All gone but the first, swept, and back in a new order of switching on.
  for (Actor* x : {b, c, last}) x->SetEnabled(false);
  a->SetEnabled(false);
  // A frame with no actor enabled takes the lists through their empty state before anything comes
  // back.
  world.Tick(0.1f);
  log.clear();
  // Enabled in the order d, b, a, c, which differs from creation order; the frames below must
  // still run a, b, c, d. The second clear drops the four OnEnable entries.
  for (Actor* x : {last, b, a, c}) x->SetEnabled(true);
  log.clear();
  world.Tick(0.1f);
  world.Tick(0.1f);
  const std::vector<std::string> frame{"a.Update",     "b.Update",     "c.Update",     "d.Update",
                                       "a.LateUpdate", "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"};
  // Two frames are compared, so an order that is right only in the first frame after coming back
  // would also fail.
  std::vector<std::string> twice = frame;
  twice.insert(twice.end(), frame.begin(), frame.end());
  EXPECT_EQ(log, twice);
}

TEST_F(WorldTest, AComponentWokenWhileAnotherWorldIsCurrentStartsInItsOwnWorld) {
  GameObject* go = GameObject::Create("outer");
  go->SetActive(false);
  AddRecorder(go, "o");
  {
    // While the inner World lives, the object made before it still belongs to the fixture's World.
    // Waking it gives Awake and OnEnable at once, but the inner Tick must not run its Start; that
    // waits for its own World's next frame.
    World inner;
    go->SetActive(true);
    inner.Tick(0.1f);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
  log.clear();
  world.Tick(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"o.Start", "o.Update", "o.LateUpdate"}));
}

TEST(RandomTest, SeededAndInRange) {
  Random a(7), b(7);
  // Two generators with the same seed must give the same numbers call by call.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 10), b.Range(0, 10));
  Random r(1);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    // The whole-number range leaves out its upper end, so 3 to 6 gives 3, 4 or 5; the float range
    // below may reach both of its ends. Over 2000 draws both 3 and 5 have to turn up.
    int v = r.Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    sawLow |= v == 3;
    sawHigh |= v == 5;
    float f = r.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    ASSERT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty range returns its lower end rather than failing.
  EXPECT_EQ(r.Range(4, 4), 4);
  std::vector<int> v{1, 2, 3, 4, 5};
  // Sorting afterwards must give back the original list: shuffling may reorder entries but not
  // lose or double them. The sorted list is used again for the picks below.
  r.Shuffle(v);
  std::sort(v.begin(), v.end());
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5}));
  // A pick from a list reaches every entry, the first and the last included.
  std::vector<int> picked(5, 0);
  // The entries are 1 to 5, so the value less one is its counter. An even spread gives about 100
  // picks each, and the bound of 50 leaves ample room for chance.
  for (int i = 0; i < 500; ++i) ++picked[static_cast<size_t>(r.Pick(v) - 1)];
  for (int n = 0; n < 5; ++n) EXPECT_GT(picked[static_cast<size_t>(n)], 50) << "entry " << n;
  EXPECT_EQ(r.Pick(std::vector<int>{9}), 9);
}

// The cached activity of every object stays what its own and its parents' flags say, through any mix of
// switching, moving and asking (objects asked before, after and between the changes, inactive ones too).
TEST(WorldActivity, ActiveInHierarchyFollowsEveryChangeOfFlagsAndParents) {
  // This test makes its own World and needs no log.
  World world;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 12; ++i) {
    GameObject* go = GameObject::Create("o" + std::to_string(i));
    // Builds a binary tree: objects 1 and 2 go under 0, 3 and 4 under 1, and so on up to 11 under
    // 5.
    if (i > 0) go->transform()->SetParent(objects[static_cast<size_t>(i - 1) / 2]->transform());
    objects.push_back(go);
  }
  // The reference answer reads every flag from the object up to its root at each call and keeps
  // nothing between calls.
  auto expected = [](const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parentObject())
      if (!g->activeSelf()) return false;
    return true;
  };
  // The seed is fixed, so a failing step number can be reached again. The distributions are not
  // laid down by the C++ standard, though, so another standard library may take other steps.
  std::mt19937 rng(7);
  auto pick = [&] { return objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(rng)]; };
  for (int step = 0; step < 2000; ++step) {
    GameObject* go = pick();
    switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
      case 0:
        go->SetActive(!go->activeSelf());
        break;
      case 1:
        // An object must not be put below one of its own descendants, which would close a loop
        // that the walk up to the root never leaves. Such picks are passed over and the step
        // changes nothing.
        if (GameObject* parent = pick(); !parent->transform()->IsChildOf(go->transform()))
          go->transform()->SetParent(parent->transform());
        break;
      case 2:
        go->transform()->SetParent(nullptr);
        break;
      // About a quarter of the steps change nothing, so answers already kept are also asked for
      // again without a change between.
      default:
        break;
    }
    // Only three random objects of the twelve are asked after each step. The others may go through
    // several changes before their next turn, so an answer kept from long before is tested too.
    for (int i = 0; i < 3; ++i) {
      GameObject* asked = pick();
      ASSERT_EQ(asked->activeInHierarchy(), expected(asked)) << asked->name() << " at step " << step;
    }
  }
}
