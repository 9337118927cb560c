/*
 * Collects settings as raw strings in one map and gives them a meaning only when a caller reads
 * them. LoadFile and LoadEnvironment both filter on the same key table and overwrite what the map
 * already holds, so the order in which the program calls them decides which source wins. Booleans
 * are checked at load time only to warn; GetBool parses the text again on every call.
 */
#include "engine/Settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/Log.h"

namespace engine {

namespace {
// Cuts spaces, tabs and line ends from both sides, so the \r of a CRLF file goes too. For "  a b "
// b is 2 and e is 4, which gives 3 characters, "a b". Text of blanks only gives an empty string.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}
// Both loaders skip a key that is not listed here, so a new setting must be added to this table as
// well as to the header. Set does not consult it.
constexpr const char* kKnownKeys[] = {Settings::kServerBase,     Settings::kCaFile,      Settings::kSigningKey,
                                      Settings::kChannel,        Settings::kDataDir,     Settings::kDebug,
                                      Settings::kConnectTimeout, Settings::kReadTimeout, Settings::kBehaviorLogLimit,
                                      Settings::kAdMode,         Settings::kAdSeconds,   Settings::kAdLoadSeconds};
// Used only for the warnings at load time; GetBool accepts any key.
constexpr const char* kBoolKeys[] = {Settings::kDebug};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsKnown(const std::string& key) {
  return std::any_of(std::begin(kKnownKeys), std::end(kKnownKeys), [&](const char* k) { return key == k; });
}
bool IsBool(const std::string& key) {
  return std::any_of(std::begin(kBoolKeys), std::end(kBoolKeys), [&](const char* k) { return key == k; });
}

// Nothing comes back for any other word, so callers can tell "false" from unreadable text. The
// unsigned char parameter matters because tolower is undefined for negative values.
std::optional<bool> ParseBool(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  if (s == "1" || s == "true" || s == "yes" || s == "on") return true;
  if (s == "0" || s == "false" || s == "no" || s == "off") return false;
  return std::nullopt;
}

constexpr const char* kBoolWords = "true/false, yes/no, on/off, 1/0";
}  // namespace

Settings& Settings::Instance() {
  static Settings settings;
  return settings;
}

bool Settings::LoadFile(const std::filesystem::path& file) {
  // A folder opens as a stream that reads nothing; it is no settings file.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    LogError("Settings file cannot be read: {} is a folder", file.string());
    return false;
  }
  std::ifstream in(file);
  if (!in) {
    LogError("Settings file cannot be read: {}", file.string());
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the first key.
    if (number == 1 && line.starts_with(kByteOrderMark)) {
      line.erase(0, kByteOrderMark.size());
      const size_t eq = line.find('=');
      if (eq == std::string::npos || Trim(line).starts_with('#'))
        LogWarning("Settings file {} line 1: skipped a byte-order mark", file.string());
      else
        LogWarning("Settings file {} line 1: skipped a byte-order mark before \"{}\"", file.string(),
                   Trim(line.substr(0, eq)));
    }
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    // The first '=' splits the line, so a value may contain more of them: "a=b=c" gives key "a"
    // and value "b=c".
    size_t eq = t.find('=');
    if (eq == std::string::npos) {
      LogWarning("Settings file {} line {}: no '='", file.string(), number);
      continue;
    }
    const std::string key = Trim(t.substr(0, eq));
    const std::string value = Trim(t.substr(eq + 1));
    if (!IsKnown(key)) {
      // Only the key is named: the value of a misspelt secret must not reach the log.
      LogWarning("Settings file {} line {}: unknown key \"{}\" ignored", file.string(), number, key);
      continue;
    }
    if (IsBool(key) && !ParseBool(value))
      LogWarning("Settings file {} line {}: {} = \"{}\" is not a boolean ({}); it counts as not set", file.string(),
                 number, key, value, kBoolWords);
    // A key that occurs twice keeps its last value. A line such as "channel =" stores an empty
    // string, which Get returns as present.
    values_[key] = value;
  }
  // getline stops both at the end of the file and on a read error; only bad() tells them apart.
  // Values read before the error stay in the map.
  if (in.bad()) {
    LogError("Settings file cannot be read: {} (a read failed)", file.string());
    return false;
  }
  return true;
}

void Settings::LoadEnvironment() {
  for (const char* key : kKnownKeys) {
    std::string name = "ACADEMY_";
    for (const char* c = key; *c; ++c) name += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    const char* v = std::getenv(name.c_str());
    // Null means the variable is not set, and the earlier value stays. A variable that comes back
    // as an empty string does overwrite it.
    if (!v) continue;
    if (IsBool(key) && !ParseBool(v))
      LogWarning("{} = \"{}\" is not a boolean ({}); it counts as not set", name, v, kBoolWords);
    values_[key] = v;
  }
}

std::optional<std::string> Settings::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Settings::GetString(const std::string& key, const std::string& def) const { return Get(key).value_or(def); }

bool Settings::GetBool(const std::string& key, bool def) const {
  auto v = Get(key);
  if (!v) return def;
  return ParseBool(*v).value_or(def);
}

}  // namespace engine
