#pragma once
// Small enumerations of the students' values: the buffs that follow from the needs and the speech
// bubbles a student can show.
#include <cstdint>

namespace Constant {

// Flags that make a student's losses heavier and its gains lighter or heavier (stored as numbers).
enum class Buff : int32_t {
  NoBuff = 0,
  GanJing = 1,     // clean (Clean >= 160)
  BaoShi = 2,      // full (Satiety >= 160)
  LaTa = 3,        // dirty (Clean <= 40)
  JiE = 4,         // hungry (Satiety <= 40)
  YuYue = 5,       // cheerful (Mood >= 160)
  JianKang = 6,    // healthy (Health >= 160)
  JuSang = 7,      // glum (Mood <= 40)
  ShengBing = 8,   // ill (Health <= 40)
  BengKui = 9,     // broken down (Mood 0)
  ZhongBing = 10,  // gravely ill (Health 0)
};

// A student's speech bubbles; their texts are the "Config/dialogBubble" rows of the same id.
enum class DialogBubbleType : int32_t {
  None = 0,
  CleanBad = 1,
  SatietyBad = 2,
  MoodBad = 3,
  HealthBad = 4,
  CleanWorse = 5,
  SatietyWorse = 6,
  MoodWorse = 7,
  HealthWorse = 8,
  MoodWorst = 9,
  HealthWorst = 10,
  QueueTooLong = 11,
  SomethingTodo = 12,
  LeaveSchool = 13,
  FinishSchool = 14,
};

// How often a student may take up an activity.
enum class StudentActivityLimitType : int32_t {
  NoLimit = 0,
  TimeLineLimit = 1,  // once per business window
  OneDayLimit = 2,    // once a day (until the counters are cleared by sleep)
  HourLimit = 3,      // once per three game hours
};

}  // namespace Constant
