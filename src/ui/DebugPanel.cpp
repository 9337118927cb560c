#include "ui/DebugPanel.h"

#include "data/GameDataManager.h"
#include "data/HeroDataManager.h"
#include "data/TroopsDataManager.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "simulation/Character.h"
#include "simulation/GameManager.h"
#include "simulation/Spawner.h"

namespace Constant::UI::PopUp {

void DebugPanel::ClearData(bool flag) {
  GameDataManager& data = GameDataManager::instance();
  data.Clear();  // a new game from the initial save
  HeroDataManager::instance().Clear();
  TroopsDataManager::instance().Clear();
  engine::Storage::Prefs().SetInt("CurMapID", static_cast<int>(Global::curMapID()));
  data.SetGuideStepId(flag ? 1 : 99);
  // The application ends next, so the chosen guide step is stored now rather than at a later save.
  data.SaveGame();
  engine::World::Current().Quit();
}

void DebugPanel::MaxStudent() {
  GameManager* gm = GameManager::GetInstance();
  Spawner* spawner = Spawner::GetInstance();
  if (!gm || !spawner) return;
  // One saved, registered student for every free bed place. A student that cannot be made, or that
  // does not take its place, ends the filling (its record goes again), so the loop always ends.
  std::vector<StudentData>& students = GameDataManager::instance().GetMapData().students;
  for (uint32_t uid = gm->RoleRegisterPoint(ItemID::Chuang, RoleID::XueSheng); uid != 0;
       uid = gm->RoleRegisterPoint(ItemID::Chuang, RoleID::XueSheng)) {
    StudentData data;
    data.registerUid = uid;
    students.push_back(data);
    const Character* student = spawner->CreateStudent(&data, -1);
    if (!student || student->RegisterPointUid() != uid ||
        gm->RoleRegisterPoint(ItemID::Chuang, RoleID::XueSheng) == uid) {
      if (!student) GameDataManager::instance().RemoveStudent(uid);
      break;
    }
  }
  EventManager::OnStudentInfoChange.BroadCastEvent();
}

}  // namespace Constant::UI::PopUp
