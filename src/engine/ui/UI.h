#pragma once
// The interface framework: a retained tree of scene objects with rect transforms and components, laid
// out, hit-tested and (by the desktop front end) drawn once per frame. It knows no game rule.
//
// Layout.  An element is an object with a RectTransform under an object with a Canvas. Its rectangle
//   comes from anchors in its parent's rectangle, a pivot, a size delta and the anchored position (the
//   object's local position x, y); local scale scales it about its pivot. A CanvasScaler scales a
//   canvas to a reference resolution (a portrait phone, 1080 x 1920), matching width or height. The
//   layout phase of World::Tick (after the end-of-frame routines) computes every screen rectangle and
//   the draw list; layout groups (row, column, grid) and content size fitters place and size children.
// Drawing order.  Canvases in ascending sort order; inside a canvas, hierarchy order (later siblings
//   on top). CanvasGroup multiplies alpha down the tree and can make a subtree non-interactable or let
//   hits through; Mask clips a subtree to a rectangle.
// Elements.  Image (sprite by name, colour, fill amount and fill method, native size), Text (size,
//   colour, alignment, overflow; rich-text mark-up kept verbatim for the renderer), Button, Toggle and
//   ToggleGroup, Slider, ScrollRect, ProgressBar, LayoutElement.
// Pointer.  UISystem queues pointer events and handles them at the start of the next frame: the
//   topmost hit target under the point takes presses, clicks (press and release over the same
//   element) and drags; a press on the interface never reaches the world; otherwise a tap goes to the
//   world through the main camera. currentTouch() is the object pressed this frame.
// Screens.  UIView (shown and hidden by category and name), UIDrawer (slides in and out, with an
//   overlay whose press is reported), UIPopup (made by name from "Prefabs/UI/Popups/<name>" by the
//   UIPopupManager, shown at once or through the first-in-first-out pop-up queue, on a pop-up canvas
//   that survives scene loads). Show and hide animations (fade, scale, slides) run on real time and
//   can be instant; listeners hear show started/finished and hide started/finished.
// Tweens.  engine/tween (moves, scales, rotations, values, sequences, eases) with interface shortcuts
//   in UITweens.h (anchored positions, fades, fills, typing texts, slider values).
// Pictures.  Sprites by name from "Sprites/index" (sizes, nine-slice borders); the front end draws the
//   picture files.
// Tests and scripted players.  UiDriver finds elements by path, taps them through the same hit test a
//   pointer uses, reads texts, fills and states, and lets frames pass.
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Popup.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/View.h"
