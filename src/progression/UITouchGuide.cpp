// The touch step on an interface control: it looks for the control under the interface's canvases
// until it shows, points the finger at it and, on a tap near it, does what the player's click would.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShowHide.h"
#include "framework/TextParse.h"
#include "progression/GuideManager.h"
#include "progression/TouchGuide.h"
#include "types/GuideNames.h"
#include "types/WorldHooks.h"

namespace Guide {

namespace {

constexpr float kLookSeconds = 0.1f;
// A control or parent that stays hidden or absent this many looks in a row makes the step skip itself.
constexpr int kMaxLooks = 30;
// How far the mask's hole reaches beyond the control on each side, in canvas units.
constexpr float kHolePadding = 12;

// The root object of the guide's own canvas, which the search leaves out.
const engine::GameObject* GuideCanvasRoot() {
  GuideManager* manager = GuideManager::HasInstance() ? GuideManager::GetInstance() : nullptr;
  engine::RectTransform* panel = manager ? manager->GuidePanel.Get() : nullptr;
  if (!panel) return nullptr;
  const engine::Transform* t = panel->transform();
  while (t->parent()) t = t->parent();
  return t->gameObject();
}

engine::GameObject* ChildAt(engine::GameObject* list, int32_t index) {
  if (!list || index < 0 || index >= list->transform()->childCount()) return nullptr;
  return list->transform()->GetChild(index)->gameObject();
}

engine::GameObject* Below(engine::GameObject* child, const std::string& path) {
  if (!child) return nullptr;
  if (path.empty()) return child;
  engine::Transform* t = child->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

void UITouchGuide::Parse(const std::vector<std::string>& data) {
  if (data.size() < 5) engine::LogError("UITouchGuide: the step takes at least 5 data entries, not {}", data.size());
  const auto at = [&data](size_t i) { return i < data.size() ? data[i] : std::string(); };
  _uiPathType = text::ParseEnum<UIPathType>(at(1), guide_names::kUIPathType).value_or(UIPathType::Default);
  _uiCommentType = text::ParseEnum<UICommentType>(at(2), guide_names::kUICommentType).value_or(UICommentType::Default);
  _parentName = at(3);
  _path = at(4);
  if (data.size() == 6) _delayTime = text::ParseFloat(data[5]).value_or(0.0f);
  if (data.size() == 7) {
    _childIdx = text::ParseInt(data[5]).value_or(0);
    _childPath = data[6];
  }
}

engine::GameObject* UITouchGuide::FindUnderMasterCanvas(const std::string& path) {
  if (path.empty()) return nullptr;
  // The interface's screens stand on several root canvases (the views on the academy's canvas, the
  // pop-ups on the pop-up canvas); the master canvas is searched first, then the others from the top.
  const engine::GameObject* guide = GuideCanvasRoot();
  std::vector<engine::Canvas*> roots;
  for (engine::Scene* scene : engine::World::Current().loadedScenes())
    for (const auto& root : scene->roots())
      if (engine::Canvas* canvas = root->GetComponent<engine::Canvas>();
          canvas && root.get() != guide && root->name() != "GuideCanvas")
        roots.push_back(canvas);
  std::stable_sort(roots.begin(), roots.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
    if (a->isMasterCanvas != b->isMasterCanvas) return a->isMasterCanvas;
    return a->sortingOrder > b->sortingOrder;
  });
  for (engine::Canvas* canvas : roots)
    if (engine::Transform* t = canvas->transform()->Find(path)) return t->gameObject();
  return nullptr;
}

bool UITouchGuide::checkIsVisible(const engine::GameObject* ui) {
  if (!ui) return false;
  // Views, drawers and pop-ups show and hide by their own state.
  if (const auto* screen = ui->GetComponent<engine::UIShowHide>()) return screen->IsVisible();
  if (const auto* button = ui->GetComponent<engine::Button>()) return button->isActiveAndEnabled();
  if (const auto* toggle = ui->GetComponent<engine::Toggle>()) return toggle->isActiveAndEnabled();
  return true;
}

void UITouchGuide::setTouch() {
  engine::GameObject* ui = _targetUI.Get();
  const engine::RectTransform* rt = ui ? ui->GetComponent<engine::RectTransform>() : nullptr;
  if (!rt) return;
  // The layout gives the control's rectangle on the screen directly, in pixels.
  targetScreenPos = rt->screenRect().center();
  engine::LogInfo("设置touch屏幕位置:({:.1f}, {:.1f})", targetScreenPos.x, targetScreenPos.y);
  const engine::Rect r = rt->rect();
  targetTouchRange = r.width > r.height ? r.width : r.height;
}

engine::Rect UITouchGuide::HoleOnScreen(engine::Vector2 pixelsPerUnit) const {
  engine::GameObject* ui = _targetUI.Get();
  const engine::RectTransform* rt = ui ? ui->GetComponent<engine::RectTransform>() : nullptr;
  if (!rt) return TouchGuide::HoleOnScreen(pixelsPerUnit);
  const engine::Rect r = rt->screenRect();
  const float px = kHolePadding * pixelsPerUnit.x, py = kHolePadding * pixelsPerUnit.y;
  return {r.x - px, r.y - py, r.width + 2 * px, r.height + 2 * py};
}

void UITouchGuide::trigger() {
  engine::GameObject* ui = _targetUI.Get();
  if (!ui) return;
  switch (_uiCommentType) {
    case UICommentType::UIToggle:
      if (auto* toggle = ui->GetComponent<engine::Toggle>()) {
        // Switched on it runs its click's work; a toggle already on does that work once more.
        if (toggle->isOn)
          toggle->onValueChanged.Invoke(true);
        else
          toggle->SetIsOn(true);
      }
      break;
    case UICommentType::UIButton:
      // The click a player's tap would make: a button that cannot be used takes none.
      if (auto* button = ui->GetComponent<engine::Button>()) button->OnPointerClick(engine::UIPointerEventData{});
      break;
    case UICommentType::UILvUpPanelCtrl:
      if (const WorldHooks& hooks = WorldHooks::Current(); hooks.HideLvUpPanel) hooks.HideLvUpPanel();
      break;
    case UICommentType::Default:
      break;
  }
}

engine::Routine UITouchGuide::StartUp() {
  bool found = false;
  co_await Search(found);
  if (found)
    co_await FingerStart();
  else
    NextStep();
}

engine::Routine UITouchGuide::Search(bool& found) {
  const double start = engine::World::Current().time().time;
  // Gives up a search that has been starting over for kTouchTargetTimeout.
  const auto outOfTime = [start](const std::string& what) {
    if (engine::World::Current().time().time - start < kTouchTargetTimeout) return false;
    engine::LogWarning("UITouchGuide: {} not found in {} s; the step is skipped", what, kTouchTargetTimeout);
    return true;
  };
  const auto gaveUp = [this](const char* what) {
    engine::LogWarning("UITouchGuide: {} of {}{} hidden or absent for {} looks; the step is skipped", what, _parentName,
                       _path, kMaxLooks);
  };
  while (true) {
    if (_targetUI) {
      found = true;
      co_return;
    }
    engine::LogInfo("暂时没找到:_targetUI");
    if (_uiPathType == UIPathType::Static) {
      engine::Weak<engine::GameObject> parent(FindUnderMasterCanvas(_parentName));
      int count = 0;
      if (_delayTime > 0) co_await engine::WaitSeconds(_delayTime);
      while (!checkIsVisible(parent.Get())) {
        ++count;
        engine::LogInfo("Static parentUI暂时没找到:{}", _parentName);
        if (!parent) parent = FindUnderMasterCanvas(_parentName);
        if (count >= kMaxLooks) {
          gaveUp("the parent");
          co_return;
        }
        co_await engine::WaitSeconds(kLookSeconds);
      }
      count = 0;
      engine::Weak<engine::GameObject> control(FindUnderMasterCanvas(_parentName + _path));
      while (true) {
        if (checkIsVisible(control.Get())) {
          _targetUI = control;
          setTouch();
          co_await engine::WaitSeconds(kLookSeconds);
          break;
        }
        engine::LogInfo("Static targetUI暂时没找到:{}{}", _parentName, _path);
        ++count;
        if (!control) control = FindUnderMasterCanvas(_parentName + _path);
        if (count >= kMaxLooks) {
          gaveUp("the control");
          co_return;
        }
        co_await engine::WaitSeconds(kLookSeconds);
      }
    } else if (_uiPathType == UIPathType::Dynamic) {
      engine::Weak<engine::GameObject> parent(FindUnderMasterCanvas(_parentName));
      int count = 0;
      while (!checkIsVisible(parent.Get())) {
        ++count;
        engine::LogInfo("Dynamic parentUI暂时没找到:{}", _parentName);
        if (!parent) parent = FindUnderMasterCanvas(_parentName);
        if (count >= kMaxLooks) {
          gaveUp("the parent");
          co_return;
        }
        co_await engine::WaitSeconds(kLookSeconds);
      }
      count = 0;
      engine::Weak<engine::GameObject> child(ChildAt(FindUnderMasterCanvas(_parentName + _path), _childIdx));
      if (!child) {
        // The list has not made that row yet: the search starts over, within the time-out.
        if (outOfTime("row " + std::to_string(_childIdx) + " of the list " + _parentName + _path)) co_return;
        co_await engine::WaitSeconds(kLookSeconds);
        continue;
      }
      engine::Weak<engine::GameObject> candidate(Below(child.Get(), _childPath));
      while (true) {
        if (checkIsVisible(candidate.Get())) {
          _targetUI = candidate;
          setTouch();
          co_await engine::WaitSeconds(kLookSeconds);
          break;
        }
        ++count;
        engine::LogInfo("Dynamic targetUI暂时没找到:{}", _childPath);
        if (!candidate) candidate = Below(child.Get(), _childPath);
        if (count >= kMaxLooks) {
          gaveUp("the list row's control");
          co_return;
        }
        co_await engine::WaitSeconds(kLookSeconds);
      }
    } else {
      // A path type that names no search finds nothing.
      if (outOfTime(_parentName + _path + " (its path type names no search)")) co_return;
      co_await engine::WaitSeconds(kLookSeconds);
    }
  }
}

}  // namespace Guide
