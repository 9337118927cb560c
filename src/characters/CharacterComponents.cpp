/*
 * Binds the names of these character components to their types in the shared registry, and adds
 * named fields for the two that need them.
 */
#include "characters/CharacterComponents.h"

#include "characters/Chef.h"
#include "characters/CustomAI.h"
#include "characters/JiaoGuan.h"
#include "characters/Role.h"
#include "characters/Soldier.h"
#include "characters/Student.h"
#include "characters/SuGuan.h"
#include "characters/Teacher.h"
#include "characters/Worker.h"
#include "engine/ComponentRegistry.h"
#include "world/Item.h"

void RegisterCharacterComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  // CustomAI derives from the engine's path agent, so its registration is passed on to receive
  // that base's fields.
  engine::nav::PathAgentFields(r.Register<CustomAI>("CustomAI"));
  r.Register<Role>("Role");
  r.Register<Student>("Student");
  r.Register<JiaoGuan>("JiaoGuan");
  r.Register<Worker>("Worker");
  r.Register<Chef>("Chef");
  r.Register<Teacher>("Teacher");
  r.Register<Soldier>("Soldier");
  // Both references are registered under the names of the members they fill.
  r.Register<SuGuan>("SuGuan").Ref("_xiShouChi", &SuGuan::_xiShouChi).Ref("_maTong", &SuGuan::_maTong);
}
