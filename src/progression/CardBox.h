#pragma once
// The card-box pop-up "CardBox": the four card boxes. Boxes 1 to 3 open for their price in diamonds,
// or, a few times a day, once enough rewarded ads have been watched; box 4 opens for free whenever
// the free-box countdown has run out. An opening draws the box's cards and applies them to the saved
// game with what paid for them, in one save, then plays the box's opening animation, whose event
// shows the drawn cards (the draw-result pop-up). Closing it opens the card bag.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/config/CardConfig.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/OrderedDict.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/UIFEventAutoRelease.h"
#include "services/IRewardAdCallBack.h"
#include "types/GoodsConfig.h"

// On the opening animation's object: the animation's event "AniEvent" runs the action set.
class AniEventCallBack : public engine::Component, public engine::AnimationEventReceiver {
 public:
  std::function<void()> action;
  void AniEvent() {
    if (action) action();
  }
  void OnAnimationEvent(const engine::AnimationEvent& event) override {
    if (event.function == "AniEvent") AniEvent();
  }
};

// Above a box's ad button: asks for the rewarded ad and hears its answer.
class CardBoxMessage : public engine::Component, public IRewardAdCallBack {
 public:
  std::function<void()> action;  // the ad paid out
  std::function<void()> error;   // it did not
  int32_t adType = 0;            // the ad slot of the box watched for

  // Runs the action, then records the watched ad.
  void WatchSuccess() override;
  void WatchFailed() override;
};

class CardBox : public UIFEventAutoRelease {
 public:
  // Set in the pop-up's file.
  engine::Weak<engine::RectTransform> mParent;  // one box view per box kind, in child order
  engine::Weak<engine::Button> mCloseBtn;
  engine::Weak<engine::Text> mTimerText;     // the free box's countdown
  engine::Weak<engine::Text> mDiamondText;   // the player's diamonds
  engine::Weak<engine::Animator> mAnimator;  // plays the openings; its object carries an AniEventCallBack
  engine::Weak<engine::Image> mAniImage;
  engine::Weak<engine::Image> mAniBg;  // blocks input while a box opens

  // The child paths under a box view.
  static constexpr const char* kBoxName = "Image_Bg/Text_BoxName";
  static constexpr const char* kTotalCount = "Content/ImageBg/Text_TotalCount";
  static constexpr const char* kXiYouCount = "Content/ImageBg1/Text_xiYouCount";
  static constexpr const char* kShiShiCount = "Content/ImageBg1/Text_shiShiCount";
  static constexpr const char* kCostButton = "Content/UIButton_Cost";
  static constexpr const char* kAdButton = "Content/UIButton_Ad";
  static constexpr const char* kLabel = "Label";
  static constexpr const char* kImage = "Image";
  static constexpr const char* kLabelAd = "Label_AD";
  static constexpr const char* kRedPoint = "Content/UIButton_Ad/redPoint";

  void Awake() override;
  // Fills the four box views as the pop-up starts showing.
  void OnShow();
  // Binds a box's diamond button; keeps the free box's row.
  void UpdateButton(const CardBoxConfig& boxConfig);
  void RefreshDiamond();
  void RefreshAllCostButton();
  // A box's ad button, by the ads watched towards its next claim and the claims taken today.
  void UpdateAdBtn(const CardBoxConfig& boxConfig, int32_t curAdCount, int32_t curAdGetCount);
  void OnCardRedPointShow(const std::string& time);
  void ShowFreeBox(const std::string& time);
  // Plays the box's opening; its event shows the cards drawn for it.
  void PlayAnimation(const CardBoxConfig& boxConfig);
  void OpenUI(int32_t index);

 private:
  engine::Transform* BoxView(int32_t position) const;
  engine::Button* ButtonOf(int32_t position, const char* path) const;
  // Draws and applies the box's cards with what paid for them, saving once.
  void Open(const CardBoxConfig& boxConfig);

  engine::Weak<engine::UIPopup> _popup;
  std::optional<CardBoxConfig> _freeBoxConfig;
  engine::OrderedDict<int32_t, CardBoxConfig> _cardBoxConfigs;
  std::vector<GoodsConfig> _opened;  // the cards of the box that opens
};
