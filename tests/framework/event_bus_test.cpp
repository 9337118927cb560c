/*
 * Checks the typed events: who is called, in which order, with which arguments, and when a
 * subscription ends. Most cases subscribe targets that write to a local log, broadcast, and
 * compare the log with the exact expected sequence. Later cases run the same events with scene
 * components in a World, with the payloads of EventManager's shared events, and with a panel that
 * collects handles and releases them when it is destroyed. EventManager's events outlive a single
 * test, so a test that subscribes to them has to see those subscriptions released before its own
 * targets go away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/World.h"
#include "framework/EventManager.h"
#include "framework/FEvent.h"
#include "framework/UIFEventAutoRelease.h"

namespace {

// Records every call it receives, so tests can check order and count.
struct Recorder {
  // Borrowed, and dereferenced without a check, so it must be set before the first call. Several
  // recorders share one log, which makes their relative order visible.
  std::vector<std::string>* log = nullptr;
  std::string name;
  void OnPing() { log->push_back(name); }
  void OnValue(int value) { log->push_back(name + ":" + std::to_string(value)); }
  void OnText(const std::string& text) { log->push_back(name + ":" + text); }
};

// Adds nothing; it exists so that a target pointer can have a different type from the class that
// declares the method.
struct DerivedRecorder : Recorder {};

// A free function has no target object to carry a log, so this must point at one before FreePing
// is called.
std::vector<std::string>* g_freeLog = nullptr;
void FreePing() { g_freeLog->push_back("free"); }

TEST(EventBus, BroadcastCallsInSubscriptionOrderWithArguments) {
  std::vector<std::string> log;
  Recorder a{&log, "a"}, b{&log, "b"};
  FEvent<int> ev;
  // The handle must stay in a variable: a discarded temporary would be destroyed at the end of the
  // statement and end the subscription. AddEventHandler below needs no such variable.
  auto handle = ev.Subscribe(&a, &Recorder::OnValue);
  ev.AddEventHandler(&b, &Recorder::OnValue);
  ev.BroadCastEvent(7);
  ev.BroadCastEvent(8);
  EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:7", "a:8", "b:8"}));
}

TEST(EventBus, BroadcastWithNoSubscribersAndRemovingAbsentCallbackDoNothing) {
  std::vector<std::string> log;
  Recorder a{&log, "a"};
  FEvent<> ev;
  ev.BroadCastEvent();
  ev.RemoveEventHandler(&a, &Recorder::OnPing);
  // Releasing the temporary handle ends the subscription at once, so the event has gained an entry
  // and lost it again.
  ev.Subscribe(&a, &Recorder::OnPing).Release();
  ev.BroadCastEvent();  // emptied again: back to no subscribers
  EXPECT_TRUE(log.empty());
}

TEST(EventBus, DoubleSubscribeIsCalledTwiceAndEitherReleaseRemovesBoth) {
  // Pass 0 releases h2 first and then h1; pass 1 does the reverse.
  for (int releaseFirst = 0; releaseFirst < 2; ++releaseFirst) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    FEvent<> ev;
    // h1 and h2 carry equal callbacks, and removal goes by equality, not by entry. Releasing
    // either one therefore turns the list a, b, a into just b.
    auto h1 = ev.Subscribe(&a, &Recorder::OnPing);
    auto hb = ev.Subscribe(&b, &Recorder::OnPing);
    auto h2 = ev.Subscribe(&a, &Recorder::OnPing);
    ev.BroadCastEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));

    (releaseFirst ? h1 : h2).Release();
    log.clear();
    ev.BroadCastEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));

    // The other handle finds nothing left to remove.
    (releaseFirst ? h2 : h1).Release();
    log.clear();
    ev.BroadCastEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  }
}

TEST(EventBus, ReleasingTwiceRemovesAResubscriptionMadeInBetween) {
  std::vector<std::string> log;
  Recorder a{&log, "a"};
  FEvent<> ev;
  auto handle = ev.Subscribe(&a, &Recorder::OnPing);
  handle.Release();
  ev.AddEventHandler(&a, &Recorder::OnPing);
  // A second explicit Release still removes whatever equals the handle's callback at that moment,
  // so it also takes out the entry added without a handle.
  handle.Release();
  ev.BroadCastEvent();
  EXPECT_TRUE(log.empty());
}

TEST(Subscription, EndsWhenDestroyedUnlessReleasedAndMovesItsSubscription) {
  std::vector<std::string> log;
  Recorder a{&log, "a"}, b{&log, "b"};
  FEvent<> ev;
  {
    Subscription outer;
    {
      Subscription inner = ev.Subscribe(&a, &Recorder::OnPing);
      outer = std::move(inner);  // the moved-from handle ends nothing
    }
    // Logs the first "a". inner is already destroyed here, so this call shows that the
    // subscription moved to outer instead of ending with inner.
    ev.BroadCastEvent();
    // b is subscribed after one broadcast and ended before the next, so it never appears in the
    // log.
    Subscription other = ev.Subscribe(&b, &Recorder::OnPing);
    other = std::move(outer);  // ends b's subscription, takes over a's
    EXPECT_FALSE(outer);
    ev.BroadCastEvent();
  }  // a's handle ends here
  ev.BroadCastEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));

  // A handle already released leaves a later subscription of the same callback alone at its end.
  {
    Subscription handle = ev.Subscribe(&a, &Recorder::OnPing);
    handle.Release();
    EXPECT_TRUE(handle.released());
    // Equal to the callback of the released handle. The destructor must leave this entry in place,
    // whereas an explicit second Release would remove it.
    ev.AddEventHandler(&a, &Recorder::OnPing);
  }
  log.clear();
  ev.BroadCastEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST(Subscription, AHandleThatOutlivesItsEventTouchesNothing) {
  std::vector<std::string> log;
  Recorder a{&log, "a"};
  // Declared outside the block so that both handles outlive the event they came from.
  Subscription held, released;
  {
    FEvent<> ev;
    held = ev.Subscribe(&a, &Recorder::OnPing);
    released = ev.Subscribe(&a, &Recorder::OnPing);
    released.Release();
    // Reaches nobody, although held was never released: both handles carry equal callbacks, so the
    // single Release above removed both entries.
    ev.BroadCastEvent();
  }
  // Both would write into the destroyed event: a release again, and the end of a held handle.
  released.Release();
  // Assigning an empty handle ends what held still stood for, just as its destructor would, but at
  // a point the test chooses.
  held = Subscription();
  EXPECT_TRUE(released.released());
  EXPECT_TRUE(log.empty());
}

TEST(EventBus, SeparatelyMadeCallbacksForTheSameTargetAndMethodAreEqual) {
  std::vector<std::string> log;
  Recorder a{&log, "a"}, b{&log, "b"};
  DerivedRecorder d;
  d.log = &log;
  d.name = "d";
  FEvent<int> ev;
  auto ha = ev.Subscribe(Callback<int>(&a, &Recorder::OnValue));
  auto hb = ev.Subscribe(&b, &Recorder::OnValue);
  auto hd = ev.Subscribe(&d, &Recorder::OnValue);  // a base-class method on a derived target
  ev.RemoveEventHandler(Callback<int>(&a, &Recorder::OnValue));
  // This callback is made from a Recorder pointer, the subscribed one from a DerivedRecorder
  // pointer. They must still compare equal, or "d:1" would show up in the log.
  ev.RemoveEventHandler(static_cast<Recorder*>(&d), &Recorder::OnValue);
  ev.BroadCastEvent(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b:1"}));

  // Same method, other target; same target, other method: not equal.
  EXPECT_FALSE(Callback<>(&a, &Recorder::OnPing) == Callback<>(&b, &Recorder::OnPing));
  // X and Y share a signature and an empty body, so only the choice of method tells the two
  // callbacks apart.
  struct Two {
    void X() {}
    void Y() {}
  } two;
  EXPECT_FALSE(Callback<>(&two, &Two::X) == Callback<>(&two, &Two::Y));
  EXPECT_TRUE(Callback<>(&two, &Two::X) == Callback<>(&two, &Two::X));
}

TEST(EventBus, FreeFunctionsAndBoundFunctionObjects) {
  std::vector<std::string> log;
  g_freeLog = &log;
  FEvent<> ev;
  int owner = 0;
  // The owner only supplies the callback's target; the address of an int will do. bound and twin
  // have the same owner and the same code, which makes the inequality below meaningful.
  auto bound = Callback<>::Bind(&owner, [&log] { log.push_back("lambda"); });
  auto twin = Callback<>::Bind(&owner, [&log] { log.push_back("lambda"); });
  EXPECT_FALSE(bound == twin);  // each made function object is its own callback
  EXPECT_EQ(bound.Target(), &owner);

  auto freeHandle = ev.Subscribe(&FreePing);
  auto handle = ev.Subscribe(bound);
  auto twinHandle = ev.Subscribe(twin);
  ev.BroadCastEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"free", "lambda", "lambda"}));

  // Removes bound but not twin, since the two are unequal. With FreePing removed as well, one
  // "lambda" is left per broadcast.
  handle.Release();
  ev.RemoveEventHandler(Callback<>(&FreePing));
  log.clear();
  ev.BroadCastEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"lambda"}));
  ev.RemoveEventHandler(twin);  // a kept copy also removes it
  log.clear();
  ev.BroadCastEvent();
  EXPECT_TRUE(log.empty());
}

TEST(EventBus, ChangesDuringABroadcastApplyFromTheNextOne) {
  std::vector<std::string> log;
  Recorder late{&log, "late"}, victim{&log, "victim"};
  FEvent<> ev;
  // Declared before the lambda that captures them by reference; victimHandle is filled in only
  // after first is subscribed, which puts first ahead of victim in the order.
  Subscription victimHandle, lateHandle;
  int owner = 0;
  auto first = ev.Subscribe(Callback<>::Bind(&owner, [&] {
    log.push_back("first");
    // True only in the first broadcast, because the handle is emptied right below. That running
    // broadcast still calls victim and does not yet call late; the second one does the opposite.
    if (victimHandle) {
      victimHandle = Subscription();
      lateHandle = ev.Subscribe(&late, &Recorder::OnPing);
    }
  }));
  victimHandle = ev.Subscribe(&victim, &Recorder::OnPing);

  ev.BroadCastEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "victim"}));
  log.clear();
  ev.BroadCastEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST(EventBus, ABoundCallbackRemovingItselfMidBroadcastStaysAliveUntilItReturns) {
  FEvent<> ev;
  std::vector<std::string> log;
  // Optional, so that the callback can destroy this copy of itself from inside its own call.
  std::optional<Callback<>> kept;
  int owner = 0;
  auto text = std::make_shared<std::string>("kept");
  kept = Callback<>::Bind(&owner, [&, text] {
    // Has to come before the reset, since *kept needs a value.
    ev.RemoveEventHandler(*kept);
    kept.reset();  // now only the running broadcast holds this function object
    log.push_back(*text);
  });
  ev.AddEventHandler(*kept);
  // From here on the string lives only through the pointer captured in the function object. If
  // that object died at kept.reset(), the push_back after it would read freed memory.
  text.reset();
  ev.BroadCastEvent();
  ev.BroadCastEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"kept"}));
}

TEST(EventBus, AnExceptionStopsTheBroadcastAndReachesTheBroadcaster) {
  std::vector<std::string> log;
  Recorder before{&log, "before"}, after{&log, "after"};
  FEvent<> ev;
  int owner = 0;
  auto h1 = ev.Subscribe(&before, &Recorder::OnPing);
  // Sits between the two recorders: before has already logged when this throws, and after must not
  // be reached.
  auto h2 = ev.Subscribe(Callback<>::Bind(&owner, [] { throw std::runtime_error("boom"); }));
  auto h3 = ev.Subscribe(&after, &Recorder::OnPing);
  EXPECT_THROW(ev.BroadCastEvent(), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"before"}));
}

TEST(EventBus, HandlersMayTakeArgumentsByValueOrConstReference) {
  std::vector<std::string> log;
  Recorder r{&log, "r"};
  // The event declares a plain std::string; how each handler takes it is the handler's choice, and
  // the literal passed below is converted once it meets this type.
  FEvent<std::string> ev;
  std::string byValue;
  int owner = 0;
  auto h1 = ev.Subscribe(&r, &Recorder::OnText);
  auto h2 = ev.Subscribe(Callback<std::string>::Bind(&owner, [&](std::string s) { byValue = s; }));
  ev.BroadCastEvent("hello");
  EXPECT_EQ(log, (std::vector<std::string>{"r:hello"}));
  EXPECT_EQ(byValue, "hello");
}

// A scene component listening to an event.
struct Listener : engine::Component {
  // AddComponent passes its arguments on to this constructor. Being a Component, unlike Recorder,
  // is what lets the event recognise a destroyed target.
  explicit Listener(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  std::vector<std::string>* log;
  std::string name;
  void OnPing() { log->push_back(name); }
};

TEST(EventBus, CallbacksOfDestroyedComponentsAreSkipped) {
  engine::World world;
  std::vector<std::string> log;
  FEvent<> ev;
  auto* gone = world.CreateGameObject("Gone")->AddComponent<Listener>(&log, "gone");
  auto* victim = world.CreateGameObject("Victim")->AddComponent<Listener>(&log, "victim");
  auto* stays = world.CreateGameObject("Stays")->AddComponent<Listener>(&log, "stays");
  // Fetched while victim is alive, so the callback that destroys the object need not go through
  // the component.
  engine::GameObject* victimObject = victim->gameObject();
  bool destroyVictim = false;
  int owner = 0;
  // Subscribed without handles, so nothing removes them when their targets die.
  ev.AddEventHandler(gone, &Listener::OnPing);
  // The lambda never touches gone, yet it is skipped once gone is destroyed, because what counts
  // is the target given to Bind.
  ev.AddEventHandler(Callback<>::Bind(gone, [&log] { log.push_back("bound to gone"); }));
  // Its target is an int, not a component, so it still runs in the second broadcast. It must be
  // added before victim to destroy it ahead of its turn.
  ev.AddEventHandler(Callback<>::Bind(&owner, [&] {
    if (destroyVictim) world.DestroyImmediate(victimObject);
  }));
  ev.AddEventHandler(victim, &Listener::OnPing);
  ev.AddEventHandler(stays, &Listener::OnPing);

  ev.BroadCastEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"gone", "bound to gone", "victim", "stays"}));

  world.DestroyImmediate(gone->gameObject());
  destroyVictim = true;  // destroyed by an earlier callback of the same broadcast
  log.clear();
  // The two callbacks of gone are skipped, the bound one destroys victim, and victim is then
  // skipped too. A handler merely unsubscribed during a broadcast would still be called in it, but
  // a destroyed component is not.
  ev.BroadCastEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"stays"}));
}

// A sample of the catalogue's argument lists; the others are declared the same way.
static_assert(std::is_same_v<decltype(EventManager::OnMoneyChanged), FEvent<>>);
// Checked at compile time: a changed argument list stops the build instead of failing a run.
static_assert(std::is_same_v<decltype(EventManager::OnShowBagUI), FEvent<BuildingID, int32_t, int32_t, int32_t>>);
static_assert(
    std::is_same_v<decltype(EventManager::OnCameraFocus), FEvent<engine::Vector3, CameraCtrlTypes::FocusPos, bool>>);
static_assert(
    std::is_same_v<decltype(EventManager::OnShowObjUI), FEvent<engine::Transform*, std::shared_ptr<ObjUIParameter>>>);
static_assert(std::is_same_v<decltype(EventManager::OnJieGu), FEvent<std::vector<int32_t>, int32_t>>);
static_assert(std::is_same_v<decltype(EventManager::OnEventUI), FEvent<int32_t, engine::Transform*>>);
static_assert(std::is_same_v<decltype(EventManager::OnItemShowNextLv), FEvent<int32_t>>);

// Handlers as the subscribing subsystems would write them.
struct CatalogueListener {
  // Each handler adds one line with a tag and its arguments, enums as their numbers, so a single
  // comparison covers values and order together.
  std::vector<std::string> seen;
  void OnItemLevelUp(BuildingID bId, int bIdx, int rIdx, int iIdx) {
    seen.push_back("lvup " + std::to_string(static_cast<int>(bId)) + " " + std::to_string(bIdx) + " " +
                   std::to_string(rIdx) + " " + std::to_string(iIdx));
  }
  void OnCameraFocus(engine::Vector3 pos, CameraCtrlTypes::FocusPos focus, bool zoom) {
    // std::to_string prints a float with six decimals, so x = 1 becomes "1.000000".
    seen.push_back("focus " + std::to_string(pos.x) + " " + std::to_string(static_cast<int>(focus)) +
                   (zoom ? " zoom" : ""));
  }
  // follow may be null and is only tested, but para is dereferenced and must point at an object.
  void OnShowObjUI(engine::Transform* follow, const std::shared_ptr<ObjUIParameter>& para) {
    seen.push_back(std::string("objui ") + (follow ? "t " : "null ") + std::to_string(static_cast<int>(para->UIType)) +
                   " " + std::to_string(para->Duration));
  }
  void OnShowDialog(const DialogTypes::DialogInfoDomain& d) {
    seen.push_back("dialog " + d.title + " " + std::to_string(static_cast<int>(d.awardType)));
  }
  void OnShowEarnUI(CurrencyType type, float num, const std::string& des) {
    // The cast to int drops the fraction and keeps the sign, so -3 is logged as "-3".
    seen.push_back("earn " + std::to_string(static_cast<int>(type)) + " " + std::to_string(static_cast<int>(num)) +
                   " " + des);
  }
  void OnJieGu(const std::vector<int32_t>& bids, int bIdx) {
    seen.push_back("jiegu " + std::to_string(bids.size()) + " " + std::to_string(bIdx));
  }
  void OnShowCardItemUI(const std::string& ui, const std::vector<CardItemStruct>& list) {
    // at(0) throws on an empty list, and that exception would leave the broadcast.
    seen.push_back("cards " + ui + " " + std::to_string(list.at(0).chipAddCount));
  }
};

TEST(EventCatalogue, TypedEventsCarryTheirPayloads) {
  CatalogueListener l;
  // These events live on after the test while l does not. The array is declared after l, so the
  // handles are destroyed first even if the test ends early.
  Subscription handles[] = {
      EventManager::OnItemLevelUp.Subscribe(&l, &CatalogueListener::OnItemLevelUp),
      EventManager::OnCameraFocus.Subscribe(&l, &CatalogueListener::OnCameraFocus),
      EventManager::OnShowObjUI.Subscribe(&l, &CatalogueListener::OnShowObjUI),
      EventManager::OnShowDialog.Subscribe(&l, &CatalogueListener::OnShowDialog),
      EventManager::OnShowEarnUI.Subscribe(&l, &CatalogueListener::OnShowEarnUI),
      EventManager::OnJieGu.Subscribe(&l, &CatalogueListener::OnJieGu),
      EventManager::OnShowCardItemUI.Subscribe(&l, &CatalogueListener::OnShowCardItemUI),
  };

  EventManager::OnItemLevelUp.BroadCastEvent(BuildingID::Dormitory, 0, 2, 1);
  EventManager::OnCameraFocus.BroadCastEvent({1, 2, 3}, CameraCtrlTypes::FocusPos::UP, true);
  // The derived parameter travels as a shared_ptr to ObjUIParameter. The handler reads UIType 1
  // and Duration 2.5 through the base, giving "objui null 1 2.500000"; the dialog bubble below
  // gives 5 and 5.000000.
  EventManager::OnShowObjUI.BroadCastEvent(nullptr, std::make_shared<CircleProgressParameter>(2.5f));
  EventManager::OnShowObjUI.BroadCastEvent(nullptr, std::make_shared<DialogBubbleParameter>(5.0f, "hi", -1));
  DialogTypes::DialogInfoDomain domain{"text_7", "text_8", "OK", "AD", 1, SpecialAwardType::Money, 100, "", 3};
  EventManager::OnShowDialog.BroadCastEvent(domain);
  EventManager::OnShowEarnUI.BroadCastEvent(CurrencyType::Merit, -3, "text_3008");
  EventManager::OnJieGu.BroadCastEvent({3, 4}, 1);
  CardItemStruct card;
  card.chipAddCount = 4;
  // The braces build a vector holding one card, which is the element the handler reads with at(0).
  EventManager::OnShowCardItemUI.BroadCastEvent("CardItemMessage", {card});

  for (auto& h : handles) h.Release();
  // A subscription left over would add a ninth line to seen and make the comparison below fail.
  EventManager::OnItemLevelUp.BroadCastEvent(BuildingID::Shop, 0, 0, 0);  // nobody listens now

  EXPECT_EQ(l.seen, (std::vector<std::string>{
                        "lvup 3 0 2 1",
                        "focus 1.000000 0 zoom",
                        "objui null 1 2.500000",
                        "objui null 5 5.000000",
                        "dialog text_7 1",
                        "earn 3 -3 text_3008",
                        "jiegu 2 1",
                        "cards CardItemMessage 4",
                    }));
}

// A panel that counts the broadcasts it receives, in a counter that outlives it.
class CountingPanel : public UIFEventAutoRelease {
 public:
  explicit CountingPanel(int* counter) : calls(counter) {}
  int* calls;
  void OnPing() { ++*calls; }
};

TEST(UIFEventAutoRelease, DestroyingThePanelReleasesEveryCollectedSubscription) {
  engine::World world;
  engine::GameObject* go = world.CreateGameObject("Panel");
  int calls = 0;
  auto* panel = go->AddComponent<CountingPanel>(&calls);
  FEvent<> ev;
  // The same callback is collected twice here and once more from a shared event, so the two
  // broadcasts count 2 + 1 = 3 calls.
  panel->AutoRelease(ev.Subscribe(panel, &CountingPanel::OnPing));
  panel->AutoRelease(ev.Subscribe(panel, &CountingPanel::OnPing));
  panel->AutoRelease(EventManager::OnMoneyChanged.Subscribe(panel, &CountingPanel::OnPing));
  ev.BroadCastEvent();
  EventManager::OnMoneyChanged.BroadCastEvent();
  EXPECT_EQ(calls, 3);

  world.Destroy(go);
  // The test runs a Tick after Destroy before it checks anything, while the DestroyImmediate calls
  // further up are relied on at once.
  world.Tick(0.02f);
  ev.BroadCastEvent();
  EventManager::OnMoneyChanged.BroadCastEvent();
  EXPECT_EQ(calls, 3);
}

TEST(UIFEventAutoRelease, APanelDestroyedBeforeItWasEverActivatedReleasesItsSubscriptions) {
  engine::World world;
  engine::GameObject* go = world.CreateGameObject("Panel");
  // Done before the component is added, so that the panel is never awoken.
  go->SetActive(false);
  int calls = 0;
  auto* panel = go->AddComponent<CountingPanel>(&calls);
  // An ASSERT, because with an awoken panel the rest would no longer test the release without
  // OnDestroy.
  ASSERT_FALSE(panel->awoken());  // so it never gets OnDestroy
  std::vector<std::string> log;
  Recorder plain{&log, "plain"};  // outlives the panel, so only a release stops its calls
  FEvent<> ev;
  panel->AutoRelease(EventManager::OnMoneyChanged.Subscribe(panel, &CountingPanel::OnPing));
  panel->AutoRelease(ev.Subscribe(&plain, &Recorder::OnPing));

  world.Destroy(go);
  world.Tick(0.02f);
  EventManager::OnMoneyChanged.BroadCastEvent();
  ev.BroadCastEvent();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.empty());
}

TEST(UIFEventAutoRelease, RemoveAllListenerTwiceIsHarmlessAndKeepsTheList) {
  int calls = 0;
  // Built directly on the stack, without a World or a GameObject; collecting and releasing handles
  // must work without them.
  CountingPanel panel(&calls);
  std::vector<std::string> log;
  Recorder other{&log, "other"};
  FEvent<> ev;
  panel.AutoRelease(ev.Subscribe(&panel, &CountingPanel::OnPing));
  panel.AutoRelease(Subscription());  // a handle that was never filled in
  panel.AutoRelease(ev.Subscribe(&panel, &CountingPanel::OnPing));
  // Not handed to the panel, so it has to survive both RemoveAllListener calls.
  auto otherHandle = ev.Subscribe(&other, &Recorder::OnPing);

  panel.RemoveAllListener();
  panel.RemoveAllListener();
  // Releasing does not shrink the list, and the empty handle counts too: two subscriptions plus
  // one empty make 3.
  EXPECT_EQ(panel.releaseIDList.size(), 3u);
  ev.BroadCastEvent();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"other"}));
}

}  // namespace
