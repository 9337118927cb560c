#pragma once
// The drill instructor of the graduation ceremony: placed at the army command point and started at
// each graduation, he walks to his speaking point on the square, waits for the graduates, gives his
// speech when asked, then walks back and vanishes until the next graduation.
#include <cstdint>

#include "engine/Component.h"

class JiaoGuan : public engine::Component {
 public:
  enum class Step : int32_t { GoToJiangHua = 0, Wait = 1, JiangHua = 2, GoBack = 3 };

  // Starts him for a graduation.
  void Init();
  // Asks for the speech.
  void JiangHua();

  bool isJiangHuaDone = false;

 protected:
  Step _step = Step::GoToJiangHua;
};
