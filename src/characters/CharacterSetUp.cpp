/*
 * Dispatches on the requested kind: the character is downcast to the matching class, then a new
 * one gets a single field and a saved one is loaded from its record. The cast and the record are
 * tested ahead of the first write, which keeps a refusal free of side effects.
 */
#include "characters/CharacterSetUp.h"

#include "characters/JiaoGuan.h"
#include "characters/Soldier.h"
#include "characters/Student.h"

bool SetUpCharacter(Character& made, const CharacterSetUp& setUp) {
  switch (setUp.kind) {
    case CharacterSetUp::Kind::NewStudent: {
      auto* student = dynamic_cast<Student*>(&made);
      if (!student) return false;
      student->Sex = setUp.body;
      return true;
    }
    case CharacterSetUp::Kind::SavedStudent: {
      auto* student = dynamic_cast<Student*>(&made);
      if (!student || !setUp.student) return false;
      student->InitBySaveData(*setUp.student);
      return true;
    }
    case CharacterSetUp::Kind::NewSoldier: {
      auto* soldier = dynamic_cast<Soldier*>(&made);
      if (!soldier) return false;
      soldier->JunYingId = JunYingID::Lu;
      return true;
    }
    case CharacterSetUp::Kind::SavedSoldier: {
      auto* soldier = dynamic_cast<Soldier*>(&made);
      if (!soldier || !setUp.soldier) return false;
      soldier->Init(*setUp.soldier);
      return true;
    }
    // An instructor takes no data, so the type test alone decides.
    case CharacterSetUp::Kind::Instructor:
      return dynamic_cast<JiaoGuan*>(&made) != nullptr;
  }
  // Reached only by a kind value that no case above handles.
  return false;
}
