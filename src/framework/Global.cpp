/*
 * Answers questions that many subsystems share: the active map, packed place ids, display texts,
 * version order, random event choices and the boxes around objects. The map id and debug flag are
 * kept in one struct from their first use until Reset. Place ids are built from the outside in,
 * each level masking its parent and adding its own field, and a refused parent passes 0 down the
 * chain. Text parsing rests on text::ParseInt and text::ParseFloat, with a fallback where no
 * number is found. The bounds methods take each shape's local box from one helper and merge boxes
 * through another.
 */
#include "framework/Global.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <regex>

#include "engine/MeshShape.h"
#include "engine/Physics.h"
#include "engine/Storage.h"
#include "framework/TextManager.h"
#include "framework/TextParse.h"
#include "types/WorldHooks.h"

namespace {

// Values settled on first use.
struct Settled {
  // A separate flag marks each value as read, because Tavrin and false are also valid results and
  // cannot mean "not read yet".
  bool mapRead = false;
  MapID map = MapID::Tavrin;
  bool debugRead = false;
  bool debug = false;
};
Settled& settled() {
  static Settled s;
  return s;
}

// Decides which stored ids curMapID accepts. A new map needs a case here, or its id falls back to
// Tavrin.
bool NamesAMap(int id) {
  switch (static_cast<MapID>(id)) {
    case MapID::Tavrin:
      return true;
    default:
      return false;
  }
}

// Indexed by the power of 1000, so the order must match MoneyUnit. The assertion below checks the
// number of names but not their order.
constexpr const char* kMoneyUnitNames[] = {
    "N",   "K",   "M",    "B",    "T",    "Quad",  "Quint", "Sext",  "Sept", "Oct", "Non",
    "Dec", "Und", "Duod", "Tred", "Quat", "Quind", "Sexd",  "Septe", "Octo", "Nov", "V",
    "RR",  "SS",  "TT",   "UU",   "VV",   "WW",    "XX",    "YY",    "ZZ",
};
constexpr int kLastMoneyUnit = static_cast<int>(Global::MoneyUnit::ZZ);
static_assert(sizeof(kMoneyUnitNames) / sizeof(kMoneyUnitNames[0]) == kLastMoneyUnit + 1);

// Shortest invariant text of a number in plain (non-exponent) notation; never "-0".
std::string PlainText(double value) {
  if (value == 0) value = 0;  // drops the sign of -0
  char buf[512];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  // A failed conversion gives an empty text.
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

// Splits at the dots and keeps the pieces that parse. A piece without a number is dropped and
// later ones move up, so "1.x.3" gives {1, 3}.
std::vector<int> VersionNumbers(const std::string& version) {
  std::vector<int> numbers;
  size_t start = 0;
  // The <= lets the piece after the last dot be handled. Once that piece is done, start is size +
  // 1 and the loop ends.
  while (start <= version.size()) {
    size_t dot = version.find('.', start);
    if (dot == std::string::npos) dot = version.size();
    if (const std::optional<int32_t> n = text::ParseInt(std::string_view(version).substr(start, dot - start)))
      numbers.push_back(*n);
    start = dot + 1;
  }
  return numbers;
}

bool BuildingIdFits(BuildingID bId) {
  const int id = static_cast<int>(bId);
  return id >= 0 && id <= 255;
}

}  // namespace

// ---- Settled on first use ----

MapID Global::curMapID() {
  Settled& s = settled();
  if (!s.mapRead) {
    const int stored = engine::Storage::Prefs().GetInt("CurMapID", 1);
    if (NamesAMap(stored)) {
      s.map = static_cast<MapID>(stored);
    } else {
      engine::LogError("CurMapID:{} 不是有效的地图id，使用地图1", stored);
      s.map = MapID::Tavrin;
    }
    // Set on the fallback path too, so a bad preference is logged once and not at every call.
    s.mapRead = true;
  }
  return s.map;
}

bool Global::IsDebug() {
  Settled& s = settled();
  if (!s.debugRead) {
    s.debug = WorldHooks::Current().DebugOn();
    s.debugRead = true;
  }
  return s.debug;
}

void Global::Reset() { settled() = Settled{}; }

// ---- Packed place identifier ----

uint32_t Global::GetBuildingUid(BuildingID bId, int bIdx) {
  // Index 14 is stored as 15, the most that four bits hold; 15 would become 16 and carry into the
  // building id.
  if (!BuildingIdFits(bId) || bIdx < 0 || bIdx > 14) {
    engine::LogError("建筑uid超出范围 bId:{} bIdx:{}", static_cast<int>(bId), bIdx);
    return 0;
  }
  // The + 1 keeps the uid nonzero even for building id 0. Id 3 with index 2 gives 0x03000000 |
  // 0x00300000 = 0x03300000.
  return static_cast<uint32_t>(bId) << 24 | static_cast<uint32_t>(bIdx + 1) << 20;
}

uint32_t Global::GetRoomUid(BuildingID bId, int bIdx, int rIdx) { return GetRoomUid(GetBuildingUid(bId, bIdx), rIdx); }

uint32_t Global::GetRoomUid(uint32_t bUid, int rIdx) {
  // Tested before the range, so a refused building is logged once, where it failed, and not again
  // at each level below.
  if (bUid == 0) return 0;
  if (rIdx < 0 || rIdx > 254) {
    engine::LogError("房间uid超出范围 uid:{:#010x} rIdx:{}", bUid, rIdx);
    return 0;
  }
  // The mask clears any room, item or point already in bUid, so a deeper uid also works as the
  // parent. 0x03300000 with room 4 gives 0x03305000.
  return (bUid & BuildingIdxMask) | static_cast<uint32_t>(rIdx + 1) << 12;
}

uint32_t Global::GetItemUid(uint32_t rUid, int iIdx) {
  if (rUid == 0) return 0;
  if (iIdx < 0 || iIdx > 254) {
    engine::LogError("物品uid超出范围 uid:{:#010x} iIdx:{}", rUid, iIdx);
    return 0;
  }
  // Item 0 in room 0x03305000 gives 0x03305010.
  return (rUid & RoomMask) | static_cast<uint32_t>(iIdx + 1) << 4;
}

uint32_t Global::GetPointUid(uint32_t iUid, int pIdx) {
  if (iUid == 0) return 0;
  if (pIdx < 0 || pIdx > 14) {
    engine::LogError("点位uid超出范围 uid:{:#010x} pIdx:{}", iUid, pIdx);
    return 0;
  }
  return (iUid & ItemMask) | static_cast<uint32_t>(pIdx + 1);
}

// An absent level comes out as -1. A uid of 0 still yields building id 0, so test bIdx, not bId,
// to learn whether a building is named.
bool Global::GetIDs(uint32_t uid, BuildingID& bId, int& bIdx, int& rIdx, int& iIdx, int& pIdx) {
  bId = GetBuildingID(uid);
  bIdx = GetBuildingIdx(uid);
  rIdx = GetRoomIdx(uid);
  iIdx = GetItemIdx(uid);
  pIdx = GetPointIdx(uid);
  return true;
}

// ---- Loading state ----

float Global::LoadProgress(float div) {
  int points = 0;
  for (const LoadStep& step : WorldHooks::Current().LoadSteps()) {
    if (step.Ready())
      points += step.points;
    else
      engine::LogInfo("{}", step.pending);
  }
  // The divisor is fixed, so the steps' points must add up to 10 for the result to reach div. With
  // 7 points ready and div 1 it is 0.7.
  return static_cast<float>(points) / 10.0f * div;
}

// ---- Numbers and text ----

std::string Global::serializeNumber(float currency, bool isDecimal) {
  const double v = currency;
  // Must come first: NaN fails every comparison and would otherwise reach the digit code below.
  if (std::isnan(v)) return "NaN";
  // Every negative amount takes this branch, so it is shown without a unit and with up to one
  // decimal.
  if (v < 100000) {
    if (std::isinf(v)) return "-Infinity";
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = (v > 10 && !isDecimal) ? std::nearbyint(v) : std::nearbyint(v * 10) / 10;
    // Without isDecimal, 12.5 becomes "12" and 13.5 becomes "14"; 9.96 becomes "10", as PlainText
    // writes no trailing ".0".
    return PlainText(rounded);
  }
  if (std::isinf(v)) return "Infinity";

  // Seven significant digits: "d.dddddde+XX".
  // (to_chars with a precision writes what printf's "%.6e" writes, without the format parsing: the
  // money counters show a new number most frames.)
  char buf[32];
  *std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, 6).ptr = '\0';
  // Collects the seven digits without the point: "1.234568e+05" gives "1234568" and exponent 5.
  std::string digits;
  digits += buf[0];
  digits.append(buf + 2, 6);
  const int exponent = std::atoi(std::strchr(buf, 'e') + 1);

  // The unit is the exponent's thousands; the shown value m = d.dddddd × 10^(e mod 3) lies in
  // [1, 1000). A float never goes past the last unit, so the unit needs no further adjustment.
  const int unit = std::min(exponent / 3, kLastMoneyUnit);
  // Between 1 and 3. Exponent 5 has unit 1 and three whole digits; the largest float, about
  // 3.4e38, has unit 12 and shows as "340.28Und".
  const int intDigits = exponent - unit * 3 + 1;
  if (unit == 0) return digits.substr(0, static_cast<size_t>(intDigits));

  // Round m to 2 decimals, halves to even, on its decimal digits.
  const size_t kept = static_cast<size_t>(intDigits + 2);
  // Holds the amount in hundredths of the unit. From "1234568" it takes 12345 and leaves "68" as
  // the rest.
  int64_t value = std::stoll(digits.substr(0, kept));
  const std::string rest = digits.substr(kept);
  std::string half(rest.size(), '0');  // "500..." as long as the rest
  if (!half.empty()) half[0] = '5';
  // Both strings have the same length, so comparing them as text compares them as numbers. "68" is
  // above "50", so 12345 becomes 12346 and the result is "123.46K".
  if (rest > half || (rest == half && value % 2 == 1)) ++value;

  std::string text = std::to_string(value / 100);
  const int64_t fraction = value % 100;
  if (fraction != 0) {
    text += '.';
    // The tenths digit is written even when it is 0, so a fraction of 5 reads ".05", while 50
    // reads ".5".
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text + kMoneyUnitNames[unit];
}

// Makes one pass from left to right and never rescans inserted texts, so braces inside an argument
// come out unchanged.
std::string Global::CompositeFormat(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Checked before placeholders, so "{{0}}" gives the literal "{0}".
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    const size_t close = format.find('}', i);
    // An opening brace that is never closed ends the parsing, and the rest is copied as it stands.
    if (close == std::string::npos) {
      out += format.substr(i);
      break;
    }
    // "{index}" or "{index,alignment}" / "{index:format}": only the index is used.
    std::string_view inside(format.data() + i + 1, close - i - 1);
    const size_t indexEnd = inside.find_first_of(",:");
    // A placeholder that is not a number becomes -1 and so shares the error path with an index
    // that has no argument.
    const int index = text::ParseInt(inside.substr(0, indexEnd)).value_or(-1);
    if (index >= 0 && static_cast<size_t>(index) < args.size()) {
      out += args[static_cast<size_t>(index)];
    } else {
      engine::LogError("格式化参数错误: {} 参数个数:{}", format, args.size());
      out.append(format, i, close - i + 1);
    }
    // Stops on the closing brace; the loop's own step then moves past it.
    i = close;
  }
  return out;
}

std::string Global::TextOf(const std::string& key) { return TextManager::instance().GetString(key); }

std::string Global::GetExcludeRichString(const std::string& text) {
  // Static, so the pattern is compiled once. It matches whatever stands between the brackets, tag
  // or not: "a<b>c" becomes "ac".
  static const std::regex tag("<(.[^>]*)>");
  return std::regex_replace(text, tag, "");
}

// A result of 0 does not tell a written "0" from a text that is no number.
int Global::IntParse(const std::string& text) { return text::ParseInt(text).value_or(0); }

float Global::FloatParse(const std::string& text) { return text::ParseFloat(text).value_or(0.0f); }

bool Global::CompairVersion(const std::string& targetVersion) {
  return CompairVersion(ApplicationVersion, targetVersion);
}

bool Global::CompairVersion(const std::string& currentVersion, const std::string& targetVersion) {
  const std::vector<int> current = VersionNumbers(currentVersion);
  if (current.empty()) {
    engine::LogError("当前版本号获取错误:{}", currentVersion);
    return false;
  }
  const std::vector<int> target = VersionNumbers(targetVersion);
  if (target.empty()) {
    engine::LogError("目标版本号获取错误{}", targetVersion);
    return false;
  }
  // Extra parts of the longer version are ignored, so "1.2" passes against "1.2.5". Parts compare
  // as numbers, which puts "1.10" above "1.9".
  const size_t common = std::min(current.size(), target.size());
  for (size_t i = 0; i < common; ++i)
    if (current[i] != target[i]) return current[i] > target[i];
  return true;
}

// ---- Game rules ----

bool Global::IsNeedWorker(RoomType type) {
  switch (type) {
    case RoomType::BanGongShi:
    case RoomType::ShiTangHC:
    case RoomType::YiWuShi:
    case RoomType::KuaiDi:
    case RoomType::Shop:
    case RoomType::TuShuGuan:
    case RoomType::YouYongGuan:
      return true;
    // A new room type counts as needing no staff until it is listed above.
    default:
      return false;
  }
}

bool Global::isStudentOrSoldier(RoleID id) {
  return id == RoleID::XueSheng || id == RoleID::Soldier || id == RoleID::EveryOne;
}

// Each call draws from the world's seeded random source, so adding or dropping a call changes
// later draws.
float Global::SpecialEventInterval() { return engine::World::Current().random().Range(120.0f, 200.0f); }

SpecialEventType Global::GetSpecialEventType() {
  return engine::World::Current().random().Range(0.0f, 100.0f) < 40 ? SpecialEventType::Good : SpecialEventType::Bad;
}

// ---- Geometry ----

float Global::GetDistanceOnYPlane(engine::Vector3 a, engine::Vector3 b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dz = static_cast<double>(a.z) - b.z;
  return static_cast<float>(std::nearbyint(std::sqrt(dx * dx + dz * dz) * 100) / 100);
}

float Global::LineCircleIntersection(engine::Vector3 circleCenter, engine::Vector3 linePoint1,
                                     engine::Vector3 linePoint2, float radius) {
  const engine::Vector3 d = (linePoint2 - linePoint1).Normalized();
  const engine::Vector3 m = linePoint1 - circleCenter;
  const float b = engine::Vector3::Dot(m, d);
  // A quarter of the discriminant of the line-circle equation, for the endless line and not just
  // the stretch between the points. With the centre at the origin, linePoint1 (-5, 3, 0), a line
  // along x and radius 5, it is 25 - (34 - 25) = 16, whose root 4 is half the chord.
  return b * b - (m.SqrMagnitude() - radius * radius);
}

// ---- Object bounds ----

namespace {

// The box of an object's shape in its own space: shapes are centred on their object.
std::optional<engine::Bounds> LocalShapeBounds(const engine::GameObject* go) {
  const engine::MeshShape* shape = go ? go->GetComponent<engine::MeshShape>() : nullptr;
  if (!shape) return std::nullopt;
  const engine::Vector3 s = shape->size;
  // A cylinder's x serves as its width and depth, and its z is ignored: size (2, 5, 9) gives a box
  // of 2 by 5 by 2.
  const engine::Vector3 size = shape->shape == engine::MeshShape::Shape::Cylinder ? engine::Vector3{s.x, s.y, s.x} : s;
  return engine::Bounds{engine::Vector3::Zero(), size};
}

// The axis-aligned world box around a local box turned and scaled with its object.
engine::Bounds WorldBox(const engine::Transform* t, const engine::Bounds& local) {
  const engine::Vector3 e = local.extents();
  engine::Vector3 lo{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                     std::numeric_limits<float>::infinity()};
  // Starting from inverted infinities makes the first corner replace both limits.
  engine::Vector3 hi = -lo;
  // The three bits of the counter pick the side on each axis: corner 5 (binary 101) is +x, -y, +z.
  // All eight are needed, since a rotation can make any of them the outermost.
  for (int corner = 0; corner < 8; ++corner) {
    const engine::Vector3 p{local.center.x + (corner & 1 ? e.x : -e.x), local.center.y + (corner & 2 ? e.y : -e.y),
                            local.center.z + (corner & 4 ? e.z : -e.z)};
    const engine::Vector3 w = t->TransformPoint(p);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
  }
  return engine::Bounds{(lo + hi) * 0.5f, hi - lo};
}

// Grows b to enclose o.
void Encapsulate(engine::Bounds& b, const engine::Bounds& o) {
  // Both limits are worked out before b is overwritten. On one axis, 0 to 2 joined with 5 to 6
  // gives centre 3 and size 6.
  const engine::Vector3 lo{std::min(b.min().x, o.min().x), std::min(b.min().y, o.min().y),
                           std::min(b.min().z, o.min().z)};
  const engine::Vector3 hi{std::max(b.max().x, o.max().x), std::max(b.max().y, o.max().y),
                           std::max(b.max().z, o.max().z)};
  b = engine::Bounds{(lo + hi) * 0.5f, hi - lo};
}

}  // namespace

engine::Vector2 Global::GetCenterPos(engine::Vector2 worldPosition, float width, float height, engine::Vector2 pivot) {
  // Moves back from the pivot to the lower edge, then forward by half the size. Width 200 with
  // pivot 0 at x = 1 gives 2; a pivot of 0.5 leaves x unchanged.
  return {worldPosition.x - width * pivot.x / 100 + width / 200,
          worldPosition.y - height * pivot.y / 100 + height / 200};
}

engine::Vector3 Global::GetCenterPos(const engine::GameObject* go, engine::Vector3 pos) {
  const std::optional<engine::Bounds> bounds = LocalShapeBounds(go);
  // LocalShapeBounds centres its box on the object, so pos currently comes back unchanged with a
  // shape as well.
  return bounds ? pos - bounds->center : pos;
}

engine::Vector3 Global::GetObjectSize(const engine::GameObject* go) {
  const engine::Bounds bounds = LocalShapeBounds(go).value_or(engine::Bounds{});
  // The null test guards the transform; the missing object already has a default box from the line
  // above.
  const engine::Vector3 size = go ? bounds.size.Scaled(go->transform()->lossyScale()) : engine::Vector3::Zero();
  engine::LogInfo("bounds:({}, {}, {}) size:({}, {}, {})", bounds.size.x, bounds.size.y, bounds.size.z, size.x, size.y,
                  size.z);
  return size;
}

engine::Bounds Global::RecalculateBounds(const engine::Transform* t) {
  if (!t) return engine::Bounds{};
  // Without a shape of its own, the object still contributes the origin: a child of width 2 at
  // local x = 5 then gives 0 to 6, not 4 to 6.
  engine::Bounds bounds = LocalShapeBounds(t->gameObject()).value_or(engine::Bounds{});
  for (int i = 0; i < t->childCount(); ++i) {
    const engine::Transform* child = t->GetChild(i);
    std::optional<engine::Bounds> childBounds = LocalShapeBounds(child->gameObject());
    if (!childBounds) continue;
    // Only the child's position is applied; its rotation and scale do not change the box.
    childBounds->center += child->localPosition();
    Encapsulate(bounds, *childBounds);
  }
  return bounds;
}

engine::Bounds Global::RecalculateBounds(const std::vector<const engine::Component*>& components) {
  std::vector<engine::Bounds> boxes;
  for (const engine::Component* c : components) {
    if (!c) continue;
    // The collider test comes first, so a collider's own box is used even when its object also has
    // a shape.
    if (const auto* collider = dynamic_cast<const engine::BoxCollider*>(c)) {
      boxes.push_back(collider->bounds());
    } else if (std::optional<engine::Bounds> local = LocalShapeBounds(c->gameObject())) {
      boxes.push_back(WorldBox(c->transform(), *local));
    }
  }
  // Also keeps the division by the number of boxes below from dividing by zero.
  if (boxes.empty()) return engine::Bounds{};
  // Start from the mean of the centres, which lies inside the enclosing box, and grow from there.
  engine::Vector3 center;
  for (const engine::Bounds& b : boxes) center += b.center;
  // A default box as the start would pull the world origin into the result, however far away the
  // components are.
  engine::Bounds bounds{center / static_cast<float>(boxes.size()), engine::Vector3::Zero()};
  for (const engine::Bounds& b : boxes) Encapsulate(bounds, b);
  return bounds;
}
