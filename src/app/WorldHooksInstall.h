#pragma once
// The program installs the hooks of types/WorldHooks.h once at start-up; each finds its owner when
// called.

// The hooks of the academy's registry, roster, clock, staff manager and sound player. Hooks without an
// owner yet stay unset, and WorldHooks' LogUnsetWorldHooksOnce names them when the academy hands over.
void InstallWorldHooks();

// The hooks through which a lower layer reaches a higher one where it once called it directly: the
// loading's managers, the text table, the debug switch, the cards, the guide, the behaviour log, the
// academy's registry, roster and spawner, the clock, the effects, the pop-up manager and the battle.
// Their answers are those of the direct calls; the game's start and every test's reset install them.
void InstallLayerHooks();

// The hooks of the ad offers and the seven-day login: the clock's skip and the lack-money cool-down,
// the beds, the reward effects and the sounds. Called by InstallLayerHooks.
void InstallAdOfferHooks();
