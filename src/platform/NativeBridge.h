#pragma once
// The phone side's native bridge, as the game sees it: the distribution channel, the user and device
// identifiers, the request signature, a url, the build's debug switch and named analytics events.
//
// No phone side exists in this build: the bridge in use answers from the program's settings
// (engine::Settings), so a settings file, the environment or the command line can supply the values.
// Every string answer may be empty; the channel defaults to "unknow".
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

// Answers from engine::Settings, read at each call. Keys: "channel" (default "unknow"), "user_id",
// "device_id", "imei", "android_id", "oaid", "position_id", "sign", "url", "debug" (default false).
// Analytics events are written to the log.
class SettingsNativeBridge : public NativeBridge {
 public:
  static constexpr const char* kDefaultChannel = "unknow";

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
};

// The bridge of this program; a SettingsNativeBridge unless another one was installed.
std::shared_ptr<NativeBridge> GetNativeBridge();
void SetNativeBridge(std::shared_ptr<NativeBridge> bridge);

}  // namespace platform
