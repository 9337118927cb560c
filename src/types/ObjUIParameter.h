#pragma once
// Payloads of the world-following interface panel: each says which kind of element is wanted,
// how long it lasts and what it shows. Senders make one, broadcast it with the followed
// transform, and keep nothing of it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "types/Enums.h"
#include "types/UIConstTypes.h"

class Student;

class ObjUIParameter {
 public:
  virtual ~ObjUIParameter() = default;

  UIConstTypes::ObjectUIType UIType = UIConstTypes::ObjectUIType::Default;  // element kind
  float Duration = 0;  // seconds of game time before the panel ends the element

 protected:
  ObjUIParameter() = default;
  explicit ObjUIParameter(UIConstTypes::ObjectUIType kind) : UIType(kind) {}
};

// A progress ring that runs for `Duration` seconds.
class CircleProgressParameter : public ObjUIParameter {
 public:
  explicit CircleProgressParameter(float duration) : ObjUIParameter(UIConstTypes::ObjectUIType::CircleProgress) {
    Duration = duration;
  }
};

// Value bars, each filling from its current value towards its target value.
class PropertyProgressParameter : public ObjUIParameter {
 public:
  struct PropertyProgressDomain {
    StudentPropertyName name = StudentPropertyName::Default;
    float minValue = 0;
    float maxValue = 0;
    float curValue = 0;
    float targetValue = 0;
  };

  // TODO(ui): divide `duration` by the engine's time scale at construction once the engine
  // exposes it.
  PropertyProgressParameter(std::vector<PropertyProgressDomain> domains, float duration)
      : ObjUIParameter(UIConstTypes::ObjectUIType::PropertyProgress), PropertyDomains(std::move(domains)) {
    Duration = duration;
  }

  std::vector<PropertyProgressDomain> PropertyDomains;
};

// A face over a student whose lowest need is low; it ends by its own test, so `Duration` stays 0.
// The face reads the student for as long as it shows, so the student is held weakly.
class ExpressionParameter : public ObjUIParameter {
 public:
  ExpressionParameter(engine::Weak<::Student> student, StudentPropertyName studentPropertyName)
      : ObjUIParameter(UIConstTypes::ObjectUIType::Expression),
        Student(std::move(student)),
        _propertyName(studentPropertyName) {}

  engine::Weak<::Student> Student;
  StudentPropertyName PropertyName() const { return _propertyName; }

 private:
  StudentPropertyName _propertyName = StudentPropertyName::Default;
  int32_t _moodLevel = 0;
};

// A rising, fading money amount.
class MoneyNumParameter : public ObjUIParameter {
 public:
  explicit MoneyNumParameter(float value) : ObjUIParameter(UIConstTypes::ObjectUIType::MoneyNum), _value(value) {}
  float Value() const { return _value; }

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

  int32_t roomType = -1;
  const std::string& ShowText() const { return _showText; }

 private:
  std::string _showText;
};
