// The recipes of the game's music and sound effects. Music tracks are short loops on a grid of sixteenth
// notes (every note ends before the loop point, held chords take whole cycles); the victory and defeat
// tracks and most effects are one-shots that die away to silence; the work sounds that loop repeat
// without a seam.
#include <initializer_list>

#include "app/tools/SoundGenerator.h"
#include "simulation/AudioManager.h"

using synth::Clip;
using synth::Envelope;
using synth::Ms;
using synth::Noise;
using synth::Tone;
using synth::Wave;

namespace {

// A level in percent of full scale, in Q15.
constexpr int32_t Pct(int32_t percent) { return percent * synth::kOne / 100; }
// Millihertz of a frequency in hertz.
constexpr int64_t Hz(int64_t hertz) { return hertz * 1000; }

// Falls over the whole note after a short rise, like a struck or plucked string.
Envelope Pluck(int32_t attackMs, int32_t power) { return Envelope{Ms(attackMs), 0, power, false}; }
// Rises, holds, and falls over its last releaseMs.
Envelope Held(int32_t attackMs, int32_t releaseMs, int32_t power = 1) {
  return Envelope{Ms(attackMs), Ms(releaseMs), power, true};
}

Tone Pitch(int32_t startMs, int32_t lengthMs, Wave wave, int64_t milliHz, int32_t levelPct, Envelope env,
           int64_t milliHzEnd = 0) {
  Tone t;
  t.start = Ms(startMs);
  t.length = Ms(lengthMs);
  t.wave = wave;
  t.freq = milliHz;
  t.freqEnd = milliHzEnd;
  t.level = Pct(levelPct);
  t.env = env;
  return t;
}

Tone Wobbly(Tone t, int64_t milliHz, int32_t depthPct) {
  t.tremolo = milliHz;
  t.tremoloDepth = Pct(depthPct);
  return t;
}

// Noise through a low-pass of `lowPct` pull (lower is darker) and, above 0, a high-pass of `highPct` pull.
Noise Hiss(int32_t startMs, int32_t lengthMs, int32_t levelPct, Envelope env, int32_t lowPct, int32_t highPct,
           uint32_t seed) {
  Noise n;
  n.start = Ms(startMs);
  n.length = Ms(lengthMs);
  n.level = Pct(levelPct);
  n.env = env;
  n.lowpass = Pct(lowPct);
  n.highpass = Pct(highPct);
  n.seed = seed;
  return n;
}

Noise Wobbly(Noise n, int64_t milliHz, int32_t depthPct) {
  n.tremolo = milliHz;
  n.tremoloDepth = Pct(depthPct);
  return n;
}

// ---- Music ----

// Notes on a grid of sixteenths of `sixteenth` samples.
struct Score {
  Clip& clip;
  int32_t sixteenth;

  Tone At(int32_t at, int32_t length, Wave wave, int32_t note, int32_t levelPct, Envelope env) const {
    Tone t;
    t.start = at * sixteenth;
    t.length = length * sixteenth;
    t.wave = wave;
    t.freq = synth::NoteMilliHz(note);
    t.level = Pct(levelPct);
    t.env = env;
    return t;
  }
  // A melody or bass note that dies away.
  void Pluck(int32_t at, int32_t length, int32_t note, int32_t levelPct, Wave wave = Wave::Triangle,
             int32_t power = 3) const {
    clip.Add(At(at, length, wave, note, levelPct, ::Pluck(8, power)));
  }
  // A chord held over its length with a soft rise and fall.
  void Pad(int32_t at, int32_t length, std::initializer_list<int32_t> notes, int32_t levelPct, int32_t attackMs,
           int32_t releaseMs, Wave wave = Wave::Sine) const {
    for (int32_t note : notes) clip.Add(At(at, length, wave, note, levelPct, Held(attackMs, releaseMs)));
  }
  // A bell: the note with a quieter partial two octaves up.
  void Bell(int32_t at, int32_t length, int32_t note, int32_t levelPct) const {
    clip.Add(At(at, length, Wave::Sine, note, levelPct, ::Pluck(4, 4)));
    clip.Add(At(at, length, Wave::Sine, note + 24, levelPct / 4, ::Pluck(2, 6)));
  }
  void Kick(int32_t at, int32_t levelPct) const {
    Tone t = At(at, 1, Wave::Sine, 0, levelPct, ::Pluck(2, 2));
    t.length = Ms(160);
    t.freq = Hz(140);
    t.freqEnd = Hz(45);
    clip.Add(t);
  }
  void Snare(int32_t at, int32_t levelPct, uint32_t seed) const {
    Noise n;
    n.start = at * sixteenth;
    n.length = Ms(140);
    n.level = Pct(levelPct);
    n.env = ::Pluck(1, 3);
    n.lowpass = Pct(70);
    n.highpass = Pct(8);
    n.seed = seed;
    clip.Add(n);
    Tone body = At(at, 1, Wave::Triangle, 0, levelPct / 2, ::Pluck(1, 3));
    body.length = Ms(80);
    body.freq = Hz(190);
    clip.Add(body);
  }
  void Hat(int32_t at, int32_t levelPct, uint32_t seed) const {
    Noise n;
    n.start = at * sixteenth;
    n.length = Ms(45);
    n.level = Pct(levelPct);
    n.env = ::Pluck(1, 4);
    n.lowpass = Pct(100);
    n.highpass = Pct(45);
    n.seed = seed;
    clip.Add(n);
  }
};

struct Note {
  int32_t at, length, note;
};

void Melody(const Score& s, std::initializer_list<Note> notes, int32_t levelPct, Wave wave = Wave::Triangle,
            int32_t power = 3) {
  for (const Note& n : notes) s.Pluck(n.at, n.length, n.note, levelPct, wave, power);
}

// Day: C major, calm, a plucked tune over soft chords.
void BaiTian(Clip& c) {
  const Score s{c, 3300};
  const std::initializer_list<int32_t> chords[] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int32_t roots[] = {48, 45, 41, 43};
  for (int32_t bar = 0; bar < 4; ++bar) {
    s.Pad(bar * 16, 16, chords[bar], 6, 300, 450);
    s.Pluck(bar * 16, 8, roots[bar], 14, Wave::Sine, 2);
    s.Pluck(bar * 16 + 8, 8, roots[bar] + 7, 10, Wave::Sine, 2);
  }
  Melody(s,
         {{0, 4, 72},
          {4, 2, 76},
          {6, 2, 79},
          {8, 4, 76},
          {12, 4, 74},
          {16, 4, 72},
          {20, 2, 69},
          {22, 2, 72},
          {24, 8, 76},
          {32, 4, 77},
          {36, 2, 76},
          {38, 2, 74},
          {40, 4, 72},
          {44, 4, 69},
          {48, 4, 71},
          {52, 2, 74},
          {54, 2, 79},
          {56, 8, 74}},
         11);
}

// Noon: F major, brighter, with light hi-hats.
void ZhongWu(Clip& c) {
  const Score s{c, 3000};
  const std::initializer_list<int32_t> chords[] = {{53, 57, 60}, {50, 53, 57}, {46, 50, 53}, {48, 52, 55}};
  const int32_t roots[] = {41, 38, 34, 36};
  for (int32_t bar = 0; bar < 4; ++bar) {
    s.Pad(bar * 16, 16, chords[bar], 5, 150, 300, Wave::Triangle);
    for (int32_t e = 0; e < 4; ++e) s.Pluck(bar * 16 + e * 4, 4, roots[bar] + (e == 2 ? 7 : 0), 12, Wave::Sine, 2);
    for (int32_t h = 2; h < 16; h += 4) s.Hat(bar * 16 + h, 5, static_cast<uint32_t>(101 + bar * 16 + h));
  }
  Melody(s, {{0, 2, 69},  {2, 2, 72},  {4, 4, 77},  {8, 2, 76},  {10, 2, 74}, {12, 4, 72}, {16, 2, 69},
             {18, 2, 74}, {20, 4, 77}, {24, 4, 74}, {28, 4, 69}, {32, 2, 70}, {34, 2, 74}, {36, 4, 77},
             {40, 2, 79}, {42, 2, 77}, {44, 4, 74}, {48, 4, 76}, {52, 4, 72}, {56, 4, 67}, {60, 4, 72}},
         10);
}

// Night: A minor, slow pads and sparse bells.
void HeiYe(Clip& c) {
  const Score s{c, 4000};
  const std::initializer_list<int32_t> chords[] = {{57, 60, 64}, {53, 57, 60}, {50, 53, 57}, {52, 56, 59}};
  const int32_t roots[] = {45, 41, 38, 40};
  for (int32_t bar = 0; bar < 4; ++bar) {
    s.Pad(bar * 16, 16, chords[bar], 7, 800, 900);
    s.clip.Add(s.At(bar * 16, 16, Wave::Sine, roots[bar], 11, Held(400, 900)));
  }
  for (const Note& n : {Note{0, 8, 76}, Note{12, 4, 72}, Note{16, 8, 77}, Note{28, 4, 76}, Note{32, 8, 74},
                        Note{44, 4, 72}, Note{48, 8, 71}, Note{56, 8, 68}})
    s.Bell(n.at, n.length, n.note, 9);
}

// Battle preparation: a D minor march with drums.
void BeiZhan(Clip& c) {
  const Score s{c, 2800};
  const std::initializer_list<int32_t> chords[] = {{62, 65, 69}, {62, 65, 69}, {58, 62, 65}, {57, 61, 64}};
  const int32_t roots[] = {38, 38, 34, 33};
  for (int32_t bar = 0; bar < 4; ++bar) {
    const int32_t b = bar * 16;
    s.Pad(b, 16, chords[bar], 4, 60, 200, Wave::Triangle);
    for (int32_t e = 0; e < 16; e += 2) s.Pluck(b + e, 2, roots[bar] + (e == 8 || e == 10 ? 7 : 0), 11, Wave::Sine, 2);
    s.Kick(b, 30);
    s.Kick(b + 8, 24);
    s.Snare(b + 4, 14, static_cast<uint32_t>(7 + b));
    s.Snare(b + 12, 14, static_cast<uint32_t>(9 + b));
  }
  for (int32_t r = 0; r < 4; ++r) s.Snare(56 + r, 6 + r, static_cast<uint32_t>(300 + r));
  Melody(s,
         {{0, 6, 62},
          {6, 2, 62},
          {8, 4, 65},
          {12, 4, 69},
          {16, 6, 70},
          {22, 2, 69},
          {24, 8, 65},
          {32, 6, 67},
          {38, 2, 65},
          {40, 4, 62},
          {44, 4, 65},
          {48, 8, 64},
          {56, 8, 61}},
         10);
}

// Battle: E minor, fast, four on the floor under a driving riff, five bars.
void ZhanDou(Clip& c) {
  const Score s{c, 2250};
  const int32_t roots[] = {40, 36, 38, 35, 40};
  for (int32_t bar = 0; bar < 5; ++bar) {
    const int32_t b = bar * 16;
    for (int32_t q = 0; q < 16; q += 4) s.Kick(b + q, 30);
    s.Snare(b + 4, 14, static_cast<uint32_t>(31 + b));
    s.Snare(b + 12, 14, static_cast<uint32_t>(37 + b));
    for (int32_t h = 1; h < 16; h += 2) s.Hat(b + h, 4, static_cast<uint32_t>(500 + b + h));
    for (int32_t e = 0; e < 16; ++e) s.Pluck(b + e, 1, roots[bar] + (e % 2 == 1 ? 12 : 0), 7, Wave::Saw, 2);
  }
  const std::initializer_list<Note> riff = {{0, 2, 64},  {2, 2, 67},  {4, 2, 71},  {6, 2, 67},  {8, 4, 76},
                                            {12, 4, 74}, {16, 2, 72}, {18, 2, 71}, {20, 4, 67}, {24, 4, 72},
                                            {28, 4, 71}, {32, 2, 74}, {34, 2, 72}, {36, 4, 69}, {40, 4, 74},
                                            {44, 4, 78}, {48, 4, 75}, {52, 4, 71}, {56, 4, 66}, {60, 4, 71},
                                            {64, 2, 64}, {66, 2, 67}, {68, 2, 71}, {70, 2, 74}, {72, 8, 76}};
  Melody(s, riff, 7, Wave::Triangle, 2);
  Melody(s, riff, 3, Wave::Square, 3);
}

// Victory: a rising C major fanfare on a held chord.
void ShengLi(Clip& c) {
  const Score s{c, 2205};
  for (const Note& n :
       {Note{0, 2, 60}, Note{2, 2, 64}, Note{4, 2, 67}, Note{6, 6, 72}, Note{12, 2, 67}, Note{14, 2, 72}}) {
    s.Pluck(n.at, n.length, n.note, 14, Wave::Triangle, 2);
    s.Pluck(n.at, n.length, n.note, 4, Wave::Square, 2);
  }
  s.Pad(16, 16, {60, 64, 67, 72, 76}, 7, 20, 900, Wave::Triangle);
  s.Kick(0, 30);
  s.Kick(16, 34);
}

// Defeat: four falling notes, the last one wavering, over a low C minor chord.
void ShiBai(Clip& c) {
  const Score s{c, 2646};
  s.Pluck(0, 4, 67, 16, Wave::Triangle, 1);
  s.Pluck(4, 4, 66, 16, Wave::Triangle, 1);
  s.Pluck(8, 4, 65, 16, Wave::Triangle, 1);
  Tone last = s.At(12, 12, Wave::Triangle, 64, 16, Held(10, 700));
  c.Add(Wobbly(last, Hz(6), 45));
  s.Pad(16, 14, {48, 51, 55}, 8, 200, 900);
}

// ---- Sound effects ----

// A thump: a low tone falling in pitch.
void Thump(Clip& c, int32_t atMs, int32_t lengthMs, int64_t fromHz, int64_t toHz, int32_t levelPct) {
  c.Add(Pitch(atMs, lengthMs, Wave::Sine, Hz(fromHz), levelPct, Pluck(2, 2), Hz(toHz)));
}
// A short metallic or glassy strike: inharmonic partials that die away fast.
void Clink(Clip& c, int32_t atMs, int32_t lengthMs, int64_t hz, int32_t levelPct) {
  c.Add(Pitch(atMs, lengthMs, Wave::Sine, Hz(hz), levelPct, Pluck(1, 4)));
  c.Add(Pitch(atMs, lengthMs * 2 / 3, Wave::Sine, hz * 2756, levelPct / 2, Pluck(1, 5)));
}
// A bright tick of noise.
void Tick(Clip& c, int32_t atMs, int32_t lengthMs, int32_t levelPct, uint32_t seed) {
  c.Add(Hiss(atMs, lengthMs, levelPct, Pluck(0, 3), 100, 40, seed));
}

void LingSheng(Clip& c) {  // a ringing phone: two bursts of a warbling tone
  for (int32_t at : {0, 600}) {
    c.Add(Wobbly(Pitch(at, 420, Wave::Square, Hz(1100), 8, Held(5, 30)), Hz(25), 100));
    c.Add(Wobbly(Pitch(at, 420, Wave::Sine, Hz(1400), 14, Held(5, 30)), Hz(25), 100));
  }
}
void Chuang(Clip& c) {  // a bed: rustle and a creak
  c.Add(Hiss(0, 600, 30, Held(150, 300), 15, 0, 11));
  c.Add(Pitch(80, 300, Wave::Saw, Hz(180), 5, Pluck(40, 2), Hz(140)));
}
void DianNaoZhuo(Clip& c) {  // typing over a fan's hum (loops)
  c.Add(Pitch(0, 1000, Wave::Sine, Hz(120), 3, Envelope{}));
  uint32_t seed = 21;
  for (int32_t at : {0, 110, 190, 330, 420, 560, 640, 790, 880}) {
    Tick(c, at, 18, 30, seed++);
    c.Add(Pitch(at, 8, Wave::Sine, Hz(3000), 6, Pluck(0, 2)));
  }
}
void QuanJi(Clip& c) {  // two punches on a bag (loops)
  for (int32_t at : {0, 450}) {
    Thump(c, at, 140, 120, 50, 45);
    c.Add(Hiss(at, 70, 30, Pluck(1, 2), 30, 0, static_cast<uint32_t>(31 + at)));
  }
}
void XiaoBian(Clip& c) {  // a trickle of water
  c.Add(Wobbly(Hiss(0, 1500, 40, Held(100, 400), 40, 10, 41), Hz(9), 40));
}
void MaTong(Clip& c) {  // a flush: a rush of water, then a gurgle
  c.Add(Hiss(0, 1600, 45, Held(200, 1000), 25, 0, 51));
  c.Add(Wobbly(Hiss(500, 1100, 20, Held(100, 600), 60, 15, 52), Hz(6), 70));
}
void XiZao(Clip& c) {  // a shower (loops)
  c.Add(Hiss(0, 1000, 30, Envelope{}, 80, 30, 61));
  c.Add(Hiss(0, 1000, 20, Envelope{}, 20, 0, 62));
}
void XiShou(Clip& c) {  // running water at a basin (loops)
  c.Add(Wobbly(Hiss(0, 1000, 40, Envelope{}, 45, 12, 71), Hz(5), 50));
}
void ShiWuJia(Clip& c) {  // plates and trays on a shelf
  Clink(c, 0, 150, 1800, 25);
  Clink(c, 120, 150, 2500, 20);
  Clink(c, 260, 200, 3300, 18);
  Tick(c, 0, 20, 20, 81);
}
void RanQiZhao(Clip& c) {  // a gas stove: two clicks, then the flame
  Tick(c, 0, 12, 60, 91);
  Tick(c, 60, 12, 60, 92);
  c.Add(Hiss(100, 700, 35, Held(100, 300), 30, 0, 93));
}
void YouZhaGuo(Clip& c) {  // frying: sizzle and pops
  c.Add(Wobbly(Hiss(0, 1200, 25, Held(60, 300), 100, 35, 101), Hz(23), 70));
  uint32_t seed = 102;
  for (int32_t at : {90, 260, 400, 610, 750, 980}) Tick(c, at, 15, 45, seed++);
}
void KaoXiang(Clip& c) {  // an oven's bell
  c.Add(Pitch(0, 800, Wave::Sine, Hz(1568), 30, Pluck(2, 3)));
  c.Add(Pitch(0, 500, Wave::Sine, Hz(3920), 8, Pluck(1, 4)));
  c.Add(Pitch(0, 300, Wave::Sine, Hz(4704), 4, Pluck(1, 5)));
}
void FanMaiJi(Clip& c) {  // a vending machine: a clunk, then a can drops
  Thump(c, 0, 150, 200, 80, 40);
  c.Add(Hiss(0, 120, 25, Pluck(1, 2), 25, 0, 111));
  Thump(c, 300, 100, 90, 60, 35);
  Clink(c, 310, 250, 700, 18);
}
void ChiFan(Clip& c) {  // cutlery and munching (loops)
  Clink(c, 0, 80, 2600, 14);
  Clink(c, 280, 80, 3100, 12);
  Clink(c, 600, 80, 3700, 12);
  uint32_t seed = 121;
  for (int32_t at : {150, 450, 800}) c.Add(Hiss(at, 60, 25, Pluck(5, 2), 20, 0, seed++));
}
void KeZhuo(Clip& c) {  // chalk taps on a board
  uint32_t seed = 131;
  for (int32_t at : {0, 130, 260, 380}) {
    Tick(c, at, 20, 35, seed++);
    c.Add(Pitch(at, 30, Wave::Sine, Hz(900), 8, Pluck(0, 3)));
  }
}
void YouYong(Clip& c) {  // swimming strokes over lapping water (loops)
  c.Add(Wobbly(Hiss(0, 1200, 12, Envelope{}, 20, 0, 141), Hz(2), 60));
  c.Add(Hiss(0, 330, 40, Pluck(30, 2), 50, 0, 142));
  c.Add(Hiss(600, 330, 40, Pluck(30, 2), 50, 0, 143));
}
void TiaoShuiTai(Clip& c) {  // a diving board's spring, then the splash
  c.Add(Wobbly(Pitch(0, 250, Wave::Sine, Hz(300), 30, Pluck(2, 2), Hz(150)), Hz(12), 60));
  c.Add(Hiss(350, 650, 50, Pluck(20, 2), 55, 0, 151));
}
void DiaoHuan(Clip& c) {  // gym rings: a creak and the chains
  c.Add(Pitch(0, 300, Wave::Saw, Hz(400), 5, Pluck(30, 2), Hz(330)));
  Clink(c, 0, 200, 2200, 14);
  Clink(c, 200, 250, 2900, 12);
}
void PaoBuJi(Clip& c) {  // a treadmill: motor hum and steps (loops)
  c.Add(Pitch(0, 1000, Wave::Sine, Hz(100), 6, Envelope{}));
  c.Add(Pitch(0, 1000, Wave::Sine, Hz(200), 3, Envelope{}));
  uint32_t seed = 161;
  for (int32_t at : {0, 250, 500, 750}) {
    Thump(c, at, 60, 90, 60, 30);
    c.Add(Hiss(at, 50, 15, Pluck(1, 2), 25, 0, seed++));
  }
}
void FeiXingQi(Clip& c) {  // a flight simulator: a wavering hum and beeps (loops)
  c.Add(Wobbly(Pitch(0, 1000, Wave::Sine, Hz(220), 10, Envelope{}), Hz(4), 30));
  c.Add(Wobbly(Pitch(0, 1000, Wave::Triangle, Hz(110), 4, Envelope{}), Hz(4), 30));
  c.Add(Pitch(200, 60, Wave::Sine, Hz(1500), 10, Held(3, 10)));
  c.Add(Pitch(700, 60, Wave::Sine, Hz(1500), 10, Held(3, 10)));
}
void SheJi(Clip& c) {  // two shots on a range (loops)
  for (int32_t at : {0, 500}) {
    c.Add(Hiss(at, 200, 50, Pluck(0, 3), 70, 0, static_cast<uint32_t>(171 + at)));
    Thump(c, at, 80, 200, 60, 30);
  }
}
void YiDong(Clip& c) {  // marching steps (loops)
  uint32_t seed = 181;
  for (int32_t at : {0, 250, 500, 750}) {
    const int32_t level = at % 500 == 0 ? 30 : 14;
    c.Add(Hiss(at, 80, level, Pluck(2, 3), 15, 0, seed++));
    Thump(c, at, 70, 90, 70, level);
  }
}
void PaoJi(Clip& c) {  // artillery: a crack and a long boom (loops)
  c.Add(Hiss(0, 30, 40, Pluck(0, 2), 100, 30, 191));
  Thump(c, 0, 800, 80, 30, 50);
  c.Add(Hiss(0, 1200, 35, Pluck(5, 3), 8, 0, 192));
}
void BaoZha(Clip& c) {  // an explosion
  c.Add(Hiss(0, 1500, 60, Pluck(3, 2), 12, 0, 201));
  Thump(c, 0, 600, 70, 25, 50);
}
void LangMu(Clip& c) {  // a swinging log: a creak each swing and a knock (loops)
  for (int32_t at : {0, 600}) {
    c.Add(Wobbly(Pitch(at, 250, Wave::Saw, Hz(260), 7, Pluck(40, 2), Hz(200)), Hz(30), 50));
    c.Add(Pitch(at + 260, 60, Wave::Sine, Hz(180), 25, Pluck(1, 3)));
  }
}
void FeiJi(Clip& c) {  // an aircraft overhead: engine drone and rotor beat (loops)
  c.Add(Wobbly(Pitch(0, 1000, Wave::Triangle, Hz(90), 10, Envelope{}), Hz(8), 20));
  c.Add(Pitch(0, 1000, Wave::Sine, Hz(180), 6, Envelope{}));
  c.Add(Wobbly(Hiss(0, 1000, 10, Envelope{}, 25, 0, 211), Hz(8), 40));
}
void TanChuJieMian(Clip& c) {  // a panel opens: a rising blip
  c.Add(Pitch(0, 150, Wave::Sine, Hz(500), 30, Pluck(5, 2), Hz(900)));
}
void DianJiUI(Clip& c) {  // a button click
  c.Add(Pitch(0, 40, Wave::Sine, Hz(1200), 30, Pluck(0, 3)));
  Tick(c, 0, 10, 20, 221);
}
void DianJiSheShi(Clip& c) {  // a facility tapped: a wooden knock
  c.Add(Pitch(0, 120, Wave::Sine, Hz(520), 30, Pluck(1, 4)));
  c.Add(Pitch(0, 80, Wave::Sine, Hz(780), 12, Pluck(1, 4)));
}
void GuanBiJieMian(Clip& c) {  // a panel closes: a falling blip
  c.Add(Pitch(0, 150, Wave::Sine, Hz(800), 30, Pluck(5, 2), Hz(400)));
}
void HuoDeJiangLi(Clip& c) {  // a reward: a sparkling arpeggio
  int32_t at = 0;
  for (int32_t note : {84, 88, 91, 96}) {
    c.Add(Pitch(at, 300, Wave::Sine, synth::NoteMilliHz(note), 18, Pluck(2, 3)));
    at += 70;
  }
  c.Add(Hiss(0, 600, 5, Pluck(50, 2), 100, 50, 231));
}
void JiaoSeShengJi(Clip& c) {  // a hero levels up: a rising arpeggio into a chord
  int32_t at = 0;
  for (int32_t note : {67, 72, 76, 79, 84}) {
    c.Add(Pitch(at, 200, Wave::Triangle, synth::NoteMilliHz(note), 18, Pluck(3, 2)));
    at += 90;
  }
  for (int32_t note : {72, 76, 79}) c.Add(Pitch(450, 450, Wave::Triangle, synth::NoteMilliHz(note), 10, Held(10, 350)));
}
void LingQuJiangLi(Clip& c) {  // a reward taken: a coin
  c.Add(Pitch(0, 80, Wave::Square, Hz(1976), 6, Held(1, 10)));
  c.Add(Pitch(80, 420, Wave::Square, Hz(2637), 6, Pluck(1, 2)));
  c.Add(Pitch(0, 500, Wave::Sine, Hz(2637), 10, Pluck(1, 3)));
}
void SheShiShengJi(Clip& c) {  // a facility upgraded: hammer knocks, then a chime
  uint32_t seed = 241;
  for (int32_t at : {0, 150}) {
    Thump(c, at, 90, 300, 200, 30);
    c.Add(Hiss(at, 40, 30, Pluck(0, 3), 40, 0, seed++));
  }
  int32_t at = 350;
  for (int32_t note : {84, 88, 91}) {
    c.Add(Pitch(at, 550 - (at - 350), Wave::Sine, synth::NoteMilliHz(note), 18, Pluck(2, 3)));
    at += 80;
  }
}
void JieSuanHao(Clip& c) {  // income: the till's click and its bell
  Tick(c, 0, 25, 40, 251);
  c.Add(Pitch(60, 540, Wave::Sine, Hz(2093), 22, Pluck(1, 3)));
  c.Add(Pitch(140, 460, Wave::Sine, Hz(2637), 18, Pluck(1, 3)));
}
void JieSuanCha(Clip& c) {  // a loss: a low falling buzz
  c.Add(Wobbly(Pitch(0, 600, Wave::Square, Hz(220), 8, Held(10, 200), Hz(160)), Hz(10), 40));
  c.Add(Wobbly(Pitch(0, 600, Wave::Square, Hz(233), 6, Held(10, 200), Hz(170)), Hz(10), 40));
}

struct Effect {
  AudioManager::SoundName name;
  int32_t lengthMs;
  bool loopable;
  void (*compose)(Clip&);
};

}  // namespace

const std::vector<SoundRecipe>& SoundRecipes() {
  using M = AudioManager::MusicName;
  using S = AudioManager::SoundName;
  static const std::vector<SoundRecipe> recipes = [] {
    std::vector<SoundRecipe> out;
    auto music = [&out](M name, int32_t samples, bool loopable, void (*compose)(Clip&)) {
      out.push_back(
          SoundRecipe{std::string(AudioManager::ToString(name)), "Music", samples, loopable, Pct(45), compose});
    };
    music(M::BaiTian, 64 * 3300, true, BaiTian);
    music(M::ZhongWu, 64 * 3000, true, ZhongWu);
    music(M::HeiYe, 64 * 4000, true, HeiYe);
    music(M::BeiZhan, 64 * 2800, true, BeiZhan);
    music(M::ZhanDou, 80 * 2250, true, ZhanDou);
    music(M::ShengLi, 32 * 2205, false, ShengLi);
    music(M::ShiBai, 30 * 2646, false, ShiBai);
    const Effect effects[] = {
        {S::LingSheng, 1200, false, LingSheng},
        {S::Chuang, 600, false, Chuang},
        {S::DianNaoZhuo, 1000, true, DianNaoZhuo},
        {S::QuanJi, 1000, true, QuanJi},
        {S::XiaoBian, 1500, false, XiaoBian},
        {S::MaTong, 1600, false, MaTong},
        {S::XiZao, 1000, true, XiZao},
        {S::XiShou, 1000, true, XiShou},
        {S::ShiWuJia, 500, false, ShiWuJia},
        {S::RanQiZhao, 800, false, RanQiZhao},
        {S::YouZhaGuo, 1200, false, YouZhaGuo},
        {S::KaoXiang, 800, false, KaoXiang},
        {S::FanMaiJi, 600, false, FanMaiJi},
        {S::ChiFan, 1000, true, ChiFan},
        {S::KeZhuo, 500, false, KeZhuo},
        {S::YouYong, 1200, true, YouYong},
        {S::TiaoShuiTai, 1000, false, TiaoShuiTai},
        {S::DiaoHuan, 600, false, DiaoHuan},
        {S::PaoBuJi, 1000, true, PaoBuJi},
        {S::FeiXingQi, 1000, true, FeiXingQi},
        {S::SheJi, 1000, true, SheJi},
        {S::YiDong, 1000, true, YiDong},
        {S::PaoJi, 2000, true, PaoJi},
        {S::BaoZha, 1500, false, BaoZha},
        {S::LangMu, 1200, true, LangMu},
        {S::FeiJi, 1000, true, FeiJi},
        {S::TanChuJieMian, 150, false, TanChuJieMian},
        {S::DianJiUI, 100, false, DianJiUI},
        {S::DianJiSheShi, 150, false, DianJiSheShi},
        {S::GuanBiJieMian, 150, false, GuanBiJieMian},
        {S::HuoDeJiangLi, 600, false, HuoDeJiangLi},
        {S::JiaoSeShengJi, 900, false, JiaoSeShengJi},
        {S::LingQuJiangLi, 500, false, LingQuJiangLi},
        {S::SheShiShengJi, 900, false, SheShiShengJi},
        {S::JieSuanHao, 600, false, JieSuanHao},
        {S::JieSuanCha, 600, false, JieSuanCha},
    };
    for (const Effect& e : effects)
      out.push_back(SoundRecipe{std::string(AudioManager::ToString(e.name)), "Sound", Ms(e.lengthMs), e.loopable,
                                Pct(70), e.compose});
    return out;
  }();
  return recipes;
}
