/*
 * Reports missing hooks in one log line; the flag is set first, so hooks installed or cleared
 * later change nothing.
 */
#include "types/WorldHooks.h"

#include "engine/Log.h"

void LogUnsetWorldHooksOnce() {
  static bool logged = false;
  if (logged) return;
  logged = true;
  std::string names;
  for (std::string_view name : WorldHooks::Current().Unset()) names += (names.empty() ? "" : ", ") + std::string(name);
  if (!names.empty()) engine::LogInfo("world hooks not installed (their default answers apply): {}", names);
}
