// The HUD: number and float formats, the message line and its clears, the crate picture, the shield
// and mine groups, and the two-way throttle with its guard.
#include <gtest/gtest.h>

#include "engine/storage/Settings.h"
#include "player/Player.h"
#include "tests/player/PlayerProbe.h"
#include "tests/support/Fixture.h"
#include "ui/UserInterface.h"

namespace sh {
namespace {

// Builds a HUD by hand in an empty scene, ties it to a real Player, and checks what its methods
// write into labels, sliders and images. SetUp makes the widgets, links HUD and ship in both
// directions, and steps one frame so that start-up has run before a test body begins. Tests then
// call the HUD directly and read the widgets back, moving engine time only where a message's delay
// matters. The throttle slider's callback leads through the HUD to the ship, so the throttle tests
// can follow a change from either end.
class HudTest : public test::EngineTest {
protected:
    void SetUp() override {
        LoadEmptyScene([this](Scene& s) {
            Entity& root = s.CreateEntity("Hud");
            hud = &root.Add<UserInterface>();
            auto label = [&](const char* name) { return &s.CreateEntity(name, &root).Add<Label>(); };
            auto group = [&](const char* name) { return EntityRef(&s.CreateEntity(name, &root)); };
            hud->coinCount = label("Coins");
            hud->destroyedText = label("Destroyed");
            hud->coordinatesText = label("Coordinates");
            hud->messageText = label("Message");
            hud->crateText = label("Crate");
            hud->mineText = label("Mines");
            hud->healthText = label("Health");
            hud->shieldText = label("Shield");
            hud->energyText = label("Energy");
            hud->healthBar = &s.CreateEntity("HealthBar", &root).Add<Slider>();
            hud->shieldBar = &s.CreateEntity("ShieldBar", &root).Add<Slider>();
            throttle = &s.CreateEntity("Throttle", &root).Add<Slider>();
            // Closes the loop from slider to ship. Without this callback, a SetValue in the drag
            // test would move the bar and never reach the speed, and the feedback test would pass
            // without testing the guard.
            throttle->onValueChanged = [this](float) { hud->HandleThrottleChange(); };
            hud->throttleBar = throttle;
            hud->crateImageObject = group("CrateGroup");
            hud->crateImage = &hud->crateImageObject->Add<Image>();
            hud->mineImageObject = group("MineGroup");
            hud->shieldBarObject = group("ShieldBarGroup");
            hud->shieldTextObject = group("ShieldTextGroup");
            // Four different tints let the crate test tell the chosen sprite by colour alone.
            hud->greenBox.tint = Color::Rgb(0x00ff00);
            hud->blueBox.tint = Color::Rgb(0x0000ff);
            hud->redBox.tint = Color::Rgb(0xff0000);
            hud->purpleBox.tint = Color::Rgb(0xff00ff);

            Entity& ship = s.CreateEntity("Ship");
            player = &ship.Add<Player>();
            player->playerHud = hud;
            hud->player = &ship;
        });
        StepFrames(1);
    }
    std::string Message() const { return hud->messageText->text; }

    UserInterface* hud = nullptr;
    Slider* throttle = nullptr;
    Player* player = nullptr;
};

TEST_F(HudTest, StartUpHidesTheOptionalGroups) {
    for (const EntityRef& group : {hud->crateImageObject, hud->shieldBarObject, hud->mineImageObject, hud->shieldTextObject})
        EXPECT_FALSE(group->ActiveSelf()) << group->Name();
}

TEST_F(HudTest, NumbersAndFloatsAreWrittenInTheirPlainForms) {
    hud->SetCoinCount(-1500);
    hud->SetDestroyedCount(12345);
    hud->SetMines(0);
    EXPECT_EQ(hud->coinCount->text, "-1500");
    EXPECT_EQ(hud->destroyedText->text, "12345");
    EXPECT_EQ(hud->mineText->text, "0");

    struct Case {
        float current, maximum;
        const char* text;
        float fraction;
    };
    // Text and bar are limited separately: 2075 of 2073 keeps its text while the bar stops at 1,
    // but -15 is raised to 0 in both. The last case pins the exponent form for very small and very
    // large values.
    for (const Case& c : {Case{300, 300, "300/300", 1.0f}, Case{45, 67.5f, "45/67.5", 45 / 67.5f},
                          Case{-15, 300, "0/300", 0.0f} /* a hull past destruction reads 0 */,
                           Case{2075, 2073, "2075/2073", 1.0f},
                          Case{0.1f, 1000, "0.1/1000", 0.0001f}, Case{1e-5f, 1e16f, "1e-05/1e+16", 1e-21f}}) {
        hud->SetHealthBar(c.current, c.maximum);
        EXPECT_EQ(hud->healthText->text, c.text);
        EXPECT_FLOAT_EQ(hud->healthBar->Value(), c.fraction) << c.text;
    }
    hud->SetShield(0, 0);  // no capacity: an empty bar rather than a NaN
    EXPECT_EQ(hud->shieldText->text, "0/0");
    EXPECT_EQ(hud->shieldBar->Value(), 0.0f);
}

TEST_F(HudTest, TheHullBarTurnsAmberThenRedAsItFalls) {
    const Color healthy = hud->healthBar->fillColor;
    struct Case {
        float hull;
        bool amber, red;
    };
    // The limits belong to the lower band: of 300, exactly half (150) is already amber and exactly
    // a quarter (75) is already red, while 151 and 76 are not. The final 290 comes after red, so
    // the healthy colour has to be restored, not just left alone.
    for (const Case& c : {Case{300, false, false}, Case{151, false, false}, Case{150, true, false}, Case{76, true, false},
                          Case{75, false, true}, Case{-40, false, true}, Case{290, false, false}}) {
        hud->SetHealthBar(c.hull, 300);
        const Color fill = hud->healthBar->fillColor;
        EXPECT_EQ(fill == healthy, !c.amber && !c.red) << c.hull;
        // The check above only tells healthy from not healthy; this one separates red from amber
        // by a full red channel with little green.
        EXPECT_EQ(fill.r == 1.0f && fill.g < 0.3f, c.red) << c.hull;
    }
}

TEST_F(HudTest, CoordinatesShowTwoRoundedDecimals) {
    struct Case {
        float x, y;
        const char* text;
    };
    // -0.001 must lose its sign once it rounds to zero, and 0.125, which is exact in binary,
    // rounds up to 0.13. With 2 to the power 60, multiplying by 100 to round in a 64-bit integer
    // would overflow, so large values need another way.
    for (const Case& c : {Case{-12.5f, 148.07f, "Position: -12.50 -- 148.07"}, Case{0, 0, "Position: 0.00 -- 0.00"},
                          Case{-0.001f, 0.125f, "Position: 0.00 -- 0.13"}, Case{1234.567f, -0.995f, "Position: 1234.57 -- -1.00"},
                          Case{-0.05f, 1e9f, "Position: -0.05 -- 1000000000.00"},
                          Case{0x1p60f, -0x1p60f, "Position: 1152921504606846976.00 -- -1152921504606846976.00"}}) {
        hud->SetCoordinates(c.x, c.y);
        EXPECT_EQ(hud->coordinatesText->text, c.text);
    }
}

TEST_F(HudTest, AMessageIsClearedByTheFirstPendingClear) {
    hud->SetMessageText("first", 2.0f);
    AdvanceSeconds(1.0);
    hud->SetMessageText("second", 2.0f);
    // The first message's clear is due at 2.0 s and the second's at 3.0 s. At 1.95 s the second
    // text still stands; at 2.05 s the older clear empties it, because a new message does not
    // cancel a pending clear.
    AdvanceSeconds(0.95);
    EXPECT_EQ(Message(), "second");
    AdvanceSeconds(0.1);
    EXPECT_EQ(Message(), "");
}

TEST_F(HudTest, AMessageShownWhilePausedStaysUntilItsGameTimeHasPassed) {
    engine().GetClock().SetTimeScale(0.0f);
    hud->SetMessageText("paused", 1.0f);
    // Game time stands still at scale 0, so these five seconds bring the one-second clear no
    // nearer. A timer on real time would have emptied the label.
    AdvanceSeconds(5.0);
    EXPECT_EQ(Message(), "paused");
    engine().GetClock().SetTimeScale(1.0f);
    AdvanceSeconds(1.05);
    EXPECT_EQ(Message(), "");
}

TEST_F(HudTest, TheCratePictureFollowsTheStationType) {
    struct Case {
        int type;
        Color tint;
    };
    // Types 1 to 3 have their own box; 4, 5 and -1 all give purple, which makes it the fallback
    // for other non-zero types. Zero means no crate and is checked after the loop.
    for (const Case& c : {Case{1, hud->greenBox.tint}, Case{2, hud->blueBox.tint}, Case{3, hud->redBox.tint},
                          Case{4, hud->purpleBox.tint}, Case{5, hud->purpleBox.tint}, Case{-1, hud->purpleBox.tint}}) {
        hud->SetTargetType(c.type);
        EXPECT_EQ(hud->crateText->text, "Crate: ");
        EXPECT_TRUE(hud->crateImageObject->ActiveSelf());
        EXPECT_EQ(hud->crateImage->sprite.tint, c.tint) << c.type;
        EXPECT_EQ(Message(), "Picked up crate");
    }
    // The loop leaves its pickup message on the label. Emptying it first lets the last check show
    // that type 0 posts none.
    hud->SetMessageText("", 0.0f);
    hud->SetTargetType(0);
    EXPECT_EQ(hud->crateText->text, "Crate: None");
    EXPECT_FALSE(hud->crateImageObject->ActiveSelf());
    EXPECT_EQ(Message(), "");
}

TEST_F(HudTest, ThePickedUpCrateMessageLastsThreeSeconds) {
    hud->SetTargetType(2);
    AdvanceSeconds(2.9);
    EXPECT_EQ(Message(), "Picked up crate");
    AdvanceSeconds(0.2);
    EXPECT_EQ(Message(), "");
}

TEST_F(HudTest, TheShieldAndMineGroupsShowWhenSwitchedOn) {
    // Starts the bar at a quarter, so that reading 1 afterwards proves that EnableShieldText fills
    // it.
    hud->shieldBar->SetValue(0.25f);
    hud->EnableShieldText();
    EXPECT_TRUE(hud->shieldBarObject->ActiveSelf());
    EXPECT_TRUE(hud->shieldTextObject->ActiveSelf());
    EXPECT_EQ(hud->shieldBar->Value(), 1.0f);
    hud->EnableMineObject();
    EXPECT_TRUE(hud->mineImageObject->ActiveSelf());
}

TEST_F(HudTest, TheShipMovingTheThrottleIsNotFedBack) {
    PlayerProbe probe(*player);
    const float speed = probe.speed();
    // Out-of-range values end at the slider's limits, 1.02 at 1 and -3 at 0. The slider does move,
    // so without the guard its callback would hand the ship's own value back as a new speed order.
    hud->SetThrottle(1.02f);
    EXPECT_EQ(throttle->Value(), 1.0f);
    EXPECT_EQ(probe.speed(), speed);
    hud->SetThrottle(-3.0f);
    EXPECT_EQ(throttle->Value(), 0.0f);
    EXPECT_EQ(probe.speed(), speed);
}

TEST_F(HudTest, DraggingTheThrottleSetsTheShipsSpeed) {
    PlayerProbe probe(*player);
    // Setting the slider itself, not SetThrottle, takes the player's route through the callback.
    // The value is a share of the top speed of 50, so 0.5 gives 25.
    throttle->SetValue(0.5f);
    EXPECT_EQ(probe.speed(), 25.0f);
    throttle->SetValue(1.0f);
    EXPECT_EQ(probe.speed(), 50.0f);
}

TEST_F(HudTest, AThrottleChangeWithoutAThrottleSliderLeavesTheSpeed) {
    PlayerProbe probe(*player);
    const float speed = probe.speed();
    // Only the HUD's link is cut, so the handler is called directly; it has to cope with the null
    // slider and leave the ship alone.
    hud->throttleBar = nullptr;
    hud->HandleThrottleChange();
    EXPECT_EQ(probe.speed(), speed);
}

}  // namespace
}  // namespace sh
