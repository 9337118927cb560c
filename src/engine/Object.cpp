#include "engine/Object.h"

namespace engine {

namespace {
int64_t nextInstanceId = 1;
}

Object::Object() : anchor_(std::make_shared<detail::Anchor>()), instanceId_(nextInstanceId++) {}

Object::~Object() { anchor_->alive = false; }

}  // namespace engine
