#include "engine/Object.h"

#include "engine/ObjectArena.h"

namespace engine {

namespace detail {
uint64_t objectsDestroyed = 0;
}

namespace {
int64_t nextInstanceId = 1;
}

// The anchor is made right after its object's own block, so the two usually lie side by side.
Object::Object()
    : anchor_(std::allocate_shared<detail::Anchor>(detail::ArenaAllocator<detail::Anchor>{})),
      instanceId_(nextInstanceId++) {}

void* Object::operator new(std::size_t size) { return detail::ArenaAllocate(size); }
void Object::operator delete(void* block, std::size_t size) noexcept { detail::ArenaFree(block, size); }

Object::~Object() {
  anchor_->alive = false;
  ++detail::objectsDestroyed;
}

}  // namespace engine
