// The path manager's operations on a role: its position, its path agent and its target identifier.
// They are built once the characters' Role and CustomAI are part of the code base.
#if __has_include("characters/Role.h") && __has_include("characters/CustomAI.h")

#include "characters/CustomAI.h"
#include "characters/Role.h"
#include "engine/Log.h"
#include "simulation/PathManager.h"

std::optional<engine::nav::Path> PathManager::GetRoleBuildPath(Role* role, SeekDir dir, int32_t fixedIdx) {
  if (!role) {
    engine::LogError("PathManager: a building leg without a role");
    return std::nullopt;
  }
  return GetBuildPath(role->transform(), role->AI, role->TargetUid(), dir, fixedIdx);
}

std::optional<engine::nav::Path> PathManager::GetRoleRoomPath(Role* role, SeekDir dir, int32_t fixedIdx) {
  if (!role) {
    engine::LogError("PathManager: a room leg without a role");
    return std::nullopt;
  }
  return GetRoomPath(role->transform(), role->AI, role->TargetUid(), dir, fixedIdx);
}

engine::Transform* PathManager::GetRoleItemPoint(Role* role, SeekDir dir) {
  if (!role) {
    engine::LogError("PathManager: an item point without a role");
    return nullptr;
  }
  return GetRoleItemPoint(role->TargetUid(), dir);
}

#endif
