#include "engine/Log.h"
int main() { engine::LogInfo("academy"); return 0; }
