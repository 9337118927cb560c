#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "platform/NativeBridge.h"

TEST(DesktopNativeBridgeTest, AnswersFromSettingsAndOneInstallId) {
  engine::Storage::InitInMemory();
  engine::Settings& settings = engine::Settings::Instance();
  settings.Clear();
  platform::DesktopNativeBridge bridge;
  EXPECT_EQ(bridge.getChannel(), "unknow");
  EXPECT_FALSE(bridge.IsDebug());
  for (const std::string& empty : {bridge.getImei(), bridge.getAndroidID(), bridge.getOaid(), bridge.GetUrl()})
    EXPECT_EQ(empty, "");

  // One random id stands for the user and the device, made once and kept in the preferences.
  const std::string id = bridge.getUserId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(bridge.getDeviceID(), id);
  // A second bridge gives the same id, so it comes from the store and not from the object.
  EXPECT_EQ(platform::DesktopNativeBridge().getUserId(), id);
  EXPECT_EQ(engine::Storage::Prefs().GetString("InstallId"), id);
  // A damaged stored id is replaced; another install gets another id.
  engine::Storage::Prefs().SetString("InstallId", "not-an-id");
  // The same bridge has already answered with the old id, so this also shows that it checks the
  // stored text again instead of remembering its first answer.
  const std::string replaced = bridge.getUserId();
  EXPECT_NE(replaced, id);
  EXPECT_EQ(replaced.size(), 32u);

  settings.Set("channel", "store");
  settings.Set("debug", "true");
  EXPECT_EQ(bridge.getChannel(), "store");
  EXPECT_TRUE(bridge.IsDebug());
  settings.Clear();
}

TEST(DesktopNativeBridgeTest, TheSignatureIsAnHmacOfTheIdentityFieldsUnderTheSigningKey) {
  engine::Storage::InitInMemory();
  engine::Settings& settings = engine::Settings::Instance();
  settings.Clear();
  engine::Storage::Prefs().SetString("InstallId", "0123456789abcdef0123456789abcdef");
  platform::DesktopNativeBridge bridge;
  EXPECT_EQ(bridge.GetSign(), "") << "no key, no signature";

  // RFC 4231 test case 2 checks the digest itself.
  EXPECT_EQ(platform::HmacSha256Hex("Jefe", "what do ya want for nothing?"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");

  // Capturing starts before the key is set, so a log line from setting or using it would be seen.
  engine::LogCapture capture;
  settings.Set("signing_key", "k3y-secret");
  settings.Set("channel", "store");
  const std::string id = "0123456789abcdef0123456789abcdef";
  // Fields are joined as length, colon, text: "store" becomes "5:store", and the 32-character id
  // follows twice.
  EXPECT_EQ(bridge.GetSign(), platform::HmacSha256Hex("k3y-secret", "5:store32:" + id + "32:" + id));
  // With "stor" the text begins "4:stor32:", so a character cannot move between neighbouring
  // fields unnoticed.
  settings.Set("channel", "stor");  // a field's length is part of what is signed
  EXPECT_NE(bridge.GetSign(), platform::HmacSha256Hex("k3y-secret", "5:store32:" + id + "32:" + id));
  for (const std::string& line : capture.Lines()) EXPECT_EQ(line.find("k3y-secret"), std::string::npos);
  settings.Clear();
}

TEST(DesktopNativeBridgeTest, AnalyticsEventsGoToTheLog) {
  engine::LogCapture capture;
  platform::DesktopNativeBridge bridge;
  bridge.sendUmengEvent("Reward_CallBack_Total");
  EXPECT_TRUE(capture.Contains("Reward_CallBack_Total"));
}
