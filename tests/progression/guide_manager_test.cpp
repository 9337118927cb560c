#include <gtest/gtest.h>

#include "data/GameConfigManager.h"
#include "engine/World.h"
#include "progression/FollowGuide.h"
#include "progression/GuideManager.h"

TEST(GuideManagerTest, BuildsEveryGuideInTableOrderAndStartsWithNoGuideRunning) {
  auto& guides = GameConfigManager::instance().GuideConfig;
  const auto saved = guides;
  guides.Clear();
  GuideConfig second{2, {{"Flow", {"Room", "3", "0", "1"}}}};
  GuideConfig first{1, {{"Flow", {"SceneObject", "Gate"}}, {"NoSuchKind", {}}, {"Flow", {"Student", "BaoDao"}}}};
  guides.Set(2, second);
  guides.Set(1, first);

  engine::World world;
  GuideManager* manager = GuideManager::GetInstance();
  const auto& built = manager->guides();
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built.begin()->first, 2);  // table order
  const auto* steps = built.Find(1);
  ASSERT_NE(steps, nullptr);
  ASSERT_EQ(steps->size(), 2u);  // the step of an unknown kind is left out
  EXPECT_NE(dynamic_cast<Guide::SceneObjectFollowGuide*>((*steps)[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<Guide::StudentFollowGuide*>((*steps)[1].get()), nullptr);

  world.Tick(0.016f);
  EXPECT_TRUE(GuideManager::IsStart);
  EXPECT_FALSE(manager->IsRunning);
  guides = saved;
}
