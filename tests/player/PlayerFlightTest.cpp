// The ship's per-frame step: controls from the on-screen buttons, the input buttons and the mapped
// gamepad; throttle steps; gamepad, swipe, touch and mouse steering; motion along the facing.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Content.h"
#include "controls/ConfiguredJoystick.h"
#include "engine/core/Clock.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"
#include "settings/SettingsTable.h"
#include "tests/player/ShipRig.h"

namespace sh {
namespace {

// A 1300 x 700 screen: sections of 100 pixels, dead zone x 600..700 and y 300..400 (strict), touch
// strip from x 1000, mouse strip from x 1100.
class PlayerFlightTest : public test::EngineTest {
protected:
    // The rig's ship (with Plasma unlocked) plus its gamepad and a throttle slider, at the origin
    // facing +z at half throttle, over a solid ground plane, under a camera looking straight down
    // from `cameraHeight` (screen right is +x, screen up is +z).
    void StartShip(std::string mapping = "", float cameraHeight = 100.0f) {
        if (!mapping.empty()) {
            ASSERT_TRUE(engine().GetFiles().WriteAllText("TestPad.ini", mapping));
            input().SetGamepadNames({"Test Pad"});
        }
        engine().GetScreen() = {1300, 700};
        const bool reload = engine().CurrentScene() != nullptr;  // then the new scene comes at the frame's end
        rig = {};
        auto buildRig = test::ShipRig::Builder(engine(), rig);
        LoadEmptyScene([this, buildRig, cameraHeight](Scene& s) {
            buildRig(s);
            rig.plasma->available = true;
            rig.mine->available = true;
            ship = &rig.ship->GetEntity();
            body = ship->Get<Body>();
            ship->Add<ConfiguredJoystick>();
            throttle = &s.CreateEntity("Throttle", &rig.hud->GetEntity()).Add<Slider>();
            rig.hud->throttleBar = throttle;
            weaponText = rig.hud->weaponText.Get();
            overlay = rig.overlay->elements[0].Get();

            Entity& cam = s.CreateEntity("Camera");
            cam.SetTag("MainCamera");
            camera = &cam.Add<Camera>();
            cam.SetPosition({0.0f, cameraHeight, 0.0f});
            cam.SetRotation(math::LookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
            Collider::AddPlane(s.CreateEntity("Ground"), {0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
        });
        StepFrames(reload ? 2 : 1);
    }

    // One frame with `set` applied to the input after the platform cleared the pressed flags.
    void Frame(std::function<void(Input&)> set, float realDelta = kFrame) {
        platform().script = [set](Input& in, long long) { set(in); };
        StepFrames(1, realDelta);
        platform().script = nullptr;
    }
    void PressVirtual(const char* name) {
        Frame([name](Input& in) { in.SetVirtualButton(name, true); });
        Frame([name](Input& in) { in.SetVirtualButton(name, false); });
    }
    void PressInput(const char* name) {
        Frame([name](Input& in) { in.SetButton(name, true); });
        Frame([name](Input& in) { in.SetButton(name, false); });
    }
    void PressKey(int code) {
        Frame([code](Input& in) { in.SetKey(code, true); });
        Frame([code](Input& in) { in.SetKey(code, false); });
    }
    // One frame with these touches on the screen, each having moved by `delta` since the last one.
    void TouchFrame(std::vector<Vec2> at, std::vector<float> dx) {
        Frame([at, dx](Input& in) {
            std::vector<Touch> touches;
            for (size_t i = 0; i < at.size(); ++i) touches.push_back({int(i), at[i], {dx[i], 0.0f}});
            in.SetTouches(touches);
        });
        input().SetTouches({});
    }

    float Speed() const { return glm::length(body->velocity); }
    // Heading in degrees, positive to the right of +z.
    float Heading() const { return glm::degrees(std::atan2(ship->Forward().x, ship->Forward().z)); }
    // Where the camera's ray through `pixel` meets the ground (y = -1).
    Vec3 GroundUnder(Vec2 pixel) {
        const Ray r = camera->ScreenPointToRay(pixel, engine().GetScreen());
        return r.origin + r.direction * ((-1.0f - r.origin.y) / r.direction.y);
    }
    // The heading, in degrees, of the level direction `d`.
    static float HeadingOf(Vec3 d) { return glm::degrees(std::atan2(d.x, d.z)); }

    test::ShipRig rig;
    Camera* camera = nullptr;
    Slider* throttle = nullptr;
    Label* weaponText = nullptr;
    Entity* overlay = nullptr;
    Entity* ship = nullptr;
    Body* body = nullptr;
};

TEST_F(PlayerFlightTest, FliesAlongItsFacingAtThrottleSpeed) {
    StartShip();
    EXPECT_FLOAT_EQ(Speed(), 25.0f);
    AdvanceSeconds(2.0);
    EXPECT_NEAR(ship->Position().z, 50.0f, 0.5f);
    EXPECT_NEAR(ship->Position().x, 0.0f, 1e-4f);
}

TEST_F(PlayerFlightTest, ThrottleStepsByTwoUpPastTheMaximumOnceAndDownToZero) {
    StartShip();
    for (float expected = 27.0f; expected <= 51.0f; expected += 2.0f) {
        PressVirtual("ThrottleUp");
        EXPECT_FLOAT_EQ(Speed(), expected);
        EXPECT_FLOAT_EQ(throttle->Value(), std::min(expected / 50.0f, 1.0f));
    }
    PressVirtual("ThrottleUp");
    PressInput("ThrottleUp");
    EXPECT_FLOAT_EQ(Speed(), 51.0f);

    for (int i = 0; i < 25; ++i) PressInput("ThrottleDown");
    EXPECT_FLOAT_EQ(Speed(), 1.0f);
    PressVirtual("ThrottleDown");
    EXPECT_FLOAT_EQ(Speed(), 0.0f);
    throttle->SetValue(0.5f);
    PressVirtual("ThrottleDown");
    EXPECT_FLOAT_EQ(Speed(), 0.0f);
    EXPECT_FLOAT_EQ(throttle->Value(), 0.0f);  // a press at 0 still moves the slider back
}

TEST_F(PlayerFlightTest, HoldingChangeWeaponSwitchesOnce) {
    for (bool onScreen : {true, false}) {
        StartShip();
        Frame([onScreen](Input& in) { onScreen ? in.SetVirtualButton("ChangeWeapon", true) : in.SetButton("ChangeWeapon", true); });
        StepFrames(2);
        EXPECT_EQ(weaponText->text, "Plasma: Energy") << onScreen;
        Frame([](Input& in) { in.ReleaseAll(); });
    }
}

TEST_F(PlayerFlightTest, FireFromOnScreenButtonOrFromInputButtonOnlyWithAMouse) {
    StartShip();
    Frame([](Input& in) { in.SetButton("Fire", true); });
    EXPECT_EQ(weaponText->text, "Blaster: 100");
    Frame([](Input& in) { in.SetMouse(true, {650.0f, 350.0f}); });  // in the dead zone: no steering
    EXPECT_EQ(weaponText->text, "Blaster: 99");
    Frame([](Input& in) { in.ReleaseAll(); in.SetMouse(false, {}); });
    AdvanceSeconds(1.0);
    Frame([](Input& in) { in.SetVirtualButton("Fire", true); });
    EXPECT_EQ(weaponText->text, "Blaster: 98");
}

// A mapped gamepad control takes its action over; unmapped ones leave the other sources working.
TEST_F(PlayerFlightTest, MappedGamepadControlsReplaceTheOtherSources) {
    StartShip("ThrottleUp=330,,False,1\nFire=331,,False,1\nSwitchWeapons=332,,False,1\nDropMines=335,,False,1\n");
    PressVirtual("ThrottleUp");
    PressInput("ThrottleUp");
    EXPECT_FLOAT_EQ(Speed(), 25.0f);
    PressKey(Key::JoystickButton(0));
    EXPECT_FLOAT_EQ(Speed(), 27.0f);
    PressVirtual("ThrottleDown");
    EXPECT_FLOAT_EQ(Speed(), 25.0f);

    PressVirtual("ChangeWeapon");
    Frame([](Input& in) { in.SetVirtualButton("Fire", true); });
    EXPECT_EQ(weaponText->text, "Blaster: 100");
    Frame([](Input& in) { in.ReleaseAll(); in.SetKey(Key::JoystickButton(1), true); });
    EXPECT_EQ(weaponText->text, "Blaster: 99");
    PressKey(Key::JoystickButton(2));
    EXPECT_EQ(weaponText->text, "Plasma: Energy");
    EXPECT_TRUE(rig.Spawned(scene(), "RigMine").empty());
    PressKey(Key::JoystickButton(5));
    EXPECT_EQ(rig.Spawned(scene(), "RigMine").size(), 2u);  // two rounds for three drop points
}

// The gamepad's Pause opens the overlay and stops time, and the rest of that frame's step still
// runs; while paused, no control of any source does anything.
TEST_F(PlayerFlightTest, PausedFramesIgnoreEveryControl) {
    StartShip("Pause=333,,False,1\nThrottleDown=334,,False,1\nYaw=-1,JoystickX,False,1\n");
    EXPECT_FALSE(overlay->ActiveSelf());
    Frame([](Input& in) { in.SetKey(Key::JoystickButton(3), true); in.SetKey(Key::JoystickButton(4), true); });
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(engine().GetClock().TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Speed(), 23.0f);

    const Quat before = ship->Rotation();
    const Vec3 at = ship->Position();
    Frame([](Input& in) { in.ReleaseAll(); });
    Frame([](Input& in) {
        in.SetKey(Key::JoystickButton(4), true);
        in.SetVirtualButton("ThrottleUp", true);
        in.SetVirtualButton("ChangeWeapon", true);
        in.SetVirtualButton("Fire", true);
        in.SetAxis("JoystickX", 1.0f);
        in.SetTouches({{0, {200.0f, 100.0f}, {30.0f, 0.0f}}});
    });
    EXPECT_FLOAT_EQ(Speed(), 23.0f);
    EXPECT_EQ(weaponText->text, "Blaster: 100");
    EXPECT_EQ(ship->Rotation(), before);
    EXPECT_EQ(ship->Position(), at);
}

TEST_F(PlayerFlightTest, GamepadYawTurnsTwelveDegreesPerFrameWhateverTheFrameTime) {
    struct Case {
        const char* mapping;
        float axis;
        float frame;
        float turn;
    };
    const Case cases[] = {
        {"Yaw=-1,JoystickX,False,1\n", 0.5f, 1.0f / 60.0f, 6.0f},
        {"Yaw=-1,JoystickX,False,1\n", 0.5f, 1.0f / 20.0f, 6.0f},
        {"Yaw=-1,JoystickX,True,0.5\n", 1.0f, 1.0f / 60.0f, -6.0f},
        {"Yaw=-1,XY,False,1\n", 1.0f, 1.0f / 60.0f, 0.0f},
    };
    for (const Case& c : cases) {
        StartShip(c.mapping);
        const float axis = c.axis;
        Frame([axis](Input& in) { in.SetAxis("JoystickX", axis); }, c.frame);
        EXPECT_NEAR(Heading(), c.turn, 1e-3f) << c.mapping << " " << c.frame;
        input().SetAxis("JoystickX", 0.0f);
    }
}

// Swipe steering (the stored default) shows which touch steers: 15 degrees per pixel per second.
TEST_F(PlayerFlightTest, SwipeSteeringPicksTheFirstTouchOffTheStripAndOutsideTheDeadZone) {
    struct Case {
        std::vector<Vec2> at;
        std::vector<float> dx;
        int invert;
        float turn;
    };
    const Case cases[] = {
        {{{200, 100}}, {30}, 0, 7.5f},
        {{{200, 100}}, {30}, 1, -7.5f},
        {{{200, 100}}, {30}, 2, 7.5f},           // only 1 inverts
        {{{200, 100}}, {-12}, 0, -3.0f},
        {{{1000, 100}}, {30}, 0, 0.0f},          // the button strip
        {{{999, 100}}, {30}, 0, 7.5f},
        {{{650, 350}, {200, 100}}, {90, 30}, 0, 7.5f},  // first finger in the dead zone, second steers
        {{{1200, 350}, {650, 350}}, {90, 30}, 0, 0.0f},
        {{{601, 399}}, {30}, 0, 0.0f},
        {{{600, 350}}, {30}, 0, 7.5f},           // dead-zone edges are outside it
        {{{700, 350}}, {30}, 0, 7.5f},
        {{{650, 300}}, {30}, 0, 7.5f},
        {{{650, 400}}, {30}, 0, 7.5f},
    };
    for (const Case& c : cases) {
        StartShip();
        engine().GetSettings().SetInt(setting::InvertControls.name, c.invert);
        TouchFrame(c.at, c.dx);
        EXPECT_NEAR(Heading(), c.turn, 1e-3f) << c.at[0].x << "," << c.at[0].y << " invert " << c.invert;
    }
}

// A touch counts once it is the input used last, whatever mouse rests on the screen; a mouse that
// moves again takes the steering back.
TEST_F(PlayerFlightTest, TheLastUsedPointerSteersWithAMouseAndATouchScreenBoth) {
    StartShip();
    Frame([](Input& in) {
        in.SetMouse(true, {200.0f, 600.0f});
        in.SetTouches({{0, {200.0f, 100.0f}, {30.0f, 0.0f}}});
    });
    EXPECT_NEAR(Heading(), 7.5f, 1e-3f);
    input().SetTouches({});
    Frame([](Input& in) { in.SetMouse(true, {1000.0f, 350.0f}); });  // to the right of the ship
    EXPECT_NEAR(Heading(), 90.0f, 2.0f);
}

// Pointer rays hit the ground plane: the mouse (moved, no press needed, no length limit) and touch
// steering (within 1000 units of the camera) turn the ship toward the pointed spot, or away from
// it when inverted.
TEST_F(PlayerFlightTest, PointerSteeringFacesTheSpotUnderThePointer) {
    struct Case {
        bool mouse;
        Vec2 at;
        int invert;
        float cameraHeight;
        enum { Away, Toward, Still } expect;
    };
    const Case cases[] = {
        {true, {200, 100}, 0, 100, Case::Toward},
        {true, {200, 100}, 1, 100, Case::Away},
        {true, {200, 100}, 2, 100, Case::Toward},   // only 1 inverts
        {true, {1099, 600}, 0, 100, Case::Toward},
        {true, {1100, 600}, 0, 100, Case::Still},   // the mouse's strip
        {true, {640, 340}, 0, 100, Case::Still},    // dead zone
        {true, {200, 100}, 0, 3000, Case::Toward},
        {false, {200, 100}, 0, 100, Case::Toward},
        {false, {999, 600}, 0, 100, Case::Toward},
        {false, {200, 100}, 1, 100, Case::Away},
        {false, {200, 100}, 0, 3000, Case::Still},  // beyond the touch ray's 1000 units
    };
    for (const Case& c : cases) {
        StartShip("", c.cameraHeight);
        engine().GetSettings().SetInt(setting::Steering.name, 1);
        engine().GetSettings().SetInt(setting::InvertControls.name, c.invert);
        const Vec2 at = c.at;
        if (c.mouse)  // it appears resting in the dead zone, then moves
            Frame([at](Input& in) { in.SetMouse(true, {650.0f, 350.0f}); in.SetMouse(true, at); });
        else
            TouchFrame({at}, {0.0f});
        const Vec3 spot = GroundUnder(at);
        const Vec3 away = ship->Position() - spot;
        const float expected = c.expect == Case::Still ? 0.0f : HeadingOf(c.expect == Case::Away ? away : -away);
        EXPECT_NEAR(Heading(), expected, 0.01f) << (c.mouse ? "mouse " : "touch ") << at.x << "," << at.y;
        EXPECT_NEAR(ship->Forward().y, 0.0f, 1e-5f);
        input().SetMouse(false, {});
    }
}

// The turn keys turn 150 degrees a second for the first 0.3 s held, then 300, in game time:
// the same at 30, 60 and 120 frames a second.
TEST_F(PlayerFlightTest, TurnKeysTurnByTimeHeldWhateverTheFrameRate) {
    struct Case {
        const char* button;
        float seconds;
        float least, most;
    };
    const Case cases[] = {
        {"TurnRight", 0.1f, 13.0f, 17.0f}, {"TurnRight", 0.5f, 104.0f, 106.0f},
        {"TurnRight", 1.0f, 240.0f, 270.0f}, {"TurnLeft", 0.1f, -17.0f, -13.0f},
    };
    for (const Case& c : cases) {
        for (const int rate : {30, 60, 120}) {
            StartShip();
            const char* button = c.button;
            const int frames = static_cast<int>(std::lround(c.seconds * static_cast<float>(rate)));
            for (int i = 0; i < frames; ++i) Frame([button](Input& in) { in.SetButton(button, true); }, 1.0f / rate);
            Frame([button](Input& in) { in.SetButton(button, false); }, 1.0f / rate);
            // Headings past 180 read as negative: count the whole turn.
            const float turned = c.most > 180.0f && Heading() < 0.0f ? Heading() + 360.0f : Heading();
            EXPECT_GE(turned, c.least) << c.button << " " << c.seconds << " s at " << rate;
            EXPECT_LE(turned, c.most) << c.button << " " << c.seconds << " s at " << rate;
        }
    }
}

// A throttle key steps once when pressed; held past 0.3 s it sweeps the whole range in a second,
// stopping at its ends.
TEST_F(PlayerFlightTest, HeldThrottleKeysStepOnceThenSweep) {
    StartShip();
    const auto hold = [this](const char* button, int frames) {
        for (int i = 0; i < frames; ++i) Frame([button](Input& in) { in.SetButton(button, true); });
        Frame([button](Input& in) { in.SetButton(button, false); });
    };
    hold("ThrottleUp", 3);
    EXPECT_FLOAT_EQ(Speed(), 27.0f);
    hold("ThrottleUp", 30);  // a step, then 0.2 s of sweep at 50 a second
    EXPECT_NEAR(Speed(), 39.0f, 0.01f);
    EXPECT_NEAR(throttle->Value(), 39.0f / 50.0f, 1e-4f);
    hold("ThrottleUp", 60);
    EXPECT_FLOAT_EQ(Speed(), 50.0f);
    hold("ThrottleDown", 90);
    EXPECT_FLOAT_EQ(Speed(), 0.0f);
    EXPECT_FLOAT_EQ(throttle->Value(), 0.0f);
}

// After a docking stopped the ship, a second throttle-up press within 0.3 s of the first brings
// back the speed it had; slower presses step as usual.
TEST_F(PlayerFlightTest, ADoublePressAfterDockingResumesTheSpeedFromBefore) {
    struct Case {
        bool onScreen;
        int framesBetween;  // from the first press's release to the second press
        float speed;
    };
    const Case cases[] = {{true, 1, 25.0f}, {false, 15, 25.0f}, {true, 30, 4.0f}};
    for (const Case& c : cases) {
        StartShip();
        EXPECT_EQ(rig.ship->DeliverPackage(*overlay), -1);
        EXPECT_FLOAT_EQ(rig.probe().speed(), 0.0f);
        for (int press = 0; press < 2; ++press) {
            c.onScreen ? PressVirtual("ThrottleUp") : PressInput("ThrottleUp");
            if (press == 0) StepFrames(c.framesBetween - 1);
        }
        EXPECT_FLOAT_EQ(Speed(), c.speed) << c.framesBetween;
        EXPECT_NEAR(throttle->Value(), c.speed / 50.0f, 1e-4f);
        PressVirtual("ThrottleUp");  // the chance is used up
        EXPECT_FLOAT_EQ(Speed(), c.speed + 2.0f);
    }
}

}  // namespace
}  // namespace sh

namespace sh {
namespace {

// The real battle, run headless with no input: the ship starts at half throttle heading +z and
// flies straight on. One far-off "Bot" keeps the match from being won (and paused) at its first
// win check. The stations go, so that none stops the ship by docking.
class MainLevelFlightTest : public test::EngineTest {};

TEST_F(MainLevelFlightTest, TenSecondsAtHalfThrottleCoverAbout250UnitsAlongZ) {
    content::Register(engine());
    engine().LoadScene("MainLevel");
    Entity& opponent = scene().CreateEntity("Opponent");
    opponent.SetTag("Bot");
    opponent.SetPosition({5000.0f, 0.0f, -5000.0f});
    for (Entity* station : scene().FindAllWithTag("SpaceStation")) scene().Remove(*station);
    Entity* ship = scene().FindWithTag("Player");
    ASSERT_NE(ship, nullptr);
    const Vec3 start = ship->Position();
    AdvanceSeconds(10.0);
    ship = scene().FindWithTag("Player");
    ASSERT_NE(ship, nullptr);
    EXPECT_NEAR(ship->Position().z - start.z, 250.0f, 2.0f);
    EXPECT_NEAR(ship->Position().x, start.x, 0.5f);
}

}  // namespace
}  // namespace sh
