#include "engine/Log.h"

#include <gtest/gtest.h>

TEST(LogCapture, KeepsLinesWhileAlive) {
  engine::LogCapture capture;
  engine::LogWarning("没有找到建筑根节点 {}", 3);
  EXPECT_TRUE(capture.Contains("没有找到建筑根节点 3"));
  EXPECT_EQ(capture.Count("建筑"), 1u);
}
