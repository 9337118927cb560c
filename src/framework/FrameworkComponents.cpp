/*
 * Makes LocalizationLabel known to the component registry by name, together with its Key field.
 */
#include "framework/FrameworkComponents.h"

#include "engine/ComponentRegistry.h"
#include "framework/LocalizationLabel.h"

void RegisterFrameworkComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<LocalizationLabel>("LocalizationLabel").Field("Key", &LocalizationLabel::Key);
}
