#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/ServiceSet.h"
#include "engine/core/Screen.h"

namespace sh {

// Layouts are authored in a 1280 x 720 reference frame and read from 960 reference pixels of
// width up (4:3 to 21:9): the scale follows the height, and the width where the screen is narrower
// than 4:3 (a phone held upright), so nothing is pushed off the screen or onto its neighbour.
// On a small screen of known density (a phone) that scale makes targets too small to hit, so the
// scale is raised until the smallest target is kTargetMm across, as far as the safe area still
// holds the compact frame every layout fits; the anchors then spread the layout over the screen.
float Widget::UiScale(const Screen& screen) {
    const float byHeight = static_cast<float>(screen.height) / 720.0f;
    const float byWidth = static_cast<float>(screen.width) / 960.0f;
    const float window = std::min(byHeight, byWidth);
    const float safeWidth = static_cast<float>(screen.width) - screen.insetLeft - screen.insetRight;
    const float safeHeight = static_cast<float>(screen.height) - screen.insetTop - screen.insetBottom;
    const float fits = std::min(safeWidth / kCompactWidth, safeHeight / kCompactHeight);
    const float physical = screen.pixelsPerMm * std::max(kTargetMm / kMinTarget, kTextMm / kMinText);
    // A small window keeps its smallest text legible (kLegibleText pixels) while the compact frame
    // fits; smaller still, the layouts fill the compact frame as a phone's do.
    const float legible = kLegibleText / kMinText;
    return std::max(0.25f, std::max(window, std::min(std::max(physical, legible), fits)));
}

Rect Widget::ScreenRect(const Screen& screen) const {
    Rect parent{screen.insetLeft, screen.insetTop, screen.width - screen.insetLeft - screen.insetRight,
                screen.height - screen.insetTop - screen.insetBottom};
    for (Entity* up = GetEntity().Parent(); up; up = up->Parent()) {
        if (const Widget* w = up->Get<Widget>()) {
            parent = w->ScreenRect(screen);
            break;
        }
    }
    const float scale = UiScale(screen);
    const Vec2 scaledSize = size * scale;
    const Vec2 at = Vec2(parent.x, parent.y) + anchor * Vec2(parent.width, parent.height) + offset * scale -
                    pivot * scaledSize;
    return {at.x, at.y, scaledSize.x, scaledSize.y};
}

void Widget::OnAttach() { GetScene().widgets_.Add(*this); }
void Widget::OnDetach() { GetScene().widgets_.Remove(*this); }

bool Widget::Visible() const {
    const Entity& e = GetEntity();
    return e.InPlay();
}

void Slider::SetValue(float v) {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    float next = std::clamp(v, lo, hi);
    if (wholeNumbers) next = std::round(next);
    if (next == value_) return;
    value_ = next;
    if (onValueChanged) onValueChanged(value_);
}

float Slider::NormalizedValue() const {
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    if (onValueChanged) onValueChanged(isOn_);
}

void Toggle::Press() {
    if (!interactable || !Visible() || (isOn_ && !allowSwitchOff)) return;
    SetIsOn(!isOn_);
}

void Button::Click() {
    if (!interactable || !Visible()) return;
    if (!pressCue.empty()) GetScene().Services().GetAudio().PlayInterface(pressCue);
    if (onClick) onClick();
}

float TextPixels(const Widget& widget, const Screen& screen) {
    constexpr float kControlFont = 18.0f;  // buttons, toggles and on-screen buttons
    const float scale = Widget::UiScale(screen);
    const float height = widget.size.y * scale;
    if (const auto* label = dynamic_cast<const Label*>(&widget)) return label->text.empty() ? 0.0f : label->fontSize * scale;
    if (const auto* button = dynamic_cast<const Button*>(&widget))
        return button->text.empty() ? 0.0f : std::min(kControlFont * scale, height * 0.7f);
    if (const auto* toggle = dynamic_cast<const Toggle*>(&widget)) return toggle->text.empty() ? 0.0f : kControlFont * scale;
    if (const auto* pad = dynamic_cast<const VirtualButtonWidget*>(&widget))
        return pad->text.empty() ? 0.0f : std::min(kControlFont * scale, height * 0.5f);
    return 0.0f;
}

std::vector<Widget*> VisibleWidgets(const Scene& scene) {
    std::vector<Widget*> out;
    for (Widget* w : scene.Widgets())
        if (w->Visible()) out.push_back(w);
    return out;
}

}  // namespace sh
