#pragma once
// The head-up display of the academy: the clock and the schedule icons, the student and population
// counters, the buttons of every panel with their red points, the strip of the current task with its
// claim button, the graduation and drop-out buttons, the left banners, the earnings bars and the
// advertisement buttons at the right edge.
//
// The buttons are found under the view by their child paths (ui/UIPaths.h) and bound when the view
// is created; a button whose panel is not part of the game yet still asks the pop-up manager for it,
// which says once that the panel is missing.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "types/Enums.h"
#include "types/UIMainUICtrlTypes.h"
#include "ui/UIViewCtrlBase.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

struct TaskConfig;

class UIMainUICtrl : public UIViewCtrlBase, public UIMainUICtrlTypes {
 public:
  // The background colours of the earnings bars.
  enum class UIElement : int32_t { EarnBg_Earn = 0, EarnBg_Cost = 1 };
  static constexpr const char* UIColor(UIElement e) { return e == UIElement::EarnBg_Earn ? "#29B921" : "#F52B35"; }

  // One earnings bar: its object, its running rise-in, and whether the rise-in has finished.
  class EarnBarInfo {
   public:
    engine::Weak<engine::GameObject> bar;
    engine::TweenerHandle<float> tweenPosY;
    bool isMoved = false;
  };

  // Bars are this far apart, the newest at the bottom.
  static constexpr float kEarnBarStep = 45;
  // The advertisement types whose buttons come back after a cool-down.
  static constexpr std::array<AdType, 3> kTrackedAds = {AdType::Right_AD_Money_1, AdType::Right_AD_Money_2,
                                                        AdType::AddSoldier};

  // ---- Scene data ----
  std::string diTuStr, xiuJianStr, tongJiStr, renWuStr, kaiPaiStr, xueShengStr, YuanGongStr;
  engine::Weak<engine::Text> diTuText, xiuJianText, tongJiText, renWuText, kaiPaiText, xueShengText, YuanGongText;
  engine::Weak<engine::Text> TimeText;
  engine::Weak<engine::GameObject> NightToDayImg;
  // The prefab of an earnings bar.
  std::string EarnTemplate;
  engine::Weak<engine::GameObject> DebugBtn;
  engine::Weak<engine::GameObject> WorkIcon;
  engine::Weak<engine::Text> CurStudentText;
  engine::Weak<engine::Text> BiYeNumText;
  engine::Weak<engine::GameObject> TuiXueBtn;
  engine::Weak<engine::GameObject> BiYeBtn;
  // The banners by LeftUIName.
  std::vector<engine::Weak<engine::GameObject>> LeftGOs;
  engine::Weak<engine::Button> leftTaskButton;
  engine::Weak<engine::Image> tastProcess;
  // 0 the strip's title, 1 the task text, 2 the progress or claim text, 3 the reward amount.
  std::vector<engine::Weak<engine::Text>> taskUITexts;
  engine::Weak<engine::Text> DoubleIncomeTime;

  // Fills the labels, finds "Right", subscribes the handlers, gathers the schedule icons, hides the
  // advertisement buttons, the banners and (outside debug) the debug button, binds the buttons and
  // fits the master canvas to the screen.
  void Awake() override;
  // Draws the tasks first and the new-building red point.
  void Start() override;
  // The clock, the schedule icons at a new hour, the advertisement buttons' cool-downs.
  void Update() override;

  // ---- Event handlers ----
  void OnStudentInfoChange();
  void OnHourLater() {}
  void OnShowBagUI(BuildingID bId, int32_t bIdx, int32_t rIdx, int32_t iIdx);
  void OnHideBagUI();
  void OnShowEarnUI(CurrencyType type, float num, const std::string& des);
  void OnAdsArrive(AdType type);
  void OnAdsClose(AdType type);
  void OnShowNightToDay(bool isShow);
  void OnTaskRedPointShow(bool isShow);
  void OnRefreshTaskUI();
  void OnShowNewBuildingRedPoint();
  void OnShowPropertyRedPoint();
  void OnCardRedPointShow(const std::string& time);
  void ResetUI();
  void OnLeftUIShow(LeftUIName name, int32_t second);
  void OnLeftUIHide(LeftUIName name);
  void OnUpdateDoubleTime(const std::string& str);
  void OnShowMain(bool b);
  void OnStudentBiYe(bool isRunning);
  void OnStudentTuiXue(bool isRunning);

  // ---- Button actions ----
  void ShowLevelDesign();
  void ShowJunYing();
  void ShowZhaoMuWorker();
  void ShowGuanLi(int32_t page);
  void ShowAD(int32_t page);
  void ShowMap();
  void ShowSchedule();
  void ShowTask();
  void ShowSetting();
  void ShowCard();
  void ShowDoubleIncome();
  void ShowOfflineProfit();
  void ShowNightToDay();
  void UpAllLevel();
  // The graduation button: the camera goes to the graduation place, and the button hides.
  void BiYeCallBack();
  // The drop-out button: the camera goes to the first unregistered student whose Health or Mood is
  // 0, and the button hides; nothing when no student matches.
  void TuiXueCallBack();

  // Claims the strip's task: completes it, credits the reward and saves at once, then plays the sound
  // and the reward effect.
  void GetEarn(const TaskConfig& config);

  // The child of "Right" that offers an advertisement type.
  static int32_t GetAdsBtnIndex(AdType type);
  void SetAdsBtnStatus(int32_t index, bool isOpen);

  // ---- Read-outs ----
  const std::vector<std::shared_ptr<EarnBarInfo>>& EarnList() const { return earnList; }
  size_t EarnPoolSize() const { return earnPool.size(); }
  float AdCoolDown(AdType type) const;
  bool IsAdShowing(AdType type) const;

 private:
  struct AdState {
    bool showing = false;
    float timer = 0;
    float coolDown = 0;
  };
  // One banner's state: whether it is sliding out, and which showing its countdown belongs to.
  struct Banner {
    bool slidingOut = false;
    uint32_t showing = 0;
    engine::TweenHandle slide;
  };

  void BindButtons();
  void FitScreen();
  void ShowScheduleIcons(int32_t hour);
  engine::GameObject* Child(const char* path) const;
  AdState* Ad(AdType type);

  // Earnings bars.
  void resetEarnBarAni(const std::shared_ptr<EarnBarInfo>& info, int32_t idx, float parentHeight);
  void earnBarAni(const std::shared_ptr<EarnBarInfo>& info, int32_t idx, const char* colorHex);
  void Restack();
  // Banners.
  engine::Routine LeftUICutdown(LeftUIName name, int32_t totalNum, uint32_t showing);
  engine::GameObject* BannerSlide(LeftUIName name) const;

  engine::Weak<engine::GameObject> adsBtnContent;
  std::vector<std::pair<ScheduleType, engine::Weak<engine::GameObject>>> _scheduleIconDic;
  int32_t _showHour = -1;
  // The bars on screen, top first; those that have slid away, reused first.
  std::vector<std::shared_ptr<EarnBarInfo>> earnList;
  std::deque<std::shared_ptr<EarnBarInfo>> earnPool;
  std::array<AdState, 3> _ads{};
  std::array<Banner, 5> _banners{};
};
