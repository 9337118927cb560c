/*
 * Keeps one shared fake bridge and hands it to the platform from a test environment's SetUp.
 */
#include "fake_ad_bridge.h"

#include <gtest/gtest.h>

namespace {

// Built on first use, so no initialization order between source files matters.
std::shared_ptr<FakeAdBridge>& Bridge() {
  static auto bridge = std::make_shared<FakeAdBridge>();
  return bridge;
}

class InstallFakeAdBridge : public ::testing::Environment {
 public:
  void SetUp() override { platform::SetAdBridge(Bridge()); }
};

[[maybe_unused]] ::testing::Environment* const installed = ::testing::AddGlobalTestEnvironment(new InstallFakeAdBridge);

}  // namespace

FakeAdBridge& TestAdBridge() { return *Bridge(); }
