#include "battle/LeveDesignManager.h"

void LeveDesignManager::Init() {
  // The sum runs over SaveData.LevelSaveList, which is empty until the saved game is available.
  KeepHoursMony = 0;
}
