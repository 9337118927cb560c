/*
 * Fills the widgets of a card face from a config row and the saved game. FillCard and FillHero
 * follow the same path: look up the saved entry, let Common set the shared parts and the whole
 * unowned look, then write the name and, for an owned one, the level and progress. Having a saved
 * entry is what counts as owned, and that is also the return value. Widgets that the face lacks
 * are skipped.
 */
#include "progression/CardFace.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "data/GameDataManager.h"
#include "data/HeroDataManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "progression/CardPanels.h"
#include "progression/CardSystem.h"

namespace card_face {

namespace {

using card_panels::Find;

std::string Green(int32_t value) { return fmt::format("<color=#2AE23B>{}</color>", value); }

std::string ChipText(int32_t have, int32_t need) {
  return fmt::format("<color=#2AE23B>{}</color><color=white> / {}</color>", have, need);
}

void SetSlider(engine::Transform* root, float value) {
  if (auto* slider = Find<engine::Slider>(root, kSlider)) slider->SetValueWithoutNotify(value);
}

// The parts every face shares: background, picture and level badge of the tier, and the grey look of
// what is not owned.
void Common(engine::Transform* root, int32_t id, int32_t tier, bool owned) {
  // Clamped because it indexes the badge colours; a tier of 5 uses the colour of tier 2. The
  // background lookup gets the tier as it came.
  const size_t t = static_cast<size_t>(std::clamp(tier, 0, 2));
  if (auto* bg = Find<engine::Image>(root, kBg)) bg->sprite = card_panels::CardBgSprite(tier);
  if (auto* icon = Find<engine::Image>(root, kIcon)) icon->sprite = card_panels::CardIconSprite(id);
  if (auto* lvBg = Find<engine::Image>(root, kLvBg))
    lvBg->color = card_panels::ParseColor(CardSystem::ColorLvBgStrings[t]);
  // Set in both cases, so that a face filled again after its card was won loses the grey material.
  card_panels::SetMaterialBelow(root->gameObject(), owned ? "" : CardSystem::GRAY_MAT_PATH);
  // The fixed 0 / 1 agrees with the level-up panel, where a card at level 0 needs one chip.
  if (!owned) {
    card_panels::SetText(Find<engine::Text>(root, kLv), card_panels::Colored(CardSystem::GrayColor, "0"));
    card_panels::SetText(Find<engine::Text>(root, kChip),
                         fmt::format("<color={}>0 / {}</color>", CardSystem::GrayColor, 1));
    SetSlider(root, 0);
  }
}

}  // namespace

// The background and badge follow the tier passed in, but the name colour follows the card's own
// type, so callers should pass matching values. A null root returns false, the same as an unowned
// card.
bool FillCard(engine::Transform* root, const CardConfig& card, int32_t tier) {
  if (!root) return false;
  const CardData* saved = GameDataManager::instance().GetData().CardSaveDic.Find(card.id);
  const bool owned = saved != nullptr;
  Common(root, card.id, tier, owned);
  const size_t t = static_cast<size_t>(std::clamp(card.type, 0, 2));
  if (!owned) {
    card_panels::SetText(Find<engine::Text>(root, kName),
                         card_panels::Colored(CardSystem::GrayColor, card_panels::Display(card.name)));
    return false;
  }
  card_panels::SetText(Find<engine::Text>(root, kLv), Green(saved->curLv));
  card_panels::SetText(Find<engine::Text>(root, kName),
                       card_panels::Colored(CardSystem::ColorNameStrings[t], card_panels::Display(card.name)));
  const int32_t need = CardSystem::GetCurLvTotalChip(saved->curLv, card.chipFactor);
  card_panels::SetText(Find<engine::Text>(root, kChip), ChipText(saved->curChip, need));
  // The check on need avoids a division by zero. Three chips of four needed set the bar to 0.75.
  SetSlider(root, need > 0 ? static_cast<float>(saved->curChip) / static_cast<float>(need) : 0);
  return true;
}

// Works like FillCard, but the tier also picks the name colour, and progress is curexperience out
// of experience.
bool FillHero(engine::Transform* root, const HeroConfig& hero, int32_t tier) {
  if (!root) return false;
  const HeroData* saved = HeroDataManager::instance().GetHeroDataByID(hero.id);
  const bool owned = saved != nullptr;
  Common(root, hero.id, tier, owned);
  const size_t t = static_cast<size_t>(std::clamp(tier, 0, 2));
  if (!owned) {
    card_panels::SetText(Find<engine::Text>(root, kName),
                         card_panels::Colored(CardSystem::GrayColor, card_panels::Display(hero.name)));
    return false;
  }
  card_panels::SetText(Find<engine::Text>(root, kLv), Green(saved->level));
  card_panels::SetText(Find<engine::Text>(root, kName),
                       card_panels::Colored(CardSystem::ColorNameStrings[t], card_panels::Display(hero.name)));
  // An experience of 0 means there is no next level to count towards: the face shows Max with a
  // full bar, and the division is skipped. Otherwise 30 of 120 gives 0.25.
  if (saved->experience != 0) {
    card_panels::SetText(Find<engine::Text>(root, kChip), ChipText(saved->curexperience, saved->experience));
    SetSlider(root, static_cast<float>(saved->curexperience) / static_cast<float>(saved->experience));
  } else {
    card_panels::SetText(Find<engine::Text>(root, kChip), "<color=#2AE23B>Max</color>");
    SetSlider(root, 1);
  }
  return true;
}

}  // namespace card_face
