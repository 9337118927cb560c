/*
 * Logs a failed check, flushes the log because abort runs no exit handlers, then aborts.
 */
#include "engine/Assert.h"

#include <cstdlib>

#include "engine/Log.h"

namespace engine::detail {

void EngineAssertFailed(const char* file, int line, const char* condition, const char* message) {
  LogCritical("{}:{}: {} ({})", file, line, message, condition);
  FlushLog();
  std::abort();
}

}  // namespace engine::detail
