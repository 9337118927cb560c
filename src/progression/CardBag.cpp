/*
 * Lists the collection in a pop-up and keeps two toggle groups in step with that list. Awake wires
 * the listeners; from then on each showing runs OnShow, which switches tabs on, and the tab
 * listeners do the listing through ShowCardByMainType. mMainType and mSubType hold the current
 * pair, so a change in one group reuses the other's last value. Each listing clears the old cards,
 * then creates, fills and binds new ones. The listeners keep weak references and test them when
 * called, since the object may be gone by then.
 */
#include "progression/CardBag.h"

#include <string>
#include <vector>

#include "data/GameConfigManager.h"
#include "data/HeroDataManager.h"
#include "engine/SceneBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "progression/CardFace.h"
#include "progression/CardPanels.h"
#include "progression/CardSystem.h"

namespace {

// The toggles of a tab group, in child order.
std::vector<engine::Toggle*> Tabs(engine::ToggleGroup* group) {
  // A child without a Toggle is skipped. OnShow picks tabs by their index in this list while
  // BindTabs reads the sibling index, so the two agree as long as each child of the group has a
  // Toggle.
  std::vector<engine::Toggle*> tabs;
  if (!group) return tabs;
  engine::Transform* t = group->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (auto* toggle = t->GetChild(i)->gameObject()->GetComponent<engine::Toggle>()) tabs.push_back(toggle);
  return tabs;
}

// A tab's look: larger, white and with a big blue word when on; smaller, blue and white-worded off.
void TabLook(engine::Toggle* tab, bool on) {
  if (auto* rt = tab->gameObject()->GetComponent<engine::RectTransform>()) rt->SetSizeDelta({180, on ? 70.0f : 64.0f});
  if (auto* image = tab->gameObject()->GetComponent<engine::Image>())
    image->color = card_panels::ParseColor(on ? "#ffffff" : "#49A1C4");
  if (auto* word = card_panels::Find<engine::Text>(tab->transform(), CardBag::kWord)) {
    word->fontSize = on ? 36 : 30;
    word->color = card_panels::ParseColor(on ? "#21B7FF" : "#FFFFFF");
  }
}

}  // namespace

void CardBag::Awake() {
  _mPopUp = GetComponent<engine::UIPopup>();
  RegisterEvent();
  engine::Weak<CardBag> self(this);
  if (engine::UIPopup* popup = _mPopUp.Get())
    popup->onShowStarted.AddListener([self] {
      if (CardBag* bag = self.Get()) bag->OnShow();
    });
  AutoRelease(EventManager::OnCardRedPointShow.Subscribe(this, &CardBag::OnCardRedPointShow));
}

// The flag main tells which half of the pair this group changes; the other half is read from the
// bag at the time of the tap.
void CardBag::BindTabs(engine::ToggleGroup* group, bool main) {
  for (engine::Toggle* tab : Tabs(group)) {
    engine::Weak<CardBag> self(this);
    engine::Weak<engine::Toggle> weakTab(tab);
    tab->onValueChanged.AddListener([self, weakTab, main](bool on) {
      CardBag* bag = self.Get();
      engine::Toggle* t = weakTab.Get();
      if (!bag || !t) return;
      TabLook(t, on);
      // The tab going off changes its look and stops here; the one coming on builds the list, so a
      // switch lists once.
      if (!on) return;
      // The position among the siblings is the value itself: with heroes showing (main type 1),
      // the third sub-tab gives ShowCardByMainType(1, 2).
      const int32_t position = t->transform()->GetSiblingIndex();
      if (main)
        bag->ShowCardByMainType(position, bag->mSubType);
      else
        bag->ShowCardByMainType(bag->mMainType, position);
    });
  }
}

void CardBag::RegisterEvent() {
  BindTabs(mToggleGroup.Get(), false);
  BindTabs(mToggleMain.Get(), true);
  engine::Weak<CardBag> self(this);
  if (engine::Button* get = mGetCardBtn.Get())
    get->onClick.AddListener([self] {
      CardBag* bag = self.Get();
      if (!bag) return;
      // Going on to the boxes leaves CardSystem::CardIsOpen true and does not open mLastUIName;
      // the close button below handles both.
      EventManager::OnPopUI.BroadCastEvent("CardBox");
      if (engine::UIPopup* popup = bag->_mPopUp.Get()) popup->Hide();
    });
  if (engine::Button* close = mCloseBtn.Get())
    close->onClick.AddListener([self] {
      CardBag* bag = self.Get();
      if (!bag) return;
      CardSystem::CardIsOpen = false;
      if (engine::UIPopup* popup = bag->_mPopUp.Get()) popup->Hide();
      if (!bag->mLastUIName.empty()) EventManager::OnPopUI.BroadCastEvent(bag->mLastUIName);
    });
}

// Stores the two values and lists nothing; OnShow later turns on the matching tab. The sub type is
// left alone because OnShow goes back to the first sub-tab anyway.
void CardBag::SetMainType(int32_t type, const std::string& lastUIName) {
  mLastUIName = lastUIName;
  mMainType = type;
}

void CardBag::OnShow() {
  CardSystem::CardIsOpen = true;
  // Every tab reports it goes off, then the chosen one comes on and lists.
  if (engine::ToggleGroup* main = mToggleMain.Get()) {
    main->SetAllTogglesOff(true);
    const std::vector<engine::Toggle*> tabs = Tabs(main);
    // A type outside the tabs turns no main tab on but stays in mMainType, and the sub-tab below
    // then lists with it: 0 means cards, any other value heroes.
    if (mMainType >= 0 && mMainType < static_cast<int32_t>(tabs.size()))
      tabs[static_cast<size_t>(mMainType)]->SetIsOn(true);
  }
  // Comes after the main tab, so the first sub-tab has the last word and the bag opens on tier 0
  // whatever tier was viewed before.
  if (engine::ToggleGroup* sub = mToggleGroup.Get()) {
    sub->SetAllTogglesOff(true);
    const std::vector<engine::Toggle*> tabs = Tabs(sub);
    if (!tabs.empty()) tabs.front()->SetIsOn(true);
  }
  // Draws the dot from the time already known, without waiting for the next broadcast.
  OnCardRedPointShow(CardSystem::BoxFreeTime);
}

void CardBag::ShowCardByMainType(int32_t mainType, int32_t index) {
  mMainType = mainType;
  mSubType = index;
  if (mainType != 0)
    ShowHeroCardByType(index);
  else
    ShowCardByType(index);
}

void CardBag::ClearList() {
  engine::RectTransform* content = mCardContent.Get();
  if (!content) return;
  // Scrolls back to the start, so a new tier is not shown from the position reached in the
  // previous one.
  content->SetAnchoredPosition({0, 0});
  card_panels::DestroyChildren(content->transform());
}

engine::Transform* CardBag::AddCard() {
  engine::RectTransform* content = mCardContent.Get();
  if (!content) return nullptr;
  engine::GameObject* card = engine::Instantiate(mCardTemplate, content->transform());
  // Counted after the new card has joined the content, hence the minus one: the fourth child is
  // named "3".
  if (!card) return nullptr;  // logged by the loader
  // Named by its place in the list, so each listed card has its own path.
  card->SetName(std::to_string(content->transform()->childCount() - 1));
  card->transform()->SetLocalPosition({0, 0, 0});
  card->transform()->SetLocalScale({1, 1, 1});
  return card->transform();
}

// Ownership is captured when the list is built, so a tap reports the state as of that listing. A
// card without a button stays listed but opens no detail.
void CardBag::BindCard(engine::Transform* card, int32_t id, bool owned, bool hero) {
  auto* button = card_panels::Find<engine::Button>(card, kButton);
  if (!button) return;
  engine::Weak<engine::GameObject> weakCard(card->gameObject());
  button->onClick.AddListener([weakCard, id, owned, hero] {
    CardItemStruct entry;
    entry.card = weakCard;
    entry.isShowMessage = true;
    entry.isHad = owned;
    entry.isHero = hero;
    entry.id = id;
    EventManager::OnShowCardItemUI.BroadCastEvent("CardItemMessage", std::vector<CardItemStruct>{entry});
  });
}

void CardBag::ShowCardByType(int32_t index) {
  ClearList();
  for (const CardConfig& row : CardSystem::GetCardConfigs(index)) {
    engine::Transform* card = AddCard();
    // Each row uses the same template, so after one failure the rest of the list is given up.
    if (!card) return;
    const bool owned = card_face::FillCard(card, row, index);
    BindCard(card, row.id, owned, false);
  }
}

void CardBag::ShowHeroCardByType(int32_t index) {
  ClearList();
  for (const HeroConfig& row : HeroDataManager::instance().GetHeroCfgByQuality(index)) {
    engine::Transform* card = AddCard();
    if (!card) return;
    const bool owned = card_face::FillHero(card, row, index);
    BindCard(card, row.id, owned, true);
  }
}

void CardBag::OnCardRedPointShow(const std::string& time) {
  engine::Button* get = mGetCardBtn.Get();
  auto* dot = get ? card_panels::Find<engine::GameObject>(get->transform(), kRedPoint) : nullptr;
  if (!dot) return;
  // Any other text, the empty one included, hides the dot; SetActive is called just when the state
  // changes.
  const bool ready = time == "00:00";
  if (dot->activeSelf() != ready) dot->SetActive(ready);
}
