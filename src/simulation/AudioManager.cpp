/*
 * Builds lookups from the configured music and sound entries, then runs one background track and a
 * recycled set of effect sources. Init has to come before requests by name, which search the maps
 * it fills. PlayMusic either switches the track at once or hands the change to the Fade routine.
 * An effect source goes from _soundPool, or from a new object, into the _soundSources list of its
 * sound, and comes back through Recycle, called by StopSound or by the Collect routine. Sources
 * are held weakly and looked up again after a wait, since they can vanish meanwhile.
 */
#include "simulation/AudioManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "framework/Global.h"
#include "simulation/TimeManager.h"

namespace {

// The position in this table is the enum value, so the order must match MusicName: index 2 is
// "HeiYe", as MusicName::HeiYe is 2. A new member needs its name here and a higher kMusicCount.
constexpr std::array<std::string_view, AudioManager::kMusicCount> kMusicNames = {
    "BaiTian", "ZhongWu", "HeiYe", "BeiZhan", "ZhanDou", "ShengLi", "ShiBai"};

// Ordered like SoundName, whose members count up from 0. A name inserted in one place only would
// shift every later sound to its neighbour's name, and entries that give the name as text would
// load as the wrong sound.
constexpr std::array<std::string_view, AudioManager::kSoundCount> kSoundNames = {
    "LingSheng",    "Chuang",        "DianNaoZhuo",   "QuanJi",        "XiaoBian",     "MaTong",
    "XiZao",        "XiShou",        "ShiWuJia",      "RanQiZhao",     "YouZhaGuo",    "KaoXiang",
    "FanMaiJi",     "ChiFan",        "KeZhuo",        "YouYong",       "TiaoShuiTai",  "DiaoHuan",
    "PaoBuJi",      "FeiXingQi",     "SheJi",         "YiDong",        "PaoJi",        "BaoZha",
    "LangMu",       "FeiJi",         "TanChuJieMian", "DianJiUI",      "DianJiSheShi", "GuanBiJieMian",
    "HuoDeJiangLi", "JiaoSeShengJi", "LingQuJiangLi", "SheShiShengJi", "JieSuanHao",   "JieSuanCha"};

// The fade's step and pace.
constexpr float kFadeStep = 0.02f;
// From full volume, 1 / 0.02 = 50 steps of 0.1 s take about 5 s, so a complete change of track
// lasts about 10 s.
constexpr float kFadeInterval = 0.1f;
// Float steps of 0.02 do not land exactly on 0 or 1: a volume this close counts as there.
constexpr float kFadeSnap = 0.01f;
// How often a one-shot source is checked for its end.
constexpr float kCollectInterval = 0.5f;
// The mixer's volume of a setting that is off.
constexpr float kOffDecibels = -100;

// The sign is tested before the cast to size_t, which would turn -1 into a huge index. The empty
// result doubles as the test for "not a member" in Init.
template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int32_t value) {
  return value >= 0 && static_cast<size_t>(value) < N ? names[static_cast<size_t>(value)] : std::string_view();
}

template <typename E, size_t N>
std::optional<E> ParseName(const std::array<std::string_view, N>& names, std::string_view text) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == text) return static_cast<E>(i);
  return std::nullopt;
}

// Two clip objects with equal names count as the same track, so clips loaded separately do not
// cause a restart. Different tracks therefore need different names. Two missing clips are also
// equal.
bool SameClip(const std::shared_ptr<const engine::AudioClip>& a, const std::shared_ptr<const engine::AudioClip>& b) {
  if (!a || !b) return a == b;
  return a == b || a->name == b->name;
}

// A number field of an entry; absent or not a number leaves the value.
template <typename T>
void ReadNumber(const engine::Json& j, const char* key, T& out) {
  if (auto it = j.find(key); it != j.end() && it->is_number()) out = it->get<T>();
}

// An enum field written as its integer value or its member name; anything else gives -1 (no member).
template <typename E, size_t N>
E ReadName(const engine::Json& j, const std::array<std::string_view, N>& names) {
  auto it = j.find("Name");
  if (it != j.end() && it->is_number_integer()) {
    // Read as 64 bits and range-checked before the cast, so a large number cannot wrap into a
    // valid member. For music, 6 gives ShiBai and 7 falls through to -1.
    const auto v = it->get<int64_t>();
    if (v >= 0 && static_cast<size_t>(v) < N) return static_cast<E>(v);
  } else if (it != j.end() && it->is_string()) {
    if (auto e = ParseName<E>(names, it->get<std::string>())) return *e;
  }
  return static_cast<E>(-1);
}

}  // namespace

std::string_view AudioManager::ToString(MusicName name) { return NameAt(kMusicNames, static_cast<int32_t>(name)); }
std::string_view AudioManager::ToString(SoundName name) { return NameAt(kSoundNames, static_cast<int32_t>(name)); }
std::optional<AudioManager::MusicName> AudioManager::ParseMusicName(std::string_view text) {
  return ParseName<MusicName>(kMusicNames, text);
}
std::optional<AudioManager::SoundName> AudioManager::ParseSoundName(std::string_view text) {
  return ParseName<SoundName>(kSoundNames, text);
}

void from_json(const engine::Json& j, AudioManager::MusicDomain& domain) {
  // Reset first, so that fields missing from the entry get their defaults and not what the object
  // held before.
  domain = AudioManager::MusicDomain{};
  if (!j.is_object()) return;
  domain.Name = ReadName<AudioManager::MusicName>(j, kMusicNames);
  if (auto clip = j.find("Clip"); clip != j.end()) engine::from_json(*clip, domain.Clip);
}

void from_json(const engine::Json& j, AudioManager::SoundDomain& domain) {
  domain = AudioManager::SoundDomain{};
  if (!j.is_object()) return;
  domain.Name = ReadName<AudioManager::SoundName>(j, kSoundNames);
  ReadNumber(j, "MaxDistance", domain.MaxDistance);
  ReadNumber(j, "OnlyOneDistance", domain.OnlyOneDistance);
  if (auto clip = j.find("Clip"); clip != j.end()) engine::from_json(*clip, domain.Clip);
}

// ---- Set-up and settings ----

void AudioManager::Init() {
  _musicDic.clear();
  _soundDic.clear();
  for (const MusicDomain& m : MusicList) {
    // The first entry of a name wins and later ones are only logged. A name that could not be read
    // arrives here as -1, has no text and is left out, so one bad entry does not stop the rest.
    if (ToString(m.Name).empty() || _musicDic.count(m.Name)) {
      engine::LogError("AudioManager: music entry {} left out: {}", static_cast<int32_t>(m.Name),
                       ToString(m.Name).empty() ? "no such music" : "listed twice");
      continue;
    }
    _musicDic.emplace(m.Name, m.Clip);
  }
  for (const SoundDomain& s : SoundList) {
    if (ToString(s.Name).empty() || _soundDic.count(s.Name)) {
      engine::LogError("AudioManager: sound entry {} left out: {}", static_cast<int32_t>(s.Name),
                       ToString(s.Name).empty() ? "no such sound" : "listed twice");
      continue;
    }
    _soundDic.emplace(s.Name, s);
  }
  _soundPool.clear();
  _soundSources.clear();
  _collecting.clear();
  IsInit = true;
}

void AudioManager::SetMusicSetting(bool isOn) {
  if (Mixer) Mixer->SetFloat("MusicVolume", isOn ? 0 : kOffDecibels);
}

void AudioManager::SetSoundSetting(bool isOn) {
  if (Mixer) Mixer->SetFloat("SoundVolume", isOn ? 0 : kOffDecibels);
}

// ---- Music ----

engine::AudioSource* AudioManager::MusicSource() {
  if (engine::AudioSource* kept = _musicSource.Get()) return kept;
  engine::Camera* camera = engine::Camera::main();
  engine::AudioSource* found = camera ? camera->GetComponentInChildren<engine::AudioSource>() : nullptr;
  // A failed search stores null, so the next call searches again; a camera that appears later is
  // still found.
  _musicSource = found;
  return found;
}

const std::shared_ptr<const engine::AudioClip>& AudioManager::MusicClip(MusicName name) const {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::shared_ptr<const engine::AudioClip> none;
  auto it = _musicDic.find(name);
  return it != _musicDic.end() ? it->second : none;
}

void AudioManager::PlayMusic(MusicName name, bool isFade, bool isLoop) {
  engine::AudioSource* source = MusicSource();
  if (!source) return;
  // Tests for the entry, not for its clip: an entry without a clip passes and goes on with an
  // empty one.
  if (!_musicDic.count(name)) {
    engine::LogError("AudioManager: no music \"{}\" ({})", ToString(name), static_cast<int32_t>(name));
    return;
  }
  const auto& clip = MusicClip(name);
  const bool fading = _fade.IsRunning();
  if (fading && _fadeTarget == name) return;  // already on its way there
  const bool alreadyPlaying = source->isPlaying() && SameClip(source->clip, clip);
  // During a fade this test is not enough: the old track may still be playing while its volume
  // falls towards a change, so that case continues below.
  if (!fading && alreadyPlaying) return;
  // Set when the request is accepted. During a fade, CurMusicName already names the new track
  // while the old one can still be heard.
  _curMusicName = name;
  // One fade at a time: a new request takes over from the volume the running fade reached.
  if (fading) StopRoutine(_fade);
  if (isFade) {
    _fadeTarget = name;
    _fade = StartRoutine(Fade(name));
    return;
  }
  _isAdd = false;
  source->volume = 1;
  if (alreadyPlaying) return;  // a fade away from this track was cut short: it plays on at full volume
  source->Stop();
  source->loop = isLoop;
  source->clip = clip;
  source->Play();
}

engine::Routine AudioManager::Fade(MusicName name) {
  // A copy of the pointer keeps the clip alive across the waits, even if Init rebuilds the map.
  const std::shared_ptr<const engine::AudioClip> clip = MusicClip(name);
  engine::AudioSource* source = MusicSource();
  if (!source) co_return;
  // The track already playing (a fade back to it) is not restarted, only brought back up.
  if (!(source->isPlaying() && SameClip(source->clip, clip))) {
    // Starts from the present volume: a fade that takes over at 0.4 needs 20 steps, about 2 s, to
    // reach silence. At volume 0 the loop is skipped and the track changes at once.
    while (source->volume > 0) {
      source->volume = std::max(0.0f, source->volume - kFadeStep);
      if (source->volume < kFadeSnap) source->volume = 0;
      if (source->volume == 0) _isAdd = true;
      co_await engine::WaitSeconds(kFadeInterval);
      // The camera and its source may be gone after the wait, for instance after a scene change,
      // so the old pointer must not be used again.
      source = MusicSource();
      if (!source) co_return;
    }
    source->Stop();
    source->clip = clip;
    source->Play();
  }
  // However the fade began (even at volume 0), it ends at full volume.
  _isAdd = true;
  while (source->volume < 1) {
    source->volume = std::min(1.0f, source->volume + kFadeStep);
    if (source->volume > 1 - kFadeSnap) {
      source->volume = 1;
      _isAdd = false;
    }
    co_await engine::WaitSeconds(kFadeInterval);
    source = MusicSource();
    if (!source) break;
  }
  _isAdd = false;
}

AudioManager::MusicName AudioManager::NormalBackgroundMusic(int32_t hour) {
  return hour >= 7 && hour <= 18 ? MusicName::BaiTian : MusicName::HeiYe;
}

void AudioManager::PlayNormalBackgroundMusic() {
  // Can be called repeatedly: PlayMusic returns early while the right track plays, and switches
  // when the hour crosses a limit, such as from 18 to 19.
  PlayMusic(NormalBackgroundMusic(TimeManager::GetInstance()->GetCurrentHour()), false, true);
}

// ---- Effects ----

engine::AudioSource* AudioManager::TakeSource() {
  // Takes from the front while Recycle adds at the back, so the source idle longest is reused
  // first. Entries whose source was destroyed are dropped on the way.
  while (!_soundPool.empty()) {
    engine::AudioSource* pooled = _soundPool.front().Get();
    _soundPool.pop_front();
    if (pooled) return pooled;
  }
  engine::World& world = engine::World::Current();
  engine::GameObject* go =
      world.CreateGameObject("soundSource_" + std::to_string(transform()->childCount()), gameObject()->scene());
  go->transform()->SetParent(transform(), false);
  auto* source = go->AddComponent<engine::AudioSource>();
  // The mixer group is assigned only when a source is created; a pooled source keeps the one it
  // got then.
  if (Mixer) {
    const std::vector<std::string> groups = Mixer->FindMatchingGroups("Sound");
    if (!groups.empty()) source->outputAudioMixerGroup = engine::AudioMixerGroup{Mixer, groups.front()};
  }
  source->rolloffMode = engine::AudioRolloffMode::Custom;
  return source;
}

engine::AudioSource* AudioManager::PreLoadSound(SoundName name, engine::Transform* targetTrans, bool isLoop,
                                                bool isTriggerDistance) {
  auto entry = _soundDic.find(name);
  if (entry == _soundDic.end()) {
    engine::LogError("AudioManager: no sound \"{}\" ({})", ToString(name), static_cast<int32_t>(name));
    return nullptr;
  }
  if (!targetTrans) {
    engine::LogWarning("AudioManager: sound \"{}\" asked for without a place", ToString(name));
    return nullptr;
  }
  const SoundDomain& sound = entry->second;
  auto& handedOut = _soundSources[name];
  // Must come before the distance check, which uses each remaining entry without testing it.
  std::erase_if(handedOut, [](const engine::Weak<engine::AudioSource>& s) { return !s; });
  // The comparison is strict: with a distance of 5, a source 4.9 away blocks the request and one
  // exactly 5 away does not.
  if (sound.OnlyOneDistance > 0) {
    const engine::Vector3 at = targetTrans->position();
    for (const engine::Weak<engine::AudioSource>& s : handedOut)
      if (Global::GetDistanceOnYPlane(at, s->transform()->position()) < sound.OnlyOneDistance) return nullptr;
  }
  engine::AudioSource* source = TakeSource();
  // Listed before it is played. A source that is prepared but never played has no Collect routine,
  // so it stays listed and counts in the distance check until StopSound returns it.
  handedOut.emplace_back(source);
  // A pooled source still carries the values of its last use, so each of these is set anew. The
  // position is copied once; the source does not follow a moving target.
  source->clip = sound.Clip;
  source->maxDistance = sound.MaxDistance;
  source->loop = isLoop;
  source->dopplerLevel = 0;
  source->spatialBlend = isTriggerDistance ? 1.0f : 0.0f;
  source->transform()->SetPosition(targetTrans->position());
  return source;
}

engine::AudioSource* AudioManager::PlaySound(SoundName name, engine::Transform* targetTrans, bool isLoop,
                                             bool isTriggerDistance) {
  engine::AudioSource* source = PreLoadSound(name, targetTrans, isLoop, isTriggerDistance);
  PlaySound(source);
  return source;
}

void AudioManager::PlaySound(engine::AudioSource* source) {
  // Comes before the null check, so the stored setting reaches the mixer even when PreLoadSound
  // gave no source.
  SetSoundSetting(engine::Storage::Prefs().GetInt("isSoundOn", 1) == 1);
  if (!source) return;
  source->Play();
  // A looping source gets no collection and stays handed out until StopSound.
  if (source->loop) return;
  const int64_t id = source->GetInstanceID();
  // A source played again gets one collection, not two.
  if (auto it = _collecting.find(id); it != _collecting.end()) {
    StopRoutine(it->second);
    _collecting.erase(it);
  }
  engine::RoutineHandle handle = StartRoutine(Collect(engine::Weak<engine::AudioSource>(source)));
  // If the routine has already ended, it has done its own erase; storing the handle now would
  // leave an entry for a source that is back in the pool.
  if (handle.IsRunning()) _collecting[id] = handle;
}

engine::Routine AudioManager::Collect(engine::Weak<engine::AudioSource> source) {
  // Polls for the end: a sound of 1.2 s is checked at about 0, 0.5, 1.0 and 1.5 s and returned at
  // the last. The weak reference is tested on each pass because the source may be destroyed during
  // a wait.
  if (engine::AudioSource* s = source.Get(); s && !s->loop)
    while (source && source->isPlaying()) co_await engine::WaitSeconds(kCollectInterval);
  engine::AudioSource* s = source.Get();
  if (!s) co_return;
  _collecting.erase(s->GetInstanceID());  // this routine ends here; Recycle must not stop it
  Recycle(s);
}

// The caller should drop its pointer afterwards: the source may be handed out next for another
// sound. A source in no list is still stopped, but not pooled.
void AudioManager::StopSound(engine::AudioSource* source) {
  if (!source) return;
  source->Stop();
  Recycle(source);
}

void AudioManager::Recycle(engine::AudioSource* source) {
  // The source does not record its sound, so all lists are searched. Removing it from its list
  // before pooling means a second call finds nothing and cannot pool it twice.
  for (auto& [name, handedOut] : _soundSources) {
    auto it = std::find_if(handedOut.begin(), handedOut.end(),
                           [source](const engine::Weak<engine::AudioSource>& s) { return s.Get() == source; });
    if (it == handedOut.end()) continue;
    source->Stop();
    handedOut.erase(it);
    // A collection still waiting for this source would otherwise take it back from its next user.
    if (auto pending = _collecting.find(source->GetInstanceID()); pending != _collecting.end()) {
      StopRoutine(pending->second);
      _collecting.erase(pending);
    }
    _soundPool.emplace_back(source);
    return;
  }
}

// Destroyed sources are skipped but stay in the list, as this method is const; the next
// PreLoadSound of that sound removes them.
std::vector<engine::AudioSource*> AudioManager::SourcesOf(SoundName name) const {
  std::vector<engine::AudioSource*> out;
  if (auto it = _soundSources.find(name); it != _soundSources.end())
    for (const engine::Weak<engine::AudioSource>& s : it->second)
      if (engine::AudioSource* alive = s.Get()) out.push_back(alive);
  return out;
}
