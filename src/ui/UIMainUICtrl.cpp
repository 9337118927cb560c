/*
 * Runs the main screen's buttons, counters, red points, clock and advertisement buttons. Awake
 * fills the labels, subscribes the event handlers, collects and hides the schedule icons, hides
 * the advertisement buttons and binds the taps; Start then broadcasts the first refreshes, which
 * need those subscriptions in place. From there Update drives the clock, the icons and the
 * advertisement cool-downs, while events drive counters and red points. Most taps only broadcast a
 * request for a pop-up or panel. Scene objects may be missing: the small helpers accept null, so
 * an absent object just stays unchanged.
 */
#include "ui/UIMainUICtrl.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "characters/Student.h"
#include "data/Config.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/Global.h"
#include "framework/TextManager.h"
#include "framework/TextParse.h"
#include "progression/GuideManager.h"
#include "progression/TaskManager.h"
#include "services/AdManager.h"
#include "services/UserBehavior.h"
#include "simulation/GameManager.h"
#include "simulation/PathManager.h"
#include "simulation/RoleRoster.h"
#include "simulation/TimeManager.h"
#include "types/UIConst.h"
#include "ui/UIPaths.h"

namespace {

// Accepts null, so callers can pass the result of Child or a weak reference directly. It compares
// the object's own flag, not its visibility: a child switched on under a hidden parent counts as
// active already.
void SetActive(engine::GameObject* go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

// The comparison lets Update pass the clock text every frame while the label is written only when
// the text really changes.
void SetText(engine::Text* text, const std::string& value) {
  if (text && text->text != value) text->SetText(value);
}

// "07:05": the hour and the minute, two digits each.
// Written out by hand for the clock's own range (it is shown every frame); "%02d" for anything else.
std::string ClockText(int32_t hour, int32_t minute) {
  // The upper bound keeps each digit valid: an hour of 100 would give '0' + 10, which is the
  // character ':'. Within the range, 7 and 5 become '0', '7', ':', '0', '5'.
  if (hour >= 0 && hour < 100 && minute >= 0 && minute < 100) {
    const char text[5] = {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ':',
                          static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10)};
    // The array has no terminating zero, so the length must be passed along.
    return std::string(text, sizeof text);
  }
  // Reached for values outside two digits, such as 100 and 5, which give "100:05"; the width of
  // two is a minimum, not a limit.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", hour, minute);
  return buffer;
}

// The schedule a name stands for: a member's name or its number; Default for anything else.
ScheduleType ParseSchedule(const std::string& name) {
  static constexpr std::pair<const char*, ScheduleType> kNames[] = {{"XiShu", ScheduleType::XiShu},
                                                                    {"BaoDao", ScheduleType::BaoDao},
                                                                    {"ShuiJiao", ScheduleType::ShuiJiao},
                                                                    {"ChiFan", ScheduleType::ChiFan},
                                                                    {"ShangKe", ScheduleType::ShangKe},
                                                                    {"GouWu", ScheduleType::GouWu},
                                                                    {"KuaiDi", ScheduleType::KuaiDi},
                                                                    {"YiSheng", ScheduleType::YiSheng},
                                                                    {"ZiYouHuoDong", ScheduleType::ZiYouHuoDong},
                                                                    {"TiYuHuoDong", ScheduleType::TiYuHuoDong},
                                                                    {"TuShuGuan", ScheduleType::TuShuGuan},
                                                                    {"Swim", ScheduleType::Swim}};
  // Names must match exactly, including case; only when none does is the text tried as a number.
  for (const auto& [text, type] : kNames)
    if (name == text) return type;
  // The range is tested before the cast, so a number below XiShu or above Swim falls through to
  // Default, which the icon search takes as "not an icon".
  if (const std::optional<int32_t> number = text::ParseInt(name);
      number && *number >= static_cast<int32_t>(ScheduleType::XiShu) &&
      *number <= static_cast<int32_t>(ScheduleType::Swim))
    return static_cast<ScheduleType>(*number);
  return ScheduleType::Default;
}

// The chapter and troops panels open once the barracks guide is done, or for a player the server
// knows.
bool BattleOpen() {
  // A player in the Old state passes without a look at the saved guides; everyone else needs the
  // JunYing guide's id in the completed list.
  if (UserBehavior::State == UserBehavior::UserState::Old) return true;
  const std::vector<int32_t>& done = GameDataManager::instance().GetData().completeGuideIds;
  return std::find(done.begin(), done.end(), static_cast<int32_t>(GuideManager::GuideId::JunYing)) != done.end();
}

}  // namespace

// Searches from this controller's own transform on each call and keeps nothing; null when the path
// leads nowhere.
engine::GameObject* UIMainUICtrl::Child(const char* path) const {
  engine::Transform* t = transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

void UIMainUICtrl::Awake() {
  UIViewCtrlBase::Awake();
  // 2. The labels.
  const std::pair<std::string*, engine::Weak<engine::Text>*> labels[] = {
      {&diTuStr, &diTuText},     {&xiuJianStr, &xiuJianText},   {&tongJiStr, &tongJiText},    {&renWuStr, &renWuText},
      {&kaiPaiStr, &kaiPaiText}, {&xueShengStr, &xueShengText}, {&YuanGongStr, &YuanGongText}};
  // The pairs hold pointers to the members, so the keys and references are read in place; a label
  // that is not set is skipped.
  for (const auto& [key, text] : labels)
    if (engine::Text* t = text->Get()) t->SetText(TextManager::instance().GetString(*key));
  // 3. The advertisement buttons' parent.
  adsBtnContent = Child(ui_paths::kMainRight);
  // 4. The handlers, in this order.
  AutoRelease(EventManager::OnStudentInfoChange.Subscribe(this, &UIMainUICtrl::OnStudentInfoChange));
  AutoRelease(EventManager::OnHourLater.Subscribe(this, &UIMainUICtrl::OnHourLater));
  AutoRelease(EventManager::OnShowBagUI.Subscribe(this, &UIMainUICtrl::OnShowBagUI));
  // Both events that open the bag share one handler, so the same parts of the screen are hidden
  // whichever way it opens; OnHideBagUI brings them back for both.
  AutoRelease(EventManager::OnShowTaskBagUI.Subscribe(this, &UIMainUICtrl::OnShowBagUI));
  AutoRelease(EventManager::OnHideBagUI.Subscribe(this, &UIMainUICtrl::OnHideBagUI));
  AutoRelease(EventManager::OnShowEarnUI.Subscribe(this, &UIMainUICtrl::OnShowEarnUI));
  AutoRelease(EventManager::OnAdsArrive.Subscribe(this, &UIMainUICtrl::OnAdsArrive));
  AutoRelease(EventManager::OnAdsClose.Subscribe(this, &UIMainUICtrl::OnAdsClose));
  AutoRelease(EventManager::OnNightToDay.Subscribe(this, &UIMainUICtrl::OnShowNightToDay));
  AutoRelease(EventManager::OnTaskRedPointShow.Subscribe(this, &UIMainUICtrl::OnTaskRedPointShow));
  AutoRelease(EventManager::OnRefreshTaskUI.Subscribe(this, &UIMainUICtrl::OnRefreshTaskUI));
  AutoRelease(EventManager::OnShowBuildingRedPoint.Subscribe(this, &UIMainUICtrl::OnShowNewBuildingRedPoint));
  AutoRelease(EventManager::OnShowPropertyRedPoint.Subscribe(this, &UIMainUICtrl::OnShowPropertyRedPoint));
  AutoRelease(EventManager::OnCardRedPointShow.Subscribe(this, &UIMainUICtrl::OnCardRedPointShow));
  AutoRelease(EventManager::OnResetUI.Subscribe(this, &UIMainUICtrl::ResetUI));
  AutoRelease(EventManager::OnLeftUIShow.Subscribe(this, &UIMainUICtrl::OnLeftUIShow));
  AutoRelease(EventManager::OnLeftUIHide.Subscribe(this, &UIMainUICtrl::OnLeftUIHide));
  AutoRelease(EventManager::OnShowDoubleIncomeTime.Subscribe(this, &UIMainUICtrl::OnUpdateDoubleTime));
  AutoRelease(EventManager::OnShowMainUI.Subscribe(this, &UIMainUICtrl::OnShowMain));
  AutoRelease(EventManager::OnStudentBiYe.Subscribe(this, &UIMainUICtrl::OnStudentBiYe));
  AutoRelease(EventManager::OnStudentTuiXue.Subscribe(this, &UIMainUICtrl::OnStudentTuiXue));
  // 5. The schedule icons: every active object under WorkIcon (itself included) named after a
  // schedule; all hidden until the first frame sets them for its hour.
  _scheduleIconDic.clear();
  if (engine::GameObject* icons = WorkIcon.Get()) {
    // A std::function because the lambda calls itself. Capturing by reference is enough, as it is
    // used only inside this block.
    std::function<void(engine::Transform*)> gather = [&](engine::Transform* t) {
      // An inactive object ends the walk here, so its children are not collected either, even when
      // they carry schedule names.
      if (!t->gameObject()->activeSelf()) return;
      const ScheduleType type = ParseSchedule(t->gameObject()->name());
      // Entries are appended, not keyed: two icons named after the same schedule are both kept and
      // later switched together.
      if (type != ScheduleType::Default) _scheduleIconDic.emplace_back(type, t->gameObject());
      for (int i = 0; i < t->childCount(); ++i) gather(t->GetChild(i));
    };
    gather(icons->transform());
  }
  for (auto& [type, icon] : _scheduleIconDic) SetActive(icon.Get(), false);
  // 6. The advertisement buttons start hidden.
  if (engine::GameObject* right = adsBtnContent.Get())
    for (int i = 0; i < right->transform()->childCount(); ++i)
      SetActive(right->transform()->GetChild(i)->gameObject(), false);
  // 7.-10.
  earnList.clear();
  earnPool.clear();
  SetActive(DebugBtn.Get(), Global::IsDebug());
  for (auto& banner : LeftGOs) SetActive(banner.Get(), false);
  // Resets the cool-down records together with the buttons hidden above. The two must agree, since
  // Update skips an advertisement whose record says it is showing.
  _ads = {};
  BindButtons();
  // 11.
  FitScreen();
}

// Changes the scaler only on a screen wider in proportion than the reference. With a reference of
// 750 by 1334 (about 0.56), a 1536 by 2048 screen (0.75) sets the match to 1, while a 1080 by 2400
// one (0.45) leaves it as set in the scene. Both heights are checked first because they are
// divisors.
void UIMainUICtrl::FitScreen() {
  engine::Canvas* master = engine::Canvas::Master();
  engine::CanvasScaler* scaler = master ? master->GetComponent<engine::CanvasScaler>() : nullptr;
  if (!scaler || engine::Screen::height <= 0 || scaler->referenceResolution.y <= 0) return;
  // Converted before dividing: in whole numbers 1536 / 2048 would be 0 and the test below would
  // fail.
  const float screen = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
  if (screen > scaler->referenceResolution.x / scaler->referenceResolution.y) scaler->matchWidthOrHeight = 1;
}

// Works from one table of path and action. A path without a button is logged and skipped, so the
// remaining buttons are still bound.
void UIMainUICtrl::BindButtons() {
  using Action = std::function<void(UIMainUICtrl&)>;
  // Several buttons share a method and differ only in the number passed: the build, student and
  // statistics buttons open pages 0, 1 and 2 of the same panel, and the four advertisement buttons
  // pass 0 to 3 to ShowAD.
  const std::pair<const char*, Action> bindings[] = {
      {ui_paths::kMainTaskBtn, [](UIMainUICtrl& c) { c.ShowTask(); }},
      {ui_paths::kMainBuildBtn, [](UIMainUICtrl& c) { c.ShowGuanLi(0); }},
      {ui_paths::kMainMapBtn, [](UIMainUICtrl& c) { c.ShowMap(); }},
      {ui_paths::kMainStatisticsBtn, [](UIMainUICtrl& c) { c.ShowGuanLi(2); }},
      {ui_paths::kMainScheduleBtn, [](UIMainUICtrl& c) { c.ShowSchedule(); }},
      {ui_paths::kMainSettingBtn, [](UIMainUICtrl& c) { c.ShowSetting(); }},
      {ui_paths::kMainCardBtn, [](UIMainUICtrl& c) { c.ShowCard(); }},
      {ui_paths::kMainStudentBtn, [](UIMainUICtrl& c) { c.ShowGuanLi(1); }},
      {ui_paths::kMainStaffBtn, [](UIMainUICtrl& c) { c.ShowZhaoMuWorker(); }},
      {ui_paths::kMainLevelDesignBtn, [](UIMainUICtrl& c) { c.ShowLevelDesign(); }},
      {ui_paths::kMainJunYingBtn, [](UIMainUICtrl& c) { c.ShowJunYing(); }},
      {ui_paths::kMainDoubleIncomeBtn, [](UIMainUICtrl& c) { c.ShowDoubleIncome(); }},
      {ui_paths::kMainOfflineProfitBtn, [](UIMainUICtrl& c) { c.ShowOfflineProfit(); }},
      {ui_paths::kMainNightToDayBtn, [](UIMainUICtrl& c) { c.ShowNightToDay(); }},
      {ui_paths::kMainDebugBtn, [](UIMainUICtrl& c) { c.UpAllLevel(); }},
      {ui_paths::kMainBiYeBtn, [](UIMainUICtrl& c) { c.BiYeCallBack(); }},
      {ui_paths::kMainTuiXueBtn, [](UIMainUICtrl& c) { c.TuiXueCallBack(); }},
      {ui_paths::kMainAdMoney1Btn, [](UIMainUICtrl& c) { c.ShowAD(0); }},
      {ui_paths::kMainAdLackMoneyBtn, [](UIMainUICtrl& c) { c.ShowAD(1); }},
      {ui_paths::kMainAdMoney2Btn, [](UIMainUICtrl& c) { c.ShowAD(2); }},
      {ui_paths::kMainAdSoldierBtn, [](UIMainUICtrl& c) { c.ShowAD(3); }},
  };
  engine::Weak<UIMainUICtrl> self(this);
  for (const auto& [path, action] : bindings) {
    engine::GameObject* go = Child(path);
    engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!button) {
      engine::LogWarning("UIMainUICtrl: no button {}", path);
      continue;
    }
    // Clearing first keeps a repeated binding from running an action twice per tap. It also drops
    // listeners added elsewhere, so any extra ones must be added after this.
    button->onClick.RemoveAllListeners();
    // The action is copied because the table ends with this method; the controller is held weakly,
    // so a tap that comes after its destruction does nothing.
    button->onClick.AddListener([self, action] {
      if (UIMainUICtrl* c = self.Get()) action(*c);
    });
  }
}

// The tasks are refreshed before the broadcast so that its listeners read the new state. The
// second broadcast reaches OnShowNewBuildingRedPoint and sets the building dot for the first time.
void UIMainUICtrl::Start() {
  TaskManager::instance().FreshTasks();
  EventManager::OnRefreshTaskUI.BroadCastEvent();
  EventManager::OnShowBuildingRedPoint.BroadCastEvent();
}

void UIMainUICtrl::Update() {
  // Without a time manager the clock and icons are left alone, but the advertisement cool-downs
  // below still run.
  if (TimeManager::HasInstance()) {
    const TimeManager* time = TimeManager::GetInstance();
    const int32_t hour = time->GetCurrentHour();
    SetText(TimeText.Get(), ClockText(hour, time->GetCurrentMinute()));
    // The clock is checked every frame, the icons only when the hour differs from the one last
    // shown.
    if (hour != _showHour) ShowScheduleIcons(hour);
  }
  // The advertisement buttons come back when their cool-downs are over.
  const float dt = static_cast<float>(engine::World::Current().time().deltaTime);
  // The index pairs each tracked advertisement with its record, so both arrays must keep the same
  // order.
  for (size_t i = 0; i < kTrackedAds.size(); ++i) {
    AdState& ad = _ads[i];
    if (ad.showing) continue;
    // Tested before the frame's time is added, so the button returns one frame after the sum is
    // reached: with a cool-down of 1 and frames of 0.5, the timer reads 0, 0.5, then 1, and the
    // third frame shows the button.
    if (ad.timer >= ad.coolDown) {
      const int32_t index = GetAdsBtnIndex(kTrackedAds[i]);
      engine::GameObject* right = adsBtnContent.Get();
      if (right && index < right->transform()->childCount()) {
        engine::GameObject* button = right->transform()->GetChild(index)->gameObject();
        // Looks at real visibility. While the bag hides the parent, the button is switched on
        // beneath it and appears once OnHideBagUI shows the parent again.
        if (!button->activeInHierarchy()) {
          button->SetActive(true);
          ad.showing = true;
        }
      }
    } else {
      ad.timer += dt;
    }
  }
}

// Needs an existing time manager, which Update checks before calling. The hour is stored first, so
// Update does not call again until it changes.
void UIMainUICtrl::ShowScheduleIcons(int32_t hour) {
  _showHour = hour;
  const TimeManager* time = TimeManager::GetInstance();
  for (auto& [type, icon] : _scheduleIconDic) SetActive(icon.Get(), time->IsBusinessSchedule(type));
}

// ---- Counters and red points ----

void UIMainUICtrl::OnStudentInfoChange() {
  // The first label shows registered students over the number of places, for example "12/20".
  // Without a game manager both labels keep their last text.
  GameManager* game = GameManager::GetInstance();
  if (!game) return;
  std::string students = std::to_string(game->GetRegRoleAmount(RoleID::XueSheng));
  students += "/";
  students += std::to_string(game->GetItemPointAmount(ItemID::Chuang, RoleID::XueSheng));
  SetText(CurStudentText.Get(), students);
  char population[32];
  // "%g" drops trailing zeros, so 12.0 shows as "12" and 12.5 as "12.5"; it keeps six significant
  // digits.
  std::snprintf(population, sizeof population, "%g", static_cast<double>(GameDataManager::instance().GetPopulation()));
  SetText(BiYeNumText.Get(), population);
}

void UIMainUICtrl::ResetUI() {
  SetActive(BiYeBtn.Get(), false);
  OnStudentInfoChange();
}

// The arguments are ignored, as every room hides the same parts. Hiding the advertisement buttons'
// parent leaves each button's own flag untouched, so cool-downs go on behind the bag.
void UIMainUICtrl::OnShowBagUI(BuildingID, int32_t, int32_t, int32_t) {
  SetActive(Child(ui_paths::kMainRightTop), false);
  SetActive(adsBtnContent.Get(), false);
}

// Shows only the parent again; buttons still cooling down stay hidden through their own flags.
void UIMainUICtrl::OnHideBagUI() {
  SetActive(Child(ui_paths::kMainRightTop), true);
  SetActive(adsBtnContent.Get(), true);
}

void UIMainUICtrl::OnShowNightToDay(bool isShow) { SetActive(NightToDayImg.Get(), isShow); }

void UIMainUICtrl::OnTaskRedPointShow(bool isShow) { SetActive(Child(ui_paths::kMainTaskRedPoint), isShow); }

// Lights the dot when the money covers the cheapest unbuilt building. With prices of 300 and 120
// and money of 150, the lowest is 120 and the dot is on; when everything is built it is off.
void UIMainUICtrl::OnShowNewBuildingRedPoint() {
  GameDataManager& data = GameDataManager::instance();
  bool any = false;
  float lowest = 0;
  for (const BuildingData& building : data.GetMapData().buildings) {
    if (building.isBuilt == 1) continue;
    const float price = Config::GetBuidlingCost(static_cast<BuildingID>(building.id), data.GetBuildingIndex(building));
    // The first price is taken as it is, because the minimum with the starting 0 would always be
    // 0.
    lowest = any ? std::min(lowest, price) : price;
    any = true;
  }
  SetActive(Child(ui_paths::kMainBuildRedPoint), any && data.GetMoney() >= lowest);
}

// Judges the registered students as a group, not one by one. Two students with moods 0 and 90 give
// 90 / 400 = 0.225, above the limit; 0 and 80 give 0.2 and light the dot. One low value out of the
// four is enough. Without a student list the dot keeps its state.
void UIMainUICtrl::OnShowPropertyRedPoint() {
  GameManager* game = GameManager::GetInstance();
  if (!game || !game->RoleDic().HasList(RoleID::XueSheng)) return;
  float satiety = 0, clean = 0, mood = 0, health = 0;
  int registered = 0;
  for (Character* listed : game->RoleDic().Of(RoleID::XueSheng)) {
    auto* student = dynamic_cast<Student*>(listed);
    if (!student || !student->IsRegistered()) continue;
    ++registered;
    satiety += student->property.Satiety;
    clean += student->property.Clean;
    mood += student->property.Mood;
    health += student->property.Health;
  }
  // With nobody registered this is 0; the count is tested first below, so no division takes place
  // and the dot goes off.
  const float max = 200.0f * static_cast<float>(registered);
  const bool low =
      registered > 0 && (satiety / max <= 0.2f || clean / max <= 0.2f || mood / max <= 0.2f || health / max <= 0.2f);
  SetActive(Child(ui_paths::kMainStudentRedPoint), low);
}

// The text selects one of three states: empty shows neither dot nor time, exactly "00:00" shows
// the dot alone, and anything else, such as "04:30", shows that time with the suffix and no dot.
void UIMainUICtrl::OnCardRedPointShow(const std::string& time) {
  engine::GameObject* dot = Child(ui_paths::kMainCardRedPoint);
  engine::GameObject* label = Child(ui_paths::kMainCardTime);
  engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
  if (time.empty()) {
    SetText(text, "");
    SetActive(dot, false);
  } else if (time == "00:00") {
    SetActive(dot, true);
    SetText(text, "");
  } else {
    SetText(text, time + " 免费");
    SetActive(dot, false);
  }
}

// An empty text hides the label and leaves its old words in place; any other text shows it again.
void UIMainUICtrl::OnUpdateDoubleTime(const std::string& str) {
  engine::Text* text = DoubleIncomeTime.Get();
  if (!text) return;
  SetActive(text->gameObject(), !str.empty());
  if (!str.empty()) SetText(text, str);
}

void UIMainUICtrl::OnShowMain(bool b) {
  if (b)
    Show(UIOpenScreenParameterBase{});
  else
    Hide();
}

// The event switches the button both ways, but BiYeCallBack also hides it on a tap, so it stays
// away until the event asks for it again.
void UIMainUICtrl::OnStudentBiYe(bool isRunning) { SetActive(BiYeBtn.Get(), isRunning); }
void UIMainUICtrl::OnStudentTuiXue(bool isRunning) { SetActive(TuiXueBtn.Get(), isRunning); }

// ---- Buttons ----

void UIMainUICtrl::ShowLevelDesign() {
  // Checked at each tap, so finishing the guide opens the panel without any refresh of this
  // screen; until then a toast states the condition.
  if (BattleOpen())
    EventManager::OnPopUI.BroadCastEvent(UIConst::Popup_LevelDesign);
  else
    EventManager::OnShowToast.BroadCastEvent(UIConst::Popup_Toast, "完成军营引导后方可开启");
}

void UIMainUICtrl::ShowJunYing() {
  if (BattleOpen())
    EventManager::OnPopUI.BroadCastEvent(UIConst::Popup_TroopsWnd);
  else
    EventManager::OnShowToast.BroadCastEvent(UIConst::Popup_Toast, "完成军营引导后方可开启");
}

void UIMainUICtrl::ShowZhaoMuWorker() { EventManager::OnPopUI.BroadCastEvent(UIConst::Popup_ZhaoMu); }
void UIMainUICtrl::ShowGuanLi(int32_t page) { EventManager::OnShowGuanLiUI.BroadCastEvent(page); }
void UIMainUICtrl::ShowMap() { EventManager::OnPopUI.BroadCastEvent(UIConst::Popup_Map); }
void UIMainUICtrl::ShowSchedule() { EventManager::OnPopUI.BroadCastEvent(UIConst::Popup_Schedule); }
void UIMainUICtrl::ShowTask() { EventManager::OnPopUI.BroadCastEvent(UIConst::Popup_Task); }

// Without an ad manager the broadcast says false. It goes out before the pop-up is requested.
void UIMainUICtrl::ShowSetting() {
  // The ad buttons learn whether an ad is really loaded, not that one is.
  EventManager::OnAdLoaded.BroadCastEvent(AdManager::HasInstance() && AdManager::GetInstance()->IsRewardLoaded());
  EventManager::OnPopUI.BroadCastEvent(UIConst::Popup_Setting);
}

void UIMainUICtrl::ShowCard() { EventManager::OnShowCardUI.BroadCastEvent(0, std::string()); }

void UIMainUICtrl::ShowDoubleIncome() {
  EventManager::OnPopUI.BroadCastEvent(UIConst::Popup_DoubleIncome);
  // Recorded with the tap itself, whether or not an advertisement is watched afterwards.
  UserBehavior::instance().AppendOpenAdUIBehavior(1);
}

void UIMainUICtrl::ShowOfflineProfit() { EventManager::OnPopUI.BroadCastEvent(UIConst::Popup_OfflineProfit); }

void UIMainUICtrl::ShowNightToDay() {
  EventManager::OnPopUI.BroadCastEvent(UIConst::Popup_NightToDay);
  UserBehavior::instance().AppendOpenAdUIBehavior(6);
}

// Despite the name no level is raised here; the tap only requests the debug pop-up.
void UIMainUICtrl::UpAllLevel() { EventManager::OnPopUI.BroadCastEvent(UIConst::Popup_DebugPanel); }

// Moves the camera to the path manager's Graduation place. When that is missing the camera stays
// where it is, but the button is hidden all the same.
void UIMainUICtrl::BiYeCallBack() {
  PathManager* paths = PathManager::GetInstance();
  engine::Transform* place = paths ? paths->Graduation.Get() : nullptr;
  if (place) EventManager::OnCameraFocus.BroadCastEvent(place->position(), CameraCtrlTypes::FocusPos::Center, false);
  SetActive(BiYeBtn.Get(), false);
}

// Focuses the camera on the first unregistered student in list order whose health or mood is used
// up, then hides the button and stops. When none fits, neither the camera nor the button changes.
void UIMainUICtrl::TuiXueCallBack() {
  GameManager* game = GameManager::GetInstance();
  if (!game || !game->RoleDic().HasList(RoleID::XueSheng)) return;
  for (Character* listed : game->RoleDic().Of(RoleID::XueSheng)) {
    auto* student = dynamic_cast<Student*>(listed);
    if (!student || student->IsRegistered()) continue;
    // One value at exactly 0 is enough: health 0 with mood 50 is accepted, while health 0.5 with
    // mood 50 is passed over.
    if (student->property.Health != 0 && student->property.Mood != 0) continue;
    EventManager::OnCameraFocus.BroadCastEvent(student->transform()->position(), CameraCtrlTypes::FocusPos::Center,
                                               false);
    SetActive(TuiXueBtn.Get(), false);
    return;
  }
}
