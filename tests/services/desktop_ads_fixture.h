#pragma once
// The services' tests reach the advertising library through the desktop provider, as the game does. It
// is installed before any test runs, so the game's bridge wrapper finds its classes on first use; each
// test chooses the provider's mode with UseAds.
#include "platform/DesktopAds.h"

// The provider in this mode, with loads that answer at once unless loadSeconds is given, and nothing
// remembered from earlier tests.
platform::DesktopAds& UseAds(platform::AdMode mode, float loadSeconds = 0, float adSeconds = 5);
