/*
 * Binds the keys of scene and prefab files to members of the interface components, one registry
 * entry for each concrete type. Plain members are bound directly, values that need more than a
 * write go through a setter, and links to other objects are bound as references. Two helpers add
 * the fields shared by selectables and by graphics. The keys are the file format: renaming one
 * here cuts off the files that use it.
 */
#include "engine/ui/UIComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Popup.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIJson.h"
#include "engine/ui/View.h"

namespace engine {

namespace {

// Takes the builder by value and returns nothing, so a caller with more fields to add keeps its
// own builder and relies on both adding to the same type.
template <class T>
void SelectableFields(ComponentTypeBuilder<T> b) {
  b.Field("interactable", &Selectable::interactable)
      .Field("transition", &Selectable::transition)
      .Field("colors", &Selectable::colors)
      .Ref("targetGraphic", &Selectable::targetGraphic);
}

template <class T>
ComponentTypeBuilder<T> GraphicFields(ComponentTypeBuilder<T> b) {
  // The layout copies raycastTarget into its draw items and does not watch it, hence the setter;
  // colour is not copied there, so a plain field will do.
  b.Field("color", &Graphic::color).Setter("raycastTarget", &Graphic::SetRaycastTarget);
  return b;
}

}  // namespace

void RegisterUIComponents() {
  auto& r = ComponentRegistry::Instance();
  // The layout's watches compare no RectTransform values, so these four go through the setters and
  // not straight into the members.
  r.Register<RectTransform>("RectTransform")
      .Setter("anchorMin", &RectTransform::SetAnchorMin)
      .Setter("anchorMax", &RectTransform::SetAnchorMax)
      .Setter("pivot", &RectTransform::SetPivot)
      .Setter("sizeDelta", &RectTransform::SetSizeDelta);
  GraphicFields(r.Register<Text>("Text"))
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("richText", &Text::richText)
      .Field("lineSpacing", &Text::lineSpacing);
  GraphicFields(r.Register<Image>("Image"))
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("material", &Image::material);
  // With a parent alpha of 0.5 and an alpha of 0.8 here, the subtree gets 0.4, or 0.8 when
  // ignoreParentGroups is on.
  r.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  // With showMaskGraphic off the mask's own graphic is not drawn, but it still clips and can still
  // be hit.
  r.Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
  SelectableFields(r.Register<Button>("Button"));
  r.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  auto toggle = r.Register<Toggle>("Toggle");
  SelectableFields(toggle);
  toggle.Field("isOn", &Toggle::isOn).Ref("group", &Toggle::group).Ref("graphic", &Toggle::graphic);
  auto slider = r.Register<Slider>("Slider");
  SelectableFields(slider);
  // The key "value" fills initialValue, so the key and the member differ in name.
  slider.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("direction", &Slider::direction)
      .Field("value", &Slider::initialValue)
      .Ref("fillRect", &Slider::fillRect)
      .Ref("handleRect", &Slider::handleRect);
  r.Register<ScrollRect>("ScrollRect")
      .Ref("content", &ScrollRect::content)
      .Ref("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical);
  // The parent's layout group reads these values and watches them, so a change lays out the parent
  // again.
  r.Register<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight);
  // Inherited settings are listed again for each concrete group, so a new shared one has to be
  // added to every group below. Padding as an array is left, right, top, bottom: [8, 8, 4, 2] puts
  // 4 at the top and 2 at the bottom.
  r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup")
      .Field("padding", &LayoutGroup::padding)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childControlCross", &HorizontalOrVerticalLayoutGroup::childControlCross);
  r.Register<VerticalLayoutGroup>("VerticalLayoutGroup")
      .Field("padding", &LayoutGroup::padding)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childControlCross", &HorizontalOrVerticalLayoutGroup::childControlCross);
  // This spacing is the grid's own, with an x and a y, unlike the single number of rows and
  // columns.
  r.Register<GridLayoutGroup>("GridLayoutGroup")
      .Field("padding", &LayoutGroup::padding)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
  // Works only beside an enabled layout group on the same object. PreferredSize sets the size
  // delta to the need less the anchored share: a need of 300 in a parent 1000 wide, with anchors 0
  // to 0.2, gives 300 - 200 = 100.
  r.Register<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
  // startHidden is read only in Awake, so it has to be filled in before the object wakes. An
  // animation of {"kind": 3, "duration": 0.4} slides from the bottom in 0.4 seconds and leaves the
  // ease as it was.
  r.Register<UIView>("UIView")
      .Field("viewCategory", &UIView::viewCategory)
      .Field("viewName", &UIView::viewName)
      .Field("startHidden", &UIShowHide::startHidden)
      .Field("showAnimation", &UIShowHide::showAnimation)
      .Field("hideAnimation", &UIShowHide::hideAnimation);
  // A drawer's file gives a direction and one duration in place of the two animations.
  r.Register<UIDrawer>("UIDrawer")
      .Field("drawerName", &UIDrawer::drawerName)
      .Field("closeDirection", &UIDrawer::closeDirection)
      .Field("duration", &UIDrawer::duration)
      .Ref("overlay", &UIDrawer::overlay);
  r.Register<UIPopup>("UIPopup")
      .Field("popupName", &UIPopup::popupName)
      .Field("addToPopupQueue", &UIPopup::addToPopupQueue)
      .Field("showInstantly", &UIPopup::showInstantly)
      .Field("hideOnBackButton", &UIPopup::hideOnBackButton)
      .RefList("labels", &UIPopup::labels)
      .RefList("images", &UIPopup::images)
      .RefList("buttons", &UIPopup::buttons)
      .Field("showAnimation", &UIShowHide::showAnimation)
      .Field("hideAnimation", &UIShowHide::hideAnimation);
  r.Register<ProgressBar>("ProgressBar")
      .Setter("value", &ProgressBar::SetValue)
      .Field("duration", &ProgressBar::duration)
      .Ref("fill", &ProgressBar::fill);
  r.Register<Camera>("Camera")
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("depth", &Camera::depth)
      .Field("backgroundColor", &Camera::backgroundColor);
  // Canvases of equal sortingOrder keep the order of their scenes and hierarchy. The scale factor
  // has no key, since each layout of the canvas overwrites it.
  r.Register<Canvas>("Canvas")
      .Field("isMasterCanvas", &Canvas::isMasterCanvas)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Ref("worldCamera", &Canvas::worldCamera);
  // Outside the Expand and Shrink modes the two ratios are blended by their logarithms: a 2160 x
  // 1920 screen against 1080 x 1920 has ratios 2 and 1, so a match of 0 gives 2, 1 gives 1 and 0.5
  // gives about 1.41. The match is clamped to 0 to 1.
  r.Register<CanvasScaler>("CanvasScaler")
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

}  // namespace engine
