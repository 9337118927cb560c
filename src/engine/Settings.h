#pragma once
// Program settings: the analytics server's base address, the CA file, the requests' time-outs, the signing key,
// the channel, the data folder, the debug flag and the most records the behaviour log keeps. They come from a settings
// file, then environment variables, then command-line options, each overriding the one before. Secrets are never logged
// or shown.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Settings {
 public:
  // The program's settings, filled by the program at start; tests set values directly.
  static Settings& Instance();

  // Reads "key = value" lines ('#' starts a comment). Returns false (and logs) when the file cannot be read.
  // A UTF-8 byte-order mark is skipped, an unknown key is ignored and a boolean that is none of the words
  // GetBool knows is kept (GetBool then gives its default); each of these gets a warning naming the key.
  bool LoadFile(const std::filesystem::path& file);
  // Reads ACADEMY_<KEY> variables (upper case) for every known key, warning as LoadFile does about a
  // boolean that cannot be read.
  void LoadEnvironment();

  void Set(const std::string& key, const std::string& value) { values_[key] = value; }
  std::optional<std::string> Get(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  // 1, true, yes, on and 0, false, no, off, in any case; def for an absent key or any other text.
  bool GetBool(const std::string& key, bool def = false) const;
  void Clear() { values_.clear(); }

  // Known keys.
  static constexpr const char* kServerBase = "server_base";
  static constexpr const char* kCaFile = "ca_file";
  static constexpr const char* kSigningKey = "signing_key";  // secret
  static constexpr const char* kChannel = "channel";
  static constexpr const char* kDataDir = "data_dir";
  static constexpr const char* kDebug = "debug";
  static constexpr const char* kConnectTimeout = "connect_timeout";       // seconds
  static constexpr const char* kReadTimeout = "read_timeout";             // seconds
  static constexpr const char* kBehaviorLogLimit = "behavior_log_limit";  // records
  static constexpr const char* kAdMode = "ad_mode";                       // overlay, instant, fail, none
  static constexpr const char* kAdSeconds = "ad_seconds";                 // the desktop advertisement's length
  static constexpr const char* kAdLoadSeconds = "ad_load_seconds";        // how long loading an ad takes

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace engine
