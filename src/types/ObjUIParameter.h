#pragma once
// Payloads of the world-following interface panel: each says which kind of element is wanted, how
// long it lasts and what it shows, and knows how to fill and animate the element once the panel has
// placed it. Senders make one, broadcast it with the followed transform, and keep nothing of it.
//
// Durations are seconds of game time (the engine's scaled time): the panel waits them in game time
// and the bars animate over them in game time, so a faster clock shortens both alike.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tween/Tween.h"
#include "types/Enums.h"
#include "types/UIConstTypes.h"

namespace engine {
class Transform;
}  // namespace engine

// The child names the payloads look up in their elements; the element templates carry them.
namespace objui_paths {
inline constexpr const char* kText = "Text";
inline constexpr const char* kEarnGroup = "EarnGroup";
inline constexpr const char* kEarnImage = "EarnGroup/Image";
inline constexpr const char* kEarnText = "EarnGroup/Text";
// Under a value's "<name>Progressor" child of a property element.
inline constexpr const char* kIcon = "icon";
inline constexpr const char* kBar = "bar";
inline constexpr const char* kWillProgressor = "willProgressor";
inline constexpr const char* kProgressorSuffix = "Progressor";
// Children of a face element.
inline constexpr const char* kAngry = "angry";
inline constexpr const char* kSad = "sad";
inline constexpr const char* kHappy = "happy";
inline constexpr const char* kPropertyGroup = "propertyGroup";
}  // namespace objui_paths

// The lower-case member name of a student value ("clean", "satiety", ...), which names the value's
// children in the elements.
std::string_view PropertyChildName(StudentPropertyName name);

// The five element templates of the panel, by kind: resource paths of prefabs, set in the scene.
struct ObjUITemplates {
  std::string circleProgressorTemplate;
  std::string propertyProgressorTemplate;
  std::string expressionTemplate;
  std::string moneyNumTemplate;
  std::string dialogBubbleTemplate;
};

class ObjUIParameter {
 public:
  virtual ~ObjUIParameter();

  UIConstTypes::ObjectUIType UIType = UIConstTypes::ObjectUIType::Default;  // element kind
  float Duration = 0;  // seconds of game time before the panel ends the element

  // The panel's template for this kind.
  virtual const std::string& GetTemplate(const ObjUITemplates& panel) const = 0;
  // Fills the element and starts its animation.
  virtual void SetAni(engine::Transform* uiTrans) = 0;

  // Ends the tweens this payload started on its element, where they stand. The panel calls it before
  // the element shows something else, so no animation of an earlier showing runs on into a later one.
  void KillTweens();

 protected:
  ObjUIParameter() = default;
  explicit ObjUIParameter(UIConstTypes::ObjectUIType kind) : UIType(kind) {}
  // Keeps a tween started on the element.
  void Keep(const engine::TweenHandleBase& tween) { _tweens.emplace_back(tween); }

 private:
  std::vector<engine::TweenHandle> _tweens;
};

// A progress ring that fills over `Duration` seconds.
class CircleProgressParameter : public ObjUIParameter {
 public:
  explicit CircleProgressParameter(float duration) : ObjUIParameter(UIConstTypes::ObjectUIType::CircleProgress) {
    Duration = duration;
  }
  const std::string& GetTemplate(const ObjUITemplates& panel) const override { return panel.circleProgressorTemplate; }
  // The ring starts empty, also when its element showed a ring before, and is full after `Duration`.
  void SetAni(engine::Transform* uiTrans) override;
};

// Value bars, each filling from its current value towards its target value over `Duration`.
class PropertyProgressParameter : public ObjUIParameter {
 public:
  struct PropertyProgressDomain {
    StudentPropertyName name = StudentPropertyName::Default;
    float minValue = 0;
    float maxValue = 0;
    float curValue = 0;
    float targetValue = 0;
  };

  PropertyProgressParameter(std::vector<PropertyProgressDomain> domains, float duration)
      : ObjUIParameter(UIConstTypes::ObjectUIType::PropertyProgress), PropertyDomains(std::move(domains)) {
    Duration = duration;
  }
  const std::string& GetTemplate(const ObjUITemplates& panel) const override {
    return panel.propertyProgressorTemplate;
  }
  void SetAni(engine::Transform* uiTrans) override;
  // The change label of one value over its bar: a rise and fade of its icon and signed change. The
  // panel shows them one after the other once the bars are full. False (nothing shown) when the
  // element has no bar for that value.
  bool ShowChange(engine::Transform* uiTrans, const PropertyProgressDomain& domain);

  std::vector<PropertyProgressDomain> PropertyDomains;
};

// A rising, fading money amount.
class MoneyNumParameter : public ObjUIParameter {
 public:
  explicit MoneyNumParameter(float value) : ObjUIParameter(UIConstTypes::ObjectUIType::MoneyNum), _value(value) {}
  float Value() const { return _value; }
  const std::string& GetTemplate(const ObjUITemplates& panel) const override { return panel.moneyNumTemplate; }
  void SetAni(engine::Transform* uiTrans) override;

 private:
  float _value = 0;
};

// A speech bubble; `roomType` is the room type of its line, -1 when not in a room.
class DialogBubbleParameter : public ObjUIParameter {
 public:
  DialogBubbleParameter(float duration, std::string dialogContent, int32_t type)
      : ObjUIParameter(UIConstTypes::ObjectUIType::DialogBubble), roomType(type), _showText(std::move(dialogContent)) {
    Duration = duration;
  }
  const std::string& GetTemplate(const ObjUITemplates& panel) const override { return panel.dialogBubbleTemplate; }
  // Names the element's second child after the room type (the panel counts bubbles by it) and types
  // the line in over 1.5 s.
  void SetAni(engine::Transform* uiTrans) override;

  int32_t roomType = -1;
  const std::string& ShowText() const { return _showText; }

 private:
  std::string _showText;
};

// The text of a money amount: "+" and the amount rounded to one decimal (halves to the even digit)
// in its shortest form: 100 shows as "+100", 2.25 as "+2.2".
std::string MoneyNumText(float value);
// The label of a value's change: the change rounded to a whole number (halves to even), with "+"
// when the value rises (a rise of 0.4 shows "+0"); a fall keeps its minus sign, and no change, or a
// fall that rounds to nothing, shows "0".
std::string PropertyChangeText(float curValue, float targetValue);
