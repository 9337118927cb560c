#include "battle/HeroWnd.h"

// The shown hero and its level and star rows are kept by HeroDataManager, and the merit by the saved
// game; neither exists yet, so there is no hero to raise.
void HeroWnd::OnUpgrade() {}

void HeroWnd::OnTuPo() {}
