#include "frontend/AudioPlayer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace frontend {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 32;
// A one-shot's time going back by more than this was a new Play of the same source.
constexpr float kRestartSlack = 0.05f;

// ALSA's library prints every failed step of opening a device that is not there straight onto the
// console; the player says it in one line of its own instead. The library is the one SDL loads (the same
// soname gives the same copy), found at run time because the game does not link it; where it is missing
// there is nothing to quiet.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(IgnoreAlsaError);
}
}  // namespace

AudioPlayer::AudioPlayer() {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::LogWarning("sound: no audio ({}); the game plays silent", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::LogWarning("sound: the audio device does not open ({}); the game plays silent", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  engine::LogInfo("sound: {} through {}", kFrequency, SDL_GetCurrentAudioDriver());
}

AudioPlayer::~AudioPlayer() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioPlayer::Chunk(const std::string& file) {
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (!engine::Resources::IsSafePath(file)) {
    engine::LogWarning("sound: the clip file \"{}\" is refused", file);
  } else {
    const std::string path = (engine::Resources::Root() / file).string();
    chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) engine::LogWarning("sound: {} does not load: {}", path, Mix_GetError());
  }
  chunks_.emplace(file, chunk);
  return chunk;
}

int AudioPlayer::VolumeOf(const engine::AudioVoice& voice, const engine::AudioFrame& frame) {
  float gain = std::clamp(voice.gain, 0.0f, 1.0f);
  const float blend = std::clamp(voice.spatialBlend, 0.0f, 1.0f);
  if (blend > 0 && frame.hasListener) {
    const float d = (voice.position - frame.listenerPosition).Magnitude();
    const float lo = std::max(voice.minDistance, 0.001f);
    const float hi = std::max(voice.maxDistance, lo);
    float fall = 1;
    if (d > lo) {
      if (voice.rolloffMode == engine::AudioRolloffMode::Linear)
        fall = hi > lo ? std::clamp(1 - (d - lo) / (hi - lo), 0.0f, 1.0f) : 0.0f;
      else
        fall = d >= hi ? 0.0f : lo / d;
    }
    gain *= (1 - blend) + blend * fall;
  }
  return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

bool AudioPlayer::Start(const engine::AudioVoice& voice, Channel& ch, int volume) {
  ch.channel = -1;
  ch.file = voice.file;
  ch.loop = voice.loop;
  ch.lastTime = voice.time;
  ch.volume = volume;
  Mix_Chunk* chunk = Chunk(voice.file);
  if (!chunk) return false;
  const int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
  if (channel < 0) return false;  // every channel busy: this sound is dropped
  Mix_Volume(channel, volume);
  ch.channel = channel;
  return true;
}

void AudioPlayer::Update(const engine::AudioFrame& frame) {
  if (!open_) return;
  // Channels whose clip the mixer has finished belong to nobody any more.
  for (auto& [source, ch] : channels_)
    if (ch.channel >= 0 && !Mix_Playing(ch.channel)) ch.channel = -1;

  std::unordered_set<const engine::AudioSource*> seen;
  for (const engine::AudioVoice& voice : frame.voices) {
    seen.insert(voice.source);
    const int volume = VolumeOf(voice, frame);
    auto it = channels_.find(voice.source);
    if (it == channels_.end()) {
      Start(voice, channels_[voice.source], volume);
      continue;
    }
    Channel& ch = it->second;
    const bool restarted = !voice.loop && voice.time + kRestartSlack < ch.lastTime;
    if (ch.file != voice.file || ch.loop != voice.loop || restarted) {
      if (ch.channel >= 0) Mix_HaltChannel(ch.channel);
      Start(voice, ch, volume);
      continue;
    }
    ch.lastTime = voice.time;
    if (ch.channel >= 0 && ch.volume != volume) Mix_Volume(ch.channel, volume);
    ch.volume = volume;
  }
  // Sources that stopped, went inactive or were destroyed.
  for (auto it = channels_.begin(); it != channels_.end();) {
    if (seen.count(it->first)) {
      ++it;
      continue;
    }
    if (it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
    it = channels_.erase(it);
  }
}

void AudioPlayer::StopAll() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  channels_.clear();
}

std::vector<AudioPlayer::Playing> AudioPlayer::playing() const {
  std::vector<Playing> out;
  for (const auto& [source, ch] : channels_)
    if (ch.channel >= 0) out.push_back({ch.file, ch.volume, ch.loop});
  std::sort(out.begin(), out.end(), [](const Playing& a, const Playing& b) { return a.file < b.file; });
  return out;
}

}  // namespace frontend
