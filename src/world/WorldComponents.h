#pragma once
// Registers the world's scene components (Building, Room, Item, RubbishPoint) with the component registry, together
// with the engine's collider and shape components that the world's scenes and item models carry. Safe to
// call more than once; the program and the tests call it before loading scenes.
void RegisterWorldComponents();
