#pragma once
// What plays: audio sources on scene objects and the one listener that hears them. The components hold
// state only; the front end reads it each frame (ReadAudioFrame) and plays the clip files.
//
// A playing source's position in its clip advances with the real time of each frame (the unscaled frame
// time, times the pitch), starting with the frame after Play, in the source's Update. A one-shot source
// stops by itself when its position reaches the clip's length; a looping one wraps around. The clip
// lengths come from the audio index, so a clip ends after the same frames headless and in the window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class World;

// How a 3D source fades with its distance from the listener, up to maxDistance.
enum class AudioRolloffMode : int32_t { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  float volume = 1;        // 0 to 1; the gain read is clamped to that range
  float pitch = 1;         // playback speed; the position advances by its size
  float spatialBlend = 0;  // 0: 2D, 1: 3D at the object's position
  float minDistance = 1;
  float maxDistance = 500;
  float dopplerLevel = 1;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  AudioMixerGroup outputAudioMixerGroup;

  // Plays the clip from its start. A source without a clip, or one that is disabled or on an inactive
  // object, does not play (the latter with a log line).
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  float time() const { return time_; }

  // volume (clamped to 0..1) × the gain of the output group × the listener volume.
  float OutputGain() const;

  void Update() override;
  // A source that is switched off stops.
  void OnDisable() override;

 private:
  bool playing_ = false;
  float time_ = 0;
  int64_t playFrame_ = -1;  // the frame in which Play was called: its time does not count
};

// Where the sources are heard from; a scene has one. Its volume (0 to 1) scales every source: 0 mutes
// all game sound.
class AudioListener : public Component {
 public:
  inline static float volume = 1;
};

// One playing source as the front end reads it.
struct AudioVoice {
  const AudioSource* source = nullptr;
  std::string file;  // the clip's file under the assets root
  float gain = 0;    // AudioSource::OutputGain
  float pitch = 1;
  bool loop = false;
  float time = 0;  // seconds into the clip
  Vector3 position;
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float dopplerLevel = 1;
};

struct AudioFrame {
  bool hasListener = false;  // an active, enabled listener exists (the first one found counts)
  Vector3 listenerPosition;
  Quaternion listenerRotation;
  std::vector<AudioVoice> voices;  // every active, playing source with a clip, in scene order
};

AudioFrame ReadAudioFrame(const World& world);

// Registers AudioSource and AudioListener with the component registry, so scene and prefab files can carry
// them. Safe to call more than once.
void RegisterAudioComponents();

}  // namespace engine
