#pragma once
// Registers the battle side's scene components (the battle manager) with the component registry, so
// the battle scene's file can carry them. Safe to call more than once.
void RegisterBattleComponents();
