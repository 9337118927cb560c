/*
 * Drives the card pop-up in two modes: the detail of one card or hero, and a walk through a list
 * of drawn ones. ShowCardMessage picks the mode; in the walk, MakeCard builds one face that is
 * refilled for each entry, and each press of the button moves on through NextEntry until the list
 * runs out and the pop-up hides. The draw is already in the saved game by then, so saved levels
 * are the new ones and the old state comes from the entry's own fields. Hiding destroys the face
 * and kills the running bar animation.
 */
#include "progression/CardItemMessage.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "data/GameConfigManager.h"
#include "data/GameDataManager.h"
#include "data/HeroDataManager.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "framework/TextParse.h"
#include "framework/TextSplit.h"
#include "progression/CardFace.h"
#include "progression/CardPanels.h"
#include "progression/CardSystem.h"

namespace {

using card_panels::Find;
using card_panels::General;
using card_panels::Percent;

// Scale and position of the enlarged face, shared by both modes.
constexpr engine::Vector3 kCardScale = {1.54f, 1.54f, 0};
constexpr engine::Vector3 kCardPosition = {0, 135, 0};
constexpr const char* kOutline = "Image_Outline";
// Stands in when a row's description key is empty.
constexpr const char* kNoDescription = "描述";

// Keeps a quality inside the three colours used for owned cards: -1 becomes 0 and 5 becomes 2.
// Outline colour 3 lies outside this range and is picked directly for what is not owned.
size_t Tier(int32_t quality) { return static_cast<size_t>(std::clamp(quality, 0, 2)); }

// The texts below a panel, in the order they stand.
std::vector<engine::Text*> TextsOf(engine::Image* panel) {
  // Callers address these texts by index, so reordering the texts in the panel's layout would put
  // values in the wrong places. A missing panel gives an empty list, which SetTextAt and TextImage
  // tolerate.
  if (!panel) return {};
  return panel->gameObject()->GetComponentsInChildren<engine::Text>(true);
}

void SetTextAt(const std::vector<engine::Text*>& texts, size_t i, const std::string& value) {
  if (i < texts.size()) texts[i]->SetText(value);
}

// The child image "Image" of the text at i.
engine::Image* TextImage(const std::vector<engine::Text*>& texts, size_t i) {
  return i < texts.size() ? Find<engine::Image>(texts[i]->transform(), "Image") : nullptr;
}

void Show(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

void SetColour(engine::Image* image, const char* hex) {
  if (image) image->color = card_panels::ParseColor(hex);
}

// The effect kind of a card: the number before the first comma of its attributeType; -1 for none.
int32_t MainType(const CardConfig& card) {
  // An attributeType of "2,15" gives 2. Text that does not parse gives -1, for which both effect
  // functions return an empty line.
  return text::ParseInt(text::Split(card.attributeType, ',')[0]).value_or(-1);
}

std::string Description(const std::string& key) { return key.empty() ? kNoDescription : card_panels::Display(key); }

std::string Green(int32_t value) { return fmt::format("<color=#2AE23B>{}</color>", value); }

std::string ChipText(int32_t have, int32_t need) {
  return fmt::format("<color=#2AE23B>{}</color><color=white> / {}</color>", have, need);
}

// The effect line of a card in level-up mode, from the value a at the old level to b at the new one.
std::string EffectRange(int32_t mainType, float a, float b, int32_t old, int32_t lvAdd) {
  // Three forms for each kind: from level 0 the range starts at a literal 0, after a rise it runs
  // from a to b, and without a rise only a is shown. A first card therefore ignores a.
  const bool first = old == 0;
  const bool rose = lvAdd != 0;
  switch (mainType) {
    case 0:
      if (first) return "+0  -  +" + General(b);
      return rose ? "+" + General(a) + "  -  +" + General(b) : "+" + General(a) + " ";
    case 1:
      if (first) return "+0  -  +" + Percent(b);
      return rose ? "+" + Percent(a) + "  -  +" + Percent(b) : "+" + Percent(a) + " ";
    case 2:
      if (first) return "-0  -  -" + Percent(b);
      return rose ? "-" + Percent(a) + "  -  -" + Percent(b) : "-" + Percent(a) + " ";
    case 3:
      // The value is divided by 60 for display in minutes: 120 and 180 are shown as 2 and 3.
      if (first) return "+0  -  +" + General(b / 60) + "分钟";
      return rose ? "+" + General(a / 60) + "分钟  -  +" + General(b / 60) + "分钟" : "+" + General(a / 60) + "分钟 ";
    case 4:
      if (first) return "+0  -  +" + Percent(b);
      return rose ? "+" + Percent(a) + "  -  +" + Percent(b) : "+" + Percent(a) + "  ";
    default:
      return "";
  }
}

// The effect of a card at its value v, in detail mode.
std::string Effect(int32_t mainType, float v) {
  // Uses the same kinds, signs and units as EffectRange. A new kind has to be added to both, or
  // one of the modes shows an empty line.
  switch (mainType) {
    case 0:
      return "+" + General(v);
    case 1:
    case 4:
      return "+" + Percent(v);
    case 2:
      return "-" + Percent(v);
    case 3:
      return "+" + General(v / 60) + "分钟";
    default:
      return "";
  }
}

// The sprite is set before SetNativeSize, since the size is taken from it. The icon is switched on
// explicitly because a hero shown earlier in the same panel has hidden it.
void ShowEffectIcon(engine::Image* icon, const CardConfig& card, const std::string& material) {
  if (!icon) return;
  icon->sprite = card_panels::AttributeIconSprite(card.attributeIcon);
  icon->material = material;
  icon->SetNativeSize();
  icon->gameObject()->SetActive(true);
}

}  // namespace

// Connects the pop-up's own hide event and the two ways to close it. Both buttons only ask the
// pop-up to hide, so the clean-up stays in OnHideStarted however the hiding began. The listeners
// hold weak references and do nothing once this component is gone.
void CardItemMessage::Awake() {
  _popup = GetComponent<engine::UIPopup>();
  engine::Weak<CardItemMessage> self(this);
  if (engine::UIPopup* popup = _popup.Get())
    popup->onHideStarted.AddListener([self] {
      if (CardItemMessage* m = self.Get()) m->OnHideStarted();
    });
  auto hide = [self] {
    if (CardItemMessage* m = self.Get(); m && m->_popup) m->_popup->Hide();
  };
  if (engine::Button* skip = mSkipButton.Get()) skip->onClick.AddListener(hide);
  if (engine::Button* close = mCloseArea.Get()) close->onClick.AddListener(hide);
}

// Drops what belongs to one showing. The animation is killed along with the face because it moves
// the slider on that face.
void CardItemMessage::OnHideStarted() {
  if (engine::GameObject* card = _curCard.Get()) engine::Destroy(card);
  _curCard.Reset();
  _gotCardIndex = 0;
  _showCardList.clear();
  _progress.Kill();
}

// Detail mode needs exactly one entry with isShowMessage set; a single drawn card without the flag
// still goes through the level-up mode. An empty list changes nothing.
void CardItemMessage::ShowCardMessage(const std::vector<CardItemStruct>& list) {
  if (list.empty()) return;
  if (list.size() == 1 && list[0].isShowMessage)
    ShowDetail(list[0]);
  else
    ShowLevelUp(list);
}

// Shows the current state of one card or hero, grey when isHad is false. The face is filled by
// card_face, while the panel below it is filled here by text index: level, description, effect.
void CardItemMessage::ShowDetail(const CardItemStruct& e) {
  _progress.Kill();
  Show(mSkipButton.Get(), false);
  Show(mCardItem.Get(), false);
  // The button that steps through drawn cards must not catch presses in this mode; ShowLevelUp
  // turns its raycast target back on.
  if (engine::Button* button = mButton.Get())
    if (engine::Graphic* g = button->targetGraphic.Get()) g->SetRaycastTarget(false);
  Show(mMessageBg.Get(), true);
  Show(mLvUpBg.Get(), false);

  // The card enlarged: a face like the bag's, filled the same way.
  if (engine::GameObject* old = _curCard.Get()) engine::Destroy(old);
  _curCard.Reset();
  // Without a container the face hangs directly under the pop-up's own transform.
  engine::Transform* parent = mContainer ? mContainer->transform() : transform();
  engine::GameObject* card = engine::Instantiate(card_face::kTemplate, parent);
  if (card) {
    card->transform()->SetLocalScale(kCardScale);
    card->transform()->SetLocalPosition(kCardPosition);
    _curCard = card;
  }

  const std::vector<engine::Text*> texts = TextsOf(mMessageBg.Get());
  engine::Image* outline = mMessageBg ? Find<engine::Image>(mMessageBg->transform(), kOutline) : nullptr;
  const std::string levelColour = e.isHad ? "#FFFFFF" : CardSystem::GrayColor;
  const std::string material = e.isHad ? "" : CardSystem::GRAY_MAT_PATH;
  if (e.isHero) {
    const HeroConfig* row = HeroDataManager::instance().GetHeroConfig(e.id);
    if (!row) return;  // logged
    const size_t q = Tier(row->quality);
    if (card) card_face::FillHero(card->transform(), *row, row->quality);
    const HeroData* hero = HeroDataManager::instance().GetHeroDataByID(e.id);
    const std::string desColour = e.isHad ? CardSystem::ColorDesStrings[q] : CardSystem::GrayColor;
    if (engine::Image* bg = mMessageBg.Get()) {
      SetColour(bg, CardSystem::ColorBgStrings[q]);
      bg->material = material;
    }
    SetColour(outline, e.isHad ? CardSystem::ColorOutlineStrings[q] : CardSystem::ColorOutlineStrings[3]);
    // A hero without saved data is shown at level 0.
    SetTextAt(texts, 0, fmt::format("<color={}>{}级</color>", levelColour, hero ? hero->level : 0));
    SetTextAt(texts, 1, card_panels::Colored(desColour, Description(row->desc)));
    // Heroes have no effect line here. The text and its icon are cleared because the panel may
    // still hold those of a card shown before.
    SetTextAt(texts, 2, "");
    if (engine::Image* icon = TextImage(texts, 2)) icon->gameObject()->SetActive(false);
  } else {
    const CardConfig* row = GameConfigManager::instance().CardConfigDic.Find(e.id);
    if (!row) {
      engine::LogError("卡牌配置里没有id:{}", e.id);
      return;
    }
    if (card) card_face::FillCard(card->transform(), *row, row->type);
    const CardData* saved = GameDataManager::instance().GetData().CardSaveDic.Find(e.id);
    const int32_t level = saved ? saved->curLv : 0;
    const size_t t = Tier(row->type);
    const std::string desColour = e.isHad ? CardSystem::ColorDesStrings[t] : CardSystem::GrayColor;
    if (engine::Image* bg = mMessageBg.Get()) {
      SetColour(bg, CardSystem::ColorBgStrings[t]);
      bg->material = material;
    }
    SetColour(outline, e.isHad ? CardSystem::ColorOutlineStrings[t] : CardSystem::ColorOutlineStrings[3]);
    SetTextAt(texts, 0, card_panels::Colored(levelColour, std::to_string(level) + "级"));
    SetTextAt(texts, 1, card_panels::Colored(desColour, Description(row->des)));
    // The effect is worked out for the saved level, or for level 0 when the card is not saved.
    const float v = CardSystem::GetAttributeCurLv(level, *row);
    engine::LogInfo("curAttribute{}", v);
    SetTextAt(texts, 2, Effect(MainType(*row), v));
    ShowEffectIcon(TextImage(texts, 2), *row, material);
  }
  // The add icon takes the level text's colour, so it turns grey together with it.
  if (engine::Image* add = mAddIcon.Get()) add->color = card_panels::ParseColor(levelColour);
}

// Returns the face in use or builds one and remembers its parts, which the level-up functions then
// write to directly. Reusing it means that each entry must set or hide every part that the entry
// before may have changed.
engine::GameObject* CardItemMessage::MakeCard() {
  if (engine::GameObject* card = _curCard.Get()) return card;
  engine::Transform* parent = mContainer ? mContainer->transform() : transform();
  engine::GameObject* card = engine::Instantiate(card_face::kTemplate, parent);
  if (!card) return nullptr;  // logged by the loader
  _curCard = card;
  engine::Transform* root = card->transform();
  mImageBg = Find<engine::Image>(root, card_face::kBg);
  mImageIcon = Find<engine::Image>(root, card_face::kIcon);
  mLvBg = Find<engine::Image>(root, card_face::kLvBg);
  mNameText = Find<engine::Text>(root, card_face::kName);
  mChipBg = Find<engine::Image>(root, card_face::kChipBg);
  mChipText = Find<engine::Text>(root, card_face::kChip);
  mLvText = Find<engine::Text>(root, card_face::kLv);
  mSlider = Find<engine::Slider>(root, card_face::kSlider);
  return card;
}

// Prepares the panel once for the whole list and then shows the first entry. The face has to exist
// before NextEntry runs, because the entry functions write to the parts MakeCard has looked up.
void CardItemMessage::ShowLevelUp(const std::vector<CardItemStruct>& list) {
  _showCardList = list;
  if (engine::GameObject* card = MakeCard()) {
    card->transform()->SetLocalScale(kCardScale);
    card->transform()->SetLocalPosition(kCardPosition);
  }
  Show(mMessageBg.Get(), false);
  Show(mLvUpBg.Get(), true);
  Show(mCardItem.Get(), true);
  if (engine::Button* button = mButton.Get()) {
    if (engine::Graphic* g = button->targetGraphic.Get()) g->SetRaycastTarget(true);
    // This runs for each list shown. Listeners left from an earlier list would each call
    // NextEntry, and one press would skip entries.
    button->onClick.RemoveAllListeners();
    engine::Weak<CardItemMessage> self(this);
    button->onClick.AddListener([self] {
      if (CardItemMessage* m = self.Get()) m->NextEntry();
    });
  }
  NextEntry();  // the first entry at once
}

// Shows the entry at the index and then advances it. With two entries, opening shows index 0, the
// first press shows index 1, and the second press passes index 2, which is past the end and hides
// the pop-up.
void CardItemMessage::NextEntry() {
  StopAllRoutines();
  ShowCardLvUp(_gotCardIndex);
  ++_gotCardIndex;
}

// Half a second for each chip's worth of bar: from 0.25 to 1 with 4 chips takes 0.75 * 0.5 * 4 =
// 1.5 seconds. Without a slider the bar counts as standing at 0.
float CardItemMessage::GetDoSliderTime(float endValue, int32_t chips) const {
  const float now = mSlider ? mSlider->value() : 0;
  return (endValue - now) * 0.5f * static_cast<float>(chips);
}

void CardItemMessage::ShowCardLvUp(int32_t listIndex) {
  // The run of the entry before would go on writing its own texts over this one's.
  _progress.Kill();
  // Running past the last entry is the normal end of the walk, not an error.
  if (listIndex < 0 || listIndex >= static_cast<int32_t>(_showCardList.size())) {
    if (engine::UIPopup* popup = _popup.Get()) popup->Hide();
    return;
  }
  Show(mSkipButton.Get(), true);
  const CardItemStruct& e = _showCardList[static_cast<size_t>(listIndex)];
  if (e.isHero)
    ShowHeroLvUp(e);
  else
    ShowCardEntryLvUp(e);
}

// Shows a drawn hero at its present level, without a bar animation. What the draw brought is shown
// as a fragment icon with its count.
void CardItemMessage::ShowHeroLvUp(const CardItemStruct& e) {
  const HeroConfig* row = HeroDataManager::instance().GetHeroConfig(e.id);
  if (!row) return;  // logged
  const size_t q = Tier(row->quality);
  const HeroData* hero = HeroDataManager::instance().GetHeroDataByID(e.id);
  const int32_t level = hero ? hero->level : 0;
  // The chip bar is for cards only. It is hidden rather than removed, since the next entry may be
  // a card, and ShowCardEntryLvUp switches it back on.
  Show(mChipBg.Get(), false);
  Show(mSlider.Get(), false);
  if (engine::Image* bg = mImageBg.Get()) bg->sprite = card_panels::CardBgSprite(row->quality);
  if (engine::Image* icon = mImageIcon.Get()) icon->sprite = card_panels::CardIconSprite(e.id);
  if (engine::GameObject* card = _curCard.Get()) card_panels::SetMaterialBelow(card, "");
  card_panels::SetText(mLvText.Get(), Green(level));
  card_panels::SetText(mNameText.Get(),
                       card_panels::Colored(CardSystem::ColorNameStrings[q], card_panels::Display(row->name)));
  SetColour(mLvBg.Get(), CardSystem::ColorLvBgStrings[q]);
  SetColour(mLvUpBg.Get(), CardSystem::ColorBgStrings[q]);
  if (mLvUpBg) SetColour(Find<engine::Image>(mLvUpBg->transform(), kOutline), CardSystem::ColorOutlineStrings[q]);
  const std::vector<engine::Text*> texts = TextsOf(mLvUpBg.Get());
  SetTextAt(texts, 0, std::to_string(level) + "级");
  SetTextAt(texts, 1, card_panels::Colored(CardSystem::ColorDesStrings[q], Description(row->desc)));
  SetTextAt(texts, 2, "");
  SetTextAt(texts, 3, "");
  if (engine::Image* icon = TextImage(texts, 3)) icon->gameObject()->SetActive(false);
  engine::Image* fragments = mSuiPianicon.Get();
  if (!fragments) return;
  // The count is what GrantHeroCards returned when the draw was applied. Below 1 there is nothing
  // to announce, so the icon is hidden.
  if (e.chipAddCount < 1) {
    fragments->gameObject()->SetActive(false);
    return;
  }
  fragments->gameObject()->SetActive(true);
  fragments->sprite = fmt::format("Image/Hero/suipian_{}", row->quality);
  card_panels::SetText(fragments->gameObject()->GetComponentInChildren<engine::Text>(true),
                       "+" + std::to_string(e.chipAddCount));
}

// Puts the face and panel in the state before the draw, then animates the chip bar to the present
// state. The effect and level range lines show the outcome at once; the level and chip count
// change when the animation ends.
void CardItemMessage::ShowCardEntryLvUp(const CardItemStruct& e) {
  const CardConfig* row = GameConfigManager::instance().CardConfigDic.Find(e.id);
  if (!row) {
    engine::LogError("卡牌配置里没有id:{}", e.id);
    return;
  }
  const size_t t = Tier(row->type);
  // At least 1, so that the chips needed at any level above 0 stay positive and can be divided by.
  const int32_t f = std::max(row->chipFactor, 1);
  const CardData* saved = GameDataManager::instance().GetData().CardSaveDic.Find(e.id);
  const int32_t lv = saved ? saved->curLv : 0;
  // The saved level already includes this draw: a saved level of 4 with lvAdd 2 means the card was
  // at level 2.
  const int32_t old = lv - e.lvAdd;
  Show(mChipBg.Get(), true);
  Show(mSlider.Get(), true);
  Show(mSuiPianicon.Get(), false);
  engine::LogInfo("抽卡前碎片数： {}当前碎片数：{}抽卡数：{}", e.lastChipCount, e.curChipCount, e.chipAddCount);
  if (engine::GameObject* card = _curCard.Get()) card_panels::SetMaterialBelow(card, "");
  if (engine::Image* bg = mImageBg.Get()) bg->sprite = card_panels::CardBgSprite(row->type);
  if (engine::Image* icon = mImageIcon.Get()) icon->sprite = card_panels::CardIconSprite(e.id);
  SetColour(mLvBg.Get(), CardSystem::ColorLvBgStrings[t]);
  card_panels::SetText(mLvText.Get(), Green(old));
  card_panels::SetText(mNameText.Get(),
                       card_panels::Colored(CardSystem::ColorNameStrings[t], card_panels::Display(row->name)));
  // Chips needed to leave a level: 1 at level 0, otherwise the factor times the level, so factor 3
  // at level 2 needs 6.
  auto need = [f](int32_t level) { return level == 0 ? 1 : f * level; };
  card_panels::SetText(mChipText.Get(), ChipText(e.lastChipCount, need(old)));
  engine::Slider* slider = mSlider.Get();
  // The bar starts where it stood before the draw, for example 2 chips of 6 at a third.
  if (slider) slider->SetValueWithoutNotify(static_cast<float>(e.lastChipCount) / static_cast<float>(need(old)));
  SetColour(mLvUpBg.Get(), CardSystem::ColorBgStrings[t]);
  if (mLvUpBg) SetColour(Find<engine::Image>(mLvUpBg->transform(), kOutline), CardSystem::ColorOutlineStrings[t]);

  const std::vector<engine::Text*> texts = TextsOf(mLvUpBg.Get());
  SetTextAt(texts, 0, std::to_string(old) + "级");
  SetTextAt(texts, 1, card_panels::Colored(CardSystem::ColorDesStrings[t], card_panels::Display(row->des)));
  SetTextAt(texts, 2, e.lvAdd != 0 ? fmt::format("LV.{} - LV.{}", old, lv) : fmt::format("LV.{}", lv));
  const float a = CardSystem::GetAttributeCurLv(old, *row);
  const float b = CardSystem::GetAttributeCurLv(lv, *row);
  SetTextAt(texts, 3, EffectRange(MainType(*row), a, b, old, e.lvAdd));
  ShowEffectIcon(TextImage(texts, 3), *row, "");

  // The chip bar: full once for each level passed, then on to the chips held now.
  const int32_t total = lv == 0 ? 1 : lv * f;
  // Read after the starting value was set above, so it is the old fill and not what the entry
  // before left on the bar.
  const float s = slider ? slider->value() : 0;
  engine::SequenceHandle sequence = engine::tween::Sequence();
  engine::Weak<engine::Slider> weakSlider(slider);
  // One fill for each level passed; from level 2 to 4 the bar fills twice. With 3 chips needed and
  // the bar at a third, the first fill takes 3 * 0.5 * 2/3 = 1 second.
  if (slider)
    for (int32_t level = old; level < lv; ++level) {
      sequence.Append(engine::tween::DOValue(slider, 1, static_cast<float>(need(level)) * 0.5f * (1 - s))
                          .SetEase(engine::Ease::Linear));
      // Empties the bar before the next fill begins. The reference is weak because hiding the
      // pop-up destroys the face and its slider.
      sequence.AppendCallback([weakSlider] {
        if (engine::Slider* sl = weakSlider.Get()) sl->SetValueWithoutNotify(0);
      });
    }
  // Share of the present level's need that the chips left over cover: 3 chips of 6 give 0.5.
  const float target = static_cast<float>(e.curChipCount) / static_cast<float>(total);
  if (slider && target != 0) {
    // After a level was passed the bar has just been emptied, so the last stretch is timed from 0;
    // otherwise it is timed from the old fill. Reaching 0.5 of 6 chips from 0 takes 1.5 seconds.
    const float from = lv > old ? 0 : s;
    sequence.Append(engine::tween::DOValue(slider, target, (target - from) * 0.5f * static_cast<float>(total))
                        .SetEase(engine::Ease::Linear));
  }
  engine::Weak<CardItemMessage> self(this);
  const int32_t chips = e.curChipCount;
  // Swaps the old level and chip count for the new ones once the bar has arrived. Without a slider
  // no fills are queued and this is the sequence's only step. The values are captured by copy
  // because the entry and the locals may be gone by then.
  sequence.AppendCallback([self, lv, chips, total] {
    CardItemMessage* m = self.Get();
    if (!m) return;
    const std::vector<engine::Text*> panelTexts = TextsOf(m->mLvUpBg.Get());
    SetTextAt(panelTexts, 0, std::to_string(lv) + "级");
    card_panels::SetText(m->mLvText.Get(), Green(lv));
    card_panels::SetText(m->mChipText.Get(), ChipText(chips, total));
    if (engine::Button* button = m->mButton.Get()) button->interactable = true;
  });
  sequence.SetUpdate(true);
  // Kept so that the next entry, the detail mode or hiding can kill the run before its last step
  // writes this card's texts.
  _progress = sequence;
}
