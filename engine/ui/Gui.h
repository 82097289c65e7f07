// The immediate-mode draw list of one GUI pass: textures stretched over screen rectangles and
// text, in the order they were asked for. GUI coordinates have their origin at the top-left, y down.
// The platform draws it after the 3D view and the widgets; tests inspect it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/ui/Texture.h"

namespace sh {

struct GuiCommand {
    Rect rect;                         // top-left origin
    std::shared_ptr<Texture> texture;  // null for a plain text command
    Color tint;
    std::string text;
};

class Gui {
public:
    void DrawTexture(Rect rect, std::shared_ptr<Texture> texture, Color tint = {});
    void Label(Rect rect, std::string text, Color color = {});
    const std::vector<GuiCommand>& Commands() const { return commands_; }
    void Clear() { commands_.clear(); }

private:
    std::vector<GuiCommand> commands_;
};

}  // namespace sh
