#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/ObjectArena.h"

namespace engine::detail {
namespace {

uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Blocks come one after the other in the order asked for, rounded to the grain; a freed block is given
// out again to the next request of its size class only, and full chunks are followed by new ones.
TEST(BlockArenaTest, HandsOutBlocksInOrderAndReusesFreedOnesOfTheSameSize) {
  BlockArena arena;
  char* a = static_cast<char*>(arena.Allocate(24));
  char* b = static_cast<char*>(arena.Allocate(1));
  char* c = static_cast<char*>(arena.Allocate(0));
  char* d = static_cast<char*>(arena.Allocate(BlockArena::kLargest));
  for (const char* p : {a, b, c, d}) EXPECT_EQ(Address(p) % BlockArena::kGrain, 0u);
  EXPECT_EQ(b, a + 32);
  EXPECT_EQ(c, b + 16);
  EXPECT_EQ(d, c + 16);
  EXPECT_EQ(Address(a) / BlockArena::kChunk, Address(d) / BlockArena::kChunk) << "one chunk";
  std::memset(d, 0x5a, BlockArena::kLargest);  // the whole block is usable

  arena.Free(a, 24);
  EXPECT_NE(arena.Allocate(16), a) << "another size class";
  EXPECT_EQ(arena.Allocate(32), a) << "the same size class, rounded";
  arena.Free(b, 1);
  arena.Free(c, 16);
  EXPECT_EQ(arena.Allocate(9), c) << "the last freed first";
  EXPECT_EQ(arena.Allocate(16), b);

  std::vector<void*> many;
  while (arena.chunks() < 3) many.push_back(arena.Allocate(BlockArena::kLargest));
  EXPECT_EQ(Address(many.back()) % BlockArena::kChunk, BlockArena::kGrain) << "a new chunk starts past its link";
}

}  // namespace
}  // namespace engine::detail
