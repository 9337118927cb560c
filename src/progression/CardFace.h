#pragma once
// A card face as the card bag lists it and the card detail enlarges it: the background of its
// quality, its picture, name, level badge and its progress towards the next level, in colour when
// the card or hero is owned and grey when not.
#include <cstdint>

#include "data/config/CardConfig.h"
#include "data/config/HeroConfig.h"

namespace engine {
class Transform;
}

namespace card_face {

// The child paths of a face, under its root.
inline constexpr const char* kBg = "Image_Bg";
inline constexpr const char* kIcon = "Image_Bg/Image_Icon";
inline constexpr const char* kName = "Image_Bg/Text_CardName";
inline constexpr const char* kLvBg = "Image_Bg/Image_LvBg";
inline constexpr const char* kLv = "Image_Bg/Image_LvBg/Text_LV";
inline constexpr const char* kChipBg = "Image_Bg/Image_ChipBg";
inline constexpr const char* kChip = "Image_Bg/Image_ChipBg/Text_ChipCount";
inline constexpr const char* kSlider = "Image_Bg/Slider";
// The face's own template.
inline constexpr const char* kTemplate = "Prefabs/Card/CardItem";

// Fills the face of a card of the tier `tier` by its saved level and chips; true when it is owned.
bool FillCard(engine::Transform* root, const CardConfig& card, int32_t tier);
// Fills the face of a hero of the quality `tier` by its saved level and experience; true when owned.
bool FillHero(engine::Transform* root, const HeroConfig& hero, int32_t tier);

}  // namespace card_face
