/*
 * Plays the academy without a window by ticking the world in fixed steps, and turns what happened
 * into summary text. RunHeadless takes a reading before and after its frames and gathers events,
 * scene changes and an optional battle trip in between; HeadlessSummary prints the result.
 * ClaimOfflineProfit is a separate step that drives the offline pop-up through the interface and
 * reports through OfflineSummary. Game time is the sum of the frame steps, while the wall time
 * measured is real, so the two are independent.
 */
#include "app/HeadlessRunner.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

#include "characters/Soldier.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Popup.h"
#include "engine/ui/UiDriver.h"
#include "framework/EventManager.h"
#include "progression/TaskManager.h"
#include "simulation/Character.h"
#include "simulation/GameManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/TimeManager.h"
#include "ui/OfflineProfit.h"
#include "ui/PopUpManager.h"
#include "world/Building.h"

// Needs both the clock and the saved game. A missing game manager does not void the reading; it
// only leaves the student and soldier counts at 0.
std::optional<AcademyReading> ReadAcademy() {
  if (!TimeManager::HasInstance() || !GameDataManager::IsInit) return std::nullopt;
  const TimeManager* clock = TimeManager::GetInstance();
  AcademyReading reading{clock->GetCurrentHour(), clock->GetCurrentMinute(), GameDataManager::instance().GetMoney()};
  if (GameManager* manager = GameManager::GetInstance())
    for (const Character* student : manager->RoleDic().Of(RoleID::XueSheng)) {
      ++reading.students;
      if (student->IsRegistered()) ++reading.registered;
    }
  if (GameManager* manager = GameManager::GetInstance())
    for (const Character* role : manager->RoleDic().Of(RoleID::Soldier))
      if (const auto* soldier = dynamic_cast<const Soldier*>(role); soldier && soldier->IsInTraining())
        ++reading.soldiersTraining;
  return reading;
}

std::optional<TaskReading> ReadTasks() {
  if (!GameDataManager::IsInit) return std::nullopt;
  TaskManager& manager = TaskManager::instance();
  MapData& map = GameDataManager::instance().GetMapData();
  // An id that the table does not know keeps its saved progress and gets a target of 0.
  auto progress = [](const TaskData& entry, const auto& dic) {
    const auto* domain = dic.Find(entry.id);
    return TaskProgress{entry.id, entry.value, domain ? (*domain)->targetValue : 0};
  };
  TaskReading reading;
  // The first entry of the saved list is taken as the active task; later entries are not reported.
  if (!map.tasks.empty()) reading.task = progress(map.tasks.front(), manager.TaskDic);
  reading.tasksClaimed = static_cast<int32_t>(map.taskCompletedIds.size());
  for (const TaskData& entry : map.achievements)
    reading.achievements.push_back(progress(entry, manager.AchievementDic));
  return reading;
}

namespace {

// Both waits are counted in frames, not seconds: 600 frames are 10 s of game time at 60 fps and 20
// s at 30 fps.
constexpr int kOfflineCheckFrames = 600;
constexpr int kClaimFrames = 600;
constexpr const char* kOfflinePopUp = "PopupCanvas/OfflineProfit";
constexpr const char* kClaimButton = "PopupCanvas/OfflineProfit/Panel/Claim";

void Step(engine::World& world, engine::ManualClock* clock) {
  const int fps = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
  const float dt = 1.0f / static_cast<float>(fps);
  if (clock) clock->Advance(dt);
  world.Tick(dt);
}

}  // namespace

// The steps depend on each other: wait for the offline check, find the pop-up, let it come up,
// click, then wait for the money. No value means nothing was offered; a claim with 0 paid means
// there was an offer but the click failed or the balance did not move in time.
std::optional<OfflineClaim> ClaimOfflineProfit(engine::World& world, engine::ManualClock* clock) {
  // Runs no frame at all when the check has already been made.
  for (int i = 0; i < kOfflineCheckFrames && !TimeManager::IsCheckedOffline; ++i) Step(world, clock);
  if (!TimeManager::IsCheckedOffline || !PopUpManager::HasInstance()) return std::nullopt;
  engine::UIPopup* popup = PopUpManager::GetInstance()->GETPopUI("OfflineProfit");
  if (!popup || popup->IsHidden()) return std::nullopt;
  OfflineProfit* offer = popup->GetComponent<OfflineProfit>();
  if (!offer) return std::nullopt;
  OfflineClaim claim;
  claim.secondsAway = TimeManager::GetInstance()->GetOfflineTimeToInt(TimeManager::TimeType::Second, false);
  engine::UiDriver driver(world);
  // The claim button takes taps once the pop-up has come up.
  for (int i = 0; i < kClaimFrames && !popup->IsVisible(); ++i) Step(world, clock);
  claim.offered = offer->offlineIncome();
  // Taken after the wait for the pop-up, so money earned during those frames is not counted as
  // paid.
  const double before = GameDataManager::instance().GetMoney();
  if (!driver.Click(kClaimButton)) {
    engine::LogWarning("the offline profit could not be claimed: {}", driver.lastError());
    return claim;
  }
  // Waits for the first change of the balance, since the payment may arrive some frames after the
  // click.
  for (int i = 0; i < kClaimFrames && GameDataManager::instance().GetMoney() == before; ++i) Step(world, clock);
  claim.paid = GameDataManager::instance().GetMoney() - before;
  return claim;
}

// The first reading, the event subscriptions and the rubbish count must all come before the first
// frame, or the run would miss changes. The closing readings follow the last frame, including
// those of a battle trip. A quit request ends the run early, and gameSeconds then tells how far it
// got.
HeadlessResult RunHeadless(engine::World& world, double hours, engine::ManualClock* clock,
                           const HeadlessOptions& options) {
  HeadlessResult r;
  r.before = ReadAcademy();
  // A graduation and a drop-out each announce themselves once with true.
  auto graduations = EventManager::OnStudentBiYe.Subscribe(Callback<bool>::Bind(&world, [&r](bool start) {
    if (start) ++r.graduated;
  }));
  auto dropOuts = EventManager::OnStudentTuiXue.Subscribe(Callback<bool>::Bind(&world, [&r](bool dropOut) {
    if (dropOut) ++r.droppedOut;
  }));
  // The counter is a running total shared by all buildings, so the run's share is the difference
  // between its end and its start.
  const int64_t clearedBefore = Building::ClearedRubbishCount;
  auto start = std::chrono::steady_clock::now();
  // Two hours make a target of 60 s, about 3,600 frames at 60 fps.
  const double target = hours * kSecondsPerGameHour;
  double simulated = 0;
  auto activeScene = [&world] {
    const engine::Scene* scene = world.scenes().GetActiveScene();
    return scene ? scene->buildIndex() : -1;
  };
  // The starting scene goes in first; the frame step relies on the list never being empty when it
  // compares with the last entry.
  r.scenes.push_back(activeScene());
  auto frameTime = [&world] {
    const int fps = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
    return 1.0f / static_cast<float>(fps);
  };
  // One frame; a change of the active scene is noted.
  auto frame = [&] {
    const float dt = frameTime();
    if (clock) clock->Advance(dt);
    world.Tick(dt);
    ++r.frames;
    // Only a change from the last entry is added, so a trip out and back gives 1, 2, 1 however
    // many frames each scene ran.
    if (activeScene() != r.scenes.back()) r.scenes.push_back(activeScene());
    return dt;
  };
  bool tripDue = options.battleRoundTrip;
  // The small tolerance absorbs rounding in the summed steps; without it a sum ending a hair below
  // the target would cost one extra frame.
  while (simulated < target - 1e-9 && !world.quitRequested()) {
    if (tripDue && simulated >= target / 2) {
      // Cleared before the trip so that it is made once. The trip's frames add to r.frames through
      // the shared step but not to simulated, so the second half of the hours is still run in full
      // afterwards.
      tripDue = false;
      r.roundTrip = RunBattleRoundTrip(world, frame, frameTime());
      continue;
    }
    simulated += frame();
  }
  // A run of no hours still makes its trip.
  if (tripDue && !world.quitRequested()) r.roundTrip = RunBattleRoundTrip(world, frame, frameTime());
  r.gameSeconds = simulated;
  r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.after = ReadAcademy();
  r.rubbishCleared = Building::ClearedRubbishCount - clearedBefore;
  r.tasks = ReadTasks();
  return r;
}

namespace {
// A number to two decimals without trailing zeros: "2", "0.5", "1.25".
std::string Decimal(double value) {
  // The two fixed decimals guarantee a point in the text, which stops the stripping of zeros
  // before the whole part: "100.00" becomes "100." and then "100", not "1".
  std::string text = fmt::format("{:.2f}", value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // A tiny negative such as -0.001 prints as "-0.00" and is stripped to "-0", which is shown as
  // plain "0".
  return text == "-0" ? "0" : text;
}

// The noun follows the printed number, not the value: 1.001 prints as "1" and takes the singular,
// 0.5 the plural.
std::string Count(double value, const char* one, const char* many) {
  const std::string number = Decimal(value);
  return fmt::format("{} {}", number, number == "1" ? one : many);
}
}  // namespace

std::string DescribeGameHours(double hours) {
  // Rounding first keeps the day test in step with the printed text: 23.999 becomes 24 and reads
  // "24 game hours (1 day)".
  hours = std::round(hours * 100) / 100;
  const std::string text = Count(hours, "game hour", "game hours");
  if (hours < kGameHoursPerDay) return text;
  const double days = std::floor(hours / kGameHoursPerDay);
  // Rounded again because the subtraction can leave a tiny remainder. For 36.5 hours this gives 1
  // day and 12.5 hours.
  const double rest = std::round((hours - days * kGameHoursPerDay) * 100) / 100;
  if (rest <= 0) return fmt::format("{} ({})", text, Count(days, "day", "days"));
  return fmt::format("{} ({} {})", text, Count(days, "day", "days"), Count(rest, "hour", "hours"));
}

namespace {
// Starts with its own separator, as it is appended to a summary already begun. The claimed count
// is given even when no task is active.
std::string TaskSummary(const TaskReading& tasks) {
  auto at = [](const TaskProgress& p) { return fmt::format("{} at {}/{}", p.id, p.value, p.target); };
  std::string text = tasks.task ? fmt::format("; task {}, {} claimed", at(*tasks.task), tasks.tasksClaimed)
                                : fmt::format("; tasks: none active, {} claimed", tasks.tasksClaimed);
  text += "; achievements: ";
  if (tasks.achievements.empty()) return text + "none";
  for (size_t i = 0; i < tasks.achievements.size(); ++i) text += (i ? ", " : "") + at(tasks.achievements[i]);
  return text;
}
}  // namespace

std::string HeadlessSummary(double hours, const HeadlessResult& r) {
  const double ran = r.gameSeconds / kSecondsPerGameHour;
  // The frame steps add up to the hours asked within rounding; a shorter run was ended by the game.
  const bool complete = std::round(ran * 100) >= std::round(hours * 100);
  // A run cut off after 360 s of 24 hours asked reads "12 of the 24 game hours (1 day) asked".
  const std::string span =
      complete ? DescribeGameHours(hours) : fmt::format("{} of the {} asked", Decimal(ran), DescribeGameHours(hours));
  std::string summary = fmt::format("academy: ran {} headless: {} frames in {:.2f} s", span, r.frames, r.wallSeconds);
  // The money part needs both readings because it shows a difference; the student and soldier
  // parts below need only the last one.
  if (r.before && r.after)
    summary +=
        fmt::format("; clock at {}:{:02}, money {} -> {}, {} earned", r.after->hour, r.after->minute,
                    Decimal(r.before->money), Decimal(r.after->money), Decimal(r.after->money - r.before->money));
  if (r.after)
    summary += fmt::format("; students: {} present, {} registered, {} graduated, {} dropped out", r.after->students,
                           r.after->registered, r.graduated, r.droppedOut);
  if (r.after) summary += fmt::format("; soldiers: {} training", r.after->soldiersTraining);
  if (r.rubbishCleared > 0)
    summary += fmt::format("; rubbish: {} cleaned", Count(static_cast<double>(r.rubbishCleared), "piece", "pieces"));
  if (r.tasks) summary += TaskSummary(*r.tasks);
  // A single entry is just the starting scene, so nothing is said about switches.
  if (r.scenes.size() > 1) summary += "; " + SceneSwitchSummary(r.scenes);
  return summary;
}

std::string OfflineSummary(const OfflineClaim& claim) {
  const double hours = static_cast<double>(claim.secondsAway) / 3600.0;
  // Both forms round down, so the time away is not overstated: 5,390 s become 1.4 hours, and 119 s
  // become 1 minute through the whole-number division.
  const std::string away = hours >= 1 ? Count(std::floor(hours * 10) / 10, "hour", "hours")
                                      : Count(claim.secondsAway / 60, "minute", "minutes");
  return fmt::format("academy: offline profit for {} away: {} offered, {} paid", away, Decimal(claim.offered),
                     Decimal(claim.paid));
}
