// Placeholder bodies of the student's interface while its Parts are being built on this branch; every
// one of them is replaced by the real behaviour before the branch lands.
#include "characters/Student.h"

#include "characters/RE_StudentRoutine.h"
#include "data/save/SaveData.h"
#include "simulation/GameManager.h"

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
