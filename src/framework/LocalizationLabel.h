#pragma once
// Puts a keyed display text on the text element of its scene object on the object's first frame.
#include <string>

#include "engine/Component.h"

class LocalizationLabel : public engine::Component {
 public:
  // The text table key (or a literal text, shown as it stands).
  std::string Key;

  // Sets the object's text element, when it has one, to the text under Key.
  void Start() override;
};
