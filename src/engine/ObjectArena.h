#pragma once
// Where scene objects, components and their handles' anchors live in memory.
//
// The frame walks every active component in creation order, and each step reads the component, its
// object and often an anchor. Allocated among everything else (texts, lists, parsed files), these lie
// scattered over the whole heap, so nearly every step misses the address cache as well as the data
// cache. The arena keeps them together instead: blocks are handed out one after the other, in the order
// they are asked for, from large chunks that the system is asked to back with large pages; a freed
// block goes on a list of its size and is handed out again first.
//
// Only addresses change; nothing in the game reads them. Builds with the address sanitizer use the
// ordinary allocator, so its checks of freed and overrun memory keep covering these objects.
#include <cstddef>
#include <new>

namespace engine::detail {

// Blocks of up to kLargest bytes, in multiples of kGrain, cut one after the other from chunks of
// kChunk bytes aligned to a large page; a freed block is kept on the list of its size and given out
// again first. Chunks live as long as the arena. Not thread-safe by itself.
class BlockArena {
 public:
  static constexpr std::size_t kGrain = 16;
  static constexpr std::size_t kLargest = 4096;
  static constexpr std::size_t kChunk = 2 * 1024 * 1024;

  BlockArena() = default;
  ~BlockArena();
  BlockArena(const BlockArena&) = delete;
  BlockArena& operator=(const BlockArena&) = delete;

  // Sizes above kLargest are not the arena's: the caller uses the ordinary allocator for them.
  void* Allocate(std::size_t size);
  void Free(void* block, std::size_t size) noexcept;
  std::size_t chunks() const { return chunkCount_; }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  static std::size_t ClassOf(std::size_t size) { return size == 0 ? 1 : (size + kGrain - 1) / kGrain; }

  FreeBlock* free_[kLargest / kGrain + 1] = {};  // by size class
  char* next_ = nullptr;                         // the unused rest of the current chunk
  char* end_ = nullptr;
  void* chunkList_ = nullptr;  // every chunk, linked through its first bytes
  std::size_t chunkCount_ = 0;
};

// A block of at least size bytes, aligned for any ordinary type; never null (throws std::bad_alloc).
void* ArenaAllocate(std::size_t size);
// Gives back a block from ArenaAllocate of the same size.
void ArenaFree(void* block, std::size_t size) noexcept;

// A standard allocator over the arena (for the anchors' shared blocks).
template <typename T>
struct ArenaAllocator {
  using value_type = T;
  ArenaAllocator() = default;
  template <typename U>
  ArenaAllocator(const ArenaAllocator<U>&) {}  // NOLINT: rebinding, as allocators do
  T* allocate(std::size_t n) { return static_cast<T*>(ArenaAllocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { ArenaFree(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const ArenaAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine::detail

namespace engine {

// Asks the system to back the ordinary heap's growth from here on with large pages too, as the arena's
// chunks are: the frame also reads texts, lists and closures from that heap, and over small pages
// nearly every such read costs an address-translation miss besides the cache miss. The heap's address
// range is reserved once, a quarter gigabyte ahead (pages are only taken when first touched), and
// memory freed stays with the process instead of going back to the system, so the range stays covered.
// Blocks of up to 8 MB come from the heap. Called once at the start of a program, before the world is
// made; a second call does nothing, and so does any call in builds with the address sanitizer (whose
// allocator is its own). Only the placement of memory changes, never what is in it.
void PreferLargePagesForHeap();

}  // namespace engine
