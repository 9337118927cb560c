#pragma once
// The face over a student whose lowest need is low: the payload of the world-following panel that
// reads the student for as long as it shows. It ends by its own test, so `Duration` stays 0.
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "types/Enums.h"
#include "types/ObjUIParameter.h"

class Student;

class ExpressionParameter : public ObjUIParameter {
 public:
  ExpressionParameter(engine::Weak<::Student> student, StudentPropertyName studentPropertyName)
      : ObjUIParameter(UIConstTypes::ObjectUIType::Expression),
        Student(std::move(student)),
        _propertyName(studentPropertyName) {}

  const std::string& GetTemplate(const ObjUITemplates& panel) const override { return panel.expressionTemplate; }
  // A sad face for a value under 40, an angry one otherwise, flipping like a card with the icon of the
  // low value.
  void SetAni(engine::Transform* uiTrans) override;
  // Whether the face should still show: a sad face until the value reaches 40, an angry one until 100.
  // The kind of face is fixed when it is shown.
  bool isAniShow() const;
  // Ends the face's animation where it stands.
  void StopAni() { KillTweens(); }

  engine::Weak<::Student> Student;
  StudentPropertyName PropertyName() const { return _propertyName; }
  int32_t MoodLevel() const { return _moodLevel; }

 private:
  float Value() const;

  StudentPropertyName _propertyName = StudentPropertyName::Default;
  int32_t _moodLevel = 0;  // 1 sad, 2 angry
};
