// The battle's tips: a first match that teaches itself. Each tip has a trigger read from the ship
// and the scene (the battle's start, a station near with no cargo, a crate carried, the first
// carrier marked, the first 500 credits earned, a low hull); the first unseen tip whose trigger
// holds is shown for kShowSeconds on the HUD's tip line, one at a time with kGapSeconds between
// them, worded for the input in use (touch, keys and mouse, or the gamepad and its mapping).
//
// Guarantees: a tip is shown at most once per player: its bit in the stored `TipsSeen` is set and
// saved the moment it shows, so a restart or a crash does not show it again ("Show tips again" on
// the help page clears them). With the stored `Tips` at 0 nothing is shown. Tips pause nothing and
// take no input; the line is hidden while a dialog or overlay is up and its time runs in game
// time, so a paused tip waits for the battle to go on. Every tip shown is kept, in order, for the
// headless summary.
// Random draws: none.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/input/Input.h"
#include "engine/ui/Widgets.h"

namespace sh {

class Cockpit;
class ConfiguredJoystick;
class ControlMap;
class InputBindings;

enum class Tip { SteerAndFire, TakeCrate, Deliver, DestroyCarriers, SpendCredits, LowHull };
inline constexpr int kTipCount = 6;

// What the triggers read, gathered once a frame.
struct TipFacts {
    float seconds = 0.0f;        // game seconds since the battle began
    bool nearStation = false;    // a station within kNearStation of the ship
    int cargo = 0;               // the carried crate's station type; 0 none
    bool carrierMarked = false;  // a computer carrier is marked on the screen
    int creditsEarned = 0;       // credits paid to the ship since the start (not its stake)
    float hull = 1.0f;           // the hull's fraction of its full value
};

// The first tip, in the order of Tip, that is not in `seen` (a bit per tip) and whose trigger
// holds; none when every due tip was seen, and none before kFirstAt, so the controls come first.
std::optional<Tip> TipDue(const TipFacts& facts, int seen);
inline int TipBit(Tip tip) { return 1 << static_cast<int>(tip); }

// How the tip reads for the input in use. `steering` is the stored Steering (0 swipe); `pad`, the
// gamepad's mapping, may be null.
struct TipWording {
    InputDevice device = InputDevice::None;
    int steering = 0;
    const InputBindings* keys = nullptr;
    const ControlMap* pad = nullptr;
};
std::string TipText(Tip tip, const TipWording& wording);

class TipCoach : public Behaviour {
public:
    static constexpr float kShowSeconds = 5.0f;   // a tip stays up this long, in game time
    static constexpr float kGapSeconds = 1.5f;    // and the next one waits this long after it
    static constexpr float kFirstAt = 1.0f;       // the first tip, after the battle has begun
    static constexpr float kCheckSeconds = 0.25f; // the triggers are read this often while none holds
    static constexpr float kNearStation = 160.0f; // world units from a station's centre
    static constexpr int kEarnedCredits = 500;
    static constexpr float kLowHull = 0.3f;

    EntityRef player;                      // the ship; read through its Cockpit
    Ref<Label> tipText;                    // the tip line
    EntityRef tipPanel;                    // shown with a tip, the line's backing
    Ref<ConfiguredJoystick> gamePad;       // the ship's gamepad and its mapping, for the pad's names
    std::function<bool()> carrierMarked;   // whether a carrier is marked now (none: never)

    void Start() override;
    void Update() override;

    // The tips shown in this battle, in the order shown.
    const std::vector<std::string>& Shown() const { return shown_; }

private:
    TipFacts Gather(const Cockpit& ship) const;
    void ShowLine(bool visible);

    bool enabled_ = true;
    int seen_ = 0;                 // TipsSeen as read and written
    double startedAt_ = 0.0;       // game clock at the start
    double showingUntil_ = -1.0;   // game clock when the tip up now goes; below 0: none up
    double nextAt_ = 0.0;          // no tip before this
    std::vector<std::string> shown_;
};

}  // namespace sh
