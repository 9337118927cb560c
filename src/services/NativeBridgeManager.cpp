/*
 * Passes each getter straight to the one shared bridge that GetNativeBridge fetches, so values
 * such as the user id or signature are asked for anew at every call; only the ad parameter texts
 * are built in.
 */
#include "services/NativeBridgeManager.h"

std::shared_ptr<platform::NativeBridge> NativeBridgeManager::GetNativeBridge() {
  // Only a bridge that was really obtained is kept: after a null answer the next call asks the
  // platform again.
  if (!sNativeBridge) sNativeBridge = platform::GetNativeBridge();
  return sNativeBridge;
}

std::string NativeBridgeManager::getChannel() { return GetNativeBridge()->getChannel(); }
std::string NativeBridgeManager::GetUserId() { return GetNativeBridge()->getUserId(); }
std::string NativeBridgeManager::getUserId() { return GetNativeBridge()->getUserId(); }
std::string NativeBridgeManager::GetDeviceID() { return GetNativeBridge()->getDeviceID(); }
std::string NativeBridgeManager::GetImei() { return GetNativeBridge()->getImei(); }
std::string NativeBridgeManager::GetAndroidID() { return GetNativeBridge()->getAndroidID(); }
std::string NativeBridgeManager::GetOaid() { return GetNativeBridge()->getOaid(); }
std::string NativeBridgeManager::GetSign() { return GetNativeBridge()->GetSign(); }
std::string NativeBridgeManager::GetUrl() { return GetNativeBridge()->GetUrl(); }
std::string NativeBridgeManager::GetPositionID() { return GetNativeBridge()->getPositionID(); }
bool NativeBridgeManager::IsDebug() { return GetNativeBridge()->IsDebug(); }
void NativeBridgeManager::SendUmengEvent(const std::string& eventName) { GetNativeBridge()->sendUmengEvent(eventName); }

std::string NativeBridgeManager::GetAdParam(int32_t type) {
  // The table is const, so the lookup goes through find; slot 2 gives its text, slot 9 the empty
  // one.
  auto it = adParam.find(type);
  return it == adParam.end() ? std::string() : it->second;
}
