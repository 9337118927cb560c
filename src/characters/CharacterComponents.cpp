#include "characters/CharacterComponents.h"

#include "characters/CustomAI.h"
#include "characters/Role.h"
#include "engine/ComponentRegistry.h"

void RegisterCharacterComponents() {
  using engine::nav::PathAgent;
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<CustomAI>("CustomAI")
      .Field("maxSpeed", &PathAgent::maxSpeed)
      .Field("maxAcceleration", &PathAgent::maxAcceleration)
      .Field("rotationSpeed", &PathAgent::rotationSpeed)
      .Field("stoppingDistance", &PathAgent::stoppingDistance)
      .Field("endReachedDistance", &PathAgent::endReachedDistance)
      .Field("radius", &PathAgent::radius)
      .Field("canMove", &PathAgent::canMove)
      .Field("canSearch", &PathAgent::canSearch)
      .Field("constrainInsideGraph", &PathAgent::constrainInsideGraph)
      .Field("graphName", &PathAgent::graphName);
  r.Register<Role>("Role");
}
