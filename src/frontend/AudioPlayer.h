#pragma once
// Plays the engine's audio state through SDL_mixer. Each frame the voices the world reads out
// (engine::ReadAudioFrame) are matched with the mixer's channels: a voice that is new starts its clip,
// one that goes on has its channel's volume follow its gain (music fades, the mixer groups' volumes,
// muting at the silent level), one that is gone stops. The engine keeps the time of every clip, so
// what is heard never decides what the game does.
//
// Sources blended towards 3D are quieter with their distance from the listener, by their roll-off.
// SDL_mixer plays every clip at its own speed: a source's pitch is not heard.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioSource.h"

struct Mix_Chunk;

namespace frontend {

class AudioPlayer {
 public:
  // Opens the audio device; without one the player stays silent (one log line) and Update does nothing.
  AudioPlayer();
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  bool ok() const { return open_; }
  // Brings the channels in line with what plays in the world now.
  void Update(const engine::AudioFrame& frame);
  // Stops every channel (the window closes, or the game pauses).
  void StopAll();

  // What the channels play, for tests: the clip's file and the volume asked of the mixer (0 to 128).
  struct Playing {
    std::string file;
    int volume = 0;
    bool loop = false;
  };
  std::vector<Playing> playing() const;

  // The volume (0 to 128) of a voice heard from the listener of the frame.
  static int VolumeOf(const engine::AudioVoice& voice, const engine::AudioFrame& frame);

 private:
  struct Channel {
    int channel = -1;  // -1: its clip has ended in the mixer
    std::string file;
    bool loop = false;
    float lastTime = 0;
    int volume = 0;
  };
  Mix_Chunk* Chunk(const std::string& file);
  bool Start(const engine::AudioVoice& voice, Channel& ch, int volume);

  bool open_ = false;
  std::unordered_map<const engine::AudioSource*, Channel> channels_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: the file does not load (logged once)
};

}  // namespace frontend
