#include "engine/Settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "engine/Log.h"

namespace engine {

namespace {
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}
constexpr const char* kKnownKeys[] = {Settings::kServerBase, Settings::kCaFile,  Settings::kSigningKey,
                                      Settings::kChannel,    Settings::kDataDir, Settings::kDebug};
}  // namespace

Settings& Settings::Instance() {
  static Settings settings;
  return settings;
}

bool Settings::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    LogError("Settings file cannot be read: {}", file.string());
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    size_t eq = t.find('=');
    if (eq == std::string::npos) {
      LogWarning("Settings file {} line {}: no '='", file.string(), number);
      continue;
    }
    values_[Trim(t.substr(0, eq))] = Trim(t.substr(eq + 1));
  }
  return true;
}

void Settings::LoadEnvironment() {
  for (const char* key : kKnownKeys) {
    std::string name = "ACADEMY_";
    for (const char* c = key; *c; ++c) name += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    if (const char* v = std::getenv(name.c_str())) values_[key] = v;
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
  std::string s = *v;
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s == "1" || s == "true" || s == "yes" || s == "on";
}

}  // namespace engine
