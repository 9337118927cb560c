#pragma once
// The top bar: money, diamonds, merit, the hourly earning and the map's stars.
#include "ui/UIViewCtrlBase.h"

class UITopUICtrl : public UIViewCtrlBase {
 public:
  // Subscribes the bar's handlers.
  void Awake() override;

  // The hourly earning shown is recomputed: the map's hourly income minus its hourly wages.
  void OnEarnChanged();

 private:
  float _curEarn = 0;
};
