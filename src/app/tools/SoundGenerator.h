#pragma once
// Synthesises the game's music and sound effects from the recipes in code, and writes them as
// "<assets root>/Audio/<folder>/<name>.wav" with the index "Audio/index.json" that the engine reads the clip
// lengths from. The synthesiser works in integers only, so the shipped files can be checked against the
// recipes byte for byte.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/tools/GeneratedFiles.h"
#include "app/tools/SoundSynth.h"
#include "engine/Audio.h"

struct SoundRecipe {
  std::string name;    // clip name ("BaiTian", "DianJiUI"), also the file's name
  std::string folder;  // under Audio/: "Music" or "Sound"
  int32_t samples = 0;
  bool loopable = false;           // repeats without a seam (music tracks, work sounds that loop)
  int32_t peak = synth::kOne / 2;  // Q15 level of the loudest sample
  std::function<void(synth::Clip&)> compose;
};

// The recipes of the shipped clips: every music track, then every sound effect, in the order of their names.
const std::vector<SoundRecipe>& SoundRecipes();

struct GeneratedSound {
  engine::AudioClip info;
  std::vector<int16_t> samples;
  std::string wav;  // the file's bytes
};

// Renders every recipe. A recipe with an unsafe or repeated name or folder, no samples or no composition is
// left out and reported in problems.
std::vector<GeneratedSound> BuildSounds(const std::vector<SoundRecipe>& recipes, std::vector<std::string>& problems);

// The text of "Audio/index.json": one clip a line, in order.
std::string SoundIndexText(const std::vector<GeneratedSound>& sounds);

// What writing (or checking) the clips under an assets root found; paths relative to the root.
using SoundSync = GeneratedFilesSync;

// Writes the clips and the index under "<assetsRoot>/Audio" (only files whose bytes change) and removes the
// WAV files there that no recipe makes any more. With checkOnly nothing is touched.
SoundSync SyncSounds(const std::filesystem::path& assetsRoot, const std::vector<GeneratedSound>& sounds,
                     bool checkOnly);
