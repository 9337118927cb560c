#include "ui/InterfaceComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "ui/ChangeScene.h"
#include "ui/ObjectUIPanel.h"
#include "ui/OfflineProfit.h"
#include "ui/PanelTweenTools.h"
#include "ui/Toast.h"
#include "ui/UITopUICtrl.h"

void RegisterInterfaceComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<Toast>("Toast").Ref("mText", &Toast::mText).Ref("mContent", &Toast::mContent);
  r.Register<PanelTweenTools>("PanelTweenTools");
  r.Register<ChangeScene>("ChangeScene")
      .Field("changingStr", &ChangeScene::changingStr)
      .Ref("ChangingText", &ChangeScene::ChangingText)
      .Ref("DoingText", &ChangeScene::DoingText)
      .Ref("MapName", &ChangeScene::MapName)
      .Ref("TipText", &ChangeScene::TipText)
      .RefList("MapIcons", &ChangeScene::MapIcons)
      .Ref("MapIconImg", &ChangeScene::MapIconImg);
  r.Register<UITopUICtrl>("UITopUICtrl")
      .Ref("MoneyText", &UITopUICtrl::MoneyText)
      .Ref("EarnText", &UITopUICtrl::EarnText)
      .Ref("DiamondText", &UITopUICtrl::DiamondText)
      .Ref("MeritText", &UITopUICtrl::MeritText)
      .Ref("StarProgress", &UITopUICtrl::StarProgress)
      .RefList("StarList", &UITopUICtrl::StarList);
  r.Register<ObjectUIPanel>("ObjectUIPanel")
      .Field("InitCirleNum", &ObjectUIPanel::InitCirleNum)
      .Field("circleProgressorTemplate", &ObjectUIPanel::circleProgressorTemplate)
      .Field("propertyProgressorTemplate", &ObjectUIPanel::propertyProgressorTemplate)
      .Field("expressionTemplate", &ObjectUIPanel::expressionTemplate)
      .Field("moneyNumTemplate", &ObjectUIPanel::moneyNumTemplate)
      .Field("dialogBubbleTemplate", &ObjectUIPanel::dialogBubbleTemplate);
  r.Register<OfflineProfit>("OfflineProfit")
      .Field("welcomeStr", &OfflineProfit::welcomeStr)
      .Field("continueStr", &OfflineProfit::continueStr)
      .Field("doubleBtnDescStr", &OfflineProfit::doubleBtnDescStr)
      .Field("tribleBtnDescStr", &OfflineProfit::tribleBtnDescStr)
      .Field("doubleTipStr", &OfflineProfit::doubleTipStr)
      .Field("offlineExcuteTipStr", &OfflineProfit::offlineExcuteTipStr)
      .Field("offlineProfitDomain", &OfflineProfit::offlineProfitDomain)
      .Ref("welcomeText", &OfflineProfit::welcomeText)
      .Ref("continueText", &OfflineProfit::continueText)
      .Ref("doubleBtnDescText", &OfflineProfit::doubleBtnDescText)
      .Ref("tribleBtnDescText", &OfflineProfit::tribleBtnDescText)
      .Ref("doubleTipText", &OfflineProfit::doubleTipText)
      .Ref("offlineExcuteTipText", &OfflineProfit::offlineExcuteTipText)
      .Ref("leaveTimeText", &OfflineProfit::leaveTimeText)
      .Ref("offlineTipText", &OfflineProfit::offlineTipText)
      .Ref("offlineProfitText", &OfflineProfit::offlineProfitText)
      .Ref("tribleBtnCountText", &OfflineProfit::tribleBtnCountText)
      .Ref("addIconDesc", &OfflineProfit::addIconDesc)
      .Ref("addIconCount", &OfflineProfit::addIconCount)
      .Ref("doubleEarnText", &OfflineProfit::doubleEarnText)
      .Ref("maxTimeTipText", &OfflineProfit::maxTimeTipText)
      .Ref("addIcon", &OfflineProfit::addIcon)
      .Ref("adBtn", &OfflineProfit::adBtn)
      .Ref("closeBtn", &OfflineProfit::closeBtn);
}
