#pragma once
// Builds small interface trees in code for the framework's tests: a portrait 1080 x 1920 screen and
// canvases scaled to that reference, so canvas units are pixels unless a test changes the screen.
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

struct ScreenSize {
  ScreenSize(int w, int h) : oldW(engine::Screen::width), oldH(engine::Screen::height) {
    engine::Screen::width = w;
    engine::Screen::height = h;
  }
  ~ScreenSize() {
    engine::Screen::width = oldW;
    engine::Screen::height = oldH;
  }
  int oldW, oldH;
};

inline engine::GameObject* MakeCanvas(engine::World& world, const std::string& name, int sortingOrder = 0) {
  engine::GameObject* go = world.CreateGameObject(name);
  go->AddComponent<engine::RectTransform>();
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  go->AddComponent<engine::CanvasScaler>();
  return go;
}

// An element under parent: anchors, size delta and anchored position; pivot at the centre.
inline engine::RectTransform* MakeElement(engine::GameObject* parent, const std::string& name,
                                          engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                          engine::Vector2 sizeDelta, engine::Vector2 position = {}) {
  engine::GameObject* go = engine::World::Current().CreateGameObject(name);
  go->transform()->SetParent(parent->transform(), false);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetAnchorMin(anchorMin);
  rt->SetAnchorMax(anchorMax);
  rt->SetSizeDelta(sizeDelta);
  rt->SetAnchoredPosition(position);
  return rt;
}

// A centred element of the given size with an image that takes hits.
inline engine::Image* MakeBox(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                              engine::Vector2 position = {}) {
  engine::RectTransform* rt = MakeElement(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
  return rt->gameObject()->AddComponent<engine::Image>();
}

}  // namespace uitest
