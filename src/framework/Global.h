#pragma once
// Static helpers shared by every subsystem: the current map and debug flag, the managers' readiness
// while loading, the packed place identifier, the display text of large amounts, and small text,
// list and geometry helpers.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "types/Enums.h"
#include "types/WorldHooks.h"

namespace engine {
class Component;
class Transform;
struct Bounds;
}  // namespace engine

class Global {
 public:
  // Thousands units of number display; the value is the power of 1000 and the name is the text shown.
  enum class MoneyUnit : int32_t {
    N,
    K,
    M,
    B,
    T,
    Quad,
    Quint,
    Sext,
    Sept,
    Oct,
    Non,
    Dec,
    Und,
    Duod,
    Tred,
    Quat,
    Quind,
    Sexd,
    Septe,
    Octo,
    Nov,
    V,
    RR,
    SS,
    TT,
    UU,
    VV,
    WW,
    XX,
    YY,
    ZZ,
  };

  // ---- Settled on first use ----

  // The map the academy runs on: the preference "CurMapID" (default 1), read on first use and never
  // changed afterwards. A value that names no map falls back to 1 with a log line.
  static MapID curMapID();
  // The native bridge's debug flag, read on first use.
  static bool IsDebug();
  // The application's version text; the program sets it at start.
  inline static std::string ApplicationVersion = "1.0.0";
  // Forgets the settled map id and debug flag, so that the next use reads them again (tests, and a
  // program that switches its preference store).
  static void Reset();

  // ---- Packed place identifier ----
  //
  // One 32-bit value names a building, a room, an item or an item point:
  //   bits 24-31 building id (as is, 0-255), 20-23 building index + 1 (index 0-14),
  //   12-19 room index + 1 (0-254), 4-11 item index + 1 (0-254), 0-3 point index + 1 (0-14).
  // A field of 0 means that level is absent, so an unpacked index of -1 means "no such level".
  // Packing checks the ranges: an index outside them would spill into the next field and name
  // another place, so such a pack is refused with an error log and gives 0, which names no place
  // (every real place has a building index). Packing below a parent uid of 0 gives 0 as well.

  // Keep a uid down to that level.
  static constexpr uint32_t PointMask = 0xFFFFFFFFu;
  static constexpr uint32_t ItemMask = 0xFFFFFFF0u;
  static constexpr uint32_t RoomMask = 0xFFFFF000u;
  static constexpr uint32_t BuildingIdxMask = 0xFFF00000u;
  static constexpr uint32_t BuildingIdMask = 0xFF000000u;
  // Select that level's own field.
  static constexpr uint32_t PointMaskMe = 0xFu;
  static constexpr uint32_t ItemMaskMe = 0xFF0u;
  static constexpr uint32_t RoomMaskMe = 0xFF000u;
  static constexpr uint32_t BuildingIdxMaskMe = 0xF00000u;
  static constexpr uint32_t BuildingIdMaskMe = 0xFF000000u;

  static uint32_t GetBuildingUid(BuildingID bId, int bIdx);
  // The building part of any uid.
  static uint32_t GetBuildingUid(uint32_t uid) { return uid & BuildingIdxMask; }
  static uint32_t GetRoomUid(BuildingID bId, int bIdx, int rIdx);
  static uint32_t GetRoomUid(uint32_t bUid, int rIdx);
  // The room part of an item or point uid.
  static uint32_t GetRoomUid(uint32_t uid) { return uid & RoomMask; }
  static uint32_t GetItemUid(uint32_t rUid, int iIdx);
  // The item part of a point uid.
  static uint32_t GetItemUid(uint32_t uid) { return uid & ItemMask; }
  static uint32_t GetPointUid(uint32_t iUid, int pIdx);

  static BuildingID GetBuildingID(uint32_t uid) { return static_cast<BuildingID>(uid >> 24); }
  static int GetBuildingIdx(uint32_t uid) { return static_cast<int>((uid >> 20) & 0xFu) - 1; }
  static int GetRoomIdx(uint32_t uid) { return static_cast<int>((uid >> 12) & 0xFFu) - 1; }
  static int GetItemIdx(uint32_t uid) { return static_cast<int>((uid >> 4) & 0xFFu) - 1; }
  static int GetPointIdx(uint32_t uid) { return static_cast<int>(uid & 0xFu) - 1; }
  // All five fields at once; always true.
  static bool GetIDs(uint32_t uid, BuildingID& bId, int& bIdx, int& rIdx, int& iIdx, int& pIdx);

  // The uid names a room or something inside one / an item or a point of one / an item point.
  static bool IsRoom(uint32_t uid) { return (uid & RoomMaskMe) != 0; }
  static bool IsItem(uint32_t uid) { return (uid & ItemMaskMe) != 0; }
  static bool IsPoint(uint32_t uid) { return (uid & PointMaskMe) != 0; }

  // ---- Loading state ----

  // True when every manager the loading waits for has finished its set-up. The program's start names
  // them (WorldHooks::LoadSteps): GameDataManager, GameManager, GameConfigManager, AudioManager,
  // EffectManager and TimeManager.
  static bool IsLoadDone() { return WorldHooks::Current().LoadGatesReady(); }
  // The loading fraction scaled by div: the six managers above count 1 point each, the spawner
  // and the level-up drawer 2 each, out of 10. Logs one line for each manager not ready yet.
  static float LoadProgress(float div);
  // Nothing to do: the managers set themselves up on first use.
  static void InitSingleManager() {}

  // ---- Numbers and text ----

  // Display text of money and other amounts: below 100000 the value itself (whole above 10 unless
  // isDecimal, else one decimal; halves to even), above it two decimals and a thousands unit
  // ("123.46K", "650K", "12.35M").
  static std::string serializeNumber(float currency, bool isDecimal);

  // The texts of the values joined without separator (numbers in invariant form, bools as
  // "True"/"False", enumerations as their numbers).
  template <typename... Args>
  static std::string StringBuilder(const Args&... values) {
    sb.clear();
    (AppendText(sb, values), ...);
    return sb;
  }
  // The text table's text for the key used as a composite format: "{0}", "{1}", ... are replaced
  // by the values' texts, "{{" and "}}" stand for braces. A placeholder without a value is kept
  // as it stands, with an error log.
  template <typename... Args>
  static std::string FormatTextFromTextID(const std::string& text, const Args&... values) {
    std::vector<std::string> args;
    args.reserve(sizeof...(values));
    (args.push_back(ToText(values)), ...);
    return CompositeFormat(TextOf(text), args);
  }
  // Fills a composite format ("{0}" placeholders) with texts.
  static std::string CompositeFormat(const std::string& format, const std::vector<std::string>& args);

  // The text with every rich-text tag ("<color=#fff>", "</b>") removed.
  static std::string GetExcludeRichString(const std::string& text);
  // The number of the text by the rules of text::ParseInt and text::ParseFloat; 0 when it is none.
  static int IntParse(const std::string& text);
  static float FloatParse(const std::string& text);
  // True when the application's version is not older than targetVersion (compared number by
  // number over the shorter length). False with an error log when either has no number.
  static bool CompairVersion(const std::string& targetVersion);
  // The same comparison for a given current version.
  static bool CompairVersion(const std::string& currentVersion, const std::string& targetVersion);

  // ---- Game rules ----

  // The room types that need staff.
  static bool IsNeedWorker(RoomType type);
  // Students, soldiers and the "anybody" marker; false for the staff roles.
  static bool isStudentOrSoldier(RoleID id);
  // MoneyAddition, IsJunYingUnLock and GetMinRoleJunYingID read the tables and the saved game, so they
  // are defined with the data (data/GlobalGameData.cpp): only the data and the layers above it call them.
  // The card income factor for buildings of that room's type times the card factor of the map.
  static float MoneyAddition(int roomId);
  // The same for the room at the room part of a uid, times its building's money buff while that
  // buff runs. 1 when the uid names no room, or (with an error log) when the world holds none there.
  static float MoneyAddition(uint32_t roomUid);
  // Seconds until the next special event: uniformly random in [120, 200].
  static float SpecialEventInterval();
  // Good with a 40 % chance, else Bad.
  static SpecialEventType GetSpecialEventType();
  // Whether a barracks is open: one of its buildings is built on the current map. An id that names
  // no barracks is false with an error log.
  static bool IsJunYingUnLock(JunYingID id);
  // The open barracks with the fewest members: the current map's saved soldiers and the graduating
  // students that chose it. Lu wins ties, and is the answer when no barracks is open.
  static JunYingID GetMinRoleJunYingID();

  // ---- Geometry and lists ----

  // Distance of a and b seen from above (y ignored), rounded to 2 decimals, halves to even.
  static float GetDistanceOnYPlane(engine::Vector3 a, engine::Vector3 b);
  // (m·d)² − (|m|² − radius²) with d the unit direction of the line and m = linePoint1 − centre;
  // not negative when the line meets the circle.
  static float LineCircleIntersection(engine::Vector3 circleCenter, engine::Vector3 linePoint1,
                                      engine::Vector3 linePoint2, float radius);

  // The centre of a rect given by its world position, width, height and pivot (sizes in interface
  // pixels, 100 to a world unit).
  static engine::Vector2 GetCenterPos(engine::Vector2 worldPosition, float width, float height, engine::Vector2 pivot);
  // pos minus the centre of the object's shape bounds; pos itself when the object has no shape.
  static engine::Vector3 GetCenterPos(const engine::GameObject* go, engine::Vector3 pos);
  // The size of the object's shape bounds times its world scale; zero without a shape. Logged.
  static engine::Vector3 GetObjectSize(const engine::GameObject* go);
  // The bounds of the object's own shape (a zero box at the origin without one), grown to enclose the
  // shape bounds of each direct child moved by that child's local position.
  static engine::Bounds RecalculateBounds(const engine::Transform* t);
  // The world-space box enclosing the given components' world bounds (a collider's box, or the
  // shape of the component's object). Components without either are skipped; none gives a zero box
  // at the origin.
  static engine::Bounds RecalculateBounds(const std::vector<const engine::Component*>& components);

  // Destroys the live objects at positions startIdx .. startIdx + count − 1 and removes that range
  // from the list. A start outside the list changes nothing; a range running past the end is cut
  // at the end. Both are logged.
  template <typename T>
  static void Remove(std::vector<T>& list, int startIdx, int count) {
    const int size = static_cast<int>(list.size());
    if (startIdx < 0 || startIdx > size || count < 0) {
      engine::LogError("要删除的list出现错误 start:{} count:{} size:{}", startIdx, count, size);
      return;
    }
    if (count > size - startIdx) {
      engine::LogError("要删除的list出现错误 start:{} count:{} size:{}", startIdx, count, size);
      count = size - startIdx;
    }
    for (int i = startIdx; i < startIdx + count; ++i)
      if (engine::GameObject* go = LiveObject(list[static_cast<size_t>(i)])) engine::Destroy(go);
    list.erase(list.begin() + startIdx, list.begin() + startIdx + count);
  }

  // list[index] for per-level rows (level − 1 as index). An index past the end gives the last
  // element with a warning, a negative one the first; an empty list gives a default value with an
  // error log.
  template <typename T>
  static T SaveGetValue(const std::vector<T>& list, int index) {
    return SaveGetRef(list, index);
  }
  // The same element (or default value) without a copy, for a caller that reads a field of it; the
  // default value is one shared, value-initialised object.
  template <typename T>
  static const T& SaveGetRef(const std::vector<T>& list, int index) {
    if (list.empty()) {
      engine::LogError("array为空，返回默认值 index:{}", index);
      static const T kDefault{};
      return kDefault;
    }
    if (index < 0) {
      engine::LogWarning("index的索引小于0，强制获取第一位 index:{}", index);
      return list.front();
    }
    if (static_cast<size_t>(index) >= list.size()) {
      engine::LogWarning("index的索引大于了array的长度，强制获取最后一位");
      return list.back();
    }
    return list[static_cast<size_t>(index)];
  }

  // Shuffles the list in place (Fisher-Yates) with the world's seeded random source.
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    engine::World::Current().random().Shuffle(list);
  }

 private:
  // The shared builder of StringBuilder.
  inline static std::string sb;

  static std::string TextOf(const std::string& key);

  static engine::GameObject* LiveObject(engine::GameObject* go) { return go; }
  static engine::GameObject* LiveObject(const engine::Weak<engine::GameObject>& go) { return go.Get(); }

  template <typename T>
  static std::string ToText(const T& value) {
    std::string out;
    AppendText(out, value);
    return out;
  }
  template <typename T>
  static void AppendText(std::string& out, const T& value) {
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
      out += value ? "True" : "False";
    } else if constexpr (std::is_same_v<V, char>) {
      out += value;
    } else if constexpr (std::is_enum_v<V>) {
      out += std::to_string(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_floating_point_v<V>) {
      char buf[64];
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
      out.append(buf, ec == std::errc() ? end : buf);
    } else if constexpr (std::is_integral_v<V>) {
      out += std::to_string(value);
    } else {
      out += std::string_view(value);
    }
  }
};
