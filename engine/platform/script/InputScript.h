// A scripted run's input: one action per line, `<frame> <action>`, played at the start of that
// frame (frames count from 0, one per fixed 1/60 s step), in file order. Frames never go back;
// blank lines and everything from a `#` outside quotes are ignored.
//
//   click NAME                 a click at the centre of the shown widget NAME (a person's click)
//   slide NAME VALUE           the shown, unlocked slider NAME set to VALUE
//   key KEY down|up            a key: a-z, 0-9, Space, Enter, Escape, Tab, Up, Down, Left, Right,
//                              LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
//                              F1-F12, Mouse0-Mouse2, Joystick0-Joystick19, or a pad button PadA,
//                              PadB, PadX, PadY, PadBack, PadStart, PadUp, PadDown, PadLeft, PadRight
//   axis AXIS VALUE            JoystickX, JoystickY, 3rdAxis ... 6thAxis, VALUE from -1 to 1
//   touch FINGER down X Y      a finger (0-9) at screen pixels X, Y (origin bottom-left);
//   touch FINGER move X Y      moved (its movement since the last frame is kept); both may end with
//                              DX DY, the movement this frame as the platform summed it (recordings)
//   touch FINGER up            lifted (still listed in that frame)
//   mouse X Y | mouse none     the mouse present at X, Y, or no mouse; before its first mouse line a
//                              script has a mouse resting at the middle of the screen, as a desktop has
//   gamepads "NAME"...         the attached gamepads' names (none when empty)
//
// NAME is the rest of the line or a quoted string. Loading checks the whole file first: a file
// over 1 MiB or any malformed line is refused with the line's number, before anything runs.
// Playing goes through the screens' input rule: a click or slide that finds no shown widget that
// takes input fails the run.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/input/Input.h"

namespace sh {

class Scene;
struct Screen;

// Where a script's gamepad lines may go instead of straight into Input: a window hands them to
// virtual controllers, so they come back through the platform's own gamepad path. A line a sink
// does not take (no controller attached) goes into Input as without one.
class ScriptedGamepads {
public:
    virtual ~ScriptedGamepads() = default;
    virtual void Attach(const std::vector<std::string>& names) = 0;  // replaces the attached pads
    virtual bool Button(int button, bool down) = 0;                   // button 0 to 19
    virtual bool Axis(int axis, float value) = 0;                     // 0 "JoystickX" to 5 "6thAxis"
};

class InputScript {
public:
    static constexpr size_t kMaxBytes = 1 << 20;

    struct Error {
        int line = 0;  // 0: the file as a whole
        std::string message;
    };

    // The parsed script, or the first fault in `error`.
    static std::optional<InputScript> Parse(std::string_view text, Error& error);
    static std::optional<InputScript> Load(const std::string& path, Error& error);

    // The script's name of a key code, or empty when the script has none for it.
    static std::string KeyName(int keyCode);

    // Plays the actions of `frame` into `input` and the screens of `scene`. False when a click or a
    // slide found nothing to act on; `error` then names its line.
    bool Play(long long frame, Scene* scene, const Screen& screen, Input& input, Error& error);
    // Passes over the actions before `frame` without playing them, but keeps the fingers they
    // leave down: a run that takes the script over at `frame` (a resumed match) has the rest of
    // its input already.
    void SkipTo(long long frame);
    // From now on the gamepad lines go to `gamepads` (null: into Input).
    void SendGamepadsTo(ScriptedGamepads* gamepads) { gamepads_ = gamepads; }

    // Sees each click and slide that acted, as its line without the frame (`click "NAME"`, `slide
    // "NAME" VALUE`): they act on the screens, not through input, so a recording takes them here.
    std::function<void(const std::string& action)> onScreenAction;

private:
    struct Action {
        enum class Kind { Click, Slide, Key, Axis, Touch, Mouse, Gamepads };
        long long frame = 0;
        int line = 0;
        Kind kind = Kind::Key;
        std::string name;                // widget, axis, or touch phase
        std::vector<std::string> names;  // gamepads
        int code = 0;                    // key code or finger
        bool down = false;               // key down; mouse present
        float value = 0.0f;
        Vec2 at{0.0f};
        std::optional<Vec2> delta;       // a touch's movement, when the line gives it
    };
    static std::optional<Action> ParseLine(std::string_view line, int number, Error& error);
    void PlayTouch(const Action& action);

    std::vector<Action> actions_;
    size_t next_ = 0;
    std::vector<Touch> touches_;  // the scripted fingers
    std::vector<int> lifted_;     // fingers lifted last frame, dropped at the next
    ScriptedGamepads* gamepads_ = nullptr;
    bool started_ = false;        // the resting mouse was put in place
};

}  // namespace sh
