// Widgets: components laid out on the screen by anchor, offset and size. Showing and hiding a
// widget is its entity's active flag. A widget on an entity whose parent also has a widget is laid
// out inside the parent's rectangle, otherwise inside the screen.
//
// Values set from code behave exactly as a user's change: a slider clamps (and rounds, with whole
// numbers) and raises its change event when the value changed; a toggle raises its event when it
// flips. The platform feeds user input through the same setters, and Button::Click.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/ui/Texture.h"

namespace sh {

struct Screen;
class Scene;
class Input;

class Widget : public Component {
public:
    // Layout, in a top-left-origin frame: the anchor point of the parent rectangle (0,0 its top-left,
    // 1,1 its bottom-right), the offset of the widget's pivot from it in pixels, the size in pixels
    // and the pivot within the widget (0,0 top-left).
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset{0.0f};
    Vec2 size{100.0f, 30.0f};
    Vec2 pivot{0.5f, 0.5f};
    // Pixels per reference pixel on `screen`: layouts are authored in a 1280 x 720 frame and fit
    // one of kCompactWidth x kCompactHeight (see Widgets.cpp).
    static float UiScale(const Screen& screen);
    // The smallest frame every layout fits, and the smallest target and text of every layout, in
    // reference pixels. Where the screen's density is known, a target is at least kTargetMm and a
    // line of text kTextMm high whenever the compact frame still fits.
    static constexpr float kCompactWidth = 744.0f;  // a 667 x 375 CSS-pixel phone holds 753 at 9 mm
    static constexpr float kCompactHeight = 416.0f;
    static constexpr float kMinTarget = 64.0f;
    static constexpr float kMinText = 18.0f;
    static constexpr float kTargetMm = 9.0f;
    static constexpr float kTextMm = 2.5f;
    static constexpr float kLegibleText = 12.0f;  // pixels: the smallest text on any window (640 x 360 and up)

    Widget& Place(Vec2 anchorAt, Vec2 offsetBy, Vec2 sizeOf, Vec2 pivotAt) {
        anchor = anchorAt;
        offset = offsetBy;
        size = sizeOf;
        pivot = pivotAt;
        return *this;
    }
    // Rectangle on the screen in top-left-origin pixels.
    Rect ScreenRect(const Screen& screen) const;
    bool Visible() const;
    // Whether a pointer pressed on it stops here. Labels, images and plain panels let it through to
    // the widget beneath, so a caption drawn over a button never takes the button's press.
    virtual bool CatchesPointer() const { return false; }

    void OnAttach() override;  // the scene lists its widgets (Scene::Widgets)
    void OnDetach() override;
};

enum class TextAlign { Left, Center, Right };

class Label : public Widget {
public:
    std::string text;
    float fontSize = 18.0f;
    Color color;
    TextAlign align = TextAlign::Left;
    void SetText(std::string t) { text = std::move(t); }
};

class Slider : public Widget {
public:
    bool CatchesPointer() const override { return true; }
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Color fillColor = Color::Rgb(0x3fa7ff);
    Color backColor = Color::Rgb(0x202838, 0.8f);
    std::function<void(float)> onValueChanged;

    float Value() const { return value_; }
    // Clamps to the range (rounds with whole numbers) and raises onValueChanged if it changed.
    void SetValue(float v);
    float NormalizedValue() const;

private:
    float value_ = 0.0f;
};

class Toggle : public Widget {
public:
    bool CatchesPointer() const override { return true; }
    std::string text;
    bool interactable = true;
    bool allowSwitchOff = true;  // false: one of a group that always has one on; a press does not turn it off
    std::function<void(bool)> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    // A user's press: flips it; ignored when not interactable or not visible, and when it is on
    // and may not be switched off.
    void Press();

private:
    bool isOn_ = false;
};

class Button : public Widget {
public:
    bool CatchesPointer() const override { return true; }
    std::string text;
    bool interactable = true;
    Color color = Color::Rgb(0x2a3b55, 0.9f);
    std::function<void()> onClick;
    std::string pressCue;  // interface sound of a click; empty is silent
    // A user's click: ignored when not interactable or not visible.
    void Click();
};

class Image : public Widget {
public:
    Sprite sprite;
    Color color;
};

// An on-screen button that is read through Input by name (held / pressed this frame) rather than by
// a click event. The platform sets Input's virtual button while a finger or the mouse is on it.
class VirtualButtonWidget : public Widget {
public:
    bool CatchesPointer() const override { return true; }
    std::string buttonName;
    std::string text;
    Color color = Color::Rgb(0x2a3b55, 0.7f);
};

// The pixel size of the text the widget shows (the font's line height, ascender to descender; a
// capital is about three quarters of it), as it is drawn on `screen`; 0 for a widget without text.
float TextPixels(const Widget& widget, const Screen& screen);

// Every widget of an active entity, in drawing order: entity creation order, then the order the
// widgets were added.
std::vector<Widget*> VisibleWidgets(const Scene& scene);


}  // namespace sh
