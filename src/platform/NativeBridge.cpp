/*
 * Answers the game's questions about identity, channel and build from settings, preferences and
 * the system's own report. The user id and device id both come from InstallId and so are equal,
 * and GetSign signs the values these same getters return. Hex turns raw bytes into text for the
 * install id, the signature and the short digest alike. One shared pointer holds the bridge in
 * use: GetNativeBridge fills it when it is empty and SetNativeBridge replaces it.
 */
#include "platform/NativeBridge.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Storage.h"

namespace platform {

namespace {

// Has to be even: InstallId draws half as many bytes and Hex writes two digits for each, so 16
// bytes give 32 digits. With an odd count IsInstallId would refuse each id made here.
constexpr size_t kInstallIdDigits = 32;

std::shared_ptr<NativeBridge>& Installed() {
  static std::shared_ptr<NativeBridge> bridge;
  return bridge;
}

// The high half of a byte comes first, so 0x3f becomes "3f". The bytes are unsigned, which keeps
// both table indexes within 0 to 15.
std::string Hex(const unsigned char* bytes, size_t length) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (size_t i = 0; i < length; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0xF];
  }
  return out;
}

bool IsInstallId(const std::string& id) {
  return id.size() == kInstallIdDigits &&
         std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// "ab" then "c" gives "2:ab1:c", while "a" then "bc" gives "1:a2:bc"; an empty field still leaves
// its "0:".
void AppendField(std::string& message, const std::string& field) {
  message += std::to_string(field.size());
  message += ':';
  message += field;
}

}  // namespace

std::string DesktopNativeBridge::InstallId() {
  engine::Prefs& prefs = engine::Storage::Prefs();
  const std::string stored = prefs.GetString(kInstallIdKey, "");
  if (IsInstallId(stored)) return stored;
  // An empty value is the ordinary first run and passes silently; the warning is for a stored
  // value with a wrong length or a character outside 0-9 and a-f, capitals included.
  if (!stored.empty()) engine::LogWarning("{} is not an install id; a new one is made", kInstallIdKey);
  // An identifier, not game randomness: it must differ between installs, whatever the game's seed.
  std::random_device device;
  unsigned char bytes[kInstallIdDigits / 2];
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(device() & 0xFF);
  const std::string id = Hex(bytes, sizeof bytes);
  prefs.SetString(kInstallIdKey, id);
  return id;
}

std::string DesktopNativeBridge::getChannel() {
  return engine::Settings::Instance().GetString(engine::Settings::kChannel, kDefaultChannel);
}
std::string DesktopNativeBridge::getUserId() { return InstallId(); }
std::string DesktopNativeBridge::getDeviceID() { return InstallId(); }
std::string DesktopNativeBridge::getImei() { return {}; }
std::string DesktopNativeBridge::getAndroidID() { return {}; }
std::string DesktopNativeBridge::getOaid() { return {}; }
std::string DesktopNativeBridge::getPositionID() { return {}; }
std::string DesktopNativeBridge::GetUrl() { return {}; }

std::string DesktopNativeBridge::GetSign() {
  const std::string key = engine::Settings::Instance().GetString(engine::Settings::kSigningKey);
  if (key.empty()) return {};
  std::string message;
  AppendField(message, getChannel());
  AppendField(message, getUserId());
  AppendField(message, getDeviceID());
  return HmacSha256Hex(key, message);
}

bool DesktopNativeBridge::IsDebug() { return engine::Settings::Instance().GetBool(engine::Settings::kDebug, false); }

void DesktopNativeBridge::sendUmengEvent(const std::string& eventName) {
  engine::LogDebug("sendUmengEvent: {}", eventName);
}

std::string HmacSha256Hex(const std::string& key, const std::string& message) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length)) {
    engine::LogError("HMAC-SHA256 failed; the record goes unsigned");
    return {};
  }
  // The buffer has room for OpenSSL's largest digest, so the reported length, 32 for SHA-256,
  // decides how much of it is written out.
  return Hex(digest, length);
}

std::string ShortDigest(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr)) return "?";
  return Hex(digest, 4);
}

std::string DeviceModel() {
  utsname name{};
  if (uname(&name) != 0 || name.machine[0] == '\0') return "unknown";
  return name.machine;
}

std::string OperatingSystem() {
  utsname name{};
  if (uname(&name) != 0 || name.sysname[0] == '\0') return "unknown";
  return std::string(name.sysname) + " " + name.release;
}

std::shared_ptr<NativeBridge> GetNativeBridge() {
  auto& bridge = Installed();
  // Also applies after SetNativeBridge was given null: the next call makes a new desktop bridge.
  if (!bridge) bridge = std::make_shared<DesktopNativeBridge>();
  return bridge;
}

void SetNativeBridge(std::shared_ptr<NativeBridge> bridge) { Installed() = std::move(bridge); }

}  // namespace platform
