#include "progression/DrawCards.h"

void DrawCards::OnShowLvUp() {
  // The cards go into SaveData.CardSaveDic and the heroes through HeroDataManager (AddHero,
  // AddSuiPianByQuality, SaveData); the pop-up's card list is filled by its show handler. None of
  // these exists yet, so there is no draw to apply.
}
