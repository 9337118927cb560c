// The audio manager: music switches and fades, pooled effect sources, the settings, the interface sound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "app/WorldHooksInstall.h"
#include "common/GameState.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "simulation/AudioManager.h"
#include "simulation/TimeManager.h"
#include "types/WorldHooks.h"

namespace fs = std::filesystem;
using Music = AudioManager::MusicName;
using Sound = AudioManager::SoundName;

namespace {

// Builds a small asset tree in a temporary directory, loads the manager and the camera from
// prefabs in it, and checks the audio sources while the world is stepped in fixed frames. Time is
// simulated, so a ten-second fade costs no waiting. Music plays through one source found under the
// main camera, while effects use sources the manager makes under itself, lists by sound while in
// use and pools afterwards. A test therefore calls MakeManager first, with or without the camera,
// and then ticks to let fades and collections proceed.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id separates test programs running side by side, and the counter separates the
    // tests within one process.
    static std::atomic<int> counter{0};
    root = fs::temp_directory_path() /
           ("academy-audiomgr-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root);
    fs::create_directories(root / "Audio");
    fs::create_directories(root / "Prefabs");
    ResetGameState(root);
    // No wave files are written: the lengths given here are what the timings below are worked out
    // from, such as the click ending after 0.25 s.
    Write("Audio/index.json", R"({"clips": [
      {"name": "BaiTian", "file": "Audio/Music/BaiTian.wav", "length": 8},
      {"name": "HeiYe", "file": "Audio/Music/HeiYe.wav", "length": 8},
      {"name": "BeiZhan", "file": "Audio/Music/BeiZhan.wav", "length": 8},
      {"name": "DianJiUI", "file": "Audio/Sound/DianJiUI.wav", "length": 0.25},
      {"name": "Chuang", "file": "Audio/Sound/Chuang.wav", "length": 0.5},
      {"name": "XiZao", "file": "Audio/Sound/XiZao.wav", "length": 1}]})");
    Write("Audio/GameMixer.json", R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"},
      {"name": "Sound", "parent": "Master"}], "exposed": [{"name": "MusicVolume", "group": "Music"},
      {"name": "SoundVolume", "group": "Sound"}]})");
    Write("Prefabs/Camera.json", R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}],
      "children": [{"name": "Music", "components": [{"type": "AudioSource", "fields": {"loop": true,
        "outputAudioMixerGroup": {"mixer": "Audio/GameMixer", "group": "Music"}}}]}]})");
    // The lists name entries by number or by member name, and both forms must load. ShiBai and
    // BaoZha are absent, which the tests for unknown tracks and sounds depend on.
    Write("Prefabs/AudioManager.json", R"({"name": "AudioManager", "components": [{"type": "AudioManager", "fields": {
      "Mixer": "Audio/GameMixer",
      "MusicList": [{"Name": 0, "Clip": "BaiTian"}, {"Name": 2, "Clip": "HeiYe"}, {"Name": "BeiZhan", "Clip": "BeiZhan"}],
      "SoundList": [{"Name": 27, "MaxDistance": 500, "OnlyOneDistance": 0, "Clip": "DianJiUI"},
                    {"Name": 1, "MaxDistance": 150, "OnlyOneDistance": 3, "Clip": "Chuang"},
                    {"Name": 6, "MaxDistance": 150, "OnlyOneDistance": 3, "Clip": "XiZao"}]}}]})");
  }
  void TearDown() override {
    // The next test loads the same relative paths from another directory, so nothing cached from
    // this one may remain.
    engine::Resources::ClearCache();
    fs::remove_all(root);
  }
  void Write(const std::string& rel, const std::string& text) {
    std::ofstream(root / rel, std::ios::binary | std::ios::trunc) << text;
  }
  // Without the camera there is no music source, which suits the tests that deal with effects
  // alone.
  AudioManager* MakeManager(bool withCamera = true) {
    if (withCamera) engine::Instantiate("Prefabs/Camera");
    engine::Instantiate("Prefabs/AudioManager");
    AudioManager* audio = AudioManager::GetInstance();
    EXPECT_TRUE(AudioManager::IsInit);
    return audio;
  }
  engine::Transform* At(engine::Vector3 position) {
    engine::GameObject* go = world.CreateGameObject("Spot");
    go->transform()->SetPosition(position);
    return go->transform();
  }
  // The small margin absorbs rounding. Run(0.3f) asks for 0.30000001 while three frames add up to
  // 0.3000000045, so without it a fourth frame would run.
  void Run(double seconds, float frame = 0.1f) {
    for (double t = 0; t < seconds - 1e-6; t += frame) world.Tick(frame);
  }
  std::string ClipOf(const engine::AudioSource* s) const { return s && s->clip ? s->clip->name : std::string(); }

  fs::path root;
  engine::World world;
};

}  // namespace

TEST(AudioManagerNames, EveryMemberHasItsNameAndBack) {
  for (int32_t m = 0; m < AudioManager::kMusicCount; ++m) {
    const auto name = static_cast<Music>(m);
    // A member missing from the name table would fail here, because the empty name does not parse
    // back to anything.
    EXPECT_EQ(AudioManager::ParseMusicName(AudioManager::ToString(name)), name) << m;
  }
  for (int32_t s = 0; s < AudioManager::kSoundCount; ++s) {
    const auto name = static_cast<Sound>(s);
    EXPECT_EQ(AudioManager::ParseSoundName(AudioManager::ToString(name)), name) << s;
  }
  EXPECT_EQ(AudioManager::ToString(Music::HeiYe), "HeiYe");
  EXPECT_EQ(AudioManager::ToString(Sound::JieSuanCha), "JieSuanCha");
  // Together with the loop above, this ties the count to the last member: adding a sound after it
  // means updating both.
  EXPECT_EQ(static_cast<int32_t>(Sound::JieSuanCha), AudioManager::kSoundCount - 1);
  EXPECT_EQ(static_cast<int32_t>(Sound::DianJiUI), 27);
  EXPECT_FALSE(AudioManager::ParseSoundName("dianjiui")) << "names match exactly";
  EXPECT_FALSE(AudioManager::ParseSoundName(""));
  EXPECT_EQ(AudioManager::ToString(static_cast<Sound>(36)), "");
}

TEST_F(AudioManagerTest, MusicSwitchesWithoutFadeAndTheTrackPlayingIsNotRestarted) {
  AudioManager* audio = MakeManager();
  engine::AudioSource* music = audio->MusicSource();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->gameObject()->name(), "Music");

  audio->PlayMusic(Music::HeiYe, false, true);
  EXPECT_EQ(ClipOf(music), "HeiYe");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(audio->CurMusicName(), Music::HeiYe);
  Run(2);
  const float time = music->time();
  EXPECT_GT(time, 1.5f);
  // The request is dropped whole when the track is already playing: the second call passes false
  // for the loop, yet the source goes on looping.
  audio->PlayMusic(Music::HeiYe, true, true);
  audio->PlayMusic(Music::HeiYe, false, false);
  EXPECT_FALSE(audio->IsFading()) << "the playing track is neither faded";
  EXPECT_EQ(music->time(), time) << "nor restarted";
  EXPECT_TRUE(music->loop);

  audio->PlayMusic(Music::BeiZhan, false, false);
  EXPECT_EQ(ClipOf(music), "BeiZhan");
  EXPECT_FALSE(music->loop);
  EXPECT_EQ(music->time(), 0.0f);

  // A track the list lacks changes nothing, with a log line.
  engine::LogCapture log;
  audio->PlayMusic(Music::ShiBai, false, false);
  EXPECT_EQ(ClipOf(music), "BeiZhan");
  EXPECT_EQ(audio->CurMusicName(), Music::BeiZhan);
  EXPECT_TRUE(log.Contains("no music \"ShiBai\""));
}

TEST_F(AudioManagerTest, WithoutAMusicSourceMusicDoesNothing) {
  AudioManager* audio = MakeManager(false);
  EXPECT_EQ(audio->MusicSource(), nullptr);
  audio->PlayMusic(Music::HeiYe, true, true);
  // BaiTian is member 0, the starting value. Had HeiYe been recorded without a source, the later
  // request for it could be taken for the track already playing and skipped.
  EXPECT_EQ(audio->CurMusicName(), Music::BaiTian);
  EXPECT_FALSE(audio->IsFading());
  // A camera that comes later is found then.
  engine::Instantiate("Prefabs/Camera");
  audio->PlayMusic(Music::HeiYe, false, true);
  ASSERT_NE(audio->MusicSource(), nullptr);
  EXPECT_EQ(ClipOf(audio->MusicSource()), "HeiYe");
}

TEST_F(AudioManagerTest, ACrossFadeTakesAboutFiveSecondsDownAndFiveUp) {
  AudioManager* audio = MakeManager();
  engine::AudioSource* music = audio->MusicSource();
  audio->PlayMusic(Music::BaiTian, false, true);
  audio->PlayMusic(Music::HeiYe, true, false);
  EXPECT_TRUE(audio->IsFading());
  // The name changes when the fade is asked for, although the old clip is heard until the volume
  // reaches zero.
  EXPECT_EQ(audio->CurMusicName(), Music::HeiYe);
  EXPECT_FLOAT_EQ(music->volume, 0.98f) << "the first step is taken at once";
  // Checkpoints in frames of 0.1 s: (frames, volume, clip).
  struct Point {
    int frames;
    float volume;
    const char* clip;
  };
  int done = 0;
  // The volume moves 0.02 per frame from 0.98: after 25 frames it is 0.98 - 0.50 = 0.48, and after
  // 49 it is 0. Frame 50 changes the clip and takes the first step up to 0.02, so 49 more frames
  // reach 1.
  for (const Point& p : {Point{25, 0.48f, "BaiTian"}, Point{49, 0, "BaiTian"}, Point{50, 0.02f, "HeiYe"},
                         Point{75, 0.52f, "HeiYe"}, Point{99, 1, "HeiYe"}}) {
    // The count carries over from one checkpoint to the next, so the frames are totals since the
    // fade began.
    for (; done < p.frames; ++done) world.Tick(0.1f);
    EXPECT_NEAR(music->volume, p.volume, 1e-4) << "after " << p.frames << " frames";
    EXPECT_EQ(ClipOf(music), p.clip) << "after " << p.frames << " frames";
  }
  // Compared without tolerance: repeated steps of 0.02 gather rounding error, so the last one has
  // to land on the target itself.
  EXPECT_EQ(music->volume, 1.0f) << "exactly at its target";
  EXPECT_TRUE(music->loop) << "a fade leaves the loop setting as it was";
  EXPECT_TRUE(music->isPlaying());
  // The fade notices that it has finished one frame after the volume arrives.
  world.Tick(0.1f);
  EXPECT_FALSE(audio->IsFading());
}

TEST_F(AudioManagerTest, ANewFadeReplacesTheRunningOneAndTheVolumeEndsAtItsTarget) {
  AudioManager* audio = MakeManager();
  engine::AudioSource* music = audio->MusicSource();
  audio->PlayMusic(Music::BaiTian, false, true);

  // Half-way down towards the night, the battle music is asked for: one fade goes on from there.
  audio->PlayMusic(Music::HeiYe, true, true);
  Run(2);
  // About 0.58 here: 0.98 after the first step, less 20 frames of 0.02.
  const float reached = music->volume;
  audio->PlayMusic(Music::BeiZhan, true, true);
  EXPECT_NEAR(music->volume, reached - 0.02f, 1e-4) << "one step, not a jump and not two fades";
  world.Tick(0.1f);
  EXPECT_NEAR(music->volume, reached - 0.04f, 1e-4);
  // What remains is about 27 frames down and 50 up, or 7.7 s, so 12 s leaves room to spare.
  Run(12);
  EXPECT_EQ(ClipOf(music), "BeiZhan");
  EXPECT_EQ(music->volume, 1.0f);
  EXPECT_FALSE(audio->IsFading());
  EXPECT_EQ(audio->CurMusicName(), Music::BeiZhan);

  // Going back to the track still playing while it fades out brings it back up without restarting it.
  audio->PlayMusic(Music::HeiYe, true, true);
  Run(1);
  const float time = music->time();
  audio->PlayMusic(Music::BeiZhan, true, true);
  // The volume is near 0.78 when the track is asked for again, so climbing back takes about 11
  // frames. A full fade would need about 39 just to reach zero, so full volume after 30 shows that
  // it turned round.
  Run(3);
  EXPECT_EQ(ClipOf(music), "BeiZhan");
  EXPECT_EQ(music->volume, 1.0f);
  EXPECT_GT(music->time(), time);
  EXPECT_EQ(audio->CurMusicName(), Music::BeiZhan);

  // A switch without fade during a fade ends it at full volume.
  audio->PlayMusic(Music::HeiYe, true, true);
  Run(1);
  audio->PlayMusic(Music::BaiTian, false, true);
  EXPECT_FALSE(audio->IsFading());
  EXPECT_EQ(ClipOf(music), "BaiTian");
  EXPECT_EQ(music->volume, 1.0f);
  // Longer than a whole cross-fade of about 10 s, so a fade left running would have changed the
  // clip or the volume by now.
  Run(11);
  EXPECT_EQ(ClipOf(music), "BaiTian");
  EXPECT_EQ(music->volume, 1.0f);

  // A fade that starts at volume 0 starts the new track and still comes up to full volume.
  music->volume = 0;
  audio->PlayMusic(Music::HeiYe, true, true);
  // With nothing to fade down, the clip changes within the call itself, and 50 steps up take 5 s
  // of the 6 run below.
  EXPECT_EQ(ClipOf(music), "HeiYe");
  Run(6);
  EXPECT_EQ(music->volume, 1.0f);
  EXPECT_FALSE(audio->IsFading());
}

TEST_F(AudioManagerTest, TheBackgroundMusicFollowsTheHourOfTheClock) {
  struct Case {
    int32_t hour;
    Music music;
  };
  // Day runs from 7 to 18 inclusive; 6 and 19 are the nearest hours on the night side.
  for (const Case& c : {Case{0, Music::HeiYe}, Case{6, Music::HeiYe}, Case{7, Music::BaiTian}, Case{12, Music::BaiTian},
                        Case{18, Music::BaiTian}, Case{19, Music::HeiYe}, Case{23, Music::HeiYe}})
    EXPECT_EQ(AudioManager::NormalBackgroundMusic(c.hour), c.music) << c.hour;

  AudioManager* audio = MakeManager();
  // Started without looping, so the loop found at the end must have been set by the background
  // music call.
  audio->PlayMusic(Music::BeiZhan, false, false);
  audio->PlayNormalBackgroundMusic();
  const Music expected = AudioManager::NormalBackgroundMusic(TimeManager::GetInstance()->GetCurrentHour());
  EXPECT_EQ(audio->CurMusicName(), expected);
  EXPECT_EQ(ClipOf(audio->MusicSource()), AudioManager::ToString(expected));
  EXPECT_TRUE(audio->MusicSource()->loop);
  EXPECT_FALSE(audio->IsFading());
}

TEST_F(AudioManagerTest, TheSettingsAreTheMixersVolumesAndPlayingASoundAppliesTheStoredOne) {
  AudioManager* audio = MakeManager();
  ASSERT_TRUE(audio->Mixer);
  audio->SetMusicSetting(false);
  EXPECT_EQ(audio->Mixer->GetFloat("MusicVolume"), -100.0f);
  // Starting a track leaves the mixer alone, so music switched off in the settings stays silent.
  audio->PlayMusic(Music::HeiYe, false, true);
  EXPECT_EQ(audio->MusicSource()->OutputGain(), 0.0f);
  audio->SetMusicSetting(true);
  EXPECT_EQ(audio->Mixer->GetFloat("MusicVolume"), 0.0f);
  EXPECT_EQ(audio->MusicSource()->OutputGain(), 1.0f);

  // Writing the preference does not move the mixer by itself; playing a sound reads it and sets
  // the volume, at -100 for off and 0 for on.
  engine::Storage::Prefs().SetInt("isSoundOn", 0);
  engine::AudioSource* click = audio->PlaySound(Sound::DianJiUI, At({}), false, false);
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(audio->Mixer->GetFloat("SoundVolume"), -100.0f);
  EXPECT_EQ(click->OutputGain(), 0.0f);
  EXPECT_EQ(audio->Mixer->GetFloat("MusicVolume"), 0.0f) << "the music setting is the settings panel's";
  engine::Storage::Prefs().DeleteKey("isSoundOn");
  // The overload that takes a prepared source applies the stored setting too, so both ways of
  // playing obey it.
  audio->PlaySound(click);
  EXPECT_EQ(audio->Mixer->GetFloat("SoundVolume"), 0.0f) << "no stored choice: on";
  EXPECT_EQ(click->OutputGain(), 1.0f);
}

TEST_F(AudioManagerTest, EffectSourcesArePreparedFromTheListAndComeFromThePool) {
  AudioManager* audio = MakeManager();
  ASSERT_EQ(audio->transform()->childCount(), 0);
  // The last two arguments are the loop and whether the sound is placed in space: true here gives
  // a spatial blend of 1, and false for the click below gives 0.
  engine::AudioSource* bed = audio->PreLoadSound(Sound::Chuang, At({5, 1, 5}), false, true);
  ASSERT_NE(bed, nullptr);
  EXPECT_EQ(bed->gameObject()->name(), "soundSource_0");
  EXPECT_EQ(bed->transform()->parent(), audio->transform());
  EXPECT_FALSE(bed->isPlaying()) << "prepared, not played";
  EXPECT_EQ(ClipOf(bed), "Chuang");
  EXPECT_EQ(bed->maxDistance, 150.0f);
  EXPECT_EQ(bed->spatialBlend, 1.0f);
  EXPECT_EQ(bed->dopplerLevel, 0.0f);
  EXPECT_EQ(bed->rolloffMode, engine::AudioRolloffMode::Custom);
  EXPECT_EQ(bed->outputAudioMixerGroup.name, "Sound");
  EXPECT_EQ(bed->transform()->position(), (engine::Vector3{5, 1, 5}));

  engine::AudioSource* click = audio->PlaySound(Sound::DianJiUI, At({}), false, false);
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->gameObject()->name(), "soundSource_1");
  EXPECT_EQ(click->spatialBlend, 0.0f);
  EXPECT_TRUE(click->isPlaying());

  audio->StopSound(bed);
  EXPECT_EQ(audio->PoolSize(), 1u);
  EXPECT_TRUE(audio->SourcesOf(Sound::Chuang).empty());
  // The reused source must be set up afresh: its clip and its loop flag both differ from those of
  // its earlier use.
  engine::AudioSource* again = audio->PlaySound(Sound::XiZao, At({}), true, true);
  EXPECT_EQ(again, bed) << "a pooled source is used before a new one is made";
  EXPECT_EQ(audio->transform()->childCount(), 2);
  EXPECT_EQ(ClipOf(again), "XiZao");
  EXPECT_TRUE(again->loop);

  // Sounds the list lacks, and a missing place, give none.
  engine::LogCapture log;
  EXPECT_EQ(audio->PlaySound(Sound::BaoZha, At({}), false, true), nullptr);
  EXPECT_EQ(audio->PlaySound(Sound::Chuang, nullptr, false, true), nullptr);
  EXPECT_TRUE(log.Contains("no sound \"BaoZha\""));
  // Null is accepted by both calls, so a caller may pass on the result of a PlaySound that gave no
  // source.
  audio->PlaySound(nullptr);
  audio->StopSound(nullptr);
}

TEST_F(AudioManagerTest, TheSameEffectIsNotStartedAgainWithinItsOnlyOneDistance) {
  struct Case {
    const char* what;
    engine::Vector3 second;
    bool secondPlays;
  };
  // Distance is measured on the ground: {0, 9, 2} is about 9.2 away in a straight line but 2
  // across, so it is held back. The limit itself is free, since 3 is not less than 3.
  for (const Case& c : {Case{"2 apart", {2, 0, 0}, false}, Case{"2 apart, higher up", {0, 9, 2}, false},
                        Case{"4 apart", {0, 0, 4}, true}, Case{"3 apart: not closer than 3", {3, 0, 0}, true}}) {
    AudioManager::DestroyInstance();
    // A frame passes so that the old manager and its sources are gone before the next case places
    // its own.
    world.Tick(0.1f);
    AudioManager* audio = MakeManager(false);
    engine::AudioSource* first = audio->PlaySound(Sound::XiZao, At({}), true, true);
    ASSERT_NE(first, nullptr) << c.what;
    engine::AudioSource* second = audio->PlaySound(Sound::XiZao, At(c.second), true, true);
    EXPECT_EQ(second != nullptr, c.secondPlays) << c.what;
    // Another sound is not held back by it.
    EXPECT_NE(audio->PlaySound(Sound::Chuang, At({}), false, true), nullptr) << c.what;
  }
  // A stopped source that is not yet collected still holds its place.
  AudioManager* audio = AudioManager::GetInstance();
  // The manager is the one from the last case, where Chuang already sounds at the origin; 10 away
  // is clear of its distance of 3.
  engine::AudioSource* bed = audio->PlaySound(Sound::Chuang, At({10, 0, 0}), false, true);
  ASSERT_NE(bed, nullptr);
  // Stopping the source directly, not through StopSound, leaves it in the list for its sound, and
  // it is the list that the distance check goes by.
  bed->Stop();
  EXPECT_EQ(audio->PlaySound(Sound::Chuang, At({11, 0, 0}), false, true), nullptr);
}

TEST_F(AudioManagerTest, AOneShotReturnsToThePoolWithinHalfASecondOfItsEndALoopOnlyThroughStopSound) {
  AudioManager* audio = MakeManager(false);
  engine::AudioSource* click = audio->PlaySound(Sound::DianJiUI, At({}), false, false);  // 0.25 s
  engine::AudioSource* shower = audio->PlaySound(Sound::XiZao, At({}), true, true);
  // Three frames pass the click's end at 0.25 s, but its collection may come up to 0.5 s later,
  // which the next run covers.
  Run(0.3f);
  EXPECT_FALSE(click->isPlaying()) << "ended after its 0.25 s";
  EXPECT_EQ(audio->SourcesOf(Sound::DianJiUI).size(), 1u) << "not yet collected";
  Run(0.5f);
  EXPECT_TRUE(audio->SourcesOf(Sound::DianJiUI).empty()) << "collected within 0.5 s of its end";
  EXPECT_EQ(audio->PoolSize(), 1u);
  Run(10);
  EXPECT_TRUE(shower->isPlaying());
  EXPECT_EQ(audio->SourcesOf(Sound::XiZao).size(), 1u) << "a looping sound stays out until stopped";
  audio->StopSound(shower);
  EXPECT_FALSE(shower->isPlaying());
  EXPECT_EQ(audio->PoolSize(), 2u);
  // Stopping twice must not pool the source twice, or two later sounds would be handed the same
  // one.
  audio->StopSound(shower);
  EXPECT_EQ(audio->PoolSize(), 2u) << "a source in no list is left alone";
}

TEST_F(AudioManagerTest, AStoppedOneShotHandedOutAgainIsNotTakenBackByItsOldCollection) {
  AudioManager* audio = MakeManager(false);
  engine::AudioSource* click = audio->PlaySound(Sound::DianJiUI, At({}), false, false);
  audio->StopSound(click);
  // The work state prepares the same source for a sound it plays later.
  engine::AudioSource* bed = audio->PreLoadSound(Sound::Chuang, At({}), false, true);
  ASSERT_EQ(bed, click);
  // Two seconds go well past the time at which the first click would have been collected. The
  // prepared source is silent, so a collection that looked just for sources not playing would take
  // it.
  Run(2);
  EXPECT_EQ(audio->SourcesOf(Sound::Chuang).size(), 1u);
  EXPECT_EQ(audio->PoolSize(), 0u);
  audio->PlaySound(bed);
  // The 0.5 s clip and up to 0.5 s until collection fit within 1.1 s, counted from this play and
  // not from the preparation.
  Run(1.1f);
  EXPECT_TRUE(audio->SourcesOf(Sound::Chuang).empty());
  EXPECT_EQ(audio->PoolSize(), 1u);
}

TEST_F(AudioManagerTest, TheInterfaceClickPlaysTheClickSound) {
  InstallWorldHooks();
  // Called before any manager exists: the hook has to check for one, not ask for the instance in a
  // way that makes it.
  WorldHooks::Current().PlayClick();
  EXPECT_FALSE(AudioManager::HasInstance()) << "no manager is made for a click";

  AudioManager* audio = MakeManager(false);
  WorldHooks::Current().PlayClick();
  const auto clicks = audio->SourcesOf(Sound::DianJiUI);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(clicks[0]->isPlaying());
  EXPECT_EQ(clicks[0]->spatialBlend, 0.0f);
  EXPECT_FALSE(clicks[0]->loop);

  // The group "Any" does not stand in the way: the second argument alone matches an effect's name.
  WorldHooks::Current().PlayUISound("Any", "Chuang");
  EXPECT_EQ(audio->SourcesOf(Sound::Chuang).size(), 1u) << "an effect's own name plays that effect";
  engine::LogCapture log;
  WorldHooks::Current().PlayUISound("General", "whistle");
  WorldHooks::Current().PlayUISound("General", "whistle");
  // The same unknown sound is asked for twice but logged once, so a button pressed repeatedly does
  // not fill the log.
  EXPECT_EQ(log.Count("No sound for interface sound General/whistle"), 1u);
}
