#include "app/tools/SoundSynth.h"

#include <algorithm>
#include <array>

namespace synth {

namespace {

constexpr int kTableBits = 12;  // 4096 entries a cycle
constexpr int kTableSize = 1 << kTableBits;

// One cycle of sine in Q15 from the series x − x³/3! + x⁵/5! − … in Q30 fixed point over the first quarter,
// mirrored into the other three.
std::array<int32_t, kTableSize + 1> MakeSineTable() {
  constexpr int64_t kHalfPiQ30 = 1686629713;  // π/2 · 2^30
  constexpr int kQuarter = kTableSize / 4;
  std::array<int32_t, kQuarter + 1> quarter{};
  for (int i = 0; i <= kQuarter; ++i) {
    const int64_t x = kHalfPiQ30 * i / kQuarter;
    const int64_t x2 = (x * x) >> 30;
    int64_t term = x, sum = x;
    for (int k = 1; k <= 6; ++k) {
      term = ((term * x2) >> 30) / ((2 * k) * (2 * k + 1));
      sum += (k % 2 == 1) ? -term : term;
    }
    quarter[static_cast<size_t>(i)] = static_cast<int32_t>(std::min<int64_t>((sum + (1 << 14)) >> 15, kOne - 1));
  }
  std::array<int32_t, kTableSize + 1> table{};
  for (int i = 0; i <= kTableSize; ++i) {
    const int q = i % kTableSize, part = q / kQuarter, at = q % kQuarter;
    int32_t v = 0;
    if (part == 0) v = quarter[static_cast<size_t>(at)];
    if (part == 1) v = quarter[static_cast<size_t>(kQuarter - at)];
    if (part == 2) v = -quarter[static_cast<size_t>(at)];
    if (part == 3) v = -quarter[static_cast<size_t>(kQuarter - at)];
    table[static_cast<size_t>(i)] = v;
  }
  return table;
}

const std::array<int32_t, kTableSize + 1>& SineTable() {
  static const auto table = MakeSineTable();
  return table;
}

// 2^(k/12) in Q16 for the twelve semitones of an octave.
constexpr std::array<int64_t, 12> kSemitoneQ16 = {65536, 69433, 73562,  77936,  82570,  87480,
                                                  92682, 98193, 104032, 110218, 116772, 123715};

int32_t Mul(int32_t a, int32_t b) { return static_cast<int32_t>((int64_t{a} * b) >> 15); }

uint32_t XorShift(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

}  // namespace

int64_t NoteMilliHz(int32_t note) {
  const int32_t d = note - 69;
  const int32_t octave = d >= 0 ? d / 12 : -((11 - d) / 12);
  const int32_t semitone = d - octave * 12;
  const int64_t base = 440000 * kSemitoneQ16[static_cast<size_t>(semitone)];  // Q16
  if (octave >= 0) return (base << octave) >> 16;
  const int shift = 16 - octave;
  return (base + (int64_t{1} << (shift - 1))) >> shift;
}

int32_t Sine(uint32_t phase) {
  const auto& table = SineTable();
  const uint32_t index = phase >> (32 - kTableBits);
  const int32_t frac = static_cast<int32_t>((phase >> (32 - kTableBits - 15)) & (kOne - 1));
  const int32_t a = table[index], b = table[index + 1];
  return a + static_cast<int32_t>((int64_t{b - a} * frac) >> 15);
}

int32_t WaveAt(Wave wave, uint32_t phase) {
  switch (wave) {
    case Wave::Sine:
      return Sine(phase);
    case Wave::Triangle: {
      // Up from −1 to 1 over the first half, back down over the second.
      const int32_t p = static_cast<int32_t>(phase >> 16);  // 0..65535
      return p < 32768 ? p * 2 - 32767 : (65535 - p) * 2 - 32767;
    }
    case Wave::Square:
      return phase < 0x80000000u ? kOne - 1 : -(kOne - 1);
    case Wave::Saw:
      return static_cast<int32_t>(phase >> 16) - 32768;
  }
  return 0;
}

int32_t EnvelopeAt(const Envelope& env, int32_t i, int32_t length) {
  if (i < 0 || i >= length) return 0;
  if (env.attack > 0 && i < env.attack) return static_cast<int32_t>(int64_t{i} * kOne / env.attack);
  int64_t remaining = 0, span = 0;
  if (env.sustain) {
    if (env.release <= 0 || i < length - env.release) return kOne;
    remaining = length - i;
    span = env.release;
  } else {
    remaining = length - i;
    span = length - std::max(0, env.attack);
  }
  if (span <= 0) return kOne;
  const int32_t frac = static_cast<int32_t>(remaining * kOne / span);
  int32_t level = kOne;
  for (int32_t p = 0; p < std::max(1, env.power); ++p) level = Mul(level, frac);
  return level;
}

Clip::Clip(int32_t samples, bool loopable) : mix_(static_cast<size_t>(std::max(0, samples)), 0), loopable_(loopable) {}

void Clip::Put(int64_t at, int64_t value) {
  const int64_t n = static_cast<int64_t>(mix_.size());
  if (n == 0) return;
  if (loopable_) {
    at %= n;
    if (at < 0) at += n;
  } else if (at < 0 || at >= n) {
    return;
  }
  mix_[static_cast<size_t>(at)] += value;
}

uint32_t Clip::Step(int64_t milliHz) const { return static_cast<uint32_t>((milliHz << 32) / (int64_t{kRate} * 1000)); }

int32_t Clip::Wobble(int64_t milliHz, int32_t depth, int64_t at) const {
  if (milliHz <= 0 || depth <= 0) return kOne;
  uint32_t phase = 0;
  const int64_t n = static_cast<int64_t>(mix_.size());
  if (loopable_ && n > 0) {
    // A whole number of wobbles over the clip, from its start, so the loop point matches.
    const int64_t cycles = std::max<int64_t>(1, (milliHz * n + int64_t{kRate} * 500) / (int64_t{kRate} * 1000));
    const int64_t where = ((at % n + n) % n) * cycles % n;
    phase = static_cast<uint32_t>((where << 32) / n);
  } else {
    phase = static_cast<uint32_t>(Step(milliHz) * static_cast<uint64_t>(at));
  }
  const int32_t low = (kOne - Sine(phase)) / 2;  // 0 at the top of the wobble, kOne at its bottom
  return kOne - Mul(depth, low);
}

void Clip::Add(const Tone& t) {
  const int64_t n = static_cast<int64_t>(mix_.size());
  const bool glide = t.freqEnd > 0 && t.freqEnd != t.freq;
  // Held tones of a loop take whole cycles over the clip, counted from its start, so any tone that runs
  // across the loop point continues there.
  const int64_t cycles =
      loopable_ && !glide && n > 0 ? (t.freq * n + int64_t{kRate} * 500) / (int64_t{kRate} * 1000) : 0;
  uint32_t phase = 0;
  const int64_t step0 = Step(t.freq), step1 = glide ? Step(t.freqEnd) : step0;
  for (int32_t i = 0; i < t.length; ++i) {
    const int64_t at = int64_t{t.start} + i;
    uint32_t p = phase;
    if (cycles > 0) p = static_cast<uint32_t>(((((at % n) + n) % n) * cycles % n << 32) / n);
    int32_t v = Mul(WaveAt(t.wave, p), t.level);
    v = Mul(v, EnvelopeAt(t.env, i, t.length));
    v = Mul(v, Wobble(t.tremolo, t.tremoloDepth, at));
    Put(at, v);
    phase += static_cast<uint32_t>(step0 + (step1 - step0) * i / std::max(1, t.length));
  }
}

void Clip::Add(const Noise& nz) {
  int32_t low = 0, rumble = 0;
  auto filtered = [&](uint32_t& state) {
    const int32_t white = static_cast<int32_t>(XorShift(state) >> 16) - 32768;
    low += Mul(white - low, nz.lowpass);
    if (nz.highpass <= 0) return low;
    rumble += Mul(low - rumble, nz.highpass);
    return low - rumble;
  };
  uint32_t state = nz.seed ? nz.seed : 1;
  // Noise that fills a whole loop starts with the filters where its own end leaves them, so the loop
  // point is as smooth as any other sample: one pass to warm them up, then the same noise again.
  if (loopable_ && nz.length >= size()) {
    for (int32_t i = 0; i < nz.length; ++i) filtered(state);
    state = nz.seed ? nz.seed : 1;
  }
  for (int32_t i = 0; i < nz.length; ++i) {
    int32_t v = filtered(state);
    v = Mul(v, nz.level);
    v = Mul(v, EnvelopeAt(nz.env, i, nz.length));
    const int64_t at = int64_t{nz.start} + i;
    v = Mul(v, Wobble(nz.tremolo, nz.tremoloDepth, at));
    Put(at, v);
  }
}

std::vector<int16_t> Clip::Render(int32_t peak) const {
  int64_t loudest = 0;
  for (int64_t v : mix_) loudest = std::max(loudest, v < 0 ? -v : v);
  std::vector<int16_t> out(mix_.size(), 0);
  if (loudest == 0) return out;
  peak = std::clamp(peak, 0, kOne - 1);
  for (size_t i = 0; i < mix_.size(); ++i) {
    const int64_t scaled = mix_[i] * peak * 2;
    const int64_t rounded = (scaled >= 0 ? scaled + loudest : scaled - loudest) / (2 * loudest);
    out[i] = static_cast<int16_t>(std::clamp<int64_t>(rounded, -(kOne - 1), kOne - 1));
  }
  return out;
}

std::string EncodeWav(const std::vector<int16_t>& samples) {
  std::string out;
  auto u32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&out](uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out += "RIFF";
  u32(36 + dataBytes);
  out += "WAVE";
  out += "fmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);  // bytes a second
  u16(2);          // bytes a frame
  u16(16);         // bits a sample
  out += "data";
  u32(dataBytes);
  for (int16_t s : samples) u16(static_cast<uint16_t>(s));
  return out;
}

}  // namespace synth
