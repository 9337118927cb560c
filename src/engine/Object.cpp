/*
 * Numbers objects from 1 up as they are made; destroying one empties its weak handles through the
 * anchor.
 */
#include "engine/Object.h"

namespace engine {

namespace detail {
uint64_t objectsDestroyed = 0;
}

namespace {
int64_t nextInstanceId = 1;
}

Object::Object() : anchor_(std::make_shared<detail::Anchor>()), instanceId_(nextInstanceId++) {}

Object::~Object() {
  anchor_->alive = false;
  ++detail::objectsDestroyed;
}

}  // namespace engine
