/*
 * Runs the login pop-up from the day slots to the payout. Show stores today's row in _todayConfig,
 * picked by the number of past claims, and draws the slots. Claim pays that row once; WatchAd
 * waits for the ad service to answer with WatchSuccess, which pays double, or WatchFailed. Both
 * paying paths end in GetReward, where ClaimedToday is the last guard against a second payout.
 * Show must run before a claim, because GetReward pays whatever row it stored.
 */
#include "progression/SevenDayLogin.h"

#include <algorithm>
#include <string>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "data/HeroDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Global.h"
#include "framework/HexColor.h"
#include "framework/TextManager.h"
#include "framework/TimeUtil.h"
#include "progression/HeroCards.h"
#include "services/AdManager.h"
#include "services/UserBehavior.h"
#include "types/WorldHooks.h"

namespace {

// Time the pop-up stays open after a claim; the reward is already saved when it starts.
constexpr float kRewardEffectSeconds = 2;

// Gives null without a log when the path or the component is missing, so callers must test the
// result.
template <typename T>
T* Child(engine::Transform* slot, const char* path) {
  engine::Transform* child = slot->Find(path);
  return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

// Accepts null, so the result of a Child lookup can be passed straight in.
void SetColour(engine::Graphic* graphic, const std::string& hex) {
  if (graphic) graphic->color = hex_color::Of(hex);
}

void SetActive(engine::Transform* slot, const char* path, bool active) {
  if (engine::Transform* child = slot->Find(path)) child->gameObject()->SetActive(active);
}

}  // namespace

// An unknown day counts as claimed, which turns the buttons off in Show and makes GetReward pay
// nothing.
bool SevenDayLogin::ClaimedToday() {
  const int64_t now = TimeUtil::DayClock();
  const std::string& claimed = GameDataManager::instance().GetData().loginRewardDate;
  // Before the day is known nobody can tell today from another day: nothing is paid.
  if (!TimeUtil::IsKnownDay(now)) return true;
  return !TimeUtil::IsNewDay(claimed, now);
}

void SevenDayLogin::Awake() {
  engine::Weak<SevenDayLogin> self(this);
  if (engine::Button* get = mGetButton.Get())
    get->onClick.AddListener([self] {
      if (SevenDayLogin* p = self.Get()) p->Claim();
    });
  if (engine::Button* ad = mAdGetButton.Get())
    ad->onClick.AddListener([self] {
      if (SevenDayLogin* p = self.Get()) p->WatchAd();
    });
  // Kept for GetReward too, which hides the pop-up through this handle after its wait.
  _popup = GetComponent<engine::UIPopup>();
  if (engine::UIPopup* popup = _popup.Get())
    popup->onShowStarted.AddListener([self] {
      if (SevenDayLogin* p = self.Get()) p->Show();
    });
}

void SevenDayLogin::SetButtons(bool usable) {
  if (engine::Button* get = mGetButton.Get()) get->interactable = usable;
  if (engine::Button* ad = mAdGetButton.Get()) ad->interactable = usable;
}

void SevenDayLogin::Show() {
  // The _awaiting test matters when the pop-up is shown again while an ad is still running: the
  // buttons must stay off until the answer comes.
  SetButtons(!ClaimedToday() && !_awaiting);
  const std::vector<SevenLoginConfig>& rows = GameConfigManager::instance().SevenDayLoginConfigs;
  const int32_t n = GameDataManager::instance().GetData().loginDays;
  const auto length = static_cast<int32_t>(rows.size());
  if (length == 0) {
    engine::LogError("SevenDayLogin: the login table has no rows; nothing to pay");
    _todayConfig = SevenLoginConfig{};
    SetButtons(false);
    return;
  }
  // The claim count serves as a zero-based index: after 3 claims the fourth row is paid, and with
  // 7 rows a count of 9 gives index 6, the last one.
  _todayConfig = rows[static_cast<size_t>(n < length ? n : length - 1)];
  engine::Transform* parent = mParent.Get();
  if (!parent) return;
  const int32_t slots = parent->childCount();
  for (int32_t i = 0; i < slots; ++i) {
    // A slot beyond the table is left as the prefab has it, since ShowSlot indexes the table with
    // i.
    if (i >= length) {
      engine::LogWarning("SevenDayLogin: day slot {} has no row in the login table", i + 1);
      continue;
    }
    ShowSlot(parent->GetChild(i), i, n, slots - 1);
  }
}

// Draws one slot by comparing its index i with the claim count n. A hero slot gets picture, name
// and description only if its row pays a hero; otherwise the plain count label is filled.
void SevenDayLogin::ShowSlot(engine::Transform* slot, int32_t i, int32_t n, int32_t lastSlot) {
  const SevenLoginConfig& row = GameConfigManager::instance().SevenDayLoginConfigs[static_cast<size_t>(i)];
  const TextManager& texts = TextManager::instance();
  // Index into _textColor for the hero texts. It follows n alone, without the exception the last
  // slot gets further down.
  const int32_t textState = i > n ? 0 : (i == n ? 1 : 2);
  const bool heroSlot = std::find(kHeroSlots.begin(), kHeroSlots.end(), i) != kHeroSlots.end();
  if (heroSlot && row.rewardType == 2 && !row.rewardId.empty()) {
    const HeroConfig* hero = HeroDataManager::instance().GetHeroConfig(row.rewardId[0]);
    if (engine::Image* icon = Child<engine::Image>(slot, kHeroIcon))
      icon->sprite = std::string(kCardIconFolder) + "/" + std::to_string(row.rewardId[0]);
    engine::Text* name = Child<engine::Text>(slot, kHeroName);
    engine::Text* desc = Child<engine::Text>(slot, kHeroDesc);
    if (name && hero)
      name->SetText(Global::CompositeFormat("{0} X{1}", {texts.GetString(hero->name), std::to_string(row.count)}));
    if (desc && hero) desc->SetText(texts.GetString(hero->desc));
    SetColour(name, _textColor[static_cast<size_t>(textState)]);
    SetColour(desc, _textColor[static_cast<size_t>(textState)]);
  } else if (engine::Text* count = Child<engine::Text>(slot, kCount)) {
    count->SetText(std::to_string(row.count));
  }
  // The state: a day to come, today (the last slot stays "today" once the week is through), claimed.
  int32_t a = 0;
  // a picks both backgrounds and b the day label. With n = 2, slots 0 and 1 are ticked with both
  // at 2, slot 2 is outlined with both at 1, and slot 3 keeps 0. The last slot is never ticked,
  // and b stays 0 there.
  int32_t b = 0;
  bool outline = false;
  bool tick = false;
  if (i == lastSlot) {
    if (i <= n) {
      outline = true;
      a = 1;
    }
  } else if (i == n) {
    outline = true;
    a = b = 1;
  } else if (i < n) {
    tick = true;
    a = b = 2;
  }
  SetActive(slot, kOutline, outline);
  SetActive(slot, kTick, tick);
  SetColour(slot->gameObject()->GetComponent<engine::Image>(), _bgColor[static_cast<size_t>(a)]);
  SetColour(Child<engine::Text>(slot, kTextDay), _textColor[static_cast<size_t>(b)]);
  SetColour(Child<engine::Image>(slot, kInnerBg), _bgColor2[static_cast<size_t>(a)]);
}

void SevenDayLogin::Claim() {
  // Turned off before the payout starts, so a second click cannot start another routine during the
  // wait.
  SetButtons(false);
  StartRoutine(GetReward(1));
}

void SevenDayLogin::WatchAd() {
  if (_awaiting || !AdManager::HasInstance()) return;
  // Set before the request goes out, because WatchSuccess and WatchFailed ignore an answer while
  // the flag is false, even one arriving inside the call.
  _awaiting = true;
  SetButtons(false);
  AdManager::GetInstance()->ShowRewardAd(kAdPosition, this);
}

// Clearing _awaiting first means one request pays at most once: a repeated success, or one nobody
// asked for, returns at the test.
void SevenDayLogin::WatchSuccess() {
  if (!_awaiting) return;
  _awaiting = false;
  SetButtons(false);
  StartRoutine(GetReward(2));
  UserBehavior::instance().AppendWatchAdBehavior(kSevenLoginAdType);
}

void SevenDayLogin::WatchFailed() {
  if (!_awaiting) return;
  _awaiting = false;
  // The buttons come back only if today is still unclaimed, so the player can try the ad again or
  // take the single reward.
  SetButtons(!ClaimedToday());
}

// Pays, counts and saves before the first co_await, so the wait only delays the closing. When
// today is already claimed, it skips to that wait and still hides the pop-up.
engine::Routine SevenDayLogin::GetReward(int32_t times) {
  if (ClaimedToday()) {
    engine::LogInfo("SevenDayLogin: today's reward has been claimed; nothing more today");
  } else {
    const SevenLoginConfig row = _todayConfig;
    // A row with count 3 pays 3 for a plain claim and 6 after an ad.
    const int32_t amount = row.count * times;
    const WorldHooks& hooks = WorldHooks::Current();
    GameDataManager& data = GameDataManager::instance();
    switch (row.rewardType) {
      case 0:
        data.AddMoney(amount);
        hooks.DoPlayRewardEffect(RewardEffect::Money, nullptr);
        break;
      case 1:
        data.AddDiamond(static_cast<float>(amount));
        hooks.DoPlayRewardEffect(RewardEffect::Diamond, nullptr);
        break;
      case 2:
        if (row.rewardId.empty())
          engine::LogWarning("SevenDayLogin: day {} names no hero; nothing paid", row.id);
        else
          RewardCard(row.rewardId[0], amount);
        hooks.DoPlayRewardEffect(RewardEffect::Card, nullptr);
        break;
      default:
        engine::LogWarning("SevenDayLogin: reward type {} of day {} pays nothing", row.rewardType, row.id);
        break;
    }
    // Runs whichever case was taken, so a row that pays nothing still uses up the day. Count and
    // date must both be set before SaveGame: the count moves the next Show to the next row, and
    // the date is what ClaimedToday compares.
    SaveData& save = data.GetData();
    save.loginDays += 1;
    save.loginRewardDate = TimeUtil::ShortDate(TimeUtil::DayClock());
    data.SaveGame();
  }
  co_await engine::WaitSeconds(kRewardEffectSeconds);
  if (engine::UIPopup* popup = _popup.Get()) popup->Hide();
}

void SevenDayLogin::RewardCard(int32_t id, int32_t count) {
  // The fragments are saved at once: a joining hero saves by itself, but fragments added to an owned
  // hero's quality would otherwise wait for an unrelated save.
  if (GrantHeroCards(id, count) > 0) HeroDataManager::instance().SaveData();
}
