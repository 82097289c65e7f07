/*
 * Paints the scene's widgets and the Gui's commands through ImGui draw lists, in one undecorated
 * window that covers the display. Draw is the entry point and must run inside an ImGui frame: it
 * stores the two scales the helpers read, walks the WidgetStack in drawing order and sends each
 * widget to the painter for its type. Those painters convert colours with ToU32 and write their
 * captions through Text, which wraps and aligns them. Textures come from the cache, which uploads
 * them when they are first needed, so drawing may also make GL calls.
 */
#include "engine/platform/desktop/WidgetPainter.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Modal.h"

namespace sh::desktop {

namespace {

// Corner radius in ImGui units; unlike the text and the focus ring it does not grow with uiScale_.
constexpr float kRounding = 4.0f;

// alphaScale multiplies the colour's own alpha, so a colour at 0.9 faded by 0.45 ends near 0.4.
ImU32 ToU32(Color c, float alphaScale = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alphaScale));
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Channels stop at 1 and alpha is kept: adding 0.25 to a red of 0.9 gives 1.
Color Brighter(Color c, float by) {
    return {std::min(1.0f, c.r + by), std::min(1.0f, c.g + by), std::min(1.0f, c.b + by), c.a};
}

// Breaks text greedily into lines no wider than `width`, at white space only. Line breaks in the
// text are kept, and an empty paragraph gives an empty line. Runs of spaces shrink to one.
std::vector<std::string> Wrap(const std::string& text, float width, float fontSize) {
    ImFont* font = ImGui::GetFont();
    const auto measure = [&](const std::string& s) { return font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, s.c_str()).x; };
    // Most texts (the HUD's, every frame) are one line that fits: words joined by single spaces, as
    // the pass below would give them back, but without its streams and copies.
    const bool plain = !text.empty() && text.front() != ' ' && text.back() != ' ' &&
                       text.find_first_of("\t\n\v\f\r") == std::string::npos && text.find("  ") == std::string::npos;
    if (plain && measure(text) <= width) return {text};
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        std::istringstream words(paragraph);
        std::string line;
        for (std::string word; words >> word;) {
            const std::string longer = line.empty() ? word : line + " " + word;
            // The test for an empty line lets a word wider than the box stand on a line of its own
            // and stick out, instead of leaving an empty line before it.
            if (!line.empty() && measure(longer) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

// Only scales, with no flip, as both sides measure y downwards. At a scale of 0.5 a rect at (100,
// 40) sized 200x60 becomes the box from (50, 20) to (150, 50).
WidgetPainter::Box WidgetPainter::ToBox(Rect rect) const {
    return {{rect.x * toImGui_, rect.y * toImGui_}, {(rect.x + rect.width) * toImGui_, (rect.y + rect.height) * toImGui_}};
}

ImTextureID WidgetPainter::TextureId(const std::shared_ptr<Texture>& texture) {
    // The GL name is widened to pointer size first, so the cast to ImTextureID does not change
    // width.
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(textures_.Get(texture)));
}

void WidgetPainter::Text(ImDrawList& list, const std::string& text, Box box, float fontSize, Color color,
                         TextAlign align) {
    if (text.empty() || fontSize <= 0.0f) return;
    ImFont* font = ImGui::GetFont();
    const std::vector<std::string> lines = Wrap(text, box.Size().x, fontSize);
    const float lineHeight = fontSize * 1.15f;
    // Centres the block of lines vertically. At font size 20 a line takes 23, so two lines in a
    // box 100 high start 27 below its top. A block taller than the box sticks out equally above
    // and below, as nothing clips it here.
    float y = box.min.y + (box.Size().y - lineHeight * static_cast<float>(lines.size())) * 0.5f;
    for (const std::string& line : lines) {
        const float width = font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, line.c_str()).x;
        float x = box.min.x;
        if (align == TextAlign::Center) x += (box.Size().x - width) * 0.5f;
        if (align == TextAlign::Right) x = box.max.x - width;
        list.AddText(font, fontSize, ImVec2(x, y), ToU32(color), line.c_str());
        y += lineHeight;
    }
}

void WidgetPainter::DrawLabel(ImDrawList& list, const Label& label, Box box, float font) {
    Text(list, label.text, box, font, label.color, label.align);
}

void WidgetPainter::DrawButton(ImDrawList& list, const Button& button, Box box, float font, bool pointedAt) {
    const bool hovered = pointedAt && button.interactable;
    // The outline below is brightened from this colour, so it gets lighter under the pointer too.
    const Color back = button.interactable ? Brighter(button.color, hovered ? 0.12f : 0.0f) : button.color;
    list.AddRectFilled(box.min, box.max, ToU32(back, button.interactable ? 1.0f : 0.45f), kRounding);
    list.AddRect(box.min, box.max, ToU32(Brighter(back, 0.25f), button.interactable ? 0.8f : 0.3f), kRounding);
    Text(list, button.text, box, font, Color{1, 1, 1, button.interactable ? 1.0f : 0.45f}, TextAlign::Center);
}

void WidgetPainter::DrawSlider(ImDrawList& list, const Slider& slider, Box box) {
    const ImVec2 size = box.Size();
    const bool vertical = size.y > size.x;
    // Clamping keeps the fill inside the box even when the value lies outside the slider's range.
    const float t = std::clamp(slider.NormalizedValue(), 0.0f, 1.0f);
    list.AddRectFilled(box.min, box.max, ToU32(slider.backColor), kRounding);
    // A vertical slider fills from the bottom up, and y grows downwards, so its fill hangs on
    // box.max and the top edge moves. With a height of 200 and t at 0.25 it covers the lowest 50.
    const Box fill = vertical ? Box{{box.min.x, box.max.y - size.y * t}, box.max}
                              : Box{box.min, {box.min.x + size.x * t, box.max.y}};
    if (t > 0.0f) list.AddRectFilled(fill.min, fill.max, ToU32(slider.fillColor), kRounding);
}

void WidgetPainter::DrawToggle(ImDrawList& list, const Toggle& toggle, Box box, float font) {
    // The tick box is a square at the left edge, centred vertically and never taller than the
    // widget.
    const float side = std::min(box.Size().y, 26.0f * uiScale_);
    const ImVec2 boxMin(box.min.x, box.min.y + (box.Size().y - side) * 0.5f);
    const ImVec2 boxMax(boxMin.x + side, boxMin.y + side);
    const float fade = toggle.interactable ? 1.0f : 0.45f;
    list.AddRectFilled(boxMin, boxMax, ToU32(Color::Rgb(0x202838, 0.9f), fade), kRounding);
    list.AddRect(boxMin, boxMax, ToU32(Color::Rgb(0x8fb8e8), fade), kRounding);
    if (toggle.IsOn()) {
        const float inset = side * 0.22f;
        list.AddRectFilled(ImVec2(boxMin.x + inset, boxMin.y + inset), ImVec2(boxMax.x - inset, boxMax.y - inset),
                           ToU32(Color::Rgb(0x3fa7ff), fade), kRounding * 0.5f);
    }
    // The caption gets the widget's full height, so Text centres it on the same middle line as the
    // tick box.
    const Box textBox{{boxMax.x + side * 0.4f, box.min.y}, box.max};
    Text(list, toggle.text, textBox, font, Color{1, 1, 1, fade}, TextAlign::Left);
}

void WidgetPainter::DrawFocusRing(ImDrawList& list, Box box) {
    const float grow = 3.0f * uiScale_;
    // The radius grows by the same amount as the box, which keeps the ring parallel to rounded
    // corners. The thickness stays at least 2, so the ring remains visible at small scales.
    list.AddRect(ImVec2(box.min.x - grow, box.min.y - grow), ImVec2(box.max.x + grow, box.max.y + grow),
                 ToU32(Color::Rgb(0xffd84a)), kRounding + grow, 0, std::max(2.0f, 2.5f * uiScale_));
}

void WidgetPainter::DrawImage(ImDrawList& list, const Image& image, Box box) {
    const Color tint = Times(image.color, image.sprite.tint);
    if (!image.sprite.texture) {
        list.AddRectFilled(box.min, box.max, ToU32(tint));
        return;
    }
    // Texture rows run bottom-up, ImGui's texture coordinates top-down.
    const Rect& r = image.sprite.region;
    // The v coordinates are swapped: for a region with y 0.25 and height 0.5, the box's top edge
    // samples 0.75 and its bottom edge 0.25.
    list.AddImage(TextureId(image.sprite.texture), box.min, box.max, ImVec2(r.x, r.y + r.height), ImVec2(r.x + r.width, r.y),
                  ToU32(tint));
}

void WidgetPainter::DrawVirtualButton(ImDrawList& list, const VirtualButtonWidget& button, Box box, float font,
                                      bool held) {
    list.AddRectFilled(box.min, box.max, ToU32(Brighter(button.color, held ? 0.2f : 0.0f)), kRounding * 2.0f);
    list.AddRect(box.min, box.max, ToU32(Brighter(button.color, 0.3f), 0.8f), kRounding * 2.0f);
    Text(list, button.text, box, font, Color{}, TextAlign::Center);
}

void WidgetPainter::DrawCommands(ImDrawList& list, const Gui& gui) {
    // Commands are painted in list order, so later ones cover earlier ones; within one command the
    // text lies over the texture.
    for (const GuiCommand& c : gui.Commands()) {
        const Box box = ToBox(c.rect);
        if (c.texture)
            list.AddImage(TextureId(c.texture), box.min, box.max, ImVec2(0.0f, 1.0f), ImVec2(1.0f, 0.0f), ToU32(c.tint));
        if (!c.text.empty()) Text(list, c.text, box, Widget::kMinText * uiScale_, c.tint, TextAlign::Left);
    }
}

void WidgetPainter::Draw(const Scene* scene, const Screen& screen, const Input& input, const Gui& gui, float toImGui) {
    // Done before anything is recorded: the draw lists keep bare GL names until they are rendered,
    // so a texture dropped later in this frame keeps its GL copy until the next Draw.
    textures_.ReleaseUnused();
    toImGui_ = toImGui;
    // Already includes toImGui, so sizes multiplied by uiScale_ are in ImGui units and must not be
    // scaled again.
    uiScale_ = Widget::UiScale(screen) * toImGui;

    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("##widgets", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoScrollWithMouse);
    ImDrawList& list = *ImGui::GetWindowDrawList();
    bool guiDrawn = false;
    if (scene) {
        const WidgetStack stack = WidgetStack::Of(*scene);
        // Without a mouse no widget is pointed at, so touch play shows no hover colours.
        const Widget* pointedAt = input.MousePresent() ? stack.At(screen, input.MousePosition()) : nullptr;
        for (size_t i = 0; i < stack.drawOrder.size(); ++i) {
            if (i == stack.guiAt) {  // under every shown layer
                DrawCommands(list, gui);
                guiDrawn = true;
            }
            const Widget* w = stack.drawOrder[i];
            const Box box = ToBox(w->ScreenRect(screen));
            const float font = TextPixels(*w, screen) * toImGui_;
            // The first matching type wins, so a class derived from one of these must be tested
            // before its base. A widget of no listed type draws nothing.
            if (auto* label = dynamic_cast<const Label*>(w)) DrawLabel(list, *label, box, font);
            else if (auto* button = dynamic_cast<const Button*>(w)) DrawButton(list, *button, box, font, w == pointedAt);
            else if (auto* slider = dynamic_cast<const Slider*>(w)) DrawSlider(list, *slider, box);
            else if (auto* toggle = dynamic_cast<const Toggle*>(w)) DrawToggle(list, *toggle, box, font);
            else if (auto* image = dynamic_cast<const Image*>(w)) DrawImage(list, *image, box);
            else if (auto* virt = dynamic_cast<const VirtualButtonWidget*>(w))
                DrawVirtualButton(list, *virt, box, font, input.VirtualButton(virt->buttonName));
        }
        // The ring is for keys and pads; a finger needs none.
        const bool ring = input.LastDevice() != InputDevice::Touch;
        // Drawn after the loop so that no widget covers the ring. Only the top layer's focus gets
        // one, and only while it is visible.
        if (const Widget* focus = ring && stack.top ? stack.top->Focus() : nullptr; focus && focus->Visible())
            DrawFocusRing(list, ToBox(focus->ScreenRect(screen)));
    }
    ImGui::End();
    // Must match the two PushStyleVar calls above.
    ImGui::PopStyleVar(2);
    // Reached without a scene, or when guiAt is not the index of a drawn widget, as with an empty
    // stack. The foreground list lies above all ImGui windows.
    if (!guiDrawn) DrawCommands(*ImGui::GetForegroundDrawList(), gui);
}

}  // namespace sh::desktop
