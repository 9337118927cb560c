// The head-up display's task strip: the current task's short text and progress, or, once its target
// is met, the claim text and the reward; a tap claims the reward or leads to the task's target.
#include <algorithm>
#include <string>

#include "data/GameConfigManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "progression/TaskDomain.h"
#include "progression/TaskManager.h"
#include "ui/TaskReward.h"
#include "ui/UIMainUICtrl.h"

namespace {

// An index past the end and a destroyed label both give null.
engine::Text* Label(const std::vector<engine::Weak<engine::Text>>& labels, size_t i) {
  return i < labels.size() ? labels[i].Get() : nullptr;
}

void SetActive(engine::GameObject* go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

}  // namespace

// Redraws the strip from the current task and binds its button anew; without a task the strip is
// hidden.
void UIMainUICtrl::OnRefreshTaskUI() {
  engine::GameObject* strip = leftTaskButton ? leftTaskButton->gameObject() : nullptr;
  const std::optional<task_reward::CurrentTask> task = task_reward::Current();
  if (!task) {
    SetActive(strip, false);
    return;
  }
  SetActive(strip, true);
  // Copied so that the claim listener can keep its own values after the task has moved on.
  const TaskConfig config = *task->config;
  const int32_t value = task->data->value;
  const int32_t target = task->domain->targetValue;
  // A target of 0 counts as full and avoids the division. Otherwise 3 of 4 fills 0.75, and 7 of 5
  // is capped at 1.
  if (engine::Image* fill = tastProcess.Get())
    fill->fillAmount = target == 0 ? 1.0f : std::min(1.0f, static_cast<float>(value) / static_cast<float>(target));
  engine::Text* text = Label(taskUITexts, 1);
  engine::Text* progress = Label(taskUITexts, 2);
  engine::Text* reward = Label(taskUITexts, 3);
  engine::GameObject* rewardGroup = reward ? reward->gameObject()->parentObject() : nullptr;
  if (task->ready) {
    if (progress) progress->SetText("<color=#00FF00>领取</color>");
    if (reward) {
      std::string amount = "+";
      amount += Global::serializeNumber(config.awardValue, false);
      reward->SetText(amount);
    }
    // The first child of the group is shown for award type 1, the second for type 2; another type
    // shows neither.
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
  // The short text and the reward group take turns: the text while the task runs, the reward once
  // it can be claimed.
  if (text) SetActive(text->gameObject(), !task->ready);
  SetActive(rewardGroup, task->ready);
  engine::Button* button = leftTaskButton.Get();
  if (!button) return;
  // Without this, each refresh would add one more listener and a single tap would run them all.
  button->onClick.RemoveAllListeners();
  if (task->ready) {
    engine::Weak<UIMainUICtrl> self(this);
    button->onClick.AddListener([self, config] {
      if (UIMainUICtrl* ctrl = self.Get()) ctrl->GetEarn(config);
    });
  } else {
    // Only the id is kept, and the task is looked up at the tap, so a task that has gone by then
    // is passed over.
    const int32_t id = config.id;
    button->onClick.AddListener([id] {
      if (const std::shared_ptr<TaskDomain>* domain = TaskManager::instance().TaskDic.Find(id); domain && *domain)
        (*domain)->GotoTarget();
    });
  }
}

// Award type 2 is claimed as diamonds. The button's transform goes along when the button exists,
// otherwise null.
void UIMainUICtrl::GetEarn(const TaskConfig& config) {
  const bool diamond = config.awardType == 2;
  task_reward::Claim(config, config.awardValue, diamond, leftTaskButton ? leftTaskButton->transform() : nullptr);
}
