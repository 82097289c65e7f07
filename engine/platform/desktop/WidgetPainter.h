// Draws the scene's widgets and then the GUI draw list through Dear ImGui, each at its screen
// rectangle, in the modal layers' draw order, with the focus ring on the top dialog's focused
// widget unless a finger is the input in use. It only draws: input reaches the widgets through engine/ui/WidgetInput, before the
// simulation, exactly as in scripted runs. Text scales with Widget::UiScale.
//
// Assumes an ImGui frame is open and its display is the window; `toImGui` converts drawable
// pixels (the engine's screen) to ImGui's window coordinates.
#pragma once
#include <imgui.h>

#include <string>

#include "engine/platform/desktop/TextureCache.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Widgets.h"

namespace sh::desktop {

class WidgetPainter {
public:
    void Draw(const Scene* scene, const Screen& screen, const Input& input, const Gui& gui, float toImGui);

private:
    struct Box {
        ImVec2 min;
        ImVec2 max;
        ImVec2 Size() const { return {max.x - min.x, max.y - min.y}; }
    };
    Box ToBox(Rect rect) const;
    ImTextureID TextureId(const std::shared_ptr<Texture>& texture);
    // Words wrapped into the box's width, each line aligned, the block centred vertically.
    void Text(ImDrawList& list, const std::string& text, Box box, float fontSize, Color color, TextAlign align);

    // `font` is the text's size in ImGui units (TextPixels).
    void DrawLabel(ImDrawList& list, const Label& label, Box box, float font);
    void DrawButton(ImDrawList& list, const Button& button, Box box, float font, bool pointedAt);
    void DrawSlider(ImDrawList& list, const Slider& slider, Box box);
    void DrawToggle(ImDrawList& list, const Toggle& toggle, Box box, float font);
    void DrawFocusRing(ImDrawList& list, Box box);
    void DrawImage(ImDrawList& list, const Image& image, Box box);
    void DrawVirtualButton(ImDrawList& list, const VirtualButtonWidget& button, Box box, float font, bool held);
    void DrawCommands(ImDrawList& list, const Gui& gui);

    TextureCache textures_;
    float toImGui_ = 1.0f;
    float uiScale_ = 1.0f;  // Widget::UiScale of this frame's screen, in ImGui units
};

}  // namespace sh::desktop
