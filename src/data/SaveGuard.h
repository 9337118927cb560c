#pragma once
// Reading a record tree that the game stores as JSON text under a save-file key ("SaveData",
// "HeroData", "TroopsData"). A stored text that cannot be read or parsed is never handed back to be
// overwritten unread: it is copied to a backup key first, with a log line saying so and what the
// caller does instead. The same holds for a stored record that loading cuts down, replaces or repairs
// (values that cannot be read, or that are out of range).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Json.h"
#include "engine/Storage.h"

enum class StoredState {
  Absent,      // nothing stored under the key (a first run)
  Loaded,      // parsed into value
  Unreadable,  // stored but not readable as the record; see keptAside
};

template <class T>
struct StoredRecord {
  StoredState state = StoredState::Absent;
  std::optional<T> value;  // set when Loaded
  std::string text;        // set when Loaded: the stored text it was parsed from
  // Loaded: the values the text holds that could not be read (each logged), which took their defaults or
  // were dropped; the caller keeps the stored text aside (KeepIfChanged) before it writes over it.
  std::vector<std::string> problems;
  // Unreadable only: the text is kept under backupKey. When false no copy could be made, and the
  // caller must not write over the key during this run.
  bool keptAside = false;
  std::string backupKey;
};

namespace save_guard_detail {

struct StoredText {
  StoredState state = StoredState::Absent;
  std::string text;  // set when Loaded
};

// The text under key; Unreadable when the store holds a value it cannot hand back as text.
StoredText LoadText(engine::SaveFile& file, const std::string& key);

// Copies the value of key to a backup key and logs why and what the caller does instead; the
// backup key, or none when no copy could be made.
std::optional<std::string> KeepAside(engine::SaveFile& file, const std::string& key, const std::string& reason,
                                     const std::string& fallback);

}  // namespace save_guard_detail

// Keeps the unreadable value of key under a backup key and logs the reason and the fallback (what
// the caller does instead, e.g. "starting from the initial save"). Marks result Unreadable.
template <class T>
void KeepUnreadable(engine::SaveFile& file, const std::string& key, const std::string& reason,
                    const std::string& fallback, StoredRecord<T>& result) {
  result.state = StoredState::Unreadable;
  result.value.reset();
  std::optional<std::string> backup = save_guard_detail::KeepAside(file, key, reason, fallback);
  result.keptAside = backup.has_value();
  result.backupKey = std::move(backup).value_or(std::string());
}

namespace save_guard_detail {
void LogProblems(const std::string& key, const std::vector<std::string>& problems);
}  // namespace save_guard_detail

// Loads the value under key and parses it as a T value by value (members missing from the text keep the
// record's constructor values; a value that cannot be read is logged, one line each, and dropped or set to
// its default, engine::LenientRead). A value that is not text, no JSON or not a T's object at all is kept
// aside as above.
template <class T>
StoredRecord<T> LoadStoredRecord(engine::SaveFile& file, const std::string& key, const std::string& fallback) {
  StoredRecord<T> result;
  save_guard_detail::StoredText stored = save_guard_detail::LoadText(file, key);
  if (stored.state == StoredState::Absent) return result;
  if (stored.state == StoredState::Unreadable) {
    KeepUnreadable(file, key, "the stored value is not text", fallback, result);
    return result;
  }
  std::string error;
  std::vector<std::string> problems;
  std::optional<T> parsed = engine::FromJsonTextLenient<T>(stored.text, problems, &error);
  if (!parsed) {
    KeepUnreadable(file, key, "the text cannot be parsed: " + error, fallback, result);
    return result;
  }
  save_guard_detail::LogProblems(key, problems);
  result.state = StoredState::Loaded;
  result.value = std::move(parsed);
  result.text = std::move(stored.text);
  result.problems = std::move(problems);
  return result;
}

// Keeps the stored value of key under a backup key before the caller replaces or shortens what it
// loaded from it, with a log line naming what is dropped (e.g. "no maps"). The backup key, or none
// (logged) when no copy could be made; then the caller must not write over key during this run.
std::optional<std::string> KeepBeforeDropping(engine::SaveFile& file, const std::string& key,
                                              const std::string& dropped);

// Keeps the stored value of key aside (KeepBeforeDropping) when loading changed anything of it: what
// names each change ("maps 3→2", "2 values that cannot be read"). False when a copy was needed and
// could not be made: then the caller must not write over key during this run.
bool KeepIfChanged(engine::SaveFile& file, const std::string& key, const std::vector<std::string>& what);

// "1 value that cannot be read", "3 values that cannot be read"; none for no problem.
std::optional<std::string> DescribeProblems(const std::vector<std::string>& problems);
