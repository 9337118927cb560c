#pragma once
// Registers the progression's scene components (the card panels) with the component registry, so
// prefab files can carry them. Safe to call more than once.
void RegisterProgressionComponents();
