#pragma once
// Registers the ad offers' components (the ad, double-income and skip-the-night pop-ups, the ad
// visitors and the academy scene's visitors) with the component registry, so prefab and scene files
// can carry them. Safe to call more than once.
void RegisterAdComponents();
