#include "content/Authoring.h"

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

sh::Sprite BoxSprite(sh::Color color) {
    constexpr int kSide = 16;
    const sh::Color rim{color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, 1.0f};
    auto texture = std::make_shared<sh::Texture>(kSide, kSide, color);
    for (int i = 0; i < kSide; ++i) {
        texture->SetPixel(i, 0, rim);
        texture->SetPixel(i, kSide - 1, rim);
        texture->SetPixel(0, i, rim);
        texture->SetPixel(kSide - 1, i, rim);
    }
    texture->Apply();
    return {texture, {0, 0, 1, 1}, {}};
}

}  // namespace content
