#pragma once
// Staff hiring and dismissal. Keeps the saved staff lists of the buildings (one role number per post
// filled) in step with the player's decisions and the academy's growth: hires and dismisses hired staff
// on request, dismisses a member of the best-paid hired kind when the money cannot pay the hour's
// wages, and tops up the automatic staff (who cost nothing) whenever the academy grows. The buildings
// and the workers put the people themselves into the world.
#include <cstdint>
#include <vector>

#include "framework/FEvent.h"
#include "types/Enums.h"

class Building;
struct BuildingData;
struct RoleConfig;

class WorkManager {
 public:
  WorkManager() = delete;

  // Subscribes the staff handlers to their events, once per run: the game's reset loads the saved
  // state again, and a second subscription would run every handler twice.
  static void Init();

  // Hires one member of the role into the building slot of index bIdx, or with -1 into the first
  // built slot with a free post (slot 0 when none has one). Nothing happens without the fee.
  static void OnGuYong(RoleID roleID, int32_t bIdx);
  // Dismisses the last hired member from the slot of index bIdx of the buildings, or with -1 from the
  // built slot with the most hired staff. No fee is returned.
  static void OnJieGu(std::vector<int32_t> bids, int32_t bIdx);
  // Dismisses one member of the present hired kind with the highest wage.
  static void OnJieGuCostHighest();
  // Tops up the automatic staff of every built building to its posts; surplus entries stay.
  static void CheckWorker();

  // A scene building's posts for the role: the role's work points on the bought items of the role's
  // kinds in the building's built rooms.
  static int32_t workerPosNumInBuidling(const Building& building, const RoleConfig& roleConfig);
  static int32_t WorkerPosNum(BuildingID bid, int32_t bidx, RoleID roleID);
  // The same counted on a saved building slot: over its rooms that are built, its bought items of the
  // role's kinds, the role's work points of each.
  static int32_t SlotPosts(const BuildingData& slot, const RoleConfig& roleConfig);
  // The entries of the slot's staff list whose role is hired staff.
  static int32_t HiredCount(const BuildingData& slot);

 private:
  inline static bool _subscribed = false;
  inline static Subscription _guYong;
  inline static Subscription _jieGu;
  inline static Subscription _jieGuCostHighest;
};
