/*
 * Three button handlers share one purchase routine: it reads the talent's rows, checks the level
 * and the merit, pays, then writes all three levels back together.
 */
#include "battle/HeroTalent.h"

#include <optional>
#include <vector>

#include "data/GameDataManager.h"
#include "data/HeroDataManager.h"

void HeroTalent::Raise(int32_t type) {
  HeroDataManager& heroes = HeroDataManager::instance();
  const std::optional<std::vector<HeroTalentData>> rows = heroes.GetLevelTalentData(type);
  if (!rows) return;
  int32_t levels[3] = {heroes.GetcurBloodLevel(), heroes.GetcurAttackLevel(), heroes.GetcurMoraLevel()};
  // The type indexes this array directly, so it has to stay within 0 to 2, in the order of the
  // array above.
  const int32_t level = levels[type];
  // The last row is the highest level: there is no next level to buy.
  if (level + 1 >= static_cast<int32_t>(rows->size())) return;
  // With five rows, level 3 pays row 3's cost and becomes 4, where 4 + 1 >= 5 ends the raising.
  const int32_t cost = (*rows)[level].cost;
  GameDataManager& data = GameDataManager::instance();
  const float merit = data.GetMapData().merit;
  if (merit == 0 || merit < static_cast<float>(cost)) return;
  data.CostMerit(static_cast<float>(cost));
  levels[type] = level + 1;
  heroes.SetCurLevel(levels[0], levels[1], levels[2]);
}

void HeroTalent::OnBloodClick() { Raise(0); }

void HeroTalent::OnAttackClick() { Raise(1); }

void HeroTalent::OnMoraleClick() { Raise(2); }
