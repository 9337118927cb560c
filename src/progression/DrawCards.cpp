#include "progression/DrawCards.h"

#include <utility>
#include <vector>

#include "data/HeroDataManager.h"
#include "progression/HeroCards.h"

void DrawCards::OnShowLvUp() {
  // The drawn ids with how often each was drawn, in the order they first occur.
  std::vector<std::pair<int32_t, int32_t>> counts;
  for (const GoodsConfig& goods : _mGotCardsList) {
    bool seen = false;
    for (auto& [id, n] : counts)
      if (id == goods.id) {
        ++n;
        seen = true;
        break;
      }
    if (!seen) counts.emplace_back(goods.id, 1);
  }
  // Heroes (ids above 100) become heroes and fragments. The collectible cards' chips and levels are
  // not applied here.
  for (const auto& [id, n] : counts)
    if (id > 100) GrantHeroCards(id, n);
  HeroDataManager::instance().SaveData();
}
