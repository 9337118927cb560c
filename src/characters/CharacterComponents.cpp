#include "characters/CharacterComponents.h"

#include "characters/CustomAI.h"
#include "characters/Role.h"
#include "engine/ComponentRegistry.h"

void RegisterCharacterComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  engine::nav::PathAgentFields(r.Register<CustomAI>("CustomAI"));
  r.Register<Role>("Role");
}
