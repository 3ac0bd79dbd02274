/*
 * Works out where widgets lie on screen and turns pointer events into button and slider changes.
 * Layout is recomputed on each request by climbing to the canvas and applying anchors, positions
 * and scales on the way back down. Hit tests and slider drags both use that rectangle. Button
 * changes go through SetPressed, which also swaps the target image's sprite, and slider changes go
 * through Set, which limits the value, updates the child rects and then notifies. The
 * registrations at the end expose the fields and operations by name.
 */
#include "platform/ui.h"

#include <cmath>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace wr {

float Canvas::ScaleFactor() { return static_cast<float>(Screen::width()) / kReferenceWidth; }

namespace {
Rect FullScreen() { return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

// The rectangle of an object's children and their px per reference px; false outside a canvas.
bool LayoutOf(const GameObject& obj, Rect& rect, float& scaleX, float& scaleY, int depth = 0) {
  // Bounds the climb; an object nested deeper than this below its canvas is treated as outside
  // one.
  if (depth > 64) return false;
  // The canvas ends the climb with the full screen, so its own transform and those above it have
  // no effect.
  if (auto canvas = obj.GetComponent<Canvas>()) {
    rect = FullScreen();
    scaleX = scaleY = Canvas::ScaleFactor();
    return true;
  }
  GameObject* parent = obj.TransformRef().ParentObject();
  if (!parent) return false;
  Rect parentRect;
  float kx = 1, ky = 1;
  // The parent must be solved first, since its rectangle and scale are the inputs for this one.
  if (!LayoutOf(*parent, parentRect, kx, ky, depth + 1)) return false;
  Vector3 ls = obj.TransformRef().localScale();
  auto ui = obj.GetComponent<UIRect>();
  if (!ui) {
    // A plain object passes its parent's rectangle on, moved by its position.
    Vector3 lp = obj.TransformRef().localPosition();
    rect = {parentRect.x + lp.x * kx, parentRect.y + lp.y * ky, parentRect.width, parentRect.height};
    // The scale affects what lies below this object, not the size of the rectangle passed on.
    scaleX = kx * ls.x;
    scaleY = ky * ls.y;
    return true;
  }
  Vector3 lp = obj.TransformRef().localPosition();
  // In a parent 1080 wide at x 0 with factor 1, anchor 0.5 and local x 100 give 640; a width of
  // 200 with pivot 0.5 then starts at 540.
  float px = parentRect.x + ui->anchor.x * parentRect.width + lp.x * kx;
  float py = parentRect.y + ui->anchor.y * parentRect.height + lp.y * ky;
  scaleX = kx * ls.x;
  scaleY = ky * ls.y;
  // A mirrored object has a negative scale; the absolute value keeps width and height positive for
  // Rect::Contains.
  float w = ui->size.x * std::fabs(scaleX), h = ui->size.y * std::fabs(scaleY);
  rect = {px - ui->pivot.x * w, py - ui->pivot.y * h, w, h};
  return true;
}
}  // namespace

Rect UIRect::ScreenRect() const {
  Rect r;
  float kx = 1, ky = 1;
  if (!LayoutOf(Owner(), r, kx, ky)) return {};
  if (Owner().GetComponent<Canvas>()) return FullScreen();
  return r;
}

Vector2 UIRect::ScreenCenter() const {
  Rect r = ScreenRect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

Ref<Canvas> UIRect::GetCanvas() const { return Owner().GetComponentInParent<Canvas>(); }

bool Graphic::ContainsScreenPoint(Vector2 screen) const {
  auto rect = GetComponent<UIRect>();
  // Outside a canvas ScreenRect is an empty rectangle at the origin, which would still contain the
  // point (0, 0).
  if (!rect || !rect->GetCanvas()) return false;
  return rect->ScreenRect().Contains(screen);
}

SpriteRef Image::ShownSprite() const { return m_Override ? m_Override : sprite; }

// ---------------------------------------------------------------- Button

Ref<Image> Button::Target() const { return targetGraphic ? targetGraphic : GetComponent<Image>(); }

void Button::SetPressed(bool pressed) {
  m_Pressed = pressed;
  // An empty override makes ShownSprite fall back to the image's own sprite, so a button without a
  // pressedSprite looks the same when held.
  if (Ref<Image> image = Target()) image->m_Override = (pressed && interactable) ? pressedSprite : nullptr;
}

void Button::Press() {
  if (!interactable || !IsActiveAndEnabled()) return;
  onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
  if (interactable) SetPressed(true);
}
// Not tied to interactable, so a button switched off while held still loses its pressed look.
void Button::OnPointerUp(const PointerEventData&) { SetPressed(false); }
void Button::OnPointerExit(const PointerEventData&) { SetPressed(false); }
void Button::OnPointerClick(const PointerEventData&) { Press(); }
// Otherwise a button disabled while held would keep its pressed state and sprite.
void Button::OnDisable() { SetPressed(false); }

// ---------------------------------------------------------------- Slider

void Slider::Awake() { Set(m_Value, false); }

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Also holds for a reversed range: with minValue 10 and maxValue 0, the value 2 gives -8 / -10,
  // or 0.8.
  return Mathf::Clamp01((m_Value - minValue) / (maxValue - minValue));
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  // std::clamp needs ordered bounds, and minValue may be the larger one.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN differs even from itself, so once stored it would make every later value count as changed.
  if (std::isnan(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != m_Value;
  m_Value = v;
  // Runs even when the value is the same, because the range or the slider's size may have changed,
  // and before the event, so listeners find the rects up to date.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(m_Value);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  // Without an object the lookup is skipped and the width counts as 0.
  auto own = gameObject() ? GetComponent<UIRect>() : Ref<UIRect>();
  float width = own ? own->size.x : 0;
  if (fillRect) {
    // The fill grows from the left edge of the slider.
    fillRect->anchor = {0, fillRect->anchor.y};
    fillRect->pivot = {0, fillRect->pivot.y};
    fillRect->size = {width * t, fillRect->size.y};
    fillRect->transform()->SetLocalPosition({0, fillRect->transform()->localPosition().y, 0});
  }
  if (handleRect) {
    // The anchor is a fraction of the handle's parent rectangle: t 0.25 puts it a quarter of the
    // way along.
    handleRect->anchor = {t, handleRect->anchor.y};
    handleRect->transform()->SetLocalPosition({0, handleRect->transform()->localPosition().y, 0});
  }
}

void Slider::SetFromScreen(Vector2 screen) {
  if (!interactable) return;
  auto own = GetComponent<UIRect>();
  if (!own) return;
  Rect r = own->ScreenRect();
  // Covers the empty rectangle of a slider outside a canvas and avoids dividing by zero.
  if (r.width <= 0) return;
  // Clamping holds the value at an end when a drag goes past it. With the rectangle at x 100 and
  // 400 wide, a pointer at 200 gives 0.25, which is 2.5 in a range of 0 to 10.
  float t = Mathf::Clamp01((screen.x - r.x) / r.width);
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEventData& data) { SetFromScreen(data.position); }
void Slider::OnPointerDrag(const PointerEventData& data) { SetFromScreen(data.position); }

// ---------------------------------------------------------------- registration

WR_REGISTER_COMPONENT(Canvas) {
  t.Field("worldCamera", &Canvas::worldCamera);
  t.Field("planeDistance", &Canvas::planeDistance);
  t.Field("sortingOrder", &Canvas::sortingOrder);
}

WR_REGISTER_COMPONENT(UIRect) {
  t.Field("anchor", &UIRect::anchor);
  t.Field("size", &UIRect::size);
  t.Field("pivot", &UIRect::pivot);
}

WR_REGISTER_COMPONENT(Graphic) {
  t.Abstract();
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
}

WR_REGISTER_COMPONENT(Image) {
  t.Base<Graphic>();
  t.Field("sprite", &Image::sprite);
  t.Field("preserveAspect", &Image::preserveAspect);
}

// The numbers must follow the declaration order of TextAnchor.
WR_REGISTER_ENUM(TextAnchor, {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                              {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7},
                              {"LowerRight", 8}});

WR_REGISTER_COMPONENT(Text) {
  t.Base<Graphic>();
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize);
  t.Field("alignment", &Text::alignment);
  t.Field("font", &Text::font);
}

WR_REGISTER_COMPONENT(Button) {
  t.Field("interactable", &Button::interactable);
  t.Field("pressedSprite", &Button::pressedSprite);
  t.Field("targetGraphic", &Button::targetGraphic);
  t.Field("onClick", &Button::onClick);
  t.Op("Press", &Button::Press);
}

WR_REGISTER_COMPONENT(Slider) {
  t.Field("interactable", &Slider::interactable);
  t.Field("minValue", &Slider::minValue);
  t.Field("maxValue", &Slider::maxValue);
  t.Field("wholeNumbers", &Slider::wholeNumbers);
  t.Field("fillRect", &Slider::fillRect);
  t.Field("handleRect", &Slider::handleRect);
  // Writing the property raises no onValueChanged, while the SetValue operation does.
  t.Property("value", &Slider::value, &Slider::SetValueWithoutNotify);
  t.Field("onValueChanged", &Slider::onValueChanged);
  t.Op("SetValue", &Slider::SetValue);
}

}  // namespace wr
