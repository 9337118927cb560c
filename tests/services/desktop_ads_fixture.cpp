/*
 * Registers a test environment that installs the desktop ad provider in Instant mode; UseAds then
 * replaces its options and clears its state.
 */
#include "desktop_ads_fixture.h"

#include <gtest/gtest.h>

namespace {

class InstallDesktopAds : public ::testing::Environment {
 public:
  void SetUp() override { UseAds(platform::AdMode::Instant); }
};

// gtest takes ownership and deletes the environment, so it must come from new.
[[maybe_unused]] ::testing::Environment* const installed = ::testing::AddGlobalTestEnvironment(new InstallDesktopAds);

}  // namespace

platform::DesktopAds& UseAds(platform::AdMode mode, float loadSeconds, float adSeconds) {
  platform::DesktopAdOptions options;
  options.mode = mode;
  options.loadSeconds = loadSeconds;
  options.adSeconds = adSeconds;
  platform::DesktopAds& ads = platform::DesktopAds::Install(options);
  ads.Reset();
  return ads;
}
