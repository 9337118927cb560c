#pragma once
// The task pop-up "Task": the map's active task with its description, reward and progress, and one
// button that claims the reward (closing the pop-up) or leads to the task's target (closing the
// pop-up when a target was shown). Drawn each time it is shown and after a claim.
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ProgressBar;
class Text;
class Transform;
}  // namespace engine

struct TaskConfig;

namespace UI::PopUp {

class Task : public engine::Component {
 public:
  std::string renWuStr;
  std::string desStr;
  std::string renWuRewardStr;
  engine::Weak<engine::Text> renWuText;
  engine::Weak<engine::Text> desText;
  // Where the claim sound plays.
  engine::Weak<engine::Transform> scrollContent;
  // The reward icon by award type: money first, diamonds second.
  std::vector<std::string> AwardIcons;
  engine::Weak<engine::Image> icon;
  // The reward amount; its parent is the reward group.
  engine::Weak<engine::Text> rewardCountText;
  // The progress, with a child "Text" that shows it as value/target.
  engine::Weak<engine::ProgressBar> taskProgress;
  // The claim or go-to button, with its label as child "Text".
  engine::Weak<engine::Button> toDoButton;

  // Fills the title and the first description, binds the close button and the drawing to the
  // pop-up's showing.
  void Awake() override;

  void OnShow();
  void RefreshTaskUI(const std::vector<TaskData>& taskList);
  // Pays the reward of a reached task (money, or whole diamonds) at once, plays the claim sound and
  // effect, claims the task and draws the next one; an unknown award type claims nothing.
  void GetEarn(const TaskConfig& config);
  // Hides the pop-up with its animation.
  void Close();
};

}  // namespace UI::PopUp
