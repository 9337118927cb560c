#pragma once
// The draw-result pop-up "DrawCards": the cards of one opened card box, turned one by one or all at
// once; when every card is turned the draw is applied to the saved cards and heroes.
#include <vector>

#include "engine/Component.h"
#include "types/GoodsConfig.h"

class DrawCards : public engine::Component {
 public:
  // Applies the draw to the heroes: a drawn hero (id above 100) gives 5 fragments of its quality per
  // card, and a hero not yet owned joins for 5 of them; then the hero state is saved.
  void OnShowLvUp();

 private:
  friend struct DrawCardsTestAccess;
  std::vector<GoodsConfig> _mGotCardsList;  // the drawn cards, highest id first
};
