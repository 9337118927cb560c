#pragma once
// The barracks' training day: the hours in which the trainees of the saved game come to train and
// train, and the kind of the training rooms of each barracks. The spawner brings the trainees in by
// them, and the soldiers end their day and choose their rooms by them.
#include <cstdint>

#include "types/Enums.h"

namespace TrainingDay {

// Trainees train from this game hour until the end hour; outside these hours the training day is over.
constexpr int32_t kStartHour = 8;
constexpr int32_t kEndHour = 17;
constexpr bool IsTrainingHour(int32_t hour) { return hour >= kStartHour && hour < kEndHour; }

// The training room kind of a barracks: air force 17, navy 16, any other the army's 15.
constexpr RoomType RoomTypeOf(JunYingID id) {
  switch (id) {
    case JunYingID::Kong:
      return RoomType::KongJun;
    case JunYingID::Hai:
      return RoomType::HaiJun;
    default:
      return RoomType::LuJun;
  }
}

}  // namespace TrainingDay
