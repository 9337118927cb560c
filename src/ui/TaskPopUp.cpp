/*
 * Draws the front entry of the task list into the pop-up's widgets and rebinds the one action
 * button to suit its progress. Awake ties the drawing to the start of showing, so OnShow reads the
 * saved list anew for RefreshTaskUI. A reached task's click runs Close and then GetEarn, which
 * pays through task_reward::Claim and draws whatever task is then at the front. Widgets are held
 * weakly and tested before use, so a missing one leaves its part undrawn.
 */
#include "ui/TaskPopUp.h"

#include <cmath>
#include <memory>
#include <string>

#include "data/GameConfigManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "progression/TaskDomain.h"
#include "progression/TaskManager.h"
#include "ui/TaskReward.h"
#include "ui/UIColor.h"
#include "ui/UIPaths.h"

namespace UI::PopUp {

namespace {

// Accepts null, so callers can pass the object of a missing widget, and does not touch an object
// already in the wanted state.
void SetActive(engine::GameObject* go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

// Null when the component, the child or the child's text is missing; callers test the result once.
engine::Text* ChildText(engine::Component* of, const char* path) {
  engine::Transform* t = of ? of->transform()->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

std::string Str(const std::string& key) { return TextManager::instance().GetString(key); }

}  // namespace

void Task::Awake() {
  if (engine::Text* t = renWuText.Get()) t->SetText(Str(renWuStr));
  if (engine::Text* t = desText.Get()) t->SetText(Str(desStr));
  // The listeners hold the component weakly, so one that fires after its destruction does nothing.
  engine::Weak<Task> self(this);
  if (engine::Transform* close = transform()->Find(ui_paths::kTaskClose))
    if (auto* button = close->gameObject()->GetComponent<engine::Button>())
      button->onClick.AddListener([self] {
        if (Task* task = self.Get()) task->Close();
      });
  if (auto* popup = GetComponent<engine::UIPopup>())
    popup->onShowStarted.AddListener([self] {
      if (Task* task = self.Get()) task->OnShow();
    });
}

void Task::OnShow() { RefreshTaskUI(GameDataManager::instance().GetMapData().tasks); }

void Task::RefreshTaskUI(const std::vector<TaskData>& taskList) {
  engine::Text* reward = rewardCountText.Get();
  engine::GameObject* rewardGroup = reward ? reward->gameObject()->parentObject() : nullptr;
  engine::ProgressBar* progress = taskProgress.Get();
  engine::Button* button = toDoButton.Get();
  // With no task the description becomes a fixed message and the reward, progress and button are
  // hidden; the return keeps front() from being called on an empty list.
  if (taskList.empty()) {
    if (engine::Text* t = desText.Get()) t->SetText(Str("text_3009"));
    SetActive(rewardGroup, false);
    SetActive(progress ? progress->gameObject() : nullptr, false);
    SetActive(button ? button->gameObject() : nullptr, false);
    return;
  }
  const TaskData& entry = taskList.front();
  const TaskConfig* row = GameConfigManager::instance().TaskConfig().Find(entry.id);
  const std::shared_ptr<TaskDomain>* found = TaskManager::instance().TaskDic.Find(entry.id);
  if (!row || !found || !*found) {
    engine::LogError("任务表里没有任务:{}", entry.id);
    return;
  }
  // The click listeners bound below outlive this call, so they capture a copy of the row and a
  // share in the domain, not pointers into the tables.
  const TaskConfig config = *row;
  const std::shared_ptr<TaskDomain> domain = *found;
  if (engine::Text* t = desText.Get()) t->SetText(Str(config.des));
  if (engine::Image* image = icon.Get()) {
    // Award types count from 1 and icons from 0: type 2 takes AwardIcons[1]. A type without an
    // icon keeps the sprite already there.
    const int32_t at = config.awardType - 1;
    if (at >= 0 && at < static_cast<int32_t>(AwardIcons.size())) {
      image->sprite = AwardIcons[static_cast<size_t>(at)];
      image->SetNativeSize();
    }
  }
  if (reward) {
    std::string amount = "+";
    amount += Global::serializeNumber(config.awardValue, false);
    reward->SetText(amount);
  }
  const int32_t target = domain->targetValue;
  if (progress) {
    // A target of zero or less shows a full bar instead of dividing by it. The casts keep the
    // fraction: 3 of 4 gives 0.75, where integer division would give 0.
    progress->SetValue(target <= 0 ? 1.0f : static_cast<float>(entry.value) / static_cast<float>(target));
    if (engine::Text* t = ChildText(progress, ui_paths::kTaskProgressText)) {
      std::string shown = std::to_string(entry.value);
      shown += "/";
      shown += std::to_string(target);
      t->SetText(shown);
    }
  }
  const bool canGetEarn = entry.value >= target;
  if (!button) return;
  if (engine::Text* label = ChildText(button, ui_paths::kTaskButtonLabel)) {
    label->SetText(Str(canGetEarn ? "text_3" : "text_4"));
    label->color = ui_color::FromHex(canGetEarn ? "#731400" : "#ffffff");
  }
  if (auto* image = button->GetComponent<engine::Image>())
    image->color = ui_color::FromHex(canGetEarn ? "f6cb49" : "00C763");
  // Each drawing binds the button anew; without the removal one click would also run the actions
  // of earlier drawings.
  button->onClick.RemoveAllListeners();
  engine::Weak<Task> self(this);
  if (canGetEarn) {
    button->onClick.AddListener([self, config] {
      Task* task = self.Get();
      if (!task) return;
      task->Close();
      task->GetEarn(config);
    });
  } else {
    button->onClick.AddListener([self, domain] {
      // The pop-up stays open when GotoTarget returns false.
      if (domain->GotoTarget())
        if (Task* task = self.Get()) task->Close();
    });
  }
}

void Task::GetEarn(const TaskConfig& config) {
  if (config.awardType != 1 && config.awardType != 2) return;
  const bool diamond = config.awardType == 2;
  // Diamonds are paid whole, so 2.7 pays 2; money keeps its fraction.
  const float amount = diamond ? std::trunc(config.awardValue) : config.awardValue;
  task_reward::Claim(config, amount, diamond, scrollContent.Get());
  // Claim's result is not needed here: the list is read again, so the drawing follows it whether
  // or not the claim paid.
  RefreshTaskUI(GameDataManager::instance().GetMapData().tasks);
}

void Task::Close() {
  if (auto* popup = GetComponent<engine::UIPopup>()) engine::UIPopupManager::Instance().HidePopup(popup);
}

}  // namespace UI::PopUp
