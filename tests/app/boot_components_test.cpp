// The program registers the component types of every layer, so scene and prefab files can carry them.
#include <gtest/gtest.h>

#include "app/Boot.h"
#include "engine/ComponentRegistry.h"

TEST(BootComponents, GameComponentsIncludeTheFrameworksOwn) {
  RegisterGameComponents();
  const engine::ComponentType* label = engine::ComponentRegistry::Instance().Find("LocalizationLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_NE(label->FindField("Key"), nullptr);
}
