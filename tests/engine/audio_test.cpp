// Clips and mixers as data, and the state of audio sources as the frame advances it.
#include "engine/Audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Master is the root, Music and Sound hang below it, and Steps sits below Sound. Steps is not
// exposed, so its gain can change here only through its parents. No group gives a volume.
constexpr const char* kMixer = R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"},
  {"name": "Sound", "parent": "Master"}, {"name": "Steps", "parent": "Sound"}],
  "exposed": [{"name": "MusicVolume", "group": "Music"}, {"name": "SoundVolume", "group": "Sound"},
  {"name": "MasterVolume", "group": "Master"}]})";

// Each test gets a fresh fixture with its own assets directory and World. GoogleTest destroys the
// fixture after TearDown, so the World and its components outlive the temporary directory and must
// not need its files while being destroyed.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before SetRoot replaces it. TearDown puts it back so that later tests in the same
    // process do not look in a deleted directory.
    previousRoot = Resources::Root();
    root = fs::temp_directory_path() / ("academy-audio-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The process id in the path can come round again, so whatever an earlier run left under the
    // same name goes first. A missing directory is no error here.
    fs::remove_all(root);
    fs::create_directories(root / "Audio");
    fs::create_directories(root / "Prefabs");
    Resources::SetRoot(root);
    Write("Audio/index.json", R"({"clips": [
      {"name": "Half", "file": "Audio/Sound/Half.wav", "length": 0.5},
      {"name": "Long", "file": "Audio/Music/Long.wav", "length": 8, "channels": 2, "frequency": 44100}]})");
    Write("Audio/GameMixer.json", kMixer);
    RegisterAudioComponents();
  }
  void TearDown() override {
    Resources::SetRoot(previousRoot);
    fs::remove_all(root);
  }
  void Write(const std::string& rel, const std::string& text) {
    std::ofstream(root / rel, std::ios::binary | std::ios::trunc) << text;
  }
  // Every source gets an object of its own, placed in the world in call order. A name that is not
  // in the index leaves the clip null.
  AudioSource* Source(const std::string& clipName, bool loop = false) {
    auto* s = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    s->clip = AudioClips::Find(clipName);
    s->loop = loop;
    return s;
  }

  fs::path previousRoot;
  fs::path root;
  World world;
};

// Plays its source in its own Update of one chosen frame.
struct PlayOnFrame : Component {
  AudioSource* source = nullptr;
  int64_t frame = 1;
  void Update() override {
    // The equality makes it play once. With the default of 1 that is the first Tick of a new
    // world.
    if (World::Current().time().frameCount == frame) source->Play();
  }
};

}  // namespace

TEST_F(AudioTest, TheIndexGivesClipsByNameAndLeavesOutWhatCannotBeUsed) {
  const auto half = AudioClips::Find("Half");
  ASSERT_TRUE(half);
  // The index gives Half neither channels nor frequency, so 1 and 22050 are the defaults.
  EXPECT_EQ(*half, (AudioClip{"Half", "Audio/Sound/Half.wav", 0.5f, 1, 22050}));
  EXPECT_EQ(*AudioClips::Find("Long"), (AudioClip{"Long", "Audio/Music/Long.wav", 8, 2, 44100}));
  EXPECT_EQ(AudioClips::Find("Half"), half) << "one shared clip per name";

  LogCapture log;
  // Nine entries, of which one survives. The others fail in turn on a name with a path in it, no
  // file, an absolute file path, a negative length, a length that is text, zero channels, a
  // fractional frequency and a repeated name.
  const auto parsed = AudioClips::ParseIndex(R"({"clips": [
    {"name": "ok", "file": "Audio/ok.wav", "length": 1},
    {"name": "../up", "file": "Audio/a.wav", "length": 1},
    {"name": "nofile", "length": 1},
    {"name": "outside", "file": "/etc/a.wav", "length": 1},
    {"name": "negative", "file": "Audio/n.wav", "length": -1},
    {"name": "words", "file": "Audio/w.wav", "length": "long"},
    {"name": "mono", "file": "Audio/m.wav", "length": 1, "channels": 0},
    {"name": "rate", "file": "Audio/r.wav", "length": 1, "frequency": 1.5},
    {"name": "ok", "file": "Audio/again.wav", "length": 2}]})",
                                             "test");
  ASSERT_EQ(parsed.size(), 1u);
  // Of two entries with the same name the first is kept, not the later again.wav.
  EXPECT_EQ(parsed[0].file, "Audio/ok.wav");
  EXPECT_EQ(log.Count("left out"), 8u);
  EXPECT_TRUE(log.Contains("name listed twice"));
  // Valid JSON of the wrong shape and text that is not JSON both give an empty list instead of an
  // exception.
  EXPECT_TRUE(AudioClips::ParseIndex("[1, 2]", "test").empty());
  EXPECT_TRUE(AudioClips::ParseIndex("{not json", "test").empty());

  log.Clear();
  EXPECT_FALSE(AudioClips::Find("Missing"));
  EXPECT_FALSE(AudioClips::Find("Missing"));
  EXPECT_FALSE(AudioClips::Find(""));
  EXPECT_EQ(log.Count("Audio clip not found: \"Missing\""), 1u) << "one line per name; none for no name";
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AudioTest, ExposedParametersSetGroupVolumesAndParentGroupsMultiply) {
  const auto mixer = AudioMixer::Load("Audio/GameMixer");
  ASSERT_TRUE(mixer);
  EXPECT_EQ(AudioMixer::Load("Audio/GameMixer"), mixer) << "every user shares the mixer's state";
  // Steps matches although its own name lacks the word, because it lies below Sound.
  EXPECT_EQ(mixer->FindMatchingGroups("Sound"), (std::vector<std::string>{"Sound", "Steps"}));
  EXPECT_EQ(mixer->GetFloat("MusicVolume"), 0.0f);
  EXPECT_EQ(mixer->GroupGain("Steps"), 1.0f);

  // The bare formula would give 10^(-100/20) = 0.00001, but the gain must be exactly 0, so this
  // level counts as silence.
  EXPECT_TRUE(mixer->SetFloat("SoundVolume", -100));
  EXPECT_EQ(mixer->GetFloat("SoundVolume"), -100.0f);
  EXPECT_EQ(mixer->GroupGain("Sound"), 0.0f);
  EXPECT_EQ(mixer->GroupGain("Steps"), 0.0f) << "a child group goes through its parent";
  EXPECT_EQ(mixer->GroupGain("Music"), 1.0f);
  EXPECT_TRUE(mixer->SetFloat("SoundVolume", 0));
  // 10^(-20/20) = 0.1. Sound is back at 0 dB, a factor of 1, so Steps gets 0.1 × 1 × 1, and Music
  // gets the same through Master.
  EXPECT_TRUE(mixer->SetFloat("MasterVolume", -20));
  EXPECT_NEAR(mixer->GroupGain("Steps"), 0.1f, 1e-6);
  EXPECT_NEAR(mixer->GroupGain("Music"), 0.1f, 1e-6);
  EXPECT_FALSE(mixer->SetFloat("Unknown", 0));
  EXPECT_FALSE(mixer->GetFloat("Unknown"));
  // An unknown group leaves the sound at full gain rather than muting it.
  EXPECT_EQ(mixer->GroupGain("NoSuchGroup"), 1.0f);
  EXPECT_EQ(DecibelsToGain(kSilentDecibels), 0.0f);
  EXPECT_NEAR(DecibelsToGain(-6), 0.501f, 1e-3);

  // A new cache generation (a new assets root, tools) reads the file again, with its own state.
  Resources::ClearCache();
  EXPECT_NE(AudioMixer::Load("Audio/GameMixer"), mixer);
  // The old mixer had this at -20; the reloaded one starts from the file's value again.
  EXPECT_EQ(AudioMixer::Load("Audio/GameMixer")->GetFloat("MasterVolume"), 0.0f);
}

TEST_F(AudioTest, MixerEntriesThatCannotBeUsedAreLeftOutWithALogLine) {
  LogCapture log;
  // Six entries drop out: Orphan for its unknown parent, the second Master, the group without a
  // name, the second SoundVolume, Lost because its group Orphan is already gone, and the parameter
  // without a name.
  const auto mixer = AudioMixer::Parse(R"({"groups": [{"name": "Master"}, {"name": "Orphan", "parent": "Nobody"},
    {"name": "Master"}, {"parent": "Master"}, {"name": "Sound", "parent": "Master", "volume": -6}],
    "exposed": [{"name": "SoundVolume", "group": "Sound"}, {"name": "SoundVolume", "group": "Master"},
    {"name": "Lost", "group": "Orphan"}, {"group": "Master"}]})",
                                       "Audio/Broken");
  ASSERT_TRUE(mixer);
  ASSERT_EQ(mixer->groups().size(), 2u);
  EXPECT_EQ(mixer->groups()[1].path, "Master/Sound");
  // This also shows which SoundVolume won: the second one points at Master, which would read 0.
  EXPECT_EQ(mixer->GetFloat("SoundVolume"), -6.0f);
  EXPECT_FALSE(mixer->GetFloat("Lost"));
  EXPECT_EQ(log.Count("left out"), 6u);

  // Single bad entries are skipped, but a file without groups gives no mixer at all.
  EXPECT_FALSE(AudioMixer::Parse(R"({"exposed": []})", "Audio/NoGroups"));
  EXPECT_FALSE(AudioMixer::Load("Audio/Missing"));
  EXPECT_FALSE(AudioMixer::Load("../GameMixer"));
  EXPECT_TRUE(log.Contains("Audio mixer not found: \"Audio/Missing\""));
  EXPECT_TRUE(log.Contains("Audio mixer path refused"));
}

TEST_F(AudioTest, AOneShotStopsAfterItsClipLengthAndALoopWrapsAround) {
  AudioSource* once = Source("Half");
  AudioSource* fast = Source("Half");
  // At double pitch the 0.5 s clip lasts 0.25 s, which is two frames of 0.125 s.
  fast->pitch = 2;
  AudioSource* looped = Source("Half", true);
  for (AudioSource* s : {once, fast, looped}) s->Play();
  world.SetTimeScale(0);  // sound plays in real time, paused game or not
  for (int frame = 1; frame <= 5; ++frame) {
    // 0.125 is exact in binary, so four frames add up to exactly 0.5 and the clip ends on frame 4
    // with no rounding slack. Play was called before the first Tick, so frame 1 counts in full.
    world.Tick(0.125f);
    EXPECT_EQ(once->isPlaying(), frame < 4) << "frame " << frame;
    EXPECT_EQ(fast->isPlaying(), frame < 2) << "frame " << frame;
  }
  EXPECT_TRUE(looped->isPlaying());
  // Five frames make 0.625 s; less one clip length of 0.5 s leaves 0.125 s.
  EXPECT_FLOAT_EQ(looped->time(), 0.125f);
  // A source that has run out goes back to the start instead of resting at its end.
  EXPECT_EQ(once->time(), 0.0f);

  // Without a clip a source does not play; Stop ends a loop.
  AudioSource* silent = Source("");
  silent->Play();
  EXPECT_FALSE(silent->isPlaying());
  looped->Stop();
  EXPECT_FALSE(looped->isPlaying());
}

TEST_F(AudioTest, TheFrameOfPlayDoesNotCountWhateverTheUpdateOrder) {
  // The player updates before one source and after the other; both start counting the frame after.
  AudioSource* before = Source("Half");
  auto* player = world.CreateGameObject("Player")->AddComponent<PlayOnFrame>();
  auto* second = world.CreateGameObject("Player2")->AddComponent<PlayOnFrame>();
  AudioSource* after = Source("Half");
  player->source = before;
  second->source = after;
  // Here Play happens inside the frame, unlike a call made before Tick, and that frame adds
  // nothing to either source.
  world.Tick(0.125f);  // frame 1: both are played
  EXPECT_EQ(before->time(), 0.0f);
  EXPECT_EQ(after->time(), 0.0f);
  for (int frame = 2; frame <= 5; ++frame) {
    world.Tick(0.125f);
    // Counting starts in frame 2, so the four frames that fill 0.5 s end with frame 5.
    EXPECT_EQ(before->isPlaying(), frame < 5) << "frame " << frame;
    EXPECT_EQ(after->isPlaying(), frame < 5) << "frame " << frame;
  }
}

TEST_F(AudioTest, ASourceSwitchedOffStopsAndADisabledOneDoesNotPlay) {
  // The clip is 8 s long, so it cannot have run out by itself after the half second below.
  AudioSource* s = Source("Long");
  s->Play();
  world.Tick(0.5f);
  s->gameObject()->SetActive(false);
  // The stop takes effect at once, without waiting for a Tick.
  EXPECT_FALSE(s->isPlaying());
  LogCapture log;
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
  s->gameObject()->SetActive(true);
  // The object is active again, so this time the component's own switch is what refuses the play.
  s->SetEnabled(false);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, SceneFilesSetTheFieldsAndTheFrontEndReadsWhatPlays) {
  Write("Prefabs/Radio.json", R"({"name": "Radio", "position": [1, 2, 3], "components": [
      {"type": "AudioListener"}], "children": [
      {"name": "Music", "position": [0, 0, 1], "components": [{"type": "AudioSource", "fields": {
        "clip": "Long", "loop": true, "volume": 0.5, "pitch": 1.5, "spatialBlend": 1, "maxDistance": 40,
        "rolloffMode": 2, "dopplerLevel": 0, "outputAudioMixerGroup": {"mixer": "Audio/GameMixer", "group": "Music"}}}]},
      {"name": "Quiet", "components": [{"type": "AudioSource", "fields": {"clip": "Half"}}]},
      {"name": "Lost", "components": [{"type": "AudioSource", "fields": {"clip": "Nothing",
        "outputAudioMixerGroup": {"mixer": "Audio/GameMixer", "group": "Nowhere"}}}]}]})");
  LogCapture log;
  // A missing clip or group is logged, but the object is still built.
  GameObject* radio = Instantiate("Prefabs/Radio");
  ASSERT_NE(radio, nullptr);
  EXPECT_TRUE(log.Contains("Audio clip not found: \"Nothing\""));
  EXPECT_TRUE(log.Contains("has no group \"Nowhere\""));
  auto* music = radio->transform()->Find("Music")->gameObject()->GetComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->clip, AudioClips::Find("Long"));
  // The file holds the mode as the number 2.
  EXPECT_EQ(music->rolloffMode, AudioRolloffMode::Custom);
  EXPECT_EQ(music->maxDistance, 40.0f);
  ASSERT_TRUE(music->outputAudioMixerGroup.mixer);
  // The scene's mixer is the shared one, so a volume set through either reaches the other.
  EXPECT_EQ(music->outputAudioMixerGroup.mixer, AudioMixer::Load("Audio/GameMixer"));

  EXPECT_TRUE(ReadAudioFrame(world).voices.empty()) << "nothing plays yet";
  music->Play();
  music->outputAudioMixerGroup.mixer->SetFloat("MusicVolume", -20);
  world.Tick(0.25f);
  const AudioFrame frame = ReadAudioFrame(world);
  EXPECT_TRUE(frame.hasListener);
  EXPECT_EQ(frame.listenerPosition, (Vector3{1, 2, 3}));
  // Three sources exist, but the two that were never played give no voice.
  ASSERT_EQ(frame.voices.size(), 1u);
  const AudioVoice& v = frame.voices[0];
  EXPECT_EQ(v.source, music);
  EXPECT_EQ(v.file, "Audio/Music/Long.wav");
  // 0.5 × 10^(-20/20) = 0.05, with Master still at a factor of 1.
  EXPECT_NEAR(v.gain, 0.05f, 1e-6) << "volume × group gain";
  EXPECT_TRUE(v.loop);
  EXPECT_FLOAT_EQ(v.time, 0.375f) << "pitch 1.5 over 0.25 s";
  // The child's local (0, 0, 1) is added to the parent's (1, 2, 3), so the voice carries a world
  // position.
  EXPECT_EQ(v.position, (Vector3{1, 2, 4}));
  EXPECT_EQ(v.spatialBlend, 1.0f);
  EXPECT_EQ(v.dopplerLevel, 0.0f);
}
