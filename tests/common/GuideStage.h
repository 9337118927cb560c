#pragma once
// Runs guide steps one at a time as the guide manager runs them: the guide canvas on, the step's start
// routine on a component of its own, the taps on the canvas's overlay handed to the step while it is
// active, and its request for the next step seen through the manager (which, showing no guide of its
// own, marks itself not running when a step asks to move on).
#include <gtest/gtest.h>

#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/SceneBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "progression/GuideBase.h"
#include "progression/GuideManager.h"
#include "progression/GuideMask.h"

class GuideStage {
 public:
  struct Runner : engine::Component {};

  // The guide canvas of the scene (the academy makes one), else a new one from its prefab.
  GuideStage() {
    canvas = engine::GameObject::Find("GuideCanvas");
    if (!canvas) {
      canvas = engine::Instantiate("Prefabs/UI/GuideCanvas");
      if (canvas) canvas->SetName("GuideCanvas");
    }
    EXPECT_NE(canvas, nullptr) << "no guide canvas";
    if (!canvas) return;
    manager = GuideManager::GetInstance();
    const auto at = [this](const char* path) {
      engine::Transform* t = canvas->transform()->Find(path);
      EXPECT_NE(t, nullptr) << path;
      return t ? t->gameObject() : nullptr;
    };
    manager->GuidePanel = at("GuidePanel")->GetComponent<engine::RectTransform>();
    manager->OverLay = at("GuidePanel/OverLay");
    manager->Finger = at("GuidePanel/finger");
    catcher = at("GuidePanel/OverLay/TapCatcher")->GetComponent<GuideTapCatcher>();
    catcher->onTap.AddListener([this](engine::Vector2 p) {
      if (step && step->IsActive) step->Input(p);
    });
    runner = engine::GameObject::Create("GuideStageRunner")->AddComponent<Runner>();
  }

  // Starts the step's start routine with the guide canvas on.
  void Run(std::shared_ptr<Guide::GuideBase> next) {
    step = std::move(next);
    canvas->GetComponent<engine::Canvas>()->SetEnabled(true);
    manager->IsRunning = true;
    runner->StartRoutine(step->StartUp());
  }
  // The step asked the guide to move on.
  bool MovedOn() const { return !manager->IsRunning; }
  // What the manager does with a step before it moves on.
  void Finish() {
    if (step) step->Finish();
  }

  engine::GameObject* canvas = nullptr;
  GuideManager* manager = nullptr;
  GuideTapCatcher* catcher = nullptr;
  Runner* runner = nullptr;
  std::shared_ptr<Guide::GuideBase> step;
};
