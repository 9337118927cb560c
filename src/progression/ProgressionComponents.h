#pragma once
// Registers the progression's scene components (the card panels, the guide overlay's pieces) with the
// component registry, so prefab files can carry them. Safe to call more than once.
void RegisterProgressionComponents();
