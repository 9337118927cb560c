#pragma once
// The draw-result pop-up "DrawCards": the cards of one opened card box, face down, turned one by one
// or all at once; once every card is turned it hands the draw to the level-up pop-up
// "CardItemMessage". The draw is already part of the saved game when the pop-up is shown (the box's
// opening applies and saves it), so turning the cards only shows it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "types/CardItemStruct.h"
#include "types/GoodsConfig.h"

class DrawCards : public engine::Component {
 public:
  // Set in the pop-up's file.
  engine::Weak<engine::RectTransform> mCardContent;  // the cards' parent, under a mask under a scroll view
  engine::Weak<engine::Button> mCloseBtn;
  engine::Weak<engine::Button> mOpenBtn;   // turns every card at once
  std::string mCardTemplate;               // the prefab of one card
  engine::Weak<engine::Image> mEventMask;  // blocks input while its raycast target is on

  // The child paths under a card.
  static constexpr const char* kBack = "CardItem/Image_Back";
  static constexpr const char* kBg = "CardItem/Image_Bg";
  static constexpr const char* kIcon = "CardItem/Image_Bg/Image_Icon";
  static constexpr const char* kName = "CardItem/Image_Bg/Text_CardName";
  static constexpr const char* kEffect = "CardItem/EffectPrefab";
  static constexpr const char* kLine = "CardItem/EffectPrefab/Line";
  static constexpr const char* kButton = "CardItem/Button";
  static constexpr const char* kBackMaterial = "Material/UI/cardBack";
  static constexpr const char* kTurnProperty = "_Float0";

  void Awake() override;
  // Lays the drawn cards out face down. The entries shown once they are turned are those recorded
  // when the draw was applied; a list that was not applied yet is applied (and saved) here.
  void OnShow(const std::vector<GoodsConfig>& list);
  // Turns the card at that child position.
  void ShowOneCard(int32_t i);
  // Turns every card still face down, then after a second hands the draw on.
  engine::Routine ShowCards();
  // Hands the draw to the level-up pop-up, once per showing.
  void OnShowLvUp();
  // Clears the pop-up once it has hidden.
  void OnHide();

  const std::vector<CardItemStruct>& entries() const { return _entries; }

 private:
  // The turn of one card: the light line sweeps over it while its back wipes away; end runs after.
  void Turn(engine::GameObject* card, std::function<void()> end);
  bool AllTurned() const;

  engine::Weak<engine::UIPopup> _mPopUp;
  float _timer = 0.5f;  // seconds one card takes to turn
  std::vector<GoodsConfig> _mGotCardsList;
  std::vector<CardItemStruct> _entries;
  bool _handedOn = false;
};
