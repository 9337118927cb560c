/*
 * Lays out one card per drawn item, animates its turn and broadcasts the recorded entries when the
 * turning is done. OnShow takes the draw and resets the pop-up; a tap then runs ShowOneCard and
 * the open-all button runs ShowCards, both going through Turn and EndTurn and ending in
 * OnShowLvUp. A card's button doubles as its state: interactable means face down, and it is
 * switched off before the turn starts. Callbacks hold weak references, so one that fires late
 * skips a pop-up or card that is gone.
 */
#include "progression/DrawCards.h"

#include <memory>
#include <string>
#include <utility>

#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneBuilder.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "progression/CardOpening.h"
#include "progression/CardPanels.h"
#include "progression/CardSystem.h"

namespace {

constexpr float kLineTop = 2.3f;                   // the line's height at the end of a turn
constexpr engine::Vector2 kLineRest = {0.2f, -2};  // and where it waits for the next

// The mask sits on the content's parent. Null comes back if the content, its parent or the
// component is absent, so callers test the result.
engine::Mask* ContentMask(engine::RectTransform* content) {
  engine::Transform* parent = content ? content->transform()->parent() : nullptr;
  return parent ? parent->gameObject()->GetComponent<engine::Mask>() : nullptr;
}

void SetRaycast(const engine::Weak<engine::Image>& image, bool on) {
  if (engine::Image* i = image.Get()) i->SetRaycastTarget(on);
}

void SetInteractable(const engine::Weak<engine::Button>& button, bool on) {
  if (engine::Button* b = button.Get()) b->interactable = on;
}

void ParticlesBelow(engine::GameObject* card, bool play) {
  for (engine::ParticleSystem* p : card->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    if (play)
      p->Play();
    else
      p->Stop();
  }
}

}  // namespace

void DrawCards::Awake() {
  _mPopUp = GetComponent<engine::UIPopup>();
  _timer = 0.5f;
  engine::Weak<DrawCards> self(this);
  if (engine::Button* close = mCloseBtn.Get())
    close->onClick.AddListener([self] {
      if (DrawCards* d = self.Get(); d && d->_mPopUp) d->_mPopUp->Hide();
    });
  if (engine::Button* open = mOpenBtn.Get())
    open->onClick.AddListener([self] {
      DrawCards* d = self.Get();
      if (!d) return;
      engine::LogInfo("点击 一键开卡");
      d->StartRoutine(d->ShowCards());
    });
  if (engine::UIPopup* popup = _mPopUp.Get())
    popup->onHideFinished.AddListener([self] {
      if (DrawCards* d = self.Get()) d->OnHide();
    });
}

void DrawCards::OnShow(const std::vector<GoodsConfig>& list) {
  engine::RectTransform* content = mCardContent.Get();
  // The mask stays off while the cards turn and comes back on in OnShowLvUp.
  if (engine::Mask* mask = ContentMask(content)) mask->SetEnabled(false);
  if (engine::Button* open = mOpenBtn.Get()) {
    open->gameObject()->SetActive(true);
    open->interactable = true;
  }
  SetInteractable(mCloseBtn, false);
  SetRaycast(mEventMask, false);
  _handedOn = false;

  _mGotCardsList = list;
  // The entries are taken before any card is built, so a missing parent or prefab further down
  // cuts short only the display, not the draw.
  std::optional<std::vector<CardItemStruct>> applied = CardOpening::TakeApplied(list);
  if (!applied) {
    engine::LogWarning("DrawCards: a draw shown before it was applied is applied now");
    applied = CardOpening::ApplyAndSave(list);
  }
  _entries = std::move(*applied);

  if (!content) return;
  engine::Transform* mask = content->transform()->parent();
  if (engine::Transform* view = mask ? mask->parent() : nullptr)
    if (auto* scroll = view->gameObject()->GetComponent<engine::ScrollRect>()) {
      // Nine cards stay fixed; from ten on the list scrolls.
      scroll->vertical = list.size() > 9;
      scroll->SetVerticalNormalizedPosition(1);
    }
  card_panels::DestroyChildren(content->transform());
  for (const GoodsConfig& goods : list) {
    engine::GameObject* card = engine::Instantiate(mCardTemplate, content->transform());
    if (!card) return;  // logged by the loader
    // Named by its place among the drawn cards, so each card has its own path.
    card->SetName(std::to_string(content->transform()->childCount() - 1));
    card->transform()->SetLocalPosition({0, 0, 0});
    card->transform()->SetLocalScale({1, 1, 1});
    engine::Transform* root = card->transform();
    if (auto* line = card_panels::Find<engine::GameObject>(root, kLine)) line->SetActive(false);
    if (auto* back = card_panels::Find<engine::Image>(root, kBack)) {
      back->color = engine::Color(1, 1, 1, 1);
      back->material.clear();
    }
    // Keeps the index into the two colour tables within 0 to 2: a quality of 5 takes entry 2 and
    // -1 takes entry 0. The background sprite is chosen from the raw value.
    const int32_t quality = std::clamp(goods.quality, 0, 2);
    if (auto* bg = card_panels::Find<engine::Image>(root, kBg)) bg->sprite = card_panels::CardBgSprite(goods.quality);
    if (auto* icon = card_panels::Find<engine::Image>(root, kIcon))
      icon->sprite = card_panels::CardIconSprite(goods.id);
    if (auto* name = card_panels::Find<engine::Text>(root, kName)) {
      name->SetText(card_panels::Colored(CardSystem::ColorNameStrings[static_cast<size_t>(quality)],
                                         card_panels::Display(goods.name)));
      // Off until EndTurn, so a face-down card does not give its name away.
      name->SetEnabled(false);
    }
    if (auto* effect = card_panels::Find<engine::ParticleSystem>(root, kEffect))
      effect->startColor = card_panels::ParseColor(CardSystem::ColorLiZiStrings[static_cast<size_t>(quality)]);
    ParticlesBelow(card, false);
    if (auto* button = card_panels::Find<engine::Button>(root, kButton)) {
      engine::Weak<DrawCards> self(this);
      engine::Weak<engine::Button> weakButton(button);
      engine::Weak<engine::GameObject> weakCard(card);
      const int32_t id = goods.id;
      button->onClick.AddListener([self, weakButton, weakCard, id] {
        DrawCards* d = self.Get();
        engine::GameObject* c = weakCard.Get();
        if (!d || !c) return;
        // The button goes off before the turn starts, because Turn may call its end at once and
        // AllTurned must then find this card turned. The child position is read at the tap, not
        // when the card is built.
        if (engine::Button* b = weakButton.Get()) b->interactable = false;
        d->ShowOneCard(c->transform()->GetSiblingIndex());
        engine::LogInfo("翻卡 {}", id);
      });
    }
  }
}

void DrawCards::Turn(engine::GameObject* card, std::function<void()> end) {
  engine::Transform* root = card->transform();
  engine::Image* back = card_panels::Find<engine::Image>(root, kBack);
  engine::GameObject* line = card_panels::Find<engine::GameObject>(root, kLine);
  // Without a back or a line there is nothing to animate, yet end still runs, so the event mask is
  // lifted and the hand-on check is made.
  if (!back || !line) {
    end();
    return;
  }
  // At the start: the back takes its turning material, the line shows and the particles play.
  back->material = kBackMaterial;
  back->SetFloat(kTurnProperty, 0);
  line->SetActive(true);
  ParticlesBelow(card, true);
  // The sweep starts from wherever the line stands, which is why EndTurn puts it back. From a
  // height of -2 it passes -2 + 4.3 * 0.5 = 0.15 at half time and stops at 2.3; x and z are left
  // alone.
  const float from = line->transform()->localPosition().y;
  // The getter and the setter run after Turn has returned, so they share the value on the heap.
  auto progress = std::make_shared<float>(0.0f);
  engine::Weak<engine::Image> weakBack(back);
  engine::Weak<engine::GameObject> weakLine(line);
  engine::tween::To<float>(
      line->transform(), [progress] { return *progress; },
      [progress, weakBack, weakLine, from](float t) {
        *progress = t;
        if (engine::GameObject* l = weakLine.Get()) {
          engine::Vector3 p = l->transform()->localPosition();
          p.y = from + (kLineTop - from) * t;
          l->transform()->SetLocalPosition(p);
        }
        if (engine::Image* b = weakBack.Get()) b->SetFloat(kTurnProperty, t);
      },
      1.0f, _timer)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .OnComplete(std::move(end));
}

// A card counts as turned from the moment its button goes off, not when its animation ends. A card
// without a button counts as turned too, as does a pop-up without content, so neither can hold up
// the hand-on.
bool DrawCards::AllTurned() const {
  engine::RectTransform* content = mCardContent.Get();
  if (!content) return true;
  for (int i = 0; i < content->transform()->childCount(); ++i) {
    auto* button = card_panels::Find<engine::Button>(content->transform()->GetChild(i), kButton);
    if (button && button->interactable) return false;
  }
  return true;
}

namespace {
// The end of a turn: the name shows, the line goes back and hides, the back is gone.
void EndTurn(engine::GameObject* card) {
  engine::Transform* root = card->transform();
  if (auto* name = card_panels::Find<engine::Text>(root, DrawCards::kName)) name->SetEnabled(true);
  if (auto* line = card_panels::Find<engine::GameObject>(root, DrawCards::kLine)) {
    if (auto* rt = line->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(kLineRest);
    line->SetActive(false);
  }
  if (auto* back = card_panels::Find<engine::Image>(root, DrawCards::kBack)) {
    back->color.a = 0;
    back->material.clear();
    back->floats.clear();
  }
}
}  // namespace

void DrawCards::ShowOneCard(int32_t i) {
  engine::RectTransform* content = mCardContent.Get();
  if (!content || i < 0 || i >= content->transform()->childCount()) return;
  // Takes the taps until this turn ends, so a tap cannot start a second turn meanwhile and
  // AllTurned does not count a card that is still in motion from another tap.
  SetRaycast(mEventMask, true);
  engine::Weak<DrawCards> self(this);
  engine::Weak<engine::GameObject> card(content->transform()->GetChild(i)->gameObject());
  Turn(card.Get(), [self, card] {
    DrawCards* d = self.Get();
    if (!d) return;
    if (engine::GameObject* c = card.Get()) EndTurn(c);
    SetRaycast(d->mEventMask, false);
    if (d->AllTurned()) d->OnShowLvUp();
  });
}

engine::Routine DrawCards::ShowCards() {
  SetRaycast(mEventMask, true);
  if (engine::RectTransform* content = mCardContent.Get())
    for (int i = 0; i < content->transform()->childCount(); ++i) {
      engine::GameObject* card = content->transform()->GetChild(i)->gameObject();
      auto* button = card_panels::Find<engine::Button>(card->transform(), kButton);
      // Cards already turned by a tap, and cards without a button, are passed over.
      if (!button || !button->interactable) continue;
      // Taken at once, so a tap on the card while it turns cannot turn it a second time.
      button->interactable = false;
      engine::Weak<engine::GameObject> weak(card);
      Turn(card, [weak] {
        if (engine::GameObject* c = weak.Get()) EndTurn(c);
      });
    }
  SetRaycast(mEventMask, false);
  // The second outlasts the 0.5 s of a turn, so the faces and names are showing before the draw is
  // handed on. With no cards laid out the routine still gets here, which is what enables the close
  // button for an empty draw.
  co_await engine::WaitRealtime(1.0f);
  if (engine::Button* open = mOpenBtn.Get()) open->gameObject()->SetActive(false);
  OnShowLvUp();
}

void DrawCards::OnShowLvUp() {
  // The last single turn and the open-all button can both end here; the draw is handed on once.
  if (_handedOn) return;
  _handedOn = true;
  // Undoes what OnShow set up: the content is masked again and the close button works from here
  // on, while the open-all button stays off until the next showing.
  if (engine::Mask* mask = ContentMask(mCardContent.Get())) mask->SetEnabled(true);
  SetInteractable(mCloseBtn, true);
  SetInteractable(mOpenBtn, false);
  if (engine::RectTransform* content = mCardContent.Get())
    for (int i = 0; i < content->transform()->childCount(); ++i)
      ParticlesBelow(content->transform()->GetChild(i)->gameObject(), false);
  EventManager::OnShowCardItemUI.BroadCastEvent("CardItemMessage", _entries);
}

void DrawCards::OnHide() {
  if (engine::RectTransform* content = mCardContent.Get()) card_panels::DestroyChildren(content->transform());
  // Ends a ShowCards still in its one-second wait, which would otherwise hand the draw on after
  // its cards are gone.
  StopAllRoutines();
}
