#pragma once
// The loading screen: shows the logo for the language, the version and tips about the students' weakest
// needs, starts the first network requests, loads the current map's scene next to itself with its
// activation held back, fills the progress bar in two halves (the scene load, then the managers'
// readiness) and finally unloads its own scene, leaving the academy running.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"

class LoadCtrl : public engine::Component {
 public:
  // The default tips row, shown when no student need is weak.
  static constexpr int32_t kDefaultTipsRow = 4;
  // Seconds each tip stays when several rotate.
  static constexpr float kTipSeconds = 4;

  engine::Weak<engine::GameObject> logo_cn;
  engine::Weak<engine::GameObject> logo_en;
  engine::Weak<engine::Text> TipText;
  engine::Weak<engine::Text> version;
  engine::Weak<engine::ProgressBar> progressBar;

  // Creation: widens the canvas scaling on wide screens and posts the online key-values.
  void Awake() override;
  // First frame: logo, server time, the loading routine, version, tips and the rewarded ad.
  void Start() override;

  // The tip keys in rotation order (one when a single tip is shown); read by tests.
  const std::vector<std::string>& tips() const { return _tips; }

  // The tips of a loading screen: one random tip of each tips row that the students' weakest needs
  // name, or, when none is weak, one random tip of the default row; rows the table lacks are logged.
  // Several tips rotate every kTipSeconds; a single one stays.
  static std::vector<std::string> PickTips();

 private:
  engine::Routine Loading();
  engine::Routine RotateTips();
  void ChooseTips();
  void ShowTip(const std::string& key);
  void SetBar(float value);

  std::vector<std::string> _tips;
  std::shared_ptr<engine::AsyncOperation> _load;
};
