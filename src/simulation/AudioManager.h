#pragma once
// The background music and the sound effects, kept across scene loads. Music plays on the first audio
// source of the main camera (or its children) and can cross-fade to another track; effects play on
// pooled sources under the manager's object, placed where the sound comes from, in 2D or 3D, and an effect
// with an "only one" distance is not started again that close to where it already sits. Music and effects
// go through the mixer, whose "MusicVolume" and "SoundVolume" are the player's on/off settings.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/JsonFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/MonoSingleton.h"
#include "types/LoadFlag.h"

class AudioManager : public MonoSingleton<AudioManager> {
 public:
  enum class MusicName : int32_t {
    BaiTian = 0,  // day
    ZhongWu = 1,
    HeiYe = 2,  // night
    BeiZhan = 3,
    ZhanDou = 4,
    ShengLi = 5,
    ShiBai = 6,
  };

  enum class SoundName : int32_t {
    LingSheng,
    Chuang,
    DianNaoZhuo,
    QuanJi,
    XiaoBian,
    MaTong,
    XiZao,
    XiShou,
    ShiWuJia,
    RanQiZhao,
    YouZhaGuo,
    KaoXiang,
    FanMaiJi,
    ChiFan,
    KeZhuo,
    YouYong,
    TiaoShuiTai,
    DiaoHuan,
    PaoBuJi,
    FeiXingQi,
    SheJi,
    YiDong,
    PaoJi,
    BaoZha,
    LangMu,
    FeiJi,
    TanChuJieMian,
    DianJiUI,
    DianJiSheShi,
    GuanBiJieMian,
    HuoDeJiangLi,
    JiaoSeShengJi,
    LingQuJiangLi,
    SheShiShengJi,
    JieSuanHao,
    JieSuanCha,
  };
  static constexpr int32_t kMusicCount = 7;
  static constexpr int32_t kSoundCount = 36;

  // The member names, as the tables and clip names spell them; empty for a value outside the list.
  static std::string_view ToString(MusicName name);
  static std::string_view ToString(SoundName name);
  // The member of that exact name; none for any other text.
  static std::optional<MusicName> ParseMusicName(std::string_view text);
  static std::optional<SoundName> ParseSoundName(std::string_view text);

  struct MusicDomain {
    MusicName Name = MusicName::BaiTian;
    std::shared_ptr<const engine::AudioClip> Clip;
  };
  struct SoundDomain {
    SoundName Name = SoundName::LingSheng;
    float MaxDistance = 500;    // the source's maximum hearing distance
    float OnlyOneDistance = 0;  // above 0: no second source of this sound closer than this (horizontally)
    std::shared_ptr<const engine::AudioClip> Clip;
  };

  // Content of the manager's scene object.
  std::vector<MusicDomain> MusicList;
  std::vector<SoundDomain> SoundList;
  std::shared_ptr<engine::AudioMixer> Mixer;

  // Set at the end of the manager's set-up.
  inline static LoadFlag IsInit;

  // Set-up when the component comes to life: the lookups by name, an empty pool; then ready.
  void Init() override;

  // The mixer's "MusicVolume" / "SoundVolume": 0 dB when on, -100 dB when off.
  void SetMusicSetting(bool isOn);
  void SetSoundSetting(bool isOn);

  // Switches the background music to name's track, unless that track already plays or a fade to it is
  // under way. With isFade the volume goes down by 0.02 every 0.1 s, the track changes and the volume
  // comes back up to 1 (the loop setting is left as it was); a new request replaces a fade under way.
  // Without, any fade stops, the volume is 1 and the track starts with isLoop. Nothing without a music
  // source.
  void PlayMusic(MusicName name, bool isFade, bool isLoop);
  // The day music from 7:00 to 18:59 of the game clock, the night music otherwise; looping, no fade.
  void PlayNormalBackgroundMusic();
  // The track PlayNormalBackgroundMusic plays at that hour of the game clock.
  static MusicName NormalBackgroundMusic(int32_t hour);

  // Prepares an effect source at targetTrans's position without playing it: 3D with isTriggerDistance,
  // otherwise 2D. None when the sound has an only-one distance and one of its sources (playing or not
  // yet collected) is closer than that, or when the sound or the transform is missing.
  engine::AudioSource* PreLoadSound(SoundName name, engine::Transform* targetTrans, bool isLoop,
                                    bool isTriggerDistance);
  // PreLoadSound, then plays what it gave.
  engine::AudioSource* PlaySound(SoundName name, engine::Transform* targetTrans, bool isLoop, bool isTriggerDistance);
  // Applies the stored sound setting ("isSoundOn", default on) and plays the source; a one-shot source
  // goes back to the pool within 0.5 s after it ends. Skips a source that no longer exists.
  void PlaySound(engine::AudioSource* source);
  // Stops the source and puts it back into the pool at once. Skips a source that no longer exists.
  void StopSound(engine::AudioSource* source);

  // The first audio source of the main camera or its children, found on first use and then kept (found
  // again once the kept one is gone).
  engine::AudioSource* MusicSource();
  MusicName CurMusicName() const { return _curMusicName; }

  // Observers for tests and tools.
  size_t PoolSize() const { return _soundPool.size(); }
  // The sources handed out for a sound and not yet returned.
  std::vector<engine::AudioSource*> SourcesOf(SoundName name) const;
  bool IsFading() const { return _fade.IsRunning(); }

 private:
  const std::shared_ptr<const engine::AudioClip>& MusicClip(MusicName name) const;
  engine::AudioSource* TakeSource();
  engine::Routine Fade(MusicName name);
  engine::Routine Collect(engine::Weak<engine::AudioSource> source);
  // Moves the source from the list it was handed out in back to the pool; a source in no list is left alone.
  void Recycle(engine::AudioSource* source);

  std::map<MusicName, std::shared_ptr<const engine::AudioClip>> _musicDic;
  std::map<SoundName, SoundDomain> _soundDic;
  engine::Weak<engine::AudioSource> _musicSource;
  std::deque<engine::Weak<engine::AudioSource>> _soundPool;
  std::map<SoundName, std::vector<engine::Weak<engine::AudioSource>>> _soundSources;
  // The collection routine of each handed-out one-shot source, by the source's instance id.
  std::map<int64_t, engine::RoutineHandle> _collecting;
  bool _isAdd = false;
  MusicName _curMusicName = MusicName::BaiTian;
  engine::RoutineHandle _fade;
  MusicName _fadeTarget = MusicName::BaiTian;
};

void from_json(const engine::Json& j, AudioManager::MusicDomain& domain);
void from_json(const engine::Json& j, AudioManager::SoundDomain& domain);
