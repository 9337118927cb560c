#pragma once
// The scene-change pop-up "ChangeScene": it stays on screen while the academy (build index 1) and the
// battle scene (build index 2) replace each other, shows where the player is going and rotating tips,
// stops the academy's managers before a battle and hides once the new scene is ready.
//
// The pop-up manager hands it the target with SetLevelID and shows it; the switch begins when the show
// animation has finished. The game is saved before anything else of a switch happens; a request while
// a switch is under way (from SetLevelID until the pop-up hides) is ignored with a log line; a battle
// scene that cannot be loaded brings the player back to the academy as it was saved.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Text.h"

class ChangeScene : public engine::Component {
 public:
  static constexpr int kAcademyScene = 1;
  static constexpr int kBattleScene = 2;
  // Going to battle the game clock stands at this hour until the academy is back.
  static constexpr int32_t kBattleHour = 12;
  // The view of the battle's head-up display.
  static constexpr const char* kBattleViewCategory = "Custom";
  static constexpr const char* kBattleViewName = "BattleView";

  // Text key of the switching message shown in ChangingText.
  std::string changingStr;
  engine::Weak<engine::Text> ChangingText;
  engine::Weak<engine::Text> DoingText;
  engine::Weak<engine::Text> MapName;
  engine::Weak<engine::Text> TipText;
  // Carried by the pop-up; not used by the code.
  std::vector<engine::Weak<engine::Image>> MapIcons;
  engine::Weak<engine::Image> MapIconImg;

  // Binds OnShowStart and OnShowFinish to the pop-up's start and end of showing.
  void Awake() override;

  // Stores the switch's target; ignored (logged) while a switch is under way.
  void SetLevelID(int32_t levelID, bool isGoToBattle);
  // Going to battle: "正在前往" and the level's name; coming back: "正在返回", the level name hidden.
  void OnShowStart();
  // The switching message, the switching routine (once per showing) and the tips.
  void OnShowFinish();

  // From an accepted SetLevelID until the pop-up hides after the switch.
  bool IsSwitching() const { return _isSwitching; }
  int32_t levelID() const { return _levelID; }
  bool isGoToBattle() const { return _isGoToBattle; }
  // The tip keys in rotation order; read by tests.
  const std::vector<std::string>& tips() const { return _tips; }

 private:
  engine::Routine Switching();
  // Lets the held load activate.
  void Activate();
  void LeaveAcademy();
  void ComeBack();
  void Finish();
  engine::Routine RotateTips();
  void ChooseTips();
  void ShowTip(const std::string& key);

  int32_t _levelID = 0;
  bool _isGoToBattle = false;
  bool _isSwitching = false;
  std::shared_ptr<engine::AsyncOperation> _load;
  engine::Weak<engine::UIPopup> _popup;
  engine::RoutineHandle _switching;
  engine::RoutineHandle _rotating;
  std::vector<std::string> _tips;
};
