#pragma once
// The tutorial guide: every guide's steps, built once from the guide table, the current step, and the
// requests of the function guides. Kept across scene loads; other parts hold back pop-ups, offers and
// visitors while IsRunning is set, and wait for IsStart at start-up.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/JsonFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/MonoSingleton.h"
#include "progression/GuideBase.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class GuideManager : public MonoSingleton<GuideManager> {
 public:
  enum class GuideId : int32_t {
    Default = 0,
    BaoDao = 1,  // registration tutorial
    ZhaoMu = 2,
    XiuJian = 3,
    UpToMoney = 100,
    UpToStar = 200,
    ChangeMapComplete = 303,
    JunYing = 400,
    BiYe = 500,
  };

  // Builds the guides from the guide table, then starts the saved guide.
  void Init() override;
  // First frame: marks the manager started when no saved guide is to be resumed.
  void Start() override;

  // Sets the saved guide going from the current step; with no guide to run, nothing runs.
  void startUp();
  // Called by the steps when they are done: finishes the current step and starts the next.
  void nextStep();
  // A request of a function guide by the game (ids 100, 200, 303, 400, 500 and others). The money
  // guide (100) is asked for only when the money is at least GUIDE_TRIGGER_MONEY_CONDITION, task
  // GUIDE_TRIGGER_MONEY_TASK_ID is among the current map's claimed tasks, the clinic has no built
  // slot and no guide runs. A request is dropped while another is under way.
  void TriggerGuideInGame(int32_t guideType);
  // Waits for a quiet screen, then starts the guide.
  engine::Routine TriggerFunctionGuide(int32_t guideId);

  // The registration tutorial (saved guide step 1) is being shown. It brings its own student, so the
  // academy holds back its buses and saved students and keeps that student out of the save. A saved
  // step 1 that no guide shows is a tutorial still to come, and the academy runs as usual meanwhile.
  static bool InRegistrationTutorial();

  // A guide request is waiting for a quiet screen.
  bool IsTriggering() const { return _isTriggering; }

  // The manager has started: a guide was set going or there was none to run.
  inline static bool IsStart = false;
  // A tutorial guide is being shown.
  bool IsRunning = false;
  bool IsAddedMoney = false;
  bool IsPause = false;

  // The guide canvas ("GuideCanvas", kept across scene loads) and its objects, found at creation:
  // "GuidePanel" (the finger's coordinate space) and under it "OverLay", "Model", "dialog" with its
  // "Text" and "continue" marks, and "finger". Empty when the scene has no guide canvas.
  engine::Canvas* GuideCanvas() const { return _guideCanvas.Get(); }
  // The camera the guide canvas is drawn with (the interface camera); none draws it over the screen.
  engine::Camera* UICamera() const;
  engine::Weak<engine::RectTransform> GuidePanel;
  engine::Weak<engine::GameObject> OverLay;
  engine::Weak<engine::GameObject> Model;
  engine::Weak<engine::GameObject> Dialog;
  engine::Weak<engine::GameObject> Finger;
  engine::Weak<engine::GameObject> Continue;
  engine::Weak<engine::Text> DialogText;

  // The guides by id, each its steps in order.
  const engine::OrderedDict<int32_t, std::vector<std::shared_ptr<Guide::GuideBase>>>& guides() const {
    return _guideDic;
  }

 private:
  bool MoneyGuideConditionMet() const;
  // Whether the saved current guide (SaveData.guideStepId) is one to resume; none is resumed until
  // the guide interface exists.
  bool HasSavedGuide() const;

  engine::Weak<engine::Canvas> _guideCanvas;
  engine::OrderedDict<int32_t, std::vector<std::shared_ptr<Guide::GuideBase>>> _guideDic;
  int32_t _stepIdx = 0;
  bool _isTriggering = false;
};
