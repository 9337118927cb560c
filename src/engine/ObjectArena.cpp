#include "engine/ObjectArena.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace engine::detail {

BlockArena::~BlockArena() {
  while (chunkList_) {
    void* chunk = chunkList_;
    chunkList_ = *static_cast<void**>(chunk);
    std::free(chunk);
  }
}

void* BlockArena::Allocate(std::size_t size) {
  const std::size_t cls = ClassOf(size);
  if (FreeBlock* block = free_[cls]) {
    free_[cls] = block->next;
    return block;
  }
  const std::size_t bytes = cls * kGrain;
  if (static_cast<std::size_t>(end_ - next_) < bytes) {
    // The rest of the old chunk stays unused.
    void* chunk = std::aligned_alloc(kChunk, kChunk);
    if (!chunk) throw std::bad_alloc();
    madvise(chunk, kChunk, MADV_HUGEPAGE);  // a hint: without large pages the arena works the same
    *static_cast<void**>(chunk) = chunkList_;
    chunkList_ = chunk;
    ++chunkCount_;
    next_ = static_cast<char*>(chunk) + kGrain;  // past the link
    end_ = static_cast<char*>(chunk) + kChunk;
  }
  void* block = next_;
  next_ += bytes;
  return block;
}

void BlockArena::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  const std::size_t cls = ClassOf(size);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = free_[cls];
  free_[cls] = freed;
}

#if defined(__SANITIZE_ADDRESS__)

void* ArenaAllocate(std::size_t size) { return ::operator new(size); }
void ArenaFree(void* block, std::size_t /*size*/) noexcept { ::operator delete(block); }

#else

namespace {

struct SharedArena {
  std::mutex mutex;  // objects are made on the main thread; the lock only guards against a stray one
  BlockArena arena;
};

SharedArena& Shared() {
  // Never destroyed: objects may still be freed by other static destructors at exit.
  static SharedArena* shared = new SharedArena();
  return *shared;
}

}  // namespace

void* ArenaAllocate(std::size_t size) {
  if (size > BlockArena::kLargest) return ::operator new(size);
  SharedArena& shared = Shared();
  std::lock_guard<std::mutex> lock(shared.mutex);
  return shared.arena.Allocate(size);
}

void ArenaFree(void* block, std::size_t size) noexcept {
  if (size > BlockArena::kLargest) {
    ::operator delete(block);
    return;
  }
  SharedArena& shared = Shared();
  std::lock_guard<std::mutex> lock(shared.mutex);
  shared.arena.Free(block, size);
}

#endif

}  // namespace engine::detail

namespace engine {

void PreferLargePagesForHeap() {
#if !defined(__SANITIZE_ADDRESS__)
  static bool done = false;
  if (done) return;
  done = true;
  constexpr std::size_t kAhead = std::size_t{256} << 20;
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  void* const start = sbrk(0);
  if (start == reinterpret_cast<void*>(-1)) return;
  // Heap blocks rather than separate mappings up to 8 MB, each growth of the heap a quarter gigabyte
  // ahead of need, and nothing trimmed back below twice that.
  mallopt(M_MMAP_THRESHOLD, 8 << 20);
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kAhead));
  mallopt(M_TOP_PAD, static_cast<int>(kAhead));
  // One block beyond what the heap holds makes it grow now; freed, its range stays the heap's.
  void* volatile probe = std::malloc(std::size_t{4} << 20);
  std::free(probe);
  void* const end = sbrk(0);
  const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(start) + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(end);
  if (end != reinterpret_cast<void*>(-1) && to > from)
    madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);  // a hint, like the arena's
#endif
}

}  // namespace engine
