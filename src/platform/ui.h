#pragma once
// Screen-space UI: canvases and their widgets. Canvases draw above the world in their sorting
// order and are hit-tested before it. Layout works in reference pixels (1080 x 1920) scaled by
// screen width / 1080: a UIRect sits at its anchor point in the parent rectangle (the nearest
// ancestor UIRect, or the whole screen under the canvas) plus the Transform's localPosition, and
// has a size; both are multiplied by the local scales along the way.

#include <string>

#include "platform/assets.h"
#include "platform/authored_event.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/pointer.h"
#include "platform/types.h"

namespace wr {

constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;

class Canvas : public Component {
 public:
  Ref<Camera> worldCamera;  // the rendering camera
  float planeDistance = 100;
  int sortingOrder = 0;

  // Screen px per reference px.
  static float ScaleFactor();
};

class UIRect : public Component {
 public:
  Vector2 anchor{0.5f, 0.5f};  // 0..1 of the parent rectangle
  Vector2 size{100, 100};      // reference px
  Vector2 pivot{0.5f, 0.5f};   // 0..1 of the own rectangle

  // The rectangle on screen in px (rotation is not applied); empty outside a canvas.
  Rect ScreenRect() const;
  Vector2 ScreenCenter() const;
  // The canvas this rect belongs to (nearest ancestor), or empty.
  Ref<Canvas> GetCanvas() const;
};

// A drawn widget that can catch pointer presses.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Inside the widget's screen rectangle (needs a UIRect on the same object).
  bool ContainsScreenPoint(Vector2 screen) const;
};

class Image : public Graphic {
 public:
  SpriteRef sprite;  // without a sprite the rectangle is filled with the colour
  bool preserveAspect = false;
  // What is drawn now: the pressed sprite while a button that targets this image is held.
  SpriteRef ShownSprite() const;

 private:
  friend class Button;
  SpriteRef m_Override;
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;  // UTF-8
  int fontSize = 40;  // reference px
  TextAnchor alignment = TextAnchor::MiddleCenter;
  std::string font;  // asset path of a font; empty: the default font
};

class Button : public Component, public IPointerDown, public IPointerUp, public IPointerClick, public IPointerExit {
 public:
  bool interactable = true;
  SpriteRef pressedSprite;
  Ref<Image> targetGraphic;  // empty: the Image on the same object
  AuthoredEvent onClick;

  bool IsPressed() const { return m_Pressed; }
  // Raises onClick as a tap would (when interactable and active).
  void Press();

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;

 protected:
  void OnDisable() override;

 private:
  Ref<Image> Target() const;
  void SetPressed(bool pressed);
  bool m_Pressed = false;
};

// A horizontal slider. Children: a fill rect (stretched to the value) and a handle rect (moved
// to it), both optional. A press or drag on the slider sets the value from the pointer's x.
class Slider : public Component, public IPointerDown, public IPointerDrag {
 public:
  bool interactable = true;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<UIRect> fillRect;
  Ref<UIRect> handleRect;
  AuthoredEvent onValueChanged;  // carries the new value

  float value() const { return m_Value; }
  // Clamps (and rounds with wholeNumbers); raises onValueChanged when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerDrag(const PointerEventData& data) override;

 protected:
  void Awake() override;

 private:
  void Set(float v, bool notify);
  void SetFromScreen(Vector2 screen);
  void UpdateVisuals();
  float m_Value = 0;
};

}  // namespace wr
