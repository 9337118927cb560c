// The helpers of Global that read the tables and the saved game: they are declared with the others in
// framework/Global.h and defined here, in the layer of what they read.
#include <optional>
#include <vector>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "framework/Global.h"
#include "types/WorldHooks.h"

float Global::MoneyAddition(int roomId) {
  const RoomType type = GameConfigManager::instance().GetRoomType(static_cast<RoomID>(roomId));
  const WorldHooks& hooks = WorldHooks::Current();
  return hooks.CardInComeOf(CardInComeType::Building, static_cast<int>(type)) *
         hooks.CardInComeOf(CardInComeType::Map, static_cast<int>(curMapID()));
}

float Global::MoneyAddition(uint32_t roomUid) {
  if (!IsRoom(roomUid)) return 1;
  const uint32_t room = GetRoomUid(roomUid);
  const WorldHooks& hooks = WorldHooks::Current();
  std::optional<RoomInWorld> info = hooks.GetRoom ? hooks.GetRoom(room) : std::nullopt;
  if (!info) {
    engine::LogError("no room at uid {:#x} for its money factor", room);
    return 1;
  }
  float factor = MoneyAddition(info->roomId);
  if (info->IsBuffed && info->BuffType == SpecialAwardType::MoneyBuff) factor *= info->BuffValue;
  return factor;
}

bool Global::IsJunYingUnLock(JunYingID id) {
  static const std::vector<int> lu = {16, 12, 11, 13, 15, 14};
  static const std::vector<int> hai = {21, 20, 19, 22};
  static const std::vector<int> kong = {24, 23, 25, 26};
  const std::vector<int>* buildings = nullptr;
  switch (id) {
    case JunYingID::Lu:
      buildings = &lu;
      break;
    case JunYingID::Hai:
      buildings = &hai;
      break;
    case JunYingID::Kong:
      buildings = &kong;
      break;
    default:
      engine::LogError("IsJunYingUnLock 参数超出范围 id:{}", static_cast<int>(id));
      return false;
  }
  GameDataManager& data = GameDataManager::instance();
  for (int building : *buildings) {
    bool isHaveWork = false;
    if (data.IsBuildingBuilt(static_cast<BuildingID>(building), isHaveWork)) return true;
  }
  return false;
}

JunYingID Global::GetMinRoleJunYingID() {
  static constexpr JunYingID camps[] = {JunYingID::Lu, JunYingID::Hai, JunYingID::Kong};
  constexpr size_t kCamps = sizeof camps / sizeof camps[0];
  // Members of each open barracks, at its JunYingID number - 1; a barracks not open takes no part.
  std::optional<int32_t> members[kCamps];
  for (size_t i = 0; i < kCamps; ++i)
    if (IsJunYingUnLock(camps[i])) members[i] = 0;
  auto join = [&members](int32_t camp) {
    if (camp >= 1 && static_cast<size_t>(camp) <= kCamps && members[camp - 1]) ++*members[camp - 1];
  };
  for (const SoldierData& soldier : GameDataManager::instance().GetMapData().soldiers) join(soldier.junYingId);
  if (const WorldHooks& hooks = WorldHooks::Current(); hooks.GetGraduatingJunYingIDs)
    for (JunYingID camp : hooks.GetGraduatingJunYingIDs()) join(static_cast<int32_t>(camp));

  // Lu is the first choice; another barracks replaces it only with strictly fewer members.
  JunYingID choice = camps[0];
  std::optional<int32_t> fewest = members[0];
  for (size_t i = 1; i < kCamps; ++i)
    if (members[i] && (!fewest || *members[i] < *fewest)) {
      choice = camps[i];
      fewest = members[i];
    }
  return choice;
}
