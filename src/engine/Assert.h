#pragma once
// Checks for programmer errors in the use of the engine (never for bad data, which is logged and
// handled). A failed check logs "file:line: message (condition)" and aborts the program.
//
// The checks are compiled in when ACADEMY_ENGINE_ASSERTS is defined; the build defines it for every
// build type but Release, so the tests (a Debug build) always run with them. Without it the
// condition is not evaluated.

namespace engine {

#if defined(ACADEMY_ENGINE_ASSERTS)
inline constexpr bool kEngineAssertsEnabled = true;
#else
inline constexpr bool kEngineAssertsEnabled = false;
#endif

namespace detail {
[[noreturn]] void EngineAssertFailed(const char* file, int line, const char* condition, const char* message);
}  // namespace detail

}  // namespace engine

#if defined(ACADEMY_ENGINE_ASSERTS)
#define ENGINE_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::engine::detail::EngineAssertFailed(__FILE__, __LINE__, #condition, message))
#else
#define ENGINE_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
