#include "app/HeadlessRunner.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

#include "data/GameDataManager.h"
#include "simulation/TimeManager.h"

std::optional<AcademyReading> ReadAcademy() {
  if (!TimeManager::HasInstance() || !GameDataManager::IsInit) return std::nullopt;
  const TimeManager* clock = TimeManager::GetInstance();
  return AcademyReading{clock->GetCurrentHour(), clock->GetCurrentMinute(), GameDataManager::instance().GetMoney()};
}

HeadlessResult RunHeadless(engine::World& world, double hours, engine::ManualClock* clock) {
  HeadlessResult r;
  r.before = ReadAcademy();
  auto start = std::chrono::steady_clock::now();
  const double target = hours * kSecondsPerGameHour;
  double simulated = 0;
  while (simulated < target - 1e-9 && !world.quitRequested()) {
    int fps = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
    float dt = 1.0f / static_cast<float>(fps);
    if (clock) clock->Advance(dt);
    world.Tick(dt);
    simulated += dt;
    ++r.frames;
  }
  r.gameSeconds = simulated;
  r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.after = ReadAcademy();
  return r;
}

namespace {
// A number to two decimals without trailing zeros: "2", "0.5", "1.25".
std::string Decimal(double value) {
  std::string text = fmt::format("{:.2f}", value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string Count(double value, const char* one, const char* many) {
  const std::string number = Decimal(value);
  return fmt::format("{} {}", number, number == "1" ? one : many);
}
}  // namespace

std::string DescribeGameHours(double hours) {
  hours = std::round(hours * 100) / 100;
  const std::string text = Count(hours, "game hour", "game hours");
  if (hours < kGameHoursPerDay) return text;
  const double days = std::floor(hours / kGameHoursPerDay);
  const double rest = std::round((hours - days * kGameHoursPerDay) * 100) / 100;
  if (rest <= 0) return fmt::format("{} ({})", text, Count(days, "day", "days"));
  return fmt::format("{} ({} {})", text, Count(days, "day", "days"), Count(rest, "hour", "hours"));
}

std::string HeadlessSummary(double hours, const HeadlessResult& r) {
  const double ran = r.gameSeconds / kSecondsPerGameHour;
  // The frame steps add up to the hours asked within rounding; a shorter run was ended by the game.
  const bool complete = std::round(ran * 100) >= std::round(hours * 100);
  const std::string span =
      complete ? DescribeGameHours(hours) : fmt::format("{} of the {} asked", Decimal(ran), DescribeGameHours(hours));
  std::string summary = fmt::format("academy: ran {} headless: {} frames in {:.2f} s", span, r.frames, r.wallSeconds);
  if (r.before && r.after)
    summary +=
        fmt::format("; clock at {}:{:02}, money {} -> {}, {} earned", r.after->hour, r.after->minute,
                    Decimal(r.before->money), Decimal(r.after->money), Decimal(r.after->money - r.before->money));
  return summary;
}
