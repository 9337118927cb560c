#pragma once
// Registers the framework's scene components (LocalizationLabel) with the component registry. Safe to
// call more than once; the program and the tests call it before loading scenes.
void RegisterFrameworkComponents();
