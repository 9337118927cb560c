#pragma once
// The head-up display of the academy: clock, counters, the buttons of every panel, the left banners,
// the earnings bars and the skip-the-night button.
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "types/Enums.h"
#include "types/UIMainUICtrlTypes.h"
#include "ui/UIViewCtrlBase.h"

class UIMainUICtrl : public UIViewCtrlBase, public UIMainUICtrlTypes {
 public:
  // Subscribes the display's handlers.
  void Awake() override;

  // An amount was earned (num > 0) or spent (num < 0): an earnings bar with the text key des.
  void OnShowEarnUI(CurrencyType type, float num, const std::string& des);
  // The left banner of that name slides in with a countdown of second seconds.
  void OnLeftUIShow(LeftUIName name, int32_t second);
  // The skip-the-night button is shown (true) or hidden.
  void OnShowNightToDay(bool isShow);

  // The graduation button: the camera goes to the graduation place, and the button hides.
  void BiYeCallBack();
  // The drop-out button: the camera goes to the first unregistered student whose Health or Mood is
  // 0, and the button hides; nothing when no student matches.
  void TuiXueCallBack();

  // Scene objects of the view.
  engine::Weak<engine::GameObject> NightToDayImg;
  engine::Weak<engine::GameObject> BiYeBtn;
  engine::Weak<engine::GameObject> TuiXueBtn;
};
