// Recordings: the input a run received, played back from the written script, is the same input
// frame by frame; the header names the run (with the options that change it) and a malformed one is
// refused.
#include <gtest/gtest.h>

#include "app/InputRecorder.h"
#include "engine/core/Screen.h"

namespace sh {
namespace {

// One frame's input copied out of an Input, so that frames can be compared after that Input has
// moved on. The defaulted comparison covers each member and allows no tolerance on floats, so a
// replay has to give back exactly the same values.
struct Seen {
    std::set<int> keys;
    std::set<int> pressed;
    bool mouse = false;
    Vec2 at{0.0f};
    std::vector<std::pair<int, Vec2>> touches;
    std::map<std::string, float, std::less<>> axes;
    std::vector<std::string> pads;
    bool operator==(const Seen&) const = default;
};

Seen Look(const Input& in) {
    // Filled by position: the two empty braces are touches and axes, so reordering the members of
    // Seen breaks this line.
    Seen s{in.KeysHeld(), in.KeysPressed(), in.MousePresent(), in.MousePosition(), {}, {}, in.GamepadNames()};
    for (const Touch& t : in.Touches()) s.touches.emplace_back(t.fingerId, t.position);
    // Axes at zero are left out, so one that returned to rest, as JoystickX does at frame 6,
    // equals one that was never set.
    for (const auto& [name, v] : in.Axes())
        if (v != 0.0f) s.axes[name] = v;
    return s;
}

// What a person did, frame by frame, as the platform would set it.
void Person(Input& in, long long frame) {
    if (frame == 1) in.SetKey('w', true);
    if (frame == 3) in.SetKey('w', false);
    if (frame == 4) {  // a tap between two frames: down and up before the frame was taken
        in.SetKey(Key::Space, true);
        in.SetKey(Key::Space, false);
    }
    // 7/3, like the 0.1 below, has no exact short decimal form, so the script must write enough
    // digits to restore the same float.
    if (frame == 2) in.SetMouse(true, {100.25f, 7.0f / 3.0f});
    if (frame == 5) in.SetMouseButton(0, true);
    if (frame == 6) in.SetMouseButton(0, false);
    if (frame == 7) in.SetMouse(false, {});
    if (frame == 2) in.SetAxis("JoystickX", 0.1f);
    if (frame == 6) in.SetAxis("JoystickX", 0.0f);
    if (frame == 3) in.SetGamepadNames({"Pad \"One\"", "Two"});
    // The whole list is set anew each frame: finger 0 slides from x 12 at frame 2 to x 15 at frame
    // 5, finger 3 joins for frame 4 alone, and from frame 6 the empty list lifts everything.
    std::vector<Touch> touches;
    if (frame >= 2 && frame <= 5) touches.push_back({0, {10.0f + frame, 20.0f}});
    if (frame == 4) touches.push_back({3, {1.0f, 1.0f}});
    in.SetTouches(touches);
}

TEST(InputRecorder, PlaysBackTheSameInputEveryFrame) {
    // Two frames more than the last event at frame 7 needs, so the replay is also checked once
    // nothing changes any more.
    constexpr long long kFrames = 10;
    Input live;
    InputRecorder recorder;
    std::vector<Seen> recorded;
    for (long long f = 0; f < kFrames; ++f) {
        live.BeginFrame();
        Person(live, f);
        // Capture has to follow Person, or it would miss what was set in this frame; Look then
        // takes the same state as the expected value.
        recorder.Capture(live, f);
        recorded.push_back(Look(live));
    }
    RecordingHeader header;
    header.seed = 42;
    const std::string text = recorder.Finish(header, kFrames);

    InputScript::Error error;
    std::optional<InputScript> script = InputScript::Parse(text, error);
    ASSERT_TRUE(script) << error.line << ": " << error.message << "\n" << text;
    Input replayed;
    const Screen screen{1280, 720};
    for (long long f = 0; f < kFrames; ++f) {
        replayed.BeginFrame();
        ASSERT_TRUE(script->Play(f, nullptr, screen, replayed, error));
        // The names arrive at frame 3, so earlier frames have no entry to adjust.
        if (!recorded[f].pads.empty()) recorded[f].pads[0] = "Pad 'One'";  // a script's names hold no quote
        EXPECT_EQ(Look(replayed), recorded[f]) << "frame " << f << "\n" << text;
    }
}

TEST(InputRecorder, HeaderRoundTripAndRefusals) {
    RecordingHeader header;
    header.seed = 9;
    header.width = 800;
    header.height = 600;
    header.settings = {"NumStations=4", "Steering=1"};
    // The outer spaces and the # must survive, although header lines themselves begin with # and
    // are split at spaces.
    header.player = " Ann #1 ";
    header.sponsorMode = "fail";
    header.sponsorSeconds = 0.7;
    header.sponsorCap = 30;
    InputRecorder recorder;
    // Nothing was captured, so this is a recording without input; the 120 passed here is what
    // comes back as read.frames.
    const std::string text = recorder.Finish(header, 120);
    RecordingHeader read;
    std::string error;
    ASSERT_TRUE(InputRecorder::ReadHeader(text, read, error)) << error;
    EXPECT_EQ(read.seed, header.seed);
    EXPECT_EQ(read.width, 800);
    EXPECT_EQ(read.height, 600);
    EXPECT_EQ(read.scene, "MainLevel");
    EXPECT_EQ(read.settings, header.settings);
    EXPECT_EQ(read.player, header.player);
    EXPECT_EQ(read.sponsorMode, "fail");
    EXPECT_EQ(read.sponsorSeconds, 0.7);
    EXPECT_EQ(read.sponsorCap, 30);
    EXPECT_EQ(read.frames, 120);
    // read still holds the values from the first header, such as the player name and the cap of
    // 30, so the checks below also prove that ReadHeader resets the fields whose lines are absent.
    // Resetting to a default RecordingHeader would not be enough: its cap is 240, while an absent
    // line must give 0.
    ASSERT_TRUE(InputRecorder::ReadHeader("# starhaul recording\n# frames 1\n", read, error)) << error;
    EXPECT_EQ(read.player, "");  // a recording without these lines ran with the defaults
    EXPECT_EQ(read.sponsorMode, "ok");
    EXPECT_EQ(read.sponsorSeconds, 5.0);
    EXPECT_EQ(read.sponsorCap, 0);  // recorded before the cards had a cap
    EXPECT_EQ(RecordingHeader{}.sponsorCap, 240);  // a new run's

    const struct {
        std::string text;
        std::string error;
    } bad[] = {
        {"", "empty"},
        {"0 key a down\n", "not a recording"},
        {"# starhaul recording\n0 key a down\n", "did not finish"},
        {"# starhaul recording\n# seed -1\n# frames 1\n", "line 2"},
        {"# starhaul recording\n# screen 10 10\n# frames 1\n", "line 2"},
        {"# starhaul recording\n# frames 99999999999999999999\n", "line 2"},
        {"# starhaul recording\n# set A=1 B=2\n# frames 1\n", "line 2"},
        {"# starhaul recording\n# player\n# frames 1\n", "line 2"},
        {"# starhaul recording\n# player    \n# frames 1\n", "line 2"},
        {"# starhaul recording\n# sponsor bogus 5\n# frames 1\n", "line 2"},
        {"# starhaul recording\n# sponsor ok 30.5\n# frames 1\n", "line 2"},
        {"# starhaul recording\n# sponsor ok nan\n# frames 1\n", "line 2"},
        {"# starhaul recording\n# sponsor ok\n# frames 1\n", "line 2"},
        {"# starhaul recording\n# sponsor-cap 3601\n# frames 1\n", "line 2"},
        {"# starhaul recording\n# sponsor-cap 1.5\n# frames 1\n", "line 2"},
        {"# starhaul recording\n# sponsor-cap\n# frames 1\n", "line 2"},
    };
    for (const auto& c : bad) {
        // Cleared so that a message left from the previous case cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(InputRecorder::ReadHeader(c.text, read, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

}  // namespace
}  // namespace sh
