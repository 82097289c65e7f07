/*
 * Turns the text of a scripted run into a checked list of actions and feeds them into the game's
 * input frame by frame. Load reads the file and hands it to Parse, which cuts it into lines, and
 * ParseLine tokenizes each one and builds an Action or fills in an error. Play and SkipTo share
 * one cursor, next_, that only moves forward, which works because Parse refuses a frame lower than
 * the one before it. Fingers outlive a single action: PlayTouch keeps them in touches_, and Play
 * hands over the whole list at the end of each frame.
 */
#include "engine/platform/script/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/FloatText.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/WidgetInput.h"

namespace sh {

namespace {

// Both directions use this one table: ParseLine looks codes up by name, and KeyName searches it by
// code. It is built on first use and not changed afterwards.
const std::map<std::string, int, std::less<>>& NamedKeys() {
    static const std::map<std::string, int, std::less<>> keys = [] {
        std::map<std::string, int, std::less<>> k = {
            {"Space", Key::Space}, {"Enter", Key::Return}, {"Escape", Key::Escape}, {"Tab", Key::Tab},
            {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"Up", Key::Up}, {"Down", Key::Down},
            {"Left", Key::Left}, {"Right", Key::Right}, {"LeftShift", Key::LeftShift},
            {"RightShift", Key::RightShift}, {"LeftControl", Key::LeftControl},
            {"RightControl", Key::RightControl}, {"LeftAlt", Key::LeftAlt}, {"RightAlt", Key::RightAlt},
            {"PadA", Key::PadA}, {"PadB", Key::PadB}, {"PadX", Key::PadX}, {"PadY", Key::PadY},
            {"PadBack", Key::PadBack}, {"PadStart", Key::PadStart}, {"PadUp", Key::PadUp},
            {"PadDown", Key::PadDown}, {"PadLeft", Key::PadLeft}, {"PadRight", Key::PadRight},
        };
        // Adds a run of names whose codes follow each other, so the key codes of such a group must
        // stay consecutive. With stem F, count 12 and first 1, i = 0 gives F1 the code Key::F1 and
        // i = 11 gives F12 the code Key::F1 + 11.
        const auto numbered = [&k](const char* stem, int count, int first, int code) {
            for (int i = 0; i < count; ++i) k[std::string(stem).append(std::to_string(first + i))] = code + i;
        };
        numbered("F", 12, 1, Key::F1);
        numbered("Mouse", 3, 0, Key::Mouse0);
        numbered("Joystick", Key::JoystickButtonCount, 0, Key::JoystickButton0);
        // Letters and digits use their own character value as the key code. Only the lower-case
        // names exist, so "key A down" is refused.
        for (char c = 'a'; c <= 'z'; ++c) k[std::string(1, c)] = c;
        for (char c = '0'; c <= '9'; ++c) k[std::string(1, c)] = c;
        return k;
    }();
    return keys;
}

// The order matters: Play passes a name's index here to ScriptedGamepads::Axis, so "3rdAxis" goes
// out as axis 2.
constexpr std::string_view kAxes[] = {"JoystickX", "JoystickY", "3rdAxis", "4thAxis", "5thAxis", "6thAxis"};

// The quoted flag is kept because gamepad names must be quoted, and because "" gives a token with
// empty text.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits on blanks; a quoted string is one token; a `#` outside quotes ends the line. False on an
// unterminated quote.
bool Tokenize(std::string_view line, std::vector<Token>& tokens) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // There is no escape character: the next quote always closes the string, so a name
            // cannot contain one.
            const size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) return false;
            tokens.push_back({std::string(line.substr(i + 1, end - i - 1)), true});
            i = end + 1;
        } else {
            // A bare word also ends at a quote or a #, without a blank between: Play#1 gives the
            // word Play and the rest is a comment. The character at i is none of the stop
            // characters, so the word has at least one character and the outer loop always
            // advances.
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '"' && line[end] != '#') ++end;
            tokens.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return true;
}

// Accepts the text only if strtof consumes all of it, so "1.5x" is no number. The isfinite test is
// needed because strtof also reads "inf" and "nan"; errno catches values out of float's range.
std::optional<float> Number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Digits only, so a sign or a decimal point is refused. The limit of 12 digits keeps stoll from
// overflowing and throwing. Touch lines use it for the finger number too.
std::optional<long long> Frame(const std::string& text) {
    if (text.empty() || text.size() > 12 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(text);
}

// Tokens [first, last) as one name: a single quoted token, or plain words joined by one space.
std::string Name(const std::vector<Token>& tokens, size_t first, size_t last) {
    // Runs of blanks between plain words shrink to one space, so a name that holds two spaces in a
    // row or a # has to be quoted.
    std::string name;
    for (size_t i = first; i < last; ++i) {
        if (i > first) name += ' ';
        name += tokens[i].text;
    }
    return name;
}

}  // namespace

// The line must hold at least one token, since t[0] is read without a check; Parse skips blank and
// comment lines before calling this.
std::optional<InputScript::Action> InputScript::ParseLine(std::string_view line, int number, Error& error) {
    const auto fail = [&](std::string message) -> std::optional<Action> {
        error = {number, std::move(message)};
        return std::nullopt;
    };
    std::vector<Token> t;
    if (!Tokenize(line, t)) return fail("a quote is not closed");
    Action a;
    a.line = number;
    const auto frame = Frame(t[0].text);
    if (!frame) return fail("expected a frame number, found \"" + t[0].text + "\"");
    a.frame = *frame;
    if (t.size() < 2) return fail("expected an action after the frame");
    const std::string& verb = t[1].text;
    const size_t n = t.size();

    if (verb == "click") {
        if (n < 3) return fail("click needs a widget name");
        a.kind = Action::Kind::Click;
        a.name = Name(t, 2, n);
    } else if (verb == "slide") {
        if (n < 4) return fail("slide needs a slider name and a value");
        // The last token is the value and everything between the verb and it is the name. "30
        // slide Music Volume 0.5" has n = 5, so tokens 2 and 3 form "Music Volume" and token 4 is
        // the value.
        const auto v = Number(t[n - 1].text);
        if (!v) return fail("slide value \"" + t[n - 1].text + "\" is not a number");
        a.kind = Action::Kind::Slide;
        a.name = Name(t, 2, n - 1);
        a.value = *v;
    } else if (verb == "key") {
        if (n != 4) return fail("key needs a key name and down or up");
        const auto key = NamedKeys().find(t[2].text);
        if (key == NamedKeys().end()) return fail("no key named \"" + t[2].text + "\"");
        if (t[3].text != "down" && t[3].text != "up") return fail("key state must be down or up");
        a.kind = Action::Kind::Key;
        a.code = key->second;
        a.down = t[3].text == "down";
    } else if (verb == "axis") {
        if (n != 4) return fail("axis needs an axis name and a value");
        if (std::find(std::begin(kAxes), std::end(kAxes), t[2].text) == std::end(kAxes))
            return fail("no axis named \"" + t[2].text + "\"");
        const auto v = Number(t[3].text);
        if (!v || *v < -1.0f || *v > 1.0f) return fail("axis value must be a number from -1 to 1");
        a.kind = Action::Kind::Axis;
        a.name = t[2].text;
        a.value = *v;
    } else if (verb == "touch") {
        // The range is tested on the long long, before the cast to int.
        const auto finger = n >= 4 ? Frame(t[2].text) : std::nullopt;
        if (!finger || *finger > 9) return fail("touch needs a finger from 0 to 9 and down, move or up");
        a.kind = Action::Kind::Touch;
        a.code = static_cast<int>(*finger);
        a.name = t[3].text;
        if (a.name == "up") {
            if (n != 4) return fail("touch up takes no position");
        } else if (a.name == "down" || a.name == "move") {
            // Six tokens mean a position alone, eight a position with a movement; seven leave x
            // and y empty and fail here. With six, delta stays unset and PlayTouch works the
            // movement out from the positions.
            const auto x = n == 6 || n == 8 ? Number(t[4].text) : std::nullopt;
            const auto y = n == 6 || n == 8 ? Number(t[5].text) : std::nullopt;
            if (!x || !y) return fail("touch " + a.name + " needs a position X Y (and a movement DX DY)");
            a.at = {*x, *y};
            if (n == 8) {
                const auto dx = Number(t[6].text);
                const auto dy = Number(t[7].text);
                if (!dx || !dy) return fail("touch " + a.name + " needs a movement DX DY");
                a.delta = Vec2(*dx, *dy);
            }
        } else {
            return fail("touch phase must be down, move or up");
        }
    } else if (verb == "mouse") {
        a.kind = Action::Kind::Mouse;
        if (n == 3 && t[2].text == "none") {
            a.down = false;
        } else {
            const auto x = n == 4 ? Number(t[2].text) : std::nullopt;
            const auto y = n == 4 ? Number(t[3].text) : std::nullopt;
            if (!x || !y) return fail("mouse needs a position X Y or none");
            a.down = true;
            a.at = {*x, *y};
        }
    } else if (verb == "gamepads") {
        a.kind = Action::Kind::Gamepads;
        for (size_t i = 2; i < n; ++i) {
            if (!t[i].quoted) return fail("gamepad names must be quoted");
            a.names.push_back(t[i].text);
        }
    } else {
        return fail("no action named \"" + verb + "\"");
    }
    return a;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, Error& error) {
    InputScript script;
    int number = 0;
    size_t start = 0;
    // The bound is inclusive so that empty text still counts as one line, which is skipped and
    // gives a valid empty script. After the last line start becomes size + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Files with CRLF line ends leave a carriage return here; Tokenize does not treat it as a
        // blank, so it would stick to the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find('\0') != std::string_view::npos) {
            error = {number, "the line holds a NUL byte"};
            return std::nullopt;
        }
        std::vector<Token> tokens;
        // An unclosed quote makes Tokenize return false, so the line goes on to ParseLine, which
        // reports it.
        if (Tokenize(line, tokens) && tokens.empty()) continue;  // blank or comment
        auto action = ParseLine(line, number, error);
        if (!action) return std::nullopt;
        // Equal frames are allowed, and their actions play in file order.
        if (!script.actions_.empty() && action->frame < script.actions_.back().frame) {
            error = {number, "frame " + std::to_string(action->frame) + " comes after frame " +
                                 std::to_string(script.actions_.back().frame)};
            return std::nullopt;
        }
        script.actions_.push_back(std::move(*action));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, Error& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = {0, "cannot be read"};
        return std::nullopt;
    }
    // Asks for one byte more than the limit, so an oversized file shows itself without being read
    // whole. A shorter file ends the read early, and gcount gives its true length.
    std::string text;
    text.resize(kMaxBytes + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    if (text.size() > kMaxBytes) {
        error = {0, "is larger than 1 MiB"};
        return std::nullopt;
    }
    return Parse(text, error);
}

std::string InputScript::KeyName(int keyCode) {
    for (const auto& [name, code] : NamedKeys())
        if (code == keyCode) return name;
    return {};
}

void InputScript::PlayTouch(const Action& action) {
    auto finger = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == action.code; });
    if (action.name == "down") {
        if (finger == touches_.end()) touches_.push_back(Touch{action.code, action.at, action.delta.value_or(Vec2(0.0f))});
        else finger->position = action.at;
    } else if (finger != touches_.end() && action.name == "move") {
        // Adds up, so several moves in one frame count together: from x = 100 to 110 and then 125
        // gives 10 + 15 = 25. The movement has to be taken before the position is overwritten.
        finger->deltaPosition += action.delta.value_or(action.at - finger->position);
        finger->position = action.at;
    } else if (finger != touches_.end()) {
        // Only notes the finger; Play removes it at the start of its next call, so this frame
        // still lists it.
        lifted_.push_back(action.code);
    }
}

// Stops before the first action of the given frame, so a Play of that frame begins with it.
// Clicks, slides, keys, axes, mouse and gamepad lines passed over have no effect.
void InputScript::SkipTo(long long frame) {
    for (; next_ < actions_.size() && actions_[next_].frame < frame; ++next_)
        if (actions_[next_].kind == Action::Kind::Touch) PlayTouch(actions_[next_]);
}

bool InputScript::Play(long long frame, Scene* scene, const Screen& screen, Input& input, Error& error) {
    if (!started_) {  // as on a desktop, a mouse is there from the start, resting where it does not steer
        started_ = true;
        // Done before the frame's actions, so a mouse line on the first frame played overrides it.
        input.SetMouse(true, Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) * 0.5f);
    }
    // Fingers lifted in the previous call go before new actions play, so the same finger can come
    // down again as a new touch. Movement holds for one frame only, so a resting finger reports
    // zero.
    std::erase_if(touches_, [this](const Touch& t) { return std::count(lifted_.begin(), lifted_.end(), t.fingerId) > 0; });
    lifted_.clear();
    for (Touch& t : touches_) t.deltaPosition = Vec2(0.0f);

    // Also plays actions of earlier frames that are still waiting, if the caller skipped frame
    // numbers.
    for (; next_ < actions_.size() && actions_[next_].frame <= frame; ++next_) {
        const Action& a = actions_[next_];
        switch (a.kind) {
        case Action::Kind::Click:
        case Action::Kind::Slide: {
            // Without a scene, a click or slide counts as not found and fails.
            const bool found = scene && (a.kind == Action::Kind::Click ? WidgetInput::Click(*scene, screen, a.name)
                                                                        : WidgetInput::Slide(*scene, a.name, a.value));
            if (!found) {
                error = {a.line, "no shown widget named \"" + a.name + "\" takes input"};
                // The return bypasses the loop's own increment, so this steps past the failed
                // line; a later call goes on with the next one.
                ++next_;
                return false;
            }
            input.MousePressedWidget();  // a person's click: the mouse rests on the button it pressed
            if (onScreenAction)
                onScreenAction(a.kind == Action::Kind::Click ? "click \"" + a.name + "\""
                                                             : "slide \"" + a.name + "\" " + ShortestText(a.value));
            break;
        }
        case Action::Kind::Key: {
            const int button = a.code - Key::JoystickButton0;
            const bool pad = button >= 0 && button < Key::JoystickButtonCount;
            // Mouse buttons go first. A joystick button is offered to the sink if there is one,
            // and falls through to SetKey when Button returns false.
            if (a.code >= Key::Mouse0 && a.code < Key::MouseButton(3)) input.SetMouseButton(a.code - Key::Mouse0, a.down);
            else if (!pad || !gamepads_ || !gamepads_->Button(button, a.down)) input.SetKey(a.code, a.down);
            break;
        }
        case Action::Kind::Axis: {
            // ParseLine has already checked the name, so the search always finds an index from 0
            // to 5.
            const int axis = static_cast<int>(std::find(std::begin(kAxes), std::end(kAxes), a.name) - std::begin(kAxes));
            if (!gamepads_ || !gamepads_->Axis(axis, a.value)) input.SetAxis(a.name, a.value);
            break;
        }
        case Action::Kind::Touch: PlayTouch(a); break;
        case Action::Kind::Mouse: input.SetMouse(a.down, a.at); break;
        case Action::Kind::Gamepads:
            if (gamepads_) gamepads_->Attach(a.names);
            else input.SetGamepadNames(a.names);
            break;
        }
    }
    input.SetTouches(touches_);
    return true;
}

}  // namespace sh
