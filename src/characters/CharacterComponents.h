#pragma once
// Registers the character components with the component registry, so templates can carry them.
void RegisterCharacterComponents();
