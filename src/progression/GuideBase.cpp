/*
 * Default step run: activate, then await the virtual Wait, which subclasses override.
 */
#include "progression/GuideBase.h"

namespace Guide {

engine::Routine GuideBase::StartUp() {
  IsActive = true;
  co_await Wait();
}

engine::Routine GuideBase::Wait() { co_return; }

}  // namespace Guide
