#pragma once
// The phone side's native bridge, as the game sees it: the distribution channel, the user and device
// identifiers, the request signature, a url, the build's debug switch and named analytics events.
//
// The desktop bridge (DesktopNativeBridge) answers without any phone side:
// - channel: the setting "channel", "unknow" when none is set;
// - user id and device id: one random install id (32 lower-case hex digits) made on first use and kept
//   in the preference "InstallId"; no hardware identifier is read;
// - IMEI, Android id, OAID, position id and url: empty;
// - IsDebug: the setting "debug";
// - analytics events: their name is written to the log at debug level;
// - GetSign: HMAC-SHA256 keyed with the setting "signing_key" (ACADEMY_SIGNING_KEY) over the record's
//   identity fields channel, user id and device id, in that order, each written as its length in bytes
//   (decimal), ':' and its bytes (so no field can run into the next); the result is the 64 lower-case hex
//   digits of the digest. Without a signing key the signature is empty. The key is never logged.
#include <memory>
#include <string>

namespace platform {

class NativeBridge {
 public:
  virtual ~NativeBridge() = default;
  virtual std::string getChannel() = 0;
  virtual std::string getUserId() = 0;
  virtual std::string getDeviceID() = 0;
  virtual std::string getImei() = 0;
  virtual std::string getAndroidID() = 0;
  virtual std::string getOaid() = 0;
  virtual std::string getPositionID() = 0;
  virtual std::string GetSign() = 0;
  virtual std::string GetUrl() = 0;
  virtual bool IsDebug() = 0;
  virtual void sendUmengEvent(const std::string& eventName) = 0;
};

// The bridge of the desktop game; see the top of this header. Settings and preferences are read at each
// call, so a test or a program that changes them is answered with the new values.
class DesktopNativeBridge : public NativeBridge {
 public:
  static constexpr const char* kDefaultChannel = "unknow";
  static constexpr const char* kInstallIdKey = "InstallId";

  std::string getChannel() override;
  std::string getUserId() override;
  std::string getDeviceID() override;
  std::string getImei() override;
  std::string getAndroidID() override;
  std::string getOaid() override;
  std::string getPositionID() override;
  std::string GetSign() override;
  std::string GetUrl() override;
  bool IsDebug() override;
  void sendUmengEvent(const std::string& eventName) override;

  // The install id: the stored one, or a new random one stored now when none (or a damaged one) is kept.
  static std::string InstallId();
};

// HMAC-SHA256 of message under key, as 64 lower-case hex digits.
std::string HmacSha256Hex(const std::string& key, const std::string& message);

// A short form of an identifier for log lines: the first 8 hex digits of its SHA-256, which does not give
// the identifier back.
std::string ShortDigest(const std::string& text);

// The machine's architecture ("x86_64") and its operating system ("Linux 6.1.0"), for the analytics
// records' device and system fields; "unknown" when the system does not say.
std::string DeviceModel();
std::string OperatingSystem();

// The bridge of this program; a DesktopNativeBridge unless another one was installed.
std::shared_ptr<NativeBridge> GetNativeBridge();
void SetNativeBridge(std::shared_ptr<NativeBridge> bridge);

}  // namespace platform
