#include "ui/UIMainUICtrl.h"

#include "framework/EventManager.h"

void UIMainUICtrl::Awake() {
  UIViewCtrlBase::Awake();
  AutoRelease(EventManager::OnShowEarnUI.Subscribe(this, &UIMainUICtrl::OnShowEarnUI));
  AutoRelease(EventManager::OnNightToDay.Subscribe(this, &UIMainUICtrl::OnShowNightToDay));
  AutoRelease(EventManager::OnLeftUIShow.Subscribe(this, &UIMainUICtrl::OnLeftUIShow));
}

void UIMainUICtrl::OnShowEarnUI(CurrencyType /*type*/, float /*num*/, const std::string& /*des*/) {
  // The bar is an interface element made from the view's earnings-bar template; it appears once the
  // interface framework draws them.
}

void UIMainUICtrl::OnLeftUIShow(LeftUIName /*name*/, int32_t /*second*/) {
  // The banner and its countdown are interface elements of the view; they slide in once the
  // interface framework draws them.
}

void UIMainUICtrl::OnShowNightToDay(bool isShow) {
  if (engine::GameObject* button = NightToDayImg.Get()) button->SetActive(isShow);
}

void UIMainUICtrl::BiYeCallBack() {
  // The graduation place is PathManager.Graduation; the camera is sent there (OnCameraFocus, Center,
  // no zoom) and BiYeBtn hides once the path manager is part of the scene.
}

void UIMainUICtrl::TuiXueCallBack() {
  // The students come from the world's roster (GameManager.RoleDic[XueSheng]); with none in it no
  // student matches and nothing happens.
}
