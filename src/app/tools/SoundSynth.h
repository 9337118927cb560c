#pragma once
// A small synthesiser for the game's sounds, in integer arithmetic only, so the same recipe gives the same
// bytes on every machine: a sine table built from a fixed-point series, phase accumulators, polynomial
// envelopes, seeded noise with one-pole filters, and a 16-bit PCM WAV writer.
//
// Levels are Q15 (32768 = full scale); times are sample counts at kRate; frequencies are in millihertz.
// A loopable clip is rendered on a ring: what runs past the end comes back in at the start, and held
// tones take a whole number of cycles over the clip, so the clip repeats without a seam.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

inline constexpr int32_t kRate = 22050;
inline constexpr int32_t kOne = 32768;  // full scale of a Q15 level

// Samples in a number of milliseconds.
constexpr int32_t Ms(int32_t milliseconds) { return static_cast<int32_t>(int64_t{milliseconds} * kRate / 1000); }

// The frequency of a note (MIDI numbering: 69 is A at 440 Hz), in millihertz.
int64_t NoteMilliHz(int32_t note);

// sin(2π · phase / 2^32) in Q15.
int32_t Sine(uint32_t phase);

enum class Wave { Sine, Triangle, Square, Saw };
// One cycle of a wave shape at phase, in Q15.
int32_t WaveAt(Wave wave, uint32_t phase);

// The loudness over a note: a linear rise over `attack` samples, then either a hold at full level with a
// fall over the last `release` samples (sustain), or a fall over the whole rest of the note (no sustain).
// Falls follow (remaining / span)^power, so a higher power dies away faster, like a struck string.
struct Envelope {
  int32_t attack = 0;
  int32_t release = 0;
  int32_t power = 1;
  bool sustain = true;
};
// The envelope's level at sample i of a note of that length, in Q15.
int32_t EnvelopeAt(const Envelope& env, int32_t i, int32_t length);

struct Tone {
  int32_t start = 0;   // sample
  int32_t length = 0;  // samples
  Wave wave = Wave::Sine;
  int64_t freq = 440000;     // millihertz at the start
  int64_t freqEnd = 0;       // millihertz at the end (a glide); 0 holds freq
  int32_t level = kOne / 4;  // Q15
  Envelope env;
  int64_t tremolo = 0;       // millihertz of a loudness wobble; 0 for none
  int32_t tremoloDepth = 0;  // Q15 share of the level the wobble takes away at its lowest
};

struct Noise {
  int32_t start = 0;
  int32_t length = 0;
  int32_t level = kOne / 4;
  Envelope env;
  int32_t lowpass = kOne;  // Q15 pull of a one-pole low-pass per sample; kOne lets everything through
  int32_t highpass = 0;    // Q15 pull of the low part taken away (0: none), for hiss without rumble
  uint32_t seed = 1;
  int64_t tremolo = 0;
  int32_t tremoloDepth = 0;
};

// A mono clip being mixed, in 32-bit sums of Q15 samples.
class Clip {
 public:
  Clip(int32_t samples, bool loopable);

  int32_t size() const { return static_cast<int32_t>(mix_.size()); }
  bool loopable() const { return loopable_; }

  void Add(const Tone& tone);
  void Add(const Noise& noise);
  // The sum of Q15 parts, scaled so the loudest sample is `peak` (Q15) and rounded to 16 bits; silence
  // stays silence.
  std::vector<int16_t> Render(int32_t peak) const;

 private:
  void Put(int64_t at, int64_t value);
  // A held tone's phase step, rounded to a whole number of cycles over the clip when it loops.
  uint32_t Step(int64_t milliHz) const;
  int32_t Wobble(int64_t milliHz, int32_t depth, int64_t at) const;

  std::vector<int64_t> mix_;
  bool loopable_;
};

// A complete 16-bit PCM mono WAV file of the samples at kRate.
std::string EncodeWav(const std::vector<int16_t>& samples);

}  // namespace synth
