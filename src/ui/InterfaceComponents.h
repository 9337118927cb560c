#pragma once
// Registers the interface's own component types (the toast, the panel tweens) with the component
// registry, so pop-up templates can carry them. Safe to call more than once.
void RegisterInterfaceComponents();
// The management, staff recruitment and map pop-ups' types; called by RegisterInterfaceComponents.
void RegisterManagementComponents();
