#include "content/Authoring.h"

#include <array>
#include <map>
#include <memory>

namespace content {

sh::Label& AddLabel(sh::Entity& parent, const std::string& name, const std::string& text, sh::Vec2 anchor,
                    sh::Vec2 offset, sh::Vec2 size, float fontSize, sh::Color color, sh::TextAlign align) {
    sh::Label& label = AddWidget<sh::Label>(parent, name, anchor, offset, size, anchor);
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.align = align;
    return label;
}

sh::Button& AddButton(sh::Entity& parent, const std::string& name, const std::string& text, sh::Vec2 anchor,
                      sh::Vec2 offset, sh::Vec2 size) {
    sh::Button& button = AddWidget<sh::Button>(parent, name, anchor, offset, size, anchor);
    button.text = text;
    button.color = colors::kButton;
    button.pressCue = "UiPress";
    return button;
}

sh::Image& MakeDialog(sh::Entity& root) {
    root.Add<sh::ModalLayer>();
    const sh::Vec2 centre{0.5f, 0.5f};
    sh::Image& dim = AddWidget<sh::Image>(root, "Dim", centre, {0, 0}, {8000, 8000}, centre);
    dim.color = colors::kDim;
    return dim;
}

namespace {
// A square of `color` with a darker rim, ready for more marks before Apply.
std::shared_ptr<sh::Texture> RimmedBox(sh::Color color, int side, sh::Color rim) {
    auto texture = std::make_shared<sh::Texture>(side, side, color);
    for (int i = 0; i < side; ++i) {
        texture->SetPixel(i, 0, rim);
        texture->SetPixel(i, side - 1, rim);
        texture->SetPixel(0, i, rim);
        texture->SetPixel(side - 1, i, rim);
    }
    return texture;
}
}  // namespace

sh::Sprite BoxSprite(sh::Color color) {
    auto texture = RimmedBox(color, 16, {color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, 1.0f});
    texture->Apply();
    return {texture, {0, 0, 1, 1}, {}};
}

sh::Sprite LetteredBoxSprite(sh::Color color, char letter) {
    // 5 x 7 glyphs, top row first, drawn at twice their size in the box's dark rim colour.
    static const std::map<char, std::array<const char*, 7>> kGlyphs = {
        {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ### "}},
        {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
        {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
        {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    };
    constexpr int kSide = 24;
    const sh::Color rim{color.r * 0.3f, color.g * 0.3f, color.b * 0.3f, 1.0f};
    auto texture = RimmedBox(color, kSide, rim);
    if (const auto glyph = kGlyphs.find(letter); glyph != kGlyphs.end()) {
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (glyph->second[static_cast<size_t>(row)][col] == '#')
                    for (int d = 0; d < 4; ++d)  // texture rows run bottom-up
                        texture->SetPixel(7 + col * 2 + d % 2, kSide - 6 - row * 2 - d / 2, rim);
    }
    texture->Apply();
    return {texture, {0, 0, 1, 1}, {}};
}

}  // namespace content
