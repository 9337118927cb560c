// The sound synthesiser, the generator's files, and the shipped clips against their recipes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "app/tools/SoundGenerator.h"
#include "app/tools/SoundSynth.h"
#include "engine/Audio.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "simulation/AudioManager.h"

namespace fs = std::filesystem;

namespace {

// ---- a WAV reader of the test's own, written from the file format ----

uint32_t Little(std::string_view b, size_t at, int bytes) {
  // Builds the number from the highest byte down: the bytes 22 56 (hex) give 0x56, then 0x5622,
  // which is 22050. The cast to uint8_t keeps bytes from 0x80 up from being sign-extended into the
  // higher bits. The caller must make sure that the bytes lie within the view.
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | uint8_t(b[at + size_t(i)]);
  return v;
}

// The samples are kept in file order with channels interleaved, so their count equals the number
// of frames only for mono clips.
struct DecodedWav {
  uint32_t channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
};

// Walks the RIFF chunks; requires 16-bit PCM and a data chunk whose size fits the file.
std::optional<DecodedWav> DecodeWav(std::string_view wav, std::string& why) {
  // The comma expression stores the reason and then returns an empty optional; on success why is
  // left as it was.
  if (wav.size() < 12 || wav.substr(0, 4) != "RIFF" || wav.substr(8, 4) != "WAVE") return why = "header", std::nullopt;
  // The size field leaves out the 8 bytes of the RIFF tag and of itself: a 50-byte file holds 42.
  // Demanding equality also refuses bytes after the end.
  if (Little(wav, 4, 4) + 8 != wav.size()) return why = "RIFF size", std::nullopt;
  DecodedWav out;
  bool format = false;
  for (size_t at = 12; at + 8 <= wav.size();) {
    const std::string_view id = wav.substr(at, 4);
    const uint32_t size = Little(wav, at + 4, 4);
    // Once the body is known to fit, the sample loop below can read it without further bounds
    // checks.
    if (at + 8 + size > wav.size()) return why = "chunk size", std::nullopt;
    if (id == "fmt ") {
      if (size < 16 || Little(wav, at + 8, 2) != 1) return why = "not PCM", std::nullopt;
      out.channels = Little(wav, at + 10, 2);
      out.rate = Little(wav, at + 12, 4);
      out.bits = Little(wav, at + 22, 2);
      // Bytes per second must agree with the other fields: 22050 samples of one 16-bit channel
      // make 44100.
      if (Little(wav, at + 16, 4) != out.rate * out.channels * out.bits / 8) return why = "byte rate", std::nullopt;
      format = true;
    } else if (id == "data") {
      // The sample width is known only after the format chunk, so data that comes first cannot be
      // read.
      if (!format || out.bits != 16 || size % 2 != 0) return why = "data before format or odd", std::nullopt;
      // The cast restores the sign: the stored value 0xFFFE becomes -2.
      for (size_t i = 0; i < size; i += 2) out.samples.push_back(static_cast<int16_t>(Little(wav, at + 8 + i, 2)));
      return out;
    }
    // Chunks start at even offsets, and the padding byte is not counted in the size: a 5-byte body
    // moves on by 14.
    at += 8 + size + (size & 1);
  }
  return why = "no data chunk", std::nullopt;
}

// A file that cannot be opened gives an empty string, which DecodeWav then reports as a bad
// header.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path TempRoot() {
  // The process id and the test's name keep parallel runs apart. It must be called from a running
  // test, since otherwise there is no current test to name.
  fs::path root = fs::temp_directory_path() / ("academy-sounds-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(root);
  fs::create_directories(root);
  return root;
}

// Makes a recipe with one tone as long as the clip, so the tests vary only the name and the sample
// count.
SoundRecipe Beep(std::string name, int32_t samples) {
  return SoundRecipe{std::move(name), "Sound", samples, false, synth::kOne / 2, [](synth::Clip& c) {
                       synth::Tone t;
                       t.length = c.size();
                       c.Add(t);
                     }};
}

// The largest jump between neighbouring samples, which serves as the yardstick for a loop's seam:
// going from the last sample back to the first should be no rougher than the clip is inside. Fewer
// than two samples give 0.
int32_t MaxStep(const std::vector<int16_t>& s) {
  int32_t most = 0;
  for (size_t i = 1; i < s.size(); ++i) most = std::max(most, std::abs(int32_t{s[i]} - s[i - 1]));
  return most;
}

}  // namespace

TEST(SoundSynth, TheSineTableAndNotePitchesAreExact) {
  EXPECT_EQ(synth::Sine(0), 0);
  // The whole 32-bit range of the phase is one turn, so 0x40000000 is a quarter turn and unsigned
  // wrap-around starts the next cycle.
  EXPECT_EQ(synth::Sine(0x40000000u), 32767);
  EXPECT_EQ(synth::Sine(0x80000000u), 0);
  EXPECT_EQ(synth::Sine(0xC0000000u), -32767);
  EXPECT_NEAR(synth::Sine(0x40000000u / 3), 16384, 2) << "sin 30°";
  EXPECT_NEAR(synth::Sine(0x20000000u), 23170, 2) << "sin 45°";
  // Half a turn further on, the sine has the opposite sign; one unit is allowed for rounding.
  for (uint32_t p = 0; p < 0x80000000u; p += 0x01234567u) EXPECT_NEAR(synth::Sine(p), -synth::Sine(p + 0x80000000u), 1);

  // Twelve note numbers make an octave, which doubles the frequency: 57, 69 and 81 give 220, 440
  // and 880 Hz, in thousandths of a hertz.
  EXPECT_EQ(synth::NoteMilliHz(69), 440000);
  EXPECT_EQ(synth::NoteMilliHz(57), 220000);
  EXPECT_EQ(synth::NoteMilliHz(81), 880000);
  EXPECT_NEAR(synth::NoteMilliHz(60), 261626, 2);
  EXPECT_NEAR(synth::NoteMilliHz(36), 65406, 2);
  EXPECT_NEAR(synth::NoteMilliHz(96), 2093005, 30);

  // Envelopes: a rise, a hold, a fall by the power.
  const synth::Envelope held{10, 10, 2, true};
  EXPECT_EQ(synth::EnvelopeAt(held, 0, 100), 0);
  // Five samples into a rise of ten is half way up in a straight line.
  EXPECT_EQ(synth::EnvelopeAt(held, 5, 100), synth::kOne / 2);
  EXPECT_EQ(synth::EnvelopeAt(held, 50, 100), synth::kOne);
  // Sample 95 has five of the ten falling samples left; that half, raised to the power 2, gives a
  // quarter.
  EXPECT_EQ(synth::EnvelopeAt(held, 95, 100), synth::kOne / 4) << "half way down a square fall";
  EXPECT_EQ(synth::EnvelopeAt(held, 100, 100), 0);
}

TEST(SoundSynth, ClipsRenderToTheirPeakAndLoopsWrapAround) {
  // The tone covers samples 900 to 1099 of clips that hold 1000, so its last 100 samples either
  // vanish or land on samples 0 to 99, the stretch that loud looks at.
  synth::Clip once(1000, false), ring(1000, true);
  synth::Tone t;
  t.start = 900;
  t.length = 200;
  t.env = synth::Envelope{0, 0, 1, false};
  once.Add(t);
  ring.Add(t);
  const auto a = once.Render(synth::kOne / 2), b = ring.Render(synth::kOne / 2);
  auto loud = [](const std::vector<int16_t>& s) {
    return std::any_of(s.begin(), s.begin() + 100, [](int16_t v) { return v != 0; });
  };
  EXPECT_FALSE(loud(a)) << "a one-shot drops what runs past its end";
  EXPECT_TRUE(loud(b)) << "a loop takes it back in at the start";
  int32_t peak = 0;
  for (int16_t s : b) peak = std::max(peak, std::abs(int32_t{s}));
  // Rendering scales the mix so that its loudest sample meets the requested peak exactly.
  EXPECT_EQ(peak, synth::kOne / 2);
  // With nothing added the peak is 0, so there is nothing to scale and no division by it may
  // happen.
  EXPECT_EQ(synth::Clip(10, false).Render(synth::kOne / 2), std::vector<int16_t>(10, 0)) << "silence stays silent";

  // A held tone in a loop takes whole cycles: the clip continues into its own start.
  synth::Clip drone(22050, true);
  synth::Tone hum;
  hum.length = 22050;
  // In one second this makes 100.3 cycles, so left as it is the tone would stop 0.3 of a cycle in
  // and jump at the loop point.
  hum.freq = 100300;  // 100.3 Hz: not a whole number of cycles a second
  drone.Add(hum);
  const auto d = drone.Render(synth::kOne / 2);
  EXPECT_EQ(d.front(), 0);
  EXPECT_LE(std::abs(int32_t{d.back()} - d.front()), MaxStep(d));

  // Encoding is checked through the test's own reader, so an error in the encoder is not hidden by
  // a matching one in a decoder.
  const std::string wav = synth::EncodeWav({1, -2, 3});
  std::string why;
  const auto decoded = DecodeWav(wav, why);
  ASSERT_TRUE(decoded) << why;
  EXPECT_EQ(decoded->channels, 1u);
  EXPECT_EQ(decoded->rate, 22050u);
  EXPECT_EQ(decoded->bits, 16u);
  EXPECT_EQ(decoded->samples, (std::vector<int16_t>{1, -2, 3}));
  // The header takes 12 bytes for RIFF, 24 for the format chunk and 8 for the head of the data
  // chunk; three samples add 6.
  EXPECT_EQ(wav.size(), 44u + 6u);
}

TEST(SoundGenerator, BadRecipesAreReportedAndTheRestWrittenOrChecked) {
  std::vector<SoundRecipe> recipes = {Beep("Good", 100), Beep("../Up", 100), Beep("Good", 50), Beep("Empty", 0),
                                      Beep("Quiet", 20)};
  // Strips the composer from the last recipe, Quiet, whose name and length are otherwise valid.
  recipes.back().compose = nullptr;
  std::vector<std::string> problems;
  const auto sounds = BuildSounds(recipes, problems);
  ASSERT_EQ(sounds.size(), 1u);
  // The first recipe named Good wins, with 100 samples and not 50. The length is compared exactly,
  // so the division must be done in double before it is narrowed.
  EXPECT_EQ(sounds[0].info,
            (engine::AudioClip{"Good", "Audio/Sound/Good.wav", static_cast<float>(100.0 / 22050), 1, 22050}));
  EXPECT_EQ(problems, (std::vector<std::string>{"sound \"../Up\" has an unsafe name", "sound \"Good\" is listed twice",
                                                "sound \"Empty\" has no samples", "sound \"Quiet\" composes nothing"}));

  const fs::path root = TempRoot();
  // With false as the last argument files are written, with true they are only compared; either
  // way changed lists the paths relative to the root.
  EXPECT_EQ(SyncSounds(root, sounds, false).changed,
            (std::vector<std::string>{"Audio/Sound/Good.wav", "Audio/index.json"}));
  EXPECT_TRUE(SyncSounds(root, sounds, true).changed.empty());
  const fs::path previousRoot = engine::Resources::Root();
  // The resource root is shared by everything that loads through it, so the old one is put back
  // once the index has been read.
  engine::Resources::SetRoot(root);
  ASSERT_EQ(engine::AudioClips::All().size(), 1u);
  EXPECT_EQ(*engine::AudioClips::All()[0], sounds[0].info) << "the engine reads the written index";
  engine::Resources::SetRoot(previousRoot);

  fs::create_directories(root / "Audio/Old");
  std::ofstream(root / "Audio/Old/gone.wav") << "x";
  std::ofstream(root / "Audio/GameMixer.json") << "{}";
  const SoundSync check = SyncSounds(root, sounds, true);
  // The mixer file is not produced by a recipe either, yet it is not called stale because it is no
  // clip.
  EXPECT_EQ(check.stale, (std::vector<std::string>{"Audio/Old/gone.wav"}));
  EXPECT_TRUE(fs::exists(root / "Audio/Old/gone.wav")) << "a check touches nothing";
  EXPECT_TRUE(SyncSounds(root, sounds, false).failed.empty());
  // Writing deletes the stale clip and then the folder that it leaves empty.
  EXPECT_FALSE(fs::exists(root / "Audio/Old"));
  EXPECT_TRUE(fs::exists(root / "Audio/GameMixer.json")) << "only clips are the generator's";
  fs::remove_all(root);
}

TEST(SoundGenerator, ShippedClipsAreTheGeneratorsOutput) {
  std::vector<std::string> problems;
  const auto sounds = BuildSounds(SoundRecipes(), problems);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  // Check mode, because this is the real assets folder and a test run must not alter it.
  const SoundSync check = SyncSounds(ACADEMY_ASSETS_DIR, sounds, true);
  EXPECT_TRUE(check.changed.empty()) << check.changed.size() << " files differ, first " << check.changed.front()
                                     << "; run academy-sounds";
  EXPECT_TRUE(check.stale.empty()) << check.stale.front();
}

TEST(SoundGenerator, EveryMusicAndSoundHasAShippedClipThatDecodesWithItsLength) {
  const fs::path assets = ACADEMY_ASSETS_DIR;
  const fs::path previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(assets);
  std::vector<std::shared_ptr<const engine::AudioClip>> listed;
  {
    // The capture ends with this block, so it holds only what reading the index logs.
    engine::LogCapture log;
    listed = engine::AudioClips::All();
    EXPECT_TRUE(log.Lines().empty()) << "the index reads without complaint: " << log.Lines().front();
  }
  // Each listed clip strikes its name off this set. A name that cannot be struck off is unknown or
  // repeated, and one left at the end has no clip.
  std::set<std::string> names;
  for (int32_t m = 0; m < AudioManager::kMusicCount; ++m)
    names.insert(std::string(AudioManager::ToString(static_cast<AudioManager::MusicName>(m))));
  for (int32_t s = 0; s < AudioManager::kSoundCount; ++s)
    names.insert(std::string(AudioManager::ToString(static_cast<AudioManager::SoundName>(s))));
  // Looking up an unknown name adds it as false, so such a clip is treated as a one-shot.
  std::map<std::string, bool> loopable;
  for (const SoundRecipe& r : SoundRecipes()) loopable[r.name] = r.loopable;

  uintmax_t bytes = 0;
  std::set<std::string> files;
  for (const auto& clip : listed) {
    EXPECT_TRUE(names.erase(clip->name)) << clip->name << " is no music or sound name, or listed twice";
    files.insert(clip->file);
    const std::string wav = ReadFile(assets / clip->file);
    bytes += wav.size();
    std::string why;
    const auto decoded = DecodeWav(wav, why);
    ASSERT_TRUE(decoded) << clip->file << ": " << why;
    EXPECT_EQ(decoded->channels, 1u) << clip->name;
    EXPECT_EQ(decoded->rate, uint32_t(clip->frequency)) << clip->name;
    const double seconds = double(decoded->samples.size()) / decoded->rate;
    // The index stores the length as a float, so it may differ by up to one sample.
    EXPECT_NEAR(seconds, clip->length, 1.0 / decoded->rate) << clip->name;
    const bool music = clip->file.starts_with("Audio/Music/");
    // Looping music lasts 8 to 16 seconds and effects 0.1 to 2; music that plays once has no
    // length limit here.
    if (music && loopable[clip->name]) {
      EXPECT_GE(seconds, 8.0) << clip->name;
      EXPECT_LE(seconds, 16.0) << clip->name;
    } else if (!music) {
      EXPECT_GE(seconds, 0.1) << clip->name;
      EXPECT_LE(seconds, 2.0) << clip->name;
    }
    const auto& s = decoded->samples;
    if (loopable[clip->name]) {
      EXPECT_LE(std::abs(int32_t{s.back()} - s.front()), MaxStep(s)) << clip->name << " has a seam at its loop point";
      if (music) {
        EXPECT_EQ(s.front(), 0) << clip->name << " starts from silence";
      }
    } else {
      // 64 is about 0.2 percent of full scale, so stopping there makes no audible click.
      EXPECT_LE(std::abs(int32_t{s.back()}), 64) << clip->name << " dies away to silence";
    }
  }
  EXPECT_TRUE(names.empty()) << "no clip for " << *names.begin();
  EXPECT_LT(bytes, 4u << 20) << "the clips stay small";
  // The opposite direction: a clip on disk that the index does not list fails too. The generic
  // form uses forward slashes on every platform, as the index does.
  for (const auto& entry : fs::recursive_directory_iterator(assets / "Audio"))
    if (entry.is_regular_file() && entry.path().extension() == ".wav") {
      EXPECT_TRUE(files.count(fs::relative(entry.path(), assets).generic_string())) << entry.path();
    }

  // The work sounds that the action table plays looping are the ones made to loop.
  const auto table = engine::Resources::LoadText("Config/actionConfig");
  ASSERT_TRUE(table);
  for (const engine::Json& row : engine::Json::parse(*table))
    if (row.value("soundPos", 0) == 1 && !row.value("sound", std::string()).empty()) {
      // A sound that no recipe makes reads as false here, so a misspelt name in the table fails as
      // well.
      EXPECT_TRUE(loopable[row["sound"].get<std::string>()]) << row["sound"];
    }
  engine::Resources::SetRoot(previousRoot);
}
