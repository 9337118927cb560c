/*
 * Looks up Key once, in Start, so later changes to it don't show.
 */
#include "framework/LocalizationLabel.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/TextManager.h"

void LocalizationLabel::Start() {
  engine::Text* text = gameObject()->GetComponent<engine::Text>();
  if (!text) return;
  // The first instance() call fills the text table.
  text->SetText(TextManager::instance().GetString(Key));
}
