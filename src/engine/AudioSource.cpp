/*
 * Moves playing sources through their clips and gathers what the front end needs to sound them.
 * Play puts a source at the start and wakes its Update, which advances the position frame by frame
 * until the clip ends or Stop resets it. ReadAudioFrame only reads the components, so it can be
 * called without affecting playback.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    LogWarning("Can not play a disabled audio source ({})", gameObject() ? name() : std::string());
    return;
  }
  time_ = 0;
  playing_ = clip != nullptr;
  playFrame_ = World::HasCurrent() ? World::Current().time().frameCount : -1;
  // Update goes idle while nothing plays; without waking it here the position would stand still.
  if (playing_) SetUpdateIdle(false);
}

void AudioSource::Stop() {
  playing_ = false;
  time_ = 0;
}

float AudioSource::OutputGain() const {
  return std::clamp(volume, 0.0f, 1.0f) * outputAudioMixerGroup.Gain() * std::clamp(AudioListener::volume, 0.0f, 1.0f);
}

void AudioSource::Update() {
  // A source that does not play has nothing to do each frame until it plays again.
  if (!playing_) {
    SetUpdateIdle(true);
    return;
  }
  const TimeState& t = World::Current().time();
  if (t.frameCount == playFrame_) return;
  // clip is a public field and may be emptied during playback.
  if (!clip) {
    Stop();
    return;
  }
  // The size of the pitch counts, so at pitch -2 a frame of 0.5 seconds still moves the position
  // forward by 1.
  time_ += t.unscaledDeltaTime * std::abs(pitch);
  if (time_ < clip->length) return;
  if (loop && clip->length > 0) {
    // Keeps the overshoot so that loops do not drift: 8.25 in a clip of 8 seconds becomes 0.25. A
    // clip of length 0 stops even when looping, since fmod by 0 gives NaN.
    time_ = std::fmod(time_, clip->length);
  } else {
    Stop();
  }
}

void AudioSource::OnDisable() { Stop(); }

AudioFrame ReadAudioFrame(const World& world) {
  AudioFrame frame;
  for (const AudioListener* listener : world.FindObjectsOfType<AudioListener>()) {
    if (!listener->enabled()) continue;
    frame.hasListener = true;
    frame.listenerPosition = listener->transform()->position();
    frame.listenerRotation = listener->transform()->rotation();
    break;
  }
  for (const AudioSource* s : world.FindObjectsOfType<AudioSource>()) {
    if (!s->isPlaying() || !s->clip || !s->isActiveAndEnabled()) continue;
    AudioVoice v;
    // Points at the live component, so it must not be used after that component is destroyed; the
    // other fields are copies.
    v.source = s;
    v.file = s->clip->file;
    v.gain = s->OutputGain();
    v.pitch = s->pitch;
    v.loop = s->loop;
    v.time = s->time();
    v.position = s->transform()->position();
    v.spatialBlend = s->spatialBlend;
    v.minDistance = s->minDistance;
    v.maxDistance = s->maxDistance;
    v.rolloffMode = s->rolloffMode;
    v.dopplerLevel = s->dopplerLevel;
    frame.voices.push_back(std::move(v));
  }
  return frame;
}

void RegisterAudioComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("dopplerLevel", &AudioSource::dopplerLevel)
      .Field("rolloffMode", &AudioSource::rolloffMode)
      .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
  r.Register<AudioListener>("AudioListener");
}

}  // namespace engine
