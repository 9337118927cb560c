/*
 * Answers broadcast requests by fetching the named pop-up through GETPopUI, handing it the
 * request's data where its component takes some, and passing it to showUI. _popups holds a weak
 * reference per name, so later requests reuse the same object for as long as it lives. _missing
 * remembers the names already warned about and is shared by GETPopUI and ShowWithoutPanel. The
 * preload goes through the same GETPopUI, so a request that comes before its turn simply makes the
 * pop-up early.
 */
#include "ui/PopUpManager.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/EventManager.h"
#include "services/AD.h"
#include "types/UIConst.h"
#include "ui/ChangeScene.h"
#include "ui/Toast.h"

void PopUpManager::Init() {
  MonoSingleton<PopUpManager>::Init();
  _subscriptions.push_back(EventManager::OnPopUI.Subscribe(this, &PopUpManager::OnPopUI));
  _subscriptions.push_back(EventManager::OnShowDialog.Subscribe(this, &PopUpManager::OnShowDialog));
  _subscriptions.push_back(EventManager::OnShowChangeScene.Subscribe(this, &PopUpManager::OnShowChangeScene));
  _subscriptions.push_back(EventManager::OnShowADUI.Subscribe(this, &PopUpManager::OnShowADUI));
  _subscriptions.push_back(EventManager::OnShowGuanLiUI.Subscribe(this, &PopUpManager::OnShowGuanLiUI));
  _subscriptions.push_back(EventManager::OnShowCardItemUI.Subscribe(this, &PopUpManager::OnShowCardItemUI));
  _subscriptions.push_back(EventManager::OnShowDrawCardsUI.Subscribe(this, &PopUpManager::OnShowDrawCardsUI));
  _subscriptions.push_back(EventManager::OnShowToast.Subscribe(this, &PopUpManager::OnShowToastUI));
  _subscriptions.push_back(EventManager::OnShowCardUI.Subscribe(this, &PopUpManager::OnShowCardUI));
  _subscriptions.push_back(EventManager::OnShowUnLocking.Subscribe(this, &PopUpManager::OnShowUnLocking));
  _subscriptions.push_back(EventManager::OnShowBuildingUI.Subscribe(this, &PopUpManager::OnShowBuildingUI));
  _subscriptions.push_back(EventManager::OnShowRoomUI.Subscribe(this, &PopUpManager::OnShowRoomUI));
  // Started after the subscriptions, so requests are answered while the preload is still running.
  StartRoutine(Preload());
}

void PopUpManager::OnDestroy() {
  MonoSingleton<PopUpManager>::OnDestroy();
  _subscriptions.clear();  // each handle ends its subscription
}

engine::Routine PopUpManager::Preload() {
  for (const char* name : kPreload) {
    // A pop-up whose template is not part of the game yet is passed over quietly; a request for it
    // is what warns.
    if (_popups.Contains(name) || engine::UIPopupManager::HasTemplate(name))
      GETPopUI(name);
    else
      engine::LogInfo("PopUpManager: no {} template yet", name);
    engine::LogInfo("初始化{}", name);
    // Waiting after each name spreads the cost of making the pop-ups: the 22 names take 22 frame
    // ends before IsInit is set.
    co_await engine::EndOfFrame();
  }
  IsInit = true;
}

engine::UIPopup* PopUpManager::GETPopUI(const std::string& uiName) {
  // The kept reference is weak and reads empty once the pop-up is destroyed. The code then goes on
  // to make a new one, and Set below puts it in the old one's entry.
  if (engine::Weak<engine::UIPopup>* kept = _popups.Find(uiName)) {
    if (engine::UIPopup* alive = kept->Get()) return alive;
    engine::LogWarning("PopUpManager: the {} pop-up was destroyed; it is made again", uiName);
  }
  if (!engine::UIPopupManager::HasTemplate(uiName)) {
    // Its panel is not part of the game yet: said once, not at every request.
    if (_missing.insert(uiName).second) engine::LogWarning("PopUpManager: no pop-up {} yet", uiName);
    return nullptr;
  }
  engine::UIPopup* popup = engine::UIPopupManager::Instance().CreatePopup(uiName);
  // Nothing is stored on failure, so the next request tries again.
  if (!popup) return nullptr;
  std::string name = popup->gameObject()->name();
  // Takes out each "(Clone)" in the name, so "Map(Clone)" becomes "Map".
  for (size_t at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)"))
    name.erase(at, std::string("(Clone)").size());
  popup->gameObject()->SetName(name);
  _popups.Set(uiName, popup);
  return popup;
}

void PopUpManager::showUI(engine::UIPopup* popup) {
  if (!popup) return;
  engine::UIPopupManager::Instance().ShowPopup(popup, popup->addToPopupQueue, popup->showInstantly);
  engine::Transform* t = popup->transform();
  // The position is read after the show call, so x and y stay as that call left them and z alone
  // is replaced.
  const engine::Vector3 p = t->localPosition();
  t->SetLocalPosition({p.x, p.y, -100});
}

void PopUpManager::ShowWithoutPanel(const std::string& uiName, const char* panel) {
  engine::UIPopup* popup = GETPopUI(uiName);
  if (!popup) return;
  // A name that GETPopUI has already reported is not warned about again here, but the pop-up is
  // still shown at each request.
  if (_missing.insert(uiName).second)
    engine::LogWarning("PopUpManager: {} shown without its data: the {} panel is not part of the game yet", uiName,
                       panel);
  showUI(popup);
}

// A null from GETPopUI is passed on as it is, since showUI ignores it.
void PopUpManager::OnPopUI(const std::string& uiName) { showUI(GETPopUI(uiName)); }

void PopUpManager::OnShowToastUI(const std::string& uiName, const std::string& text) {
  engine::UIPopup* popup = GETPopUI(uiName);
  if (!popup) return;
  // The text goes in before the pop-up is shown, so it does not appear with the previous message.
  // Without a Toast component the pop-up is still shown, just without this text.
  if (Toast* toast = popup->GetComponent<Toast>())
    toast->OnShow(text);
  else
    engine::LogWarning("PopUpManager: the {} pop-up has no Toast to show \"{}\"", uiName, text);
  showUI(popup);
}

void PopUpManager::OnShowChangeScene(int32_t levelID, bool isGoToBattle) {
  engine::UIPopup* popup = GETPopUI(UIConst::Popup_ChangeScene);
  if (!popup) return;
  ChangeScene* change = popup->GetComponent<ChangeScene>();
  // Unlike the toast, this pop-up is not shown without its component, because nothing on it could
  // carry out the switch.
  if (!change) {
    engine::LogWarning("PopUpManager: the ChangeScene pop-up has no ChangeScene; no switch to level {}", levelID);
    return;
  }
  // While a switch is under way the request is ignored (logged by SetLevelID) and the pop-up is left as
  // it is: showing it again could turn its closing round.
  const bool underWay = change->IsSwitching();
  // The flag above is read before this call because accepting the level could itself change the
  // answer, and the pop-up would then not be shown.
  change->SetLevelID(levelID, isGoToBattle);
  if (!underWay) showUI(popup);
}

void PopUpManager::OnShowADUI(int32_t page, float factor) {
  engine::UIPopup* popup = GETPopUI("AD");
  if (!popup) return;
  // Page and factor are set first, so the pop-up opens on the requested page.
  if (AD* ad = popup->GetComponent<AD>()) ad->SetPage(page, factor);
  showUI(popup);
}

// The panels of these pop-ups come with their own screens; until then their requests still go through
// the manager, and a template that exists is shown.
void PopUpManager::OnShowDialog(const DialogTypes::DialogInfoDomain&) { ShowWithoutPanel("Dialog", "Dialog"); }
void PopUpManager::OnShowGuanLiUI(int32_t) { ShowWithoutPanel("GuanLi", "management"); }
// The name comes from the request, so the warning is given once for each name asked for.
void PopUpManager::OnShowCardItemUI(const std::string& uiName, const std::vector<CardItemStruct>&) {
  ShowWithoutPanel(uiName, "CardItemMessage");
}
void PopUpManager::OnShowDrawCardsUI(const std::string& uiName, const std::vector<GoodsConfig>&) {
  ShowWithoutPanel(uiName, "DrawCards");
}
void PopUpManager::OnShowCardUI(int32_t, const std::string&) { ShowWithoutPanel("CardBag", "CardBag"); }
void PopUpManager::OnShowUnLocking(bool, int32_t) { ShowWithoutPanel("TroopsUnlock", "TroopsUnlock"); }
