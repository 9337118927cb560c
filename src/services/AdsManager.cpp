/*
 * Keeps play and refusal counts for each ad slot in the saved game, derives cool-downs and reward
 * factors from them through Config, and passes slot requests on to the visitors. The counting
 * functions reach their data through SlotRecord, so even a plain read can create a record. Update
 * watches the day clock and calls ClearAdCounts when the day number changes. The visitors are held
 * by weak references, so each route to one tests that it still exists.
 */
#include "services/AdsManager.h"

#include <iterator>
#include <optional>
#include <string>

#include "data/Config.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TimeUtil.h"
#include "types/WorldHooks.h"

// A parameter text that does not hold five numbers, or whose step (the divisor of the play count)
// is not positive, falls back to the built-in defaults (Config::ParseAdParameters).

namespace {

// Dividing a tick time by this gives a whole day number, equal for any two times on the same
// calendar day.
constexpr int64_t kTicksPerDay = engine::kTicksPerSecond * 60 * 60 * 24;

// A reference into the live save data, so a write through it changes the saved game's records
// directly.
engine::OrderedDict<int32_t, AdData>& AdRecords() { return GameDataManager::instance().GetData().AdDataDic; }

// Now by the daily resets' clock (the server's time once it has arrived, else the device's), or none
// while that clock names no day.
std::optional<int64_t> Today() {
  const int64_t now = TimeUtil::DayClock();
  if (!TimeUtil::IsKnownDay(now)) return std::nullopt;
  return now;
}

// Today's short date while the day is known; empty before.
std::string TodayOrUndated() {
  const std::optional<int64_t> now = Today();
  return now ? TimeUtil::ShortDate(*now) : "";
}

// The slot's record, made when it is missing.
AdData& SlotRecord(int32_t loc) {
  // Returns the stored record, not the local one: after Set it is looked up again, because a
  // change to fresh would no longer reach the dictionary.
  auto& records = AdRecords();
  if (AdData* found = records.Find(loc)) return *found;
  AdData fresh;
  fresh.lastOpenDate = TodayOrUndated();
  records.Set(loc, fresh);
  return *records.Find(loc);
}

// The pages of the ad pop-up, in page order.
constexpr AdType kPages[] = {AdType::Right_AD_Money_1, AdType::LackMoney, AdType::Right_AD_Money_2, AdType::AddSoldier};

}  // namespace

// With a playAdCount of 2, a call with isInit answers for 2 and changes no count; a call without
// it stores 3, clears the refusals and answers for 3. Calling it without isInit merely to look at
// the cool-down would therefore count a play that never happened.
float AdsManager::GetLocalAdCd(int32_t loc, const std::string& result, bool isInit) {
  if (Config::DEBUG) engine::LogInfo("获取CD修正时  友盟配置参数{}", result);
  const Config::AdParameters p = Config::ParseAdParameters(result);
  AdData& record = SlotRecord(loc);
  if (isInit) return Config::GetCurAdCd(record.playAdCount, p.baseCd, p.canShu2, p.canShu3);
  record.playAdCount += 1;
  record.refuseAdCount = 0;
  const int watched = record.playAdCount;
  const float cd = Config::GetCurAdCd(watched, p.baseCd, p.canShu2, p.canShu3);
  if (Config::DEBUG) engine::LogInfo("----------观看成功时 广告位{}的观看次数为{} 下一次的CD是{}", loc, watched, cd);
  return cd;
}

// Refusals add up until a counted play or the daily reset puts them back to 0;
// GetLocalAdRewardFactor then works from the total.
void AdsManager::SaveRefuseCount(int32_t loc) {
  AdData& record = SlotRecord(loc);
  const int32_t refusals = record.refuseAdCount + 1;
  if (Config::DEBUG) engine::LogInfo("广告位 {} 拒绝 {} 次", loc, refusals);
  record.refuseAdCount = refusals;
}

// Reads the refusals without changing them, so asking twice in a row with the same text gives the
// same factor.
float AdsManager::GetLocalAdRewardFactor(int32_t loc, const std::string& result) {
  const int refuseAdCount = SlotRecord(loc).refuseAdCount;
  if (Config::DEBUG) engine::LogInfo("点击Icon时广告位{}的拒绝次数为{}", loc, refuseAdCount);
  if (!result.empty()) engine::LogInfo("获取奖励系数时  友盟配置参数{}", result);
  const Config::AdParameters p = Config::ParseAdParameters(result);
  return Config::GetCurAdReward(refuseAdCount, p.canShu4, p.canShu5);
}

void AdsManager::ClearAdCounts() {
  const std::optional<int64_t> now = Today();
  if (!now) return;
  auto& records = AdRecords();
  if (records.empty()) return;
  const std::string today = TimeUtil::ShortDate(*now);
  for (auto& [loc, record] : records) {
    if (record.lastOpenDate.empty()) {
      // Counted before the day was known: they are today's.
      record.lastOpenDate = today;
      continue;
    }
    // An unreadable saved date counts as another day; a saved day after today (the clock was set
    // back) does not.
    if (!TimeUtil::IsNewDay(record.lastOpenDate, *now)) continue;
    // Dating the record along with the clearing makes a second call on the same day skip it, so
    // plays counted after the reset survive.
    record.lastOpenDate = today;
    record.playAdCount = 0;
    record.refuseAdCount = 0;
  }
}

// The position in kPages is the page number: LackMoney gives 1 and AddSoldier 3. A slot without a
// page gives 0, the same as Right_AD_Money_1, so a 0 alone does not prove that the slot has a
// page.
int32_t AdsManager::GetAdsBtnIndex(AdType type) {
  for (int32_t page = 0; page < static_cast<int32_t>(std::size(kPages)); ++page)
    if (kPages[page] == type) return page;
  return 0;
}

// The reverse lookup for pages 0 to 3; the range test must come before the array access, so -1 or
// 4 answers Default instead of reading outside kPages.
AdType AdsManager::GetAdTypeByIndex(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(std::size(kPages))) return AdType::Default;
  return kPages[index];
}

// Runs each frame but normally stops at the day comparison. The day is noted only after both the
// clock and the save data are ready, so frames during loading do not use up that day's reset.
void AdsManager::Update() {
  const std::optional<int64_t> now = Today();
  if (!now || !GameDataManager::IsInit) return;
  const int64_t day = *now / kTicksPerDay;
  if (day == _resetDay) return;
  _resetDay = day;
  ClearAdCounts();
}

// ---- The ad visitors ----

void AdsManager::Init() {
  MonoSingleton<AdsManager>::Init();
  // A root that is already set stays in use; a new one is made only when the weak reference is
  // empty.
  if (!adsVehicleContent) {
    engine::GameObject* content = engine::World::Current().CreateGameObject("adsVehicleContent");
    content->transform()->SetParent(transform());
    adsVehicleContent = content->transform();
  }
  // Marks the topmost object, so the whole hierarchy the manager hangs under is kept with it.
  engine::DontDestroyOnLoad(transform()->root()->gameObject());
}

void AdsManager::Start() { StartRoutine(StartUpAnnouncement()); }

// Polls twice a second, first for the end of loading, then for guide step 3 while the guide runs.
// It announces at most once, and ends without announcing when the guide is not running after
// loading or stops before that step is seen.
engine::Routine AdsManager::StartUpAnnouncement() {
  while (!Global::IsLoadDone()) co_await engine::WaitSeconds(0.5f);
  bool announced = false;
  while (WorldHooks::Current().GuideRunning() && !announced) {
    if (GameDataManager::instance().GetGuideStepId() == 3) {
      EventManager::OnAdsArrive.BroadCastEvent(AdType::Right_AD_Money_1);
      announced = true;
    }
    co_await engine::WaitSeconds(0.5f);
  }
}

// A request made while the visitor is arriving or present has no effect, because PlayIn tests
// CanPlayIn itself.
void AdsManager::PlayAd(AdType type) {
  if (type == AdType::Right_AD_Money_1) {
    if (AdsSchoolMaster* master = _adsSchoolMaster.Get()) master->PlayIn();
  } else if (type == AdType::Right_AD_Money_2) {
    if (AdsCar* car = _adsCar.Get()) car->PlayIn();
  }
}

void AdsManager::OnAdsClose(AdType type) {
  if (type == AdType::Right_AD_Money_1)
    SchoolMasterLeave();
  else if (type == AdType::Right_AD_Money_2)
    CarLeave();
}

// PlayOut ignores a car that is still waiting, so callers need not check its state first.
void AdsManager::CarLeave() {
  if (AdsCar* car = _adsCar.Get()) car->PlayOut();
}

void AdsManager::SchoolMasterLeave() {
  if (AdsSchoolMaster* master = _adsSchoolMaster.Get()) master->PlayOut();
}

void AdsManager::ResetPosition() {
  if (AdsCar* car = _adsCar.Get()) car->ResetPosition();
  if (AdsSchoolMaster* master = _adsSchoolMaster.Get()) master->ResetPosition();
}

// pick carries the type-specific component lookup from LoadTemplate, so this body needs no
// template parameter. The child count is tested first, so a copy without children gives null and a
// warning instead of a call to GetChild(0).
engine::Component* AdsManager::LoadTemplateComponent(
    const std::string& path, const std::function<engine::Component*(engine::GameObject*)>& pick) {
  engine::GameObject* made = engine::Instantiate(path);
  if (!made) return nullptr;
  engine::Component* found =
      made->transform()->childCount() > 0 ? pick(made->transform()->GetChild(0)->gameObject()) : nullptr;
  if (!found) engine::LogWarning("AdsManager: the template {} has no visitor on its first child", path);
  return found;
}
