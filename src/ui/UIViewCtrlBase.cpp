/*
 * Binds a controller to the view on its own object, names that view and those below it, and passes
 * show and hide on to it; without a view, Awake logs an error and both calls do nothing.
 */
#include "ui/UIViewCtrlBase.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

void UIViewCtrlBase::Awake() {
  ctrlView = GetComponent<engine::UIView>();
  engine::UIView* own = ctrlView.Get();
  if (!own) {
    engine::LogError("{}: no view on the controller's object", name());
    return;
  }
  own->viewName = name();
  // The own view comes first in the list, so the children are numbered from 1.
  int i = 0;
  for (engine::UIView* view : gameObject()->GetComponentsInChildren<engine::UIView>()) {
    if (view != own) view->viewName = name() + "_" + std::to_string(i);
    ++i;
  }
}

void UIViewCtrlBase::Show(const UIOpenScreenParameterBase&) {
  if (engine::UIView* v = ctrlView.Get()) v->Show(false);
}

void UIViewCtrlBase::Hide() {
  if (engine::UIView* v = ctrlView.Get()) v->Hide(false);
}
