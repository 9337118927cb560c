#pragma once
// The card rules: the factors by which owned cards scale incomes, prices, student bonuses, the
// offline time and the walking speed, the calendar-day test of every daily reset, the free card box
// countdown, and the list helpers of the card boxes. A static class; main thread only.
//
// A card counts only when the player owns it (its id is a key of the saved SaveData.CardSaveDic); a
// card not owned contributes the neutral value, so with no card owned every factor is 1 and every
// sum 0.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/World.h"
#include "types/CardTypes.h"
#include "types/Enums.h"
#include "types/GoodsConfig.h"

class CardSystem {
 public:
  CardSystem() = delete;

  // The effect kind of a card: the number before the first comma of its attributeType.
  enum class CardMainType : int32_t {
    Property = 0,
    Income = 1,
    Cost = 2,
    Time = 3,
    Speed = 4,
  };
  enum class CardPropertyAddType : int32_t {
    Single = 0,
    Total = 1,
  };
  using CardInComeType = ::CardInComeType;
  using CardCostType = ::CardCostType;

  // The bonus that the cards of a room type add to one student value per use.
  struct CardProperty {
    StudentPropertyName name = StudentPropertyName::Default;  // the value raised; Default for none
    float value = 0;                                          // points added
    CardPropertyAddType addType = CardPropertyAddType::Total;
  };

  // Income factor of a kind: the product of 1 + value over the owned cards aimed at it; 1 when none.
  static float GetInCome(CardInComeType type, int32_t type2);
  // Cost factor of a kind: the product of 1 − value over the owned cards that cut it; 1 when none.
  static float GetCost(CardCostType type, int32_t type2);
  // Student value bonus of a room type: {Default, 0, Total} when no owned card gives one.
  static CardProperty GetProperty(RoomType type);
  // Extra offline seconds from the owned offline-time cards, truncated; 0 when none.
  static int32_t GetAddOffLineTime();
  // Walking-speed factor of students (and soldiers) from the owned speed cards; 1 when none.
  static float SpeedFactor();

  // True when both local date-times (engine ticks) fall on the same calendar day.
  static bool IsOneDay(int64_t t1, int64_t t2);

  // Daily reset of the card boxes' counters, run once the first server time has arrived: with no
  // saved card-opening date it stores today's; on another day (server year 2020 or later) it zeroes
  // every box's curTimer and curTimerIndex, stores today's date and saves the game.
  static void RefreshBoxGetCounts();
  // Lets the free box countdown run.
  static void StartTimer();
  // Per-frame tick of the free box countdown: at most one counted second per frame while it runs.
  static void SaveTimeSinceStart();

  // The goods rows of one quality, in table order.
  static std::vector<GoodsConfig> GetGoodsConfigs(int32_t type);

  // Reorders the list in place at random: each element in turn is inserted into a new list at a
  // uniformly random position (the end included), then the list takes the new order. Every order is
  // equally likely. Uses the world's seeded random source.
  template <typename T>
  static void RandomSort(std::vector<T>& list) {
    engine::Random& random = engine::World::Current().random();
    std::vector<T> fresh;
    fresh.reserve(list.size());
    for (auto& item : list) {
      const int position = random.Range(0, static_cast<int>(fresh.size()) + 1);
      fresh.insert(fresh.begin() + position, std::move(item));
    }
    for (size_t i = 0; i < list.size(); ++i) list[i] = std::move(fresh[i]);
  }

  // Set while the card panels are in use; the guide and the special events wait while it is set.
  inline static bool CardIsOpen = false;

 private:
  inline static bool _beginTimer = false;
  inline static float _realTimer = 0;
};
