#pragma once
// The card rules: a card's value at a level, the factors by which owned cards scale incomes, prices,
// student bonuses, the offline time and the walking speed, the chip arithmetic of level-ups, the
// calendar-day test of every daily reset, the colours and picture paths of the card panels, and the
// daily reset and free-box countdown of the card boxes. A static class; main thread only.
//
// A card counts only when the player owns it (its id is a key of the saved SaveData.CardSaveDic); a
// card not owned contributes the neutral value, so with no card owned every factor is 1 and every
// sum 0, and every factor follows the saved cards at once. Only the walking-speed factor is cached.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/config/CardConfig.h"
#include "engine/World.h"
#include "types/CardItemStruct.h"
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

  // ---- One card ----

  // A card's value at a level: the base value at level 0 (as it stands, even below 0); otherwise the
  // base plus attributeAdd per level above 1, the level held at maxLv when maxLv is set, never below 0.
  static float GetAttributeCurLv(int32_t lv, const CardConfig& config);
  // What one card contributes to an effect: the neutral value (1 for Income, Cost and Speed, 0 for
  // Property and Time) when it is not owned; otherwise its value v at its level, 1 + v (Income,
  // Speed), or 1 − v (Cost) held at 0, so that no card makes a price negative. 0 for a main type
  // that is none of the five.
  static float GetCardAddValue(CardMainType mainType, int32_t cardId);

  // ---- Combined factors (one pass over the card table, in table order) ----

  // Income factor of a kind: the product of 1 + value over the owned cards aimed exactly at it
  // ("type" for type2 0, else "type,type2"); 1 when none.
  static float GetInCome(CardInComeType type, int32_t type2);
  // Cost factor of a kind: the product of 1 − value over the owned cards aimed at it or at every
  // sub-type of it ("type,-1"); 1 when none; never below 0.
  static float GetCost(CardCostType type, int32_t type2);
  // Student value bonus of a room type: every property card of the room type adds to the value that
  // the first one names; {Default, 0, Total} when the table has none.
  static CardProperty GetProperty(RoomType type);
  // Extra offline seconds from the owned offline-time cards, summed and truncated; 0 when none.
  static int32_t GetAddOffLineTime();
  // Walking-speed factor of students (and soldiers): the cached value once computed, else computed
  // now. A card table without speed cards gives 1 and caches nothing.
  static float SpeedFactor();
  // Computes the speed factor from the owned speed cards and caches it (the cache is cleared when the
  // table has no speed card); the card draw calls it after every applied draw.
  static float GetStudentSpeedFactor();

  // The cards of one quality tier, in table order.
  static std::vector<CardConfig> GetCardConfigs(int32_t type);

  // ---- Chips ----

  // Chips needed to go from curLv to the next level: 1 from level 0, else curLv × chipFactor.
  static int32_t GetCurLvTotalChip(int32_t curLv, int32_t chipFactor);
  // The level and the chips left after adding chipAdd chips: each step that the chips pay for raises
  // the level (not capped at maxLv; only the value is). The table gives every card a chipFactor of at
  // least 1, so each step costs a chip; a factor below 1 is read as 1.
  static std::array<int32_t, 2> GetLvUpLvAndChip(int32_t curLv, int32_t curChip, int32_t chipAdd, int32_t chipFactor);

  // ---- Days ----

  // True when both local date-times (engine ticks) fall on the same calendar day; the one day test
  // of every daily reset (TimeUtil::IsOneDay).
  static bool IsOneDay(int64_t t1, int64_t t2);

  // ---- Card boxes ----

  // The free box: the box of kind 3, box 4, which a countdown gives away a few times a day.
  static constexpr int32_t kFreeBoxId = 4;
  // Hero ids start above this; goods ids up to it are cards.
  static constexpr int32_t kMaxCardId = 100;

  // Daily reset of the card boxes' counters, run when the server time has arrived at start-up: with
  // no saved card-opening date it stores today's; on a later day it zeroes every box's curTimer and
  // curTimerIndex, stores today's date and saves the game. Days are counted by TimeUtil::DayClock.
  static void RefreshBoxGetCounts();
  // Creates the saved records of the boxes 1 to 4 when the saved dictionary is empty.
  static void CreateBoxRecords();
  // Lets the free box countdown run, or stops it.
  static void StartTimer();
  static void StopTimer();
  // Per-frame tick of the free box countdown: while it runs, at most one counted second per frame,
  // which the free box's saved curTimer keeps (so a countdown goes on in the next run of the game).
  static void SaveTimeSinceStart();
  // The free box's countdown text: the time left, "00:00" when a free box is ready, empty when
  // today's free boxes are used up. Unless isInit, a countdown that has nothing left to count stops.
  static std::string FreeBoxCanGet(bool isInit);
  // Takes the countdown text anew and broadcasts it (OnCardRedPointShow) when it changed.
  static void SetBoxFreeTime();
  // "hh:mm:ss", "mm:ss" or "00:ss" of a duration; whole days are dropped.
  static std::string FormatTime(int32_t seconds);
  // Whether the countdown runs (tests).
  static bool TimerRunning() { return _beginTimer; }
  // The countdown's state as a new run of the program starts (tests).
  static void ResetTimer();

  // ---- Drawing ----

  // The cards of one opening of a box, highest id first: each card's quality by the box's odds, the
  // box's guaranteed rares and epics turned from commons, then a weighted pick of each quality's
  // goods rows. Empty (logged) when the box's odds name fewer than three weights.
  static std::vector<GoodsConfig> DrawCards(const CardBoxConfig& boxStruct);
  // The goods rows of one quality, in table order.
  static std::vector<GoodsConfig> GetGoodsConfigs(int32_t type);
  // The weights of the goods rows of one quality, summed.
  static int32_t GetWeightSum(int32_t type);
  // The weights of the first index entries of the list, summed.
  static int32_t GetSum(const std::vector<GoodsConfig>& list, int32_t index);
  // The entries of the list of that quality, each replaced by a pick of the quality's goods rows by
  // weight (an entry keeps its placeholder when the quality has no row of positive weight).
  static std::vector<GoodsConfig> GetCard(const std::vector<GoodsConfig>& resultList, int32_t type);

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
  // A random element of a non-empty list, from the world's seeded random source.
  template <typename T>
  static const T& GetRandomMember(const std::vector<T>& list) {
    return list[static_cast<size_t>(engine::World::Current().random().Range(0, static_cast<int>(list.size())))];
  }

  // Applies an opened box's cards to the saved cards and heroes: a card gains one chip per copy and
  // the levels those chips pay for (a card not owned starts at level 0 with no chip), a hero card is
  // worth 5 fragments of the hero's quality and a hero not yet owned joins for 5 of them; then the
  // speed factor is computed anew. One entry per drawn id, in the order the ids first occur, with the
  // chips and levels before and after. A drawn id that names no card or hero is logged and passed over
  // (the content check refuses such goods rows at start-up). Saves nothing: the opening saves once.
  static std::vector<CardItemStruct> ApplyDraw(const std::vector<GoodsConfig>& cards);

  // ---- Panels' state, pictures and colours ----

  // Set while the card panels are in use; the guide and the special events wait while it is set.
  inline static bool CardIsOpen = false;
  // The free box's countdown text as last broadcast (OnCardRedPointShow): a countdown, "00:00" when a
  // free box is ready, empty when none is left today; "0" before the first.
  inline static std::string BoxFreeTime = "0";

  // Picture folders; a picture is the folder joined with its name as a further path element.
  static constexpr const char* CARD_BG_PATH = "Image/Card/CardBg";                     // by quality tier
  static constexpr const char* CARD_ICON_PATH = "Image/Card/CardIcon";                 // by card or hero id
  static constexpr const char* GRAY_MAT_PATH = "Material/UI/ImageGray";                // cards not owned
  static constexpr const char* CARD_ATTRIBUTE_ICON_PATH = "Image/Card/AttributeIcon";  // by attributeIcon

  // Colours by quality tier 0, 1, 2 ("#" and six hex digits, full opacity).
  static constexpr std::array<const char*, 3> ColorLvBgStrings = {"#383B9A", "#6D2078", "#6F3712"};  // level badge
  static constexpr std::array<const char*, 3> ColorNameStrings = {"#69D5F1", "#E89BF9", "#FFE4A3"};  // name
  static constexpr std::array<const char*, 3> ColorBgStrings = {"#5155B3", "#32153E", "#662A21"};    // detail panels
  static constexpr std::array<const char*, 3> ColorDesStrings = {"#FFFFFF", "#F3C5B1", "#D98A68"};   // description
  static constexpr std::array<const char*, 3> ColorLiZiStrings = {"#234BFF", "#D100FF", "#FF2800"};  // draw particles
  // Outline; the fourth entry is the outline of a card not owned.
  static constexpr std::array<const char*, 4> ColorOutlineStrings = {"#8da0fa", "#c749fc", "#c3663d", "#939393"};
  // The colour of the texts of a card not owned.
  static constexpr const char* GrayColor = "#919191";

 private:
  inline static float _speedFactor = 0;  // 0: not computed
  inline static bool _beginTimer = false;
  inline static float _realTimer = 0;
};
