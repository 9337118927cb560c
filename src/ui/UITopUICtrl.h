#pragma once
// The top bar: money, the net earning per game hour, diamonds and merit, and the current map's stars
// (whole stars gold, the fraction of the next one as a progress bar). A counter never jumps: when its
// value changes the shown number runs to the new one, reaching it one second after the run started.
#include <vector>

#include "engine/Object.h"
#include "ui/UIViewCtrlBase.h"

namespace engine {
class Image;
class ProgressBar;
class Text;
}  // namespace engine

class UITopUICtrl : public UIViewCtrlBase {
 public:
  engine::Weak<engine::Text> MoneyText;
  engine::Weak<engine::Text> EarnText;
  engine::Weak<engine::Text> DiamondText;
  engine::Weak<engine::Text> MeritText;
  // The fraction of the next star, 0 to 100.
  engine::Weak<engine::ProgressBar> StarProgress;
  std::vector<engine::Weak<engine::Image>> StarList;

  // Subscribes the bar's handlers.
  void Awake() override;
  void Start() override;
  void Update() override;

  // The targets, each from its source.
  void OnEarnChanged();
  void OnMoneyChanged();
  void OnDiamondChanged();
  void OnMeritChanged();
  // Redraws the stars.
  void OnMapStarChange();
  // The first-frame set-up again: every counter shows its value at once.
  void ResetUI();
  void OnShowMain(bool b);
  // Colours the first count stars gold, the others white.
  void DisplayStar(int count);

  float ShownMoney() const { return _showMoney; }
  float ShownEarn() const { return _showEarn; }

 private:
  // One counter's run towards its target.
  void RunCounter(float& shown, float target, float& timer, engine::Text* text, float settleStep);

  float _curMoney = 0, _showMoney = 0;
  float _curEarn = 0, _showEarn = 0;
  float _curDiamond = 0, _showDiamond = 0;
  float _curMerit = 0, _showMerit = 0;
  float _changeMoneyTimer = 0, _changeEarnTimer = 0, _changeDiamondTimer = 0, _changeMeritTimer = 0;
};
