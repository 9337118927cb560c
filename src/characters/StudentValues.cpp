// Placeholder bodies of the student's values while they are being built on this branch; replaced
// before the branch lands.
#include "characters/Student.h"

float Student::Property::GetPropertyValue(int32_t id) const {
  switch (id) {
    case 0:
      return Clean;
    case 1:
      return Satiety;
    case 2:
      return Mood;
    case 3:
      return Health;
    case 4:
      return Study;
    default:
      return 0;
  }
}
void Student::Property::SetProperty(const std::vector<float>& values) {
  float* f[] = {&Clean, &Satiety, &Mood, &Health, &Study};
  for (size_t i = 0; i < values.size() && i < 5; ++i) *f[i] = values[i];
}
std::vector<float> Student::Property::ToArray() const { return {Clean, Satiety, Mood, Health, Study}; }
float Student::Property::GetMin(StudentPropertyName& name) const {
  name = StudentPropertyName::Clean;
  return Clean;
}
float Student::Property::GetMax(StudentPropertyName& name) const {
  name = StudentPropertyName::Clean;
  return Clean;
}

void Student::PropertyReduceByHour() {}
void Student::PropertyAddByItem(StudentPropertyName, float) {}
void Student::PropertyAddByItem(Item*) {}
void Student::PropertyAddByItem(uint32_t) {}
void Student::PropertyAddByItems(const std::vector<uint32_t>&) {}
void Student::PropertyAddByRoom(uint32_t) {}
void Student::CheckBuff() {}
bool Student::HasBuff(Constant::Buff) const { return false; }
void Student::ShowMyCircleUI(float) {}
void Student::ShowMyPropertyUI(float, bool) {}
void Student::ShowMyPropertyUIByItems(const std::vector<uint32_t>&, float) {}
void Student::ShowDialogBubble(Constant::DialogBubbleType) {}
void Student::CheckStateToShowDialog() {}
