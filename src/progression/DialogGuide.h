#pragma once
// The dialog step of a guide: the instructor and the dialog box show, the text types in at 1/16 s a
// character (rich-text tags take no time) and the continue mark appears once it is complete. A tap
// while it types shows the whole text at once; a tap on the complete text moves the guide on, and so
// does the step by itself 5 s after the text is complete.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "progression/GuideBase.h"

namespace Guide {

class DialogGuide : public GuideBase {
 public:
  static constexpr float kSecondsPerCharacter = 1.0f / 16.0f;
  // How long a complete text stays before the guide moves on by itself.
  static constexpr float kShowSeconds = 5;

  DialogGuide() { type = GuideType::Dialog; }

  // data[0] is the text key, data[1] "Pause" for a pausing dialog or any other word. False, keeping
  // nothing, for a row of fewer than two entries.
  bool Parse(const std::vector<std::string>& data);

  // While the text types: completes it. Else moves the guide on.
  void Input(engine::Vector2 touchPosition) override;
  // Shows the model and the dialog, types the text in, sets GuideManager::IsPause as the row says,
  // marks the step active and runs Wait.
  engine::Routine StartUp() override;
  // Looks every 0.1 s until the text is complete; then, 5 s later, moves the guide on if the step is
  // still active.
  engine::Routine Wait() override;
  // Hides the model, the dialog and the continue mark and clears GuideManager::IsPause.
  void Finish() override;

  // The typing time of a display text: its characters once the rich-text tags are taken out.
  static float TypingSeconds(const std::string& displayText);

  const std::string& textKey() const { return _text; }
  bool isPause() const { return _isPause; }
  // The text is still typing in.
  bool IsTyping() const { return _textTween.IsActive(); }

 private:
  std::string _text;
  engine::TweenHandle _textTween;
  bool _isPause = false;
};

}  // namespace Guide
