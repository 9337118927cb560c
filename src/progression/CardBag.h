#pragma once
// The card bag pop-up "CardBag": the player's collection. Two main tabs list the cards and the heroes,
// three sub-tabs one quality tier each; every card or hero of the tier is listed, owned or not, with
// its level, name and progress, and a tap opens its detail. A button leads to the card boxes and
// carries a red dot while a free box is ready. The card panels count as open (CardSystem::CardIsOpen)
// from the bag's showing until its close button.
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/UIFEventAutoRelease.h"

class CardBag : public UIFEventAutoRelease {
 public:
  // Set in the pop-up's file.
  engine::Weak<engine::ToggleGroup> mToggleGroup;  // the sub-tabs: quality tiers 0, 1, 2 in child order
  engine::Weak<engine::ToggleGroup> mToggleMain;   // the main tabs: child 0 cards, child 1 heroes
  engine::Weak<engine::RectTransform> mCardContent;
  engine::Weak<engine::Button> mGetCardBtn;  // to the card boxes; its child "redPoint" is the dot
  engine::Weak<engine::Button> mCloseBtn;
  std::string mCardTemplate;  // the prefab of one listed card

  // The child paths under a listed card and a tab.
  static constexpr const char* kButton = "Button";
  static constexpr const char* kWord = "word";
  static constexpr const char* kRedPoint = "redPoint";

  void Awake() override;
  // The main tab to show and the pop-up to open when the bag closes (empty for none); before showing.
  void SetMainType(int32_t type, const std::string& lastUIName);
  // Prepares the tabs as the pop-up starts showing.
  void OnShow();
  void ShowCardByMainType(int32_t mainType, int32_t index);
  void ShowCardByType(int32_t index);
  void ShowHeroCardByType(int32_t index);
  // The red dot: shown exactly while a free box is ready ("00:00").
  void OnCardRedPointShow(const std::string& time);

  int32_t mainType() const { return mMainType; }
  int32_t subType() const { return mSubType; }
  const std::string& lastUIName() const { return mLastUIName; }

 private:
  void RegisterEvent();
  void BindTabs(engine::ToggleGroup* group, bool main);
  // Lists the rows, one card object each.
  void ClearList();
  engine::Transform* AddCard();
  void BindCard(engine::Transform* card, int32_t id, bool owned, bool hero);

  engine::Weak<engine::UIPopup> _mPopUp;
  int32_t mMainType = 0;
  int32_t mSubType = 0;
  std::string mLastUIName;
};
