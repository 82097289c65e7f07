// What a player sees, as text: every shown text widget of the current scene (the HUD, dialogs,
// modal layers and menu pages alike, in drawing order) and the battle's edge markers and target
// bracket, for `--print-hud`. It reads the screens as laid out by the last watched frame.
#include <string>

#include <fmt/format.h>

#include "content/Content.h"
#include "engine/core/Entity.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Modal.h"
#include "engine/ui/Widgets.h"
#include "stations/TradeColours.h"
#include "ui/BattleOverlay.h"

namespace content {

namespace {

// The widget's entity name as a word: letters, digits and "_", anything else made "_".
std::string WidgetName(const sh::Widget& widget) {
    std::string name = widget.GetEntity().Name();
    for (char& c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) c = '_';
    return name.empty() ? "_" : name;
}

// The text a widget shows, or null for one that shows none (a button's caption is its text).
const std::string* ShownText(const sh::Widget& widget) {
    if (const auto* label = dynamic_cast<const sh::Label*>(&widget)) return &label->text;
    if (const auto* button = dynamic_cast<const sh::Button*>(&widget)) return &button->text;
    if (const auto* toggle = dynamic_cast<const sh::Toggle*>(&widget)) return &toggle->text;
    if (const auto* pad = dynamic_cast<const sh::VirtualButtonWidget*>(&widget)) return &pad->text;
    return nullptr;
}

// One line per text: a text of several lines is joined with " / ".
std::string OneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') line += " / ";
        else line += c;
    }
    return line;
}

}  // namespace

std::string DescribeHud(sh::Engine& engine) {
    const sh::Scene* scene = engine.CurrentScene();
    if (!scene) return {};
    std::string out;
    for (const sh::Widget* widget : sh::WidgetStack::Of(*scene).drawOrder) {
        const std::string* text = ShownText(*widget);
        if (!text || text->empty()) continue;
        out += "hud text " + WidgetName(*widget) + ": " + OneLine(*text) + "\n";
    }
    const sh::BattleOverlay* overlay = scene->FindBehaviour<sh::BattleOverlay>();
    if (!overlay) return out;
    using Kind = sh::BattleOverlay::MarkerKind;
    for (const sh::BattleOverlay::Marker& m : overlay->Markers()) {
        const std::string team = m.kind == Kind::Home      ? std::string("-")
                                 : m.kind == Kind::Station ? std::string(sh::StationLetter(m.team))
                                                           : std::to_string(m.team);
        out += fmt::format("hud marker {} {} {}\n", sh::BattleOverlay::KindName(m.kind), team, m.distance);
    }
    if (const auto& bracket = overlay->TargetBracket())
        out += fmt::format("hud bracket {} {}\n", bracket->team, bracket->distance);
    return out;
}

}  // namespace content
