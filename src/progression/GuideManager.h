#pragma once
// The tutorial guide: every guide's steps, built once from the guide table, the current step, and the
// requests of the function guides. Kept across scene loads; other parts hold back pop-ups, offers and
// visitors while IsRunning is set, and wait for IsStart at start-up.
//
// The guide canvas comes switched off, so it covers nothing until the manager shows a guide on it.
//
// The current guide's id is saved (SaveData.guideStepId); the step within it lives in memory only, so
// an interrupted guide starts again from its first step. A finished guide is recorded in
// SaveData.completeGuideIds and the guide of the next id follows at once when the table holds it. While
// a guide runs the guide canvas is on: it lies over every other interface (pop-ups included) and its
// full-screen "OverLay" takes every press, so the player reaches the interface and the world only
// through the steps, which the manager hands every finger tap.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/JsonFwd.h"
#include "engine/Math.h"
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

// The guide canvas's template and the objects the manager and its steps find under its root.
namespace guide_paths {
inline constexpr const char* kGuideCanvas = "Prefabs/UI/GuideCanvas";
inline constexpr const char* kPanel = "GuidePanel";
inline constexpr const char* kOverLay = "GuidePanel/OverLay";
inline constexpr const char* kModel = "GuidePanel/Model";
inline constexpr const char* kDialog = "GuidePanel/dialog";
inline constexpr const char* kDialogText = "GuidePanel/dialog/Text";
inline constexpr const char* kContinue = "GuidePanel/dialog/continue";
inline constexpr const char* kFinger = "GuidePanel/finger";
}  // namespace guide_paths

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
  // The three-star guide, asked for as UpToStar when the map has exactly three stars.
  static constexpr int32_t kThreeStarGuide = 300;

  // Creation: finds the guide canvas and its objects (hiding the model, dialog, finger and continue
  // mark), builds every guide's steps from the guide table, marks the saved guide running (its first
  // step starts once loading is done) and listens to the finger taps. Without a guide canvas it does
  // nothing more: no guides, no taps, and IsStart stays down.
  void Init() override;
  // First frame: with a saved guide to resume, waits for the loading to be done (looking every 0.1 s)
  // and starts its current step; otherwise marks the manager started and switches the canvas off.
  void Start() override;

  // Sets the saved guide going from the current step. A step whose routine already runs is left
  // running, so a second call starts nothing twice. A saved guide with no steps is finished at once and
  // the next one by number runs; with no guide to run, IsRunning drops and the canvas goes off.
  void startUp();
  // A finger tap at a screen point (pixels, origin lower left): handed to the current step while it is
  // active, else ignored.
  void OnTap(engine::Vector2 screenPosition);
  // Called by the steps when they are done: finishes the current step and starts the next; after the
  // last step the guide is recorded as finished and the guide of the next id follows.
  void nextStep();
  // A request of a function guide by the game. 200 asks for the star guide: at exactly three whole
  // stars the three-star guide (300) is asked for instead, at exactly one the star guide itself, at
  // any other count nothing. The money guide (100) is asked for only when the money is at least
  // GUIDE_TRIGGER_MONEY_CONDITION, task GUIDE_TRIGGER_MONEY_TASK_ID is among the current map's claimed
  // tasks, no clinic is built and no guide runs. A request is dropped while another is under way.
  void TriggerGuideInGame(int32_t guideType);
  // Drops a finished guide or one asked for while a guide runs; else waits (looking every 1 s) for a
  // quiet screen (no queued pop-up up, the card panels closed, no drawer open or opening) and starts the
  // guide from its first step, when the academy is there.
  engine::Routine TriggerFunctionGuide(int32_t guideId);

  // The registration tutorial is the saved current guide (saved guide step 1). It brings its own
  // student, so meanwhile the academy sends no buses, restores no saved students, keeps the registered
  // students heading for the dormitory and saves none of their values.
  static bool InRegistrationTutorial();

  // A guide request is waiting for a quiet screen.
  bool IsTriggering() const { return _isTriggering; }
  // The index of the current step in the current guide (memory only).
  int32_t StepIndex() const { return _stepIdx; }
  // The current step of the saved guide; none when no guide runs.
  Guide::GuideBase* CurrentStep() const;

  // The manager has started: a guide was set going or there was none to run.
  inline static bool IsStart = false;
  // A tutorial guide is being shown.
  bool IsRunning = false;
  bool IsAddedMoney = false;
  // Set by a dialog step marked "Pause" while it shows; nothing reads it.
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
  using Steps = std::vector<std::shared_ptr<Guide::GuideBase>>;

  bool MoneyGuideConditionMet() const;
  // A queued pop-up is up, the card panels are open, or a drawer is open or opening.
  static bool ScreenIsBusy();
  const Steps* SavedGuide() const;
  // Starts the current step of the saved guide, finishing guides that have no steps on the way; with
  // no guide left to run, ends the guide (IsRunning false, canvas off).
  void RunCurrentStep();
  // Records the saved guide as finished and makes the next id the saved guide.
  void CompleteSavedGuide();
  void EndGuide();
  void SetCanvasEnabled(bool enabled);
  engine::Routine ResumeWhenLoaded();

  engine::Weak<engine::Canvas> _guideCanvas;
  engine::OrderedDict<int32_t, Steps> _guideDic;
  int32_t _stepIdx = 0;
  bool _isTriggering = false;
  // The routine of the step started last, and that step.
  engine::RoutineHandle _stepRoutine;
  const Guide::GuideBase* _routineStep = nullptr;
  uint64_t _stepRun = 0;
};
