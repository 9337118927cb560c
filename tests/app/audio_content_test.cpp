// The shipped academy's audio: the manager's lists, the music source under the main camera and the mixer,
// as the game boots into them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/Boot.h"
#include "common/GameState.h"
#include "common/TestClock.h"
#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/ui/Camera.h"
#include "framework/Global.h"
#include "simulation/AudioManager.h"
#include "types/WorldHooks.h"

TEST(AudioContent, TheShippedAcademyPlaysItsMusicAndSoundsThroughTheMixer) {
  const std::filesystem::path assets = ACADEMY_ASSETS_DIR;
  ASSERT_TRUE(NewGame(assets));

  engine::World world;
  engine::ManualClock* manual = UseManualClock(world, engine::TicksFromDate(2026, 1, 1));
  // The capture has to exist before the boot, because the loop further down searches what was
  // logged while the academy came up.
  engine::LogCapture log;
  ASSERT_TRUE(BootAcademy(world, manual, 60).handedOver);
  for (const char* complaint : {"Audio clip", "Audio index", "Audio mixer", "AudioManager:"})
    EXPECT_FALSE(log.Contains(complaint)) << "boot complained about audio: " << complaint;

  ASSERT_TRUE(AudioManager::HasInstance() && AudioManager::IsInit);
  AudioManager* audio = AudioManager::GetInstance();
  ASSERT_TRUE(audio->Mixer);
  EXPECT_EQ(audio->MusicList.size(), size_t(AudioManager::kMusicCount));
  EXPECT_EQ(audio->SoundList.size(), size_t(AudioManager::kSoundCount));
  // The clip is tested before its name is read, so an entry with no clip fails the check instead
  // of dereferencing null. Each clip must also carry the name its entry's enum value converts to,
  // which catches two clips swapped in the list.
  for (const auto& m : audio->MusicList)
    EXPECT_TRUE(m.Clip && m.Clip->name == AudioManager::ToString(m.Name)) << AudioManager::ToString(m.Name);
  for (const auto& s : audio->SoundList)
    EXPECT_TRUE(s.Clip && s.Clip->name == AudioManager::ToString(s.Name)) << AudioManager::ToString(s.Name);

  // The music plays on the main camera's source; the listener stands on the ground under the view.
  engine::AudioSource* music = audio->MusicSource();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->transform()->parent(), engine::Camera::main()->transform());
  audio->PlayNormalBackgroundMusic();
  // The track is asked for rather than assumed, so the file path expected below follows whichever
  // music the call started.
  const std::string track = std::string(AudioManager::ToString(audio->CurMusicName()));
  WorldHooks::Current().PlayClick();
  world.Tick(1.0f / 60);
  engine::AudioFrame frame = engine::ReadAudioFrame(world);
  EXPECT_TRUE(frame.hasListener);
  engine::Transform* listener = engine::Camera::main()->transform()->Find("AudioListener");
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(frame.listenerPosition, listener->position());
  EXPECT_LT(std::abs(frame.listenerPosition.y), 1e-3f) << "on the ground";
  // This must stop the test on failure, since the lines below index both voices. The order matters
  // too: the looping music comes first, the click second.
  ASSERT_EQ(frame.voices.size(), 2u);
  EXPECT_EQ(frame.voices[0].file, "Audio/Music/" + track + ".wav");
  EXPECT_TRUE(frame.voices[0].loop);
  EXPECT_EQ(frame.voices[1].file, "Audio/Sound/DianJiUI.wav");
  EXPECT_EQ(frame.voices[0].gain, 1.0f);
  EXPECT_EQ(frame.voices[1].gain, 1.0f);

  // The settings reach each through its group of the mixer.
  audio->SetMusicSetting(false);
  // No tick runs between the setting and this reading, so the change must show in the gains at
  // once. The muted music keeps its place as voice 0 at gain 0, while the click stays at 1.
  frame = engine::ReadAudioFrame(world);
  EXPECT_EQ(frame.voices[0].gain, 0.0f);
  EXPECT_EQ(frame.voices[1].gain, 1.0f);
}
