// Placeholder bodies while the instructor is being built on this branch; replaced before it lands.
#include "characters/JiaoGuan.h"

void JiaoGuan::Init() { isJiangHuaDone = false; }
void JiaoGuan::JiangHua() {}
