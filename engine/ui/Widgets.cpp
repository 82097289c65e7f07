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
float Widget::UiScale(const Screen& screen) {
    const float byHeight = static_cast<float>(screen.height) / 720.0f;
    const float byWidth = static_cast<float>(screen.width) / 960.0f;
    return std::max(0.25f, std::min(byHeight, byWidth));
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

void Widget::OnAttach() { GetScene().ListWidget(*this); }
void Widget::OnDetach() { GetScene().UnlistWidget(*this); }

// The scene's widget list lives with the widgets, since the scene knows them only by name. A widget
// goes after every widget of older entities and of its own, so the list stays in entity creation
// order whatever order a template attaches them in.
void Scene::ListWidget(Widget& w) {
    const uint64_t created = w.GetEntity().CreationIndex();
    const auto at = std::upper_bound(widgets_.begin(), widgets_.end(), created, [](uint64_t c, const Widget* other) {
        return c < other->GetEntity().CreationIndex();
    });
    widgets_.insert(at, &w);
}

void Scene::UnlistWidget(Widget& w) { widgets_.erase(std::find(widgets_.begin(), widgets_.end(), &w)); }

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

std::vector<Widget*> VisibleWidgets(const Scene& scene) {
    std::vector<Widget*> out;
    for (Widget* w : scene.Widgets())
        if (w->Visible()) out.push_back(w);
    return out;
}

}  // namespace sh
