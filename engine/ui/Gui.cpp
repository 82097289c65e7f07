/*
 * Appends one command per call, so the list keeps call order until `Clear` empties it.
 */
#include "engine/ui/Gui.h"

namespace sh {

void Gui::DrawTexture(Rect rect, std::shared_ptr<Texture> texture, Color tint) {
    commands_.push_back({rect, std::move(texture), tint, {}});
}

void Gui::Label(Rect rect, std::string text, Color color) {
    commands_.push_back({rect, nullptr, color, std::move(text)});
}

}  // namespace sh
