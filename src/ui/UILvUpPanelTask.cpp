// The room drawer's task strip: the current task's short text and progress, a claim button once its
// target is met (the reward is credited and saved at the claim, once, and the reward effect plays),
// and, while the drawer shows the room of an item-level task, the jump to that task's item.
#include <algorithm>
#include <memory>
#include <string>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "progression/TaskDomain.h"
#include "progression/TaskManager.h"
#include "simulation/AudioManager.h"
#include "simulation/EffectManager.h"
#include "ui/TaskReward.h"
#include "ui/UILvUpPanelCtrl.h"

namespace {

engine::Text* Label(const std::vector<engine::Weak<engine::Text>>& labels, size_t i) {
  return i < labels.size() ? labels[i].Get() : nullptr;
}

void SetActive(engine::GameObject* go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

using task_reward::Current;
using task_reward::CurrentTask;

}  // namespace

void UILvUpPanelCtrl::OnRefreshTaskUI() {
  engine::GameObject* strip = leftTaskButton ? leftTaskButton->gameObject() : nullptr;
  const std::optional<CurrentTask> task = Current();
  if (!task) {
    SetActive(strip, false);
    return;
  }
  SetActive(strip, true);
  const TaskConfig config = *task->config;
  const int32_t value = task->data->value;
  const int32_t target = task->domain->targetValue;
  if (engine::Image* fill = tastProcess.Get())
    fill->fillAmount = target == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(target);
  engine::Text* text = Label(taskUITexts, 1);
  engine::Text* progress = Label(taskUITexts, 2);
  engine::Text* reward = Label(taskUITexts, 3);
  engine::GameObject* rewardGroup = reward ? reward->gameObject()->parentObject() : nullptr;
  if (task->ready) {
    if (progress) progress->SetText("<color=#FFFFFF>领取</color>");
    if (reward) {
      // Built in steps: GCC's optimiser misreads a literal joined to a returned string as overlapping copies.
      std::string amount = "+";
      amount += Global::serializeNumber(config.awardValue, false);
      reward->SetText(amount);
    }
    if (rewardGroup) {
      if (rewardGroup->transform()->childCount() > 0)
        rewardGroup->transform()->GetChild(0)->gameObject()->SetActive(config.awardType == 1);
      if (rewardGroup->transform()->childCount() > 1)
        rewardGroup->transform()->GetChild(1)->gameObject()->SetActive(config.awardType == 2);
    }
  } else {
    if (text) text->SetText(TextManager::instance().GetString(config.minDes));
    if (progress) {
      std::string shown = "<color=#FFFFFF>";
      shown += std::to_string(value);
      shown += "/";
      shown += std::to_string(target);
      shown += "</color>";
      progress->SetText(shown);
    }
  }
  if (text) SetActive(text->gameObject(), !task->ready);
  SetActive(rewardGroup, task->ready);
  if (engine::Button* button = leftTaskButton.Get()) {
    button->onClick.RemoveAllListeners();
    engine::Weak<UILvUpPanelCtrl> self(this);
    if (task->ready) {
      button->onClick.AddListener([self, config] {
        if (UILvUpPanelCtrl* panel = self.Get()) panel->GetEarn(config);
      });
    } else {
      const int32_t id = config.id;
      button->onClick.AddListener([id] {
        if (const std::shared_ptr<TaskDomain>* domain = TaskManager::instance().TaskDic.Find(id); domain && *domain)
          (*domain)->GotoTarget();
      });
    }
  }
  if (IsOpen() && !task->ready)
    if (auto* item = dynamic_cast<LvUpItemDomain*>(task->domain.get()))
      if (const RoomData* room = CurRoomData(); room && static_cast<int32_t>(item->roomID) == room->id)
        item->GotoTarget(_curBIdx, _curRIdx);
}

bool UILvUpPanelCtrl::ToTaskClick(BuildingID bId, int32_t bIdx, int32_t rIdx) {
  const std::optional<CurrentTask> task = Current();
  if (!task || task->ready) return false;
  const RoomData* room = GameDataManager::instance().GetRoomData(bId, bIdx, rIdx);
  auto* item = dynamic_cast<LvUpItemDomain*>(task->domain.get());
  if (!room || !item || static_cast<int32_t>(item->roomID) != room->id) return false;
  return item->GotoTarget(bIdx, rIdx);
}

void UILvUpPanelCtrl::GetEarn(const TaskConfig& config) {
  // Paid once, at the claim: a second tap on a strip not yet redrawn finds the task claimed.
  task_reward::Claim(config, config.awardValue, config.awardType == 2,
                     leftTaskButton ? leftTaskButton->transform() : nullptr);
}
