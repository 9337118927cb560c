#include "ui/Purchase.h"

#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "framework/EventManager.h"

namespace purchase {

namespace {
bool busy = false;
}  // namespace

bool InProgress() { return busy; }

Result Buy(double price, const std::function<void()>& carryOut, const std::function<bool()>& carriedOut) {
  if (busy) {
    engine::LogWarning("购买进行中，忽略重复的购买");
    return Result::Busy;
  }
  GameDataManager& data = GameDataManager::instance();
  const double before = data.GetMoney();
  if (before < price) return Result::NoMoney;
  busy = true;
  data.CostMoney(price);
  carryOut();
  const bool taken = carriedOut();
  busy = false;
  if (!taken) {
    // The money as it was, exactly (taking and giving back a price need not round to it).
    data.GetData().money = before;
    EventManager::OnMoneyChanged.BroadCastEvent();
    engine::LogWarning("购买没有完成，退回{}", price);
    return Result::Refused;
  }
  if (!data.SaveGame()) engine::LogError("购买后保存失败");
  return Result::Bought;
}

}  // namespace purchase
