#pragma once
// Installs the hooks of types/WorldHooks.h whose owners the academy has, once at start-up; each
// finds its owner when called. Hooks without an owner yet stay unset, and LogUnsetWorldHooksOnce names
// them when the academy hands over.

void InstallWorldHooks();
// Logs, once per run, the hooks still unset.
void LogUnsetWorldHooksOnce();
