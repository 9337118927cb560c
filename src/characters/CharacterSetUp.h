#pragma once
// How a character the spawner has just made from a template is set up as the kind it asks for: a
// student's body or saved record, a soldier's barracks or saved record. The program's start installs
// it as the SetUpCharacter hook.
#include "types/WorldHooks.h"

// False, changing nothing, when the character is not of the kind the set-up names or the set-up
// lacks the record that kind starts from.
bool SetUpCharacter(Character& made, const CharacterSetUp& setUp);
