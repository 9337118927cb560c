// Placeholder bodies of the student's interface while its Parts are being built on this branch; every
// one of them is replaced by the real behaviour before the branch lands.
#include "characters/Student.h"

#include "characters/RE_StudentRoutine.h"
#include "data/save/SaveData.h"
#include "simulation/GameManager.h"

float Student::Property::GetPropertyValue(int32_t id) const {
  switch (id) {
    case 0: return Clean;
    case 1: return Satiety;
    case 2: return Mood;
    case 3: return Health;
    case 4: return Study;
    default: return 0;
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

Student::Student() {
  _reDic[REName::Routine] = std::make_unique<RE::RE_StudentRoutine>(this);
  m_CurrentRE = _reDic[REName::Routine].get();
}
Student::~Student() = default;
void Student::Init() { Role::Init(); }
void Student::InitBySaveData(const StudentData& data) {
  Init();
  Sex = data.sex;
}
void Student::Register() {
  if (GameManager* gm = GameManager::GetInstance()) SetRegisterPointUid(gm->RoleRegisterPoint(ItemID::Chuang, RoleId));
  _isRegistered = true;
}
void Student::tuiXue() {}
void Student::BiYe() {}
bool Student::IsGraduation() const { return false; }
bool Student::isCanChangeRE() const { return !m_CurrentRE || m_CurrentRE->IsCanChangeRE(); }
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
void Student::CheckEventPriority() {}
void Student::ClearLimitDic() {}
void Student::SetIsRun(bool) {}
void Student::StartLianHong() {}
void Student::EndLianHong() {}
void Student::StartTuoYiFu() {}
void Student::EndTuoYiFu() {}
void Student::StartIn() {}
void Student::EndIn() {}
void Student::HideModel() {}
void Student::ShowModel() {}
RE::RoleEvent* Student::GetRoleEvent(REName name) const {
  const auto it = _reDic.find(name);
  return it == _reDic.end() ? nullptr : it->second.get();
}
