#pragma once
// The game's access to the native bridge of the phone side: channel, user and device identifiers,
// the request signature, a url, the build's debug switch and named analytics events. Also holds the
// built-in ad parameter texts. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/NativeBridge.h"

class NativeBridgeManager {
 public:
  NativeBridgeManager() = delete;

  // The bridge, obtained on first use and kept.
  static std::shared_ptr<platform::NativeBridge> GetNativeBridge();

  static std::string getChannel();
  static std::string GetUserId();
  static std::string getUserId();
  static std::string GetDeviceID();
  static std::string GetImei();
  static std::string GetAndroidID();
  static std::string GetOaid();
  static std::string GetSign();
  static std::string GetUrl();
  static std::string GetPositionID();
  static bool IsDebug();
  static void SendUmengEvent(const std::string& eventName);

  // The built-in parameter text of an ad slot ("base,step,stepSeconds,coefficient,exponent"); the
  // empty text for a slot without one, with which the defaults apply.
  static std::string GetAdParam(int32_t type);

  // Built-in ad parameter texts by ad slot.
  inline static const std::map<int32_t, std::string> adParam = {
      {2, "60,10,5,0.1,0.5"},
      {3, "60,10,3,0.08,0.45"},
      {4, "60,10,5,0.1,0.5"},
  };

 private:
  inline static std::shared_ptr<platform::NativeBridge> sNativeBridge;
};
