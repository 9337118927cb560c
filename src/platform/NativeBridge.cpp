#include "platform/NativeBridge.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace platform {

namespace {

std::string Setting(const char* key, const std::string& def = "") {
  return engine::Settings::Instance().GetString(key, def);
}

std::shared_ptr<NativeBridge>& Installed() {
  static std::shared_ptr<NativeBridge> bridge;
  return bridge;
}

}  // namespace

std::string SettingsNativeBridge::getChannel() { return Setting(engine::Settings::kChannel, kDefaultChannel); }
std::string SettingsNativeBridge::getUserId() { return Setting("user_id"); }
std::string SettingsNativeBridge::getDeviceID() { return Setting("device_id"); }
std::string SettingsNativeBridge::getImei() { return Setting("imei"); }
std::string SettingsNativeBridge::getAndroidID() { return Setting("android_id"); }
std::string SettingsNativeBridge::getOaid() { return Setting("oaid"); }
std::string SettingsNativeBridge::getPositionID() { return Setting("position_id"); }
std::string SettingsNativeBridge::GetSign() { return Setting("sign"); }
std::string SettingsNativeBridge::GetUrl() { return Setting("url"); }

bool SettingsNativeBridge::IsDebug() { return engine::Settings::Instance().GetBool(engine::Settings::kDebug, false); }

void SettingsNativeBridge::sendUmengEvent(const std::string& eventName) {
  engine::LogInfo("sendUmengEvent: {}", eventName);
}

std::shared_ptr<NativeBridge> GetNativeBridge() {
  auto& bridge = Installed();
  if (!bridge) bridge = std::make_shared<SettingsNativeBridge>();
  return bridge;
}

void SetNativeBridge(std::shared_ptr<NativeBridge> bridge) { Installed() = std::move(bridge); }

}  // namespace platform
