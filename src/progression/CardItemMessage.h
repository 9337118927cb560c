#pragma once
// The card detail and level-up pop-up "CardItemMessage". Detail mode enlarges one card or hero of the
// card bag with its level, description and, for a card, its current effect. Level-up mode walks
// through a draw, one entry per tap: a card with its level before the draw, its chips filling the bar
// level by level and its effect before and after; a hero with its level and the fragments gained.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "types/CardItemStruct.h"

class CardItemMessage : public engine::Component {
 public:
  // Set in the pop-up's file.
  engine::Weak<engine::Image> mMessageBg;          // the detail panel
  engine::Weak<engine::Image> mLvUpBg;             // the level-up panel
  engine::Weak<engine::Image> mAddIcon;            // coloured like the detail's level text
  engine::Weak<engine::Image> mSuiPianicon;        // the hero fragments gained, with a child text
  engine::Weak<engine::RectTransform> mCardItem;   // shown in level-up mode only
  engine::Weak<engine::Button> mButton;            // the whole panel: the next entry
  engine::Weak<engine::Button> mSkipButton;        // closes; level-up mode only
  engine::Weak<engine::Button> mCloseArea;         // the backdrop, which closes the detail
  engine::Weak<engine::RectTransform> mContainer;  // where the shown card object is made
  // The parts of the level-up card, taken from the card object when it is made.
  engine::Weak<engine::Image> mImageBg, mImageIcon, mLvBg, mChipBg;
  engine::Weak<engine::Text> mNameText, mChipText, mLvText;
  engine::Weak<engine::Slider> mSlider;

  void Awake() override;
  // Detail mode for one entry that asks for it, level-up mode for any other list; nothing for none.
  void ShowCardMessage(const std::vector<CardItemStruct>& list);
  // Shows one entry of the level-up mode; past the last it hides the pop-up.
  void ShowCardLvUp(int32_t listIndex);
  // Seconds the slider takes from where it stands to endValue, at half a second a chip.
  float GetDoSliderTime(float endValue, int32_t chips) const;

  // What is shown (tests and the template check).
  engine::GameObject* curCard() const { return _curCard.Get(); }
  int32_t gotCardIndex() const { return _gotCardIndex; }
  bool progressRunning() const { return _progress.IsActive(); }

 private:
  void ShowDetail(const CardItemStruct& e);
  void ShowLevelUp(const std::vector<CardItemStruct>& list);
  void NextEntry();
  void ShowHeroLvUp(const CardItemStruct& e);
  void ShowCardEntryLvUp(const CardItemStruct& e);
  void OnHideStarted();
  // The card object, made when there is none, with its parts taken into the fields.
  engine::GameObject* MakeCard();

  engine::Weak<engine::UIPopup> _popup;
  engine::Weak<engine::GameObject> _curCard;
  int32_t _gotCardIndex = 0;
  std::vector<CardItemStruct> _showCardList;
  engine::SequenceHandle _progress;  // the chip bar's run of the entry shown
};
