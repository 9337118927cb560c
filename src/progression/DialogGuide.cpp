/*
 * Types a guide's dialog text into the shared dialog box and moves the guide on after a tap or a
 * pause. StartUp shows the objects that GuideManager holds, starts the typing tween and hands over
 * to Wait, which polls that tween. Input, Wait and Finish meet in two pieces of state: _textTween
 * tells whether the text is still typing, and IsActive tells Wait whether the step is still its
 * own to end.
 */
#include "progression/DialogGuide.h"

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/tween/TextTyping.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "progression/GuideManager.h"

namespace Guide {

namespace {

void SetShown(const engine::Weak<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

}  // namespace

bool DialogGuide::Parse(const std::vector<std::string>& data) {
  if (data.size() < 2) return false;
  _text = data[0];
  _isPause = data[1] == "Pause";
  return true;
}

float DialogGuide::TypingSeconds(const std::string& displayText) {
  // Tags are taken out before the count, so a text of 32 visible characters types for 2 s however
  // much markup it carries.
  const size_t characters = engine::VisibleLength(Global::GetExcludeRichString(displayText), false);
  return static_cast<float>(characters) * kSecondsPerCharacter;
}

engine::Routine DialogGuide::StartUp() {
  GuideManager* manager = GuideManager::GetInstance();
  SetShown(manager->Model, true);
  SetShown(manager->Dialog, true);
  const std::string display = TextManager::instance().GetString(_text);
  if (engine::Text* text = manager->DialogText.Get()) {
    text->text.clear();
    _textTween.Kill();
    engine::Weak<engine::GameObject> mark = manager->Continue;
    _textTween = engine::tween::DOText(text, display, TypingSeconds(display), true)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([mark] { SetShown(mark, true); });
  }
  manager->IsPause = _isPause;
  IsActive = true;
  co_await Wait();
}

engine::Routine DialogGuide::Wait() {
  while (_textTween.IsActive()) co_await engine::WaitSeconds(0.1f);
  // Finish kills the tween, which also ends the loop above, so the flag is tested here and again
  // after the pause; otherwise a finished step would move the guide on once more.
  if (!IsActive) co_return;
  co_await engine::WaitSeconds(kShowSeconds);
  if (IsActive) GuideManager::GetInstance()->nextStep();
}

void DialogGuide::Input(engine::Vector2 /*touchPosition*/) {
  if (_textTween.IsActive()) {
    _textTween.Complete();
    return;
  }
  GuideManager::GetInstance()->nextStep();
}

void DialogGuide::Finish() {
  IsActive = false;
  _textTween.Kill();
  GuideManager* manager = GuideManager::GetInstance();
  SetShown(manager->Model, false);
  SetShown(manager->Dialog, false);
  SetShown(manager->Continue, false);
  manager->IsPause = false;
}

}  // namespace Guide
