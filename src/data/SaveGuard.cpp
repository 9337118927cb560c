/*
 * Reads stored texts and has a backup made before a damaged or changed one can be overwritten.
 * LoadText tells a missing text from an unreadable one, and the Keep functions request the backup
 * and log where it lies. None of them blocks writing: an empty or false result means no copy
 * exists, and the caller must then hold back its own saves, as HeroDataManager does with
 * _saveHeld.
 */
#include "data/SaveGuard.h"

#include "engine/Log.h"

namespace save_guard_detail {

StoredText LoadText(engine::SaveFile& file, const std::string& key) {
  StoredText result;
  // Asked first, so that a failed Load below can only mean an unreadable text; a missing key
  // returns the default state.
  if (!file.Exists(key)) return result;
  std::optional<std::string> text = file.Load(key);
  if (!text) {
    result.state = StoredState::Unreadable;
    return result;
  }
  result.state = StoredState::Loaded;
  result.text = std::move(*text);
  return result;
}

std::optional<std::string> KeepAside(engine::SaveFile& file, const std::string& key, const std::string& reason,
                                     const std::string& fallback) {
  std::optional<std::string> backup = file.Backup(key, reason);
  if (backup)
    engine::LogError("Stored \"{}\" cannot be read ({}); it is kept under \"{}\", {}", key, reason, *backup, fallback);
  else
    engine::LogError(
        "Stored \"{}\" cannot be read ({}) and could not be kept aside; {}, and \"{}\" is not written over "
        "during this run",
        key, reason, fallback, key);
  return backup;
}

void LogProblems(const std::string& key, const std::vector<std::string>& problems) {
  for (const std::string& problem : problems) engine::LogWarning("Stored \"{}\": {}", key, problem);
}

}  // namespace save_guard_detail

std::optional<std::string> KeepBeforeDropping(engine::SaveFile& file, const std::string& key,
                                              const std::string& dropped) {
  std::optional<std::string> backup = file.Backup(key, "loading drops " + dropped);
  if (backup)
    engine::LogWarning("Loading \"{}\" drops {}; the stored text is kept under \"{}\"", key, dropped, *backup);
  else
    engine::LogError(
        "Loading \"{}\" drops {} and the stored text could not be kept aside; \"{}\" is not written over during "
        "this run",
        key, dropped, key);
  return backup;
}

bool KeepIfChanged(engine::SaveFile& file, const std::string& key, const std::vector<std::string>& what) {
  // Nothing changes, so no backup is needed and the caller may go on saving.
  if (what.empty()) return true;
  std::string text;
  for (const std::string& w : what) text += (text.empty() ? "" : "; ") + w;
  const std::optional<std::string> backup = file.Backup(key, "loading changes it: " + text);
  if (backup)
    engine::LogWarning("Loading \"{}\" changes it ({}); the stored text is kept under \"{}\"", key, text, *backup);
  else
    engine::LogError(
        "Loading \"{}\" changes it ({}) and the stored text could not be kept aside; \"{}\" is not written over "
        "during this run",
        key, text, key);
  return backup.has_value();
}

std::optional<std::string> DescribeProblems(const std::vector<std::string>& problems) {
  // None tells the caller that no backup is needed; otherwise the text reads like "1 value that
  // cannot be read" and serves as a reason for KeepIfChanged.
  if (problems.empty()) return std::nullopt;
  return std::to_string(problems.size()) + (problems.size() == 1 ? " value" : " values") + " that cannot be read";
}
