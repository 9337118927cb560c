/*
 * Describes the card panels and guide pieces to the component registry, each under a string name,
 * with the members a prefab may set listed under string keys. The keys are plain text apart from
 * the C++ names, so renaming a member does not change its key.
 */
#include "progression/ProgressionComponents.h"

#include "engine/ComponentRegistry.h"
#include "progression/CardBag.h"
#include "progression/CardBox.h"
#include "progression/CardItemMessage.h"
#include "progression/DrawCards.h"
#include "progression/GuideMask.h"

void RegisterProgressionComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  // The pointers to members name a field of the class, not of one object, so no CardBag has to
  // exist here.
  r.Register<CardBag>("CardBag")
      .Ref("mToggleGroup", &CardBag::mToggleGroup)
      .Ref("mToggleMain", &CardBag::mToggleMain)
      .Ref("mCardContent", &CardBag::mCardContent)
      .Ref("mGetCardBtn", &CardBag::mGetCardBtn)
      .Ref("mCloseBtn", &CardBag::mCloseBtn)
      .Field("mCardTemplate", &CardBag::mCardTemplate);
  r.Register<CardBox>("CardBox")
      .Ref("mParent", &CardBox::mParent)
      .Ref("mCloseBtn", &CardBox::mCloseBtn)
      .Ref("mTimerText", &CardBox::mTimerText)
      .Ref("mDiamondText", &CardBox::mDiamondText)
      .Ref("mAnimator", &CardBox::mAnimator)
      .Ref("mAniImage", &CardBox::mAniImage)
      .Ref("mAniBg", &CardBox::mAniBg);
  // Registered by name alone: no member is offered for a prefab to set.
  r.Register<CardBoxMessage>("CardBoxMessage");
  r.Register<AniEventCallBack>("AniEventCallBack");
  // mCardTemplate goes through Field while the members around it go through Ref; a new member must
  // use the call that suits its type.
  r.Register<DrawCards>("DrawCards")
      .Ref("mCardContent", &DrawCards::mCardContent)
      .Ref("mCloseBtn", &DrawCards::mCloseBtn)
      .Ref("mOpenBtn", &DrawCards::mOpenBtn)
      .Field("mCardTemplate", &DrawCards::mCardTemplate)
      .Ref("mEventMask", &DrawCards::mEventMask);
  r.Register<CardItemMessage>("CardItemMessage")
      .Ref("mMessageBg", &CardItemMessage::mMessageBg)
      .Ref("mLvUpBg", &CardItemMessage::mLvUpBg)
      .Ref("mAddIcon", &CardItemMessage::mAddIcon)
      .Ref("mSuiPianicon", &CardItemMessage::mSuiPianicon)
      .Ref("mCardItem", &CardItemMessage::mCardItem)
      .Ref("mButton", &CardItemMessage::mButton)
      .Ref("mSkipButton", &CardItemMessage::mSkipButton)
      .Ref("mCloseArea", &CardItemMessage::mCloseArea)
      .Ref("mContainer", &CardItemMessage::mContainer);
  r.Register<GuideTapCatcher>("GuideTapCatcher");
  // The guide pieces expose plain settings only, without references to other objects.
  r.Register<GuideMask>("GuideMask").Field("ringPadding", &GuideMask::ringPadding);
  r.Register<GuideFinger>("GuideFinger").Field("sprite", &GuideFinger::sprite);
}
