#pragma once
// Opening a card box: its cards are drawn and applied to the saved game (cards, chips, heroes and
// fragments) together with what paid for them, in one saving step, before anything is shown. The
// draw result pop-up then only shows what is already saved, so quitting while the cards lie face
// down loses neither the price nor the cards.
#include <optional>
#include <vector>

#include "data/config/CardConfig.h"
#include "types/CardItemStruct.h"
#include "types/GoodsConfig.h"

class CardOpening {
 public:
  CardOpening() = delete;

  // Draws the box's cards, applies them and saves (the hero state, then the game, which holds the
  // price already taken); keeps the draw's entries for the draw result. The drawn cards, highest id
  // first.
  static std::vector<GoodsConfig> Open(const CardBoxConfig& box);
  // Applies drawn cards, saves and keeps their entries, as Open does after its draw.
  static std::vector<CardItemStruct> ApplyAndSave(const std::vector<GoodsConfig>& cards);
  // The entries kept for exactly these cards, handed out once; none when these cards were not applied
  // (or were handed out already).
  static std::optional<std::vector<CardItemStruct>> TakeApplied(const std::vector<GoodsConfig>& cards);
  // Forgets the kept draw (tests).
  static void Reset();

 private:
  struct Applied {
    std::vector<int32_t> ids;
    std::vector<CardItemStruct> entries;
  };
  inline static std::optional<Applied> _applied;
};
