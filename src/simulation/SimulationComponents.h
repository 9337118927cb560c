#pragma once
// Registers the academy simulation's scene components (the game manager, the spawner, the clock, the
// audio and effect managers, the camera, the loading screen, the path manager, the
// tappable props and the authoring tools' markers) and the navigation's
// components with the component registry, so scene files can carry them. Safe to call more than once.
void RegisterSimulationComponents();
