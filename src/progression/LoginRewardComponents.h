#pragma once
// Registers the seven-day login pop-up's component with the component registry, so its prefab can
// carry it. Safe to call more than once.
void RegisterLoginRewardComponents();
