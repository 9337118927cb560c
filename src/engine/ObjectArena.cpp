#include "engine/ObjectArena.h"

#include <sys/mman.h>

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
