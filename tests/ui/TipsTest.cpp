// The battle's tips: each trigger, the once-only rule through a restart, the wording of the input
// in use, and the line's place under dialogs.
#include <gtest/gtest.h>

#include <functional>

#include "content/Content.h"
#include "controls/ConfiguredJoystick.h"
#include "engine/input/InputBindings.h"
#include "engine/math/Math.h"
#include "engine/storage/Settings.h"
#include "player/Player.h"
#include "settings/SettingsTable.h"
#include "stations/Crate.h"
#include "tests/player/PlayerProbe.h"
#include "tests/support/Fixture.h"
#include "ui/PauseCanvas.h"
#include "ui/Tips.h"

namespace sh {
namespace {

// Checks the tips in three layers: `TipDue` picks a tip from plain facts and a mask of seen tips,
// `TipText` words it for a device, and `TipCoach` does both in a running battle. The seen tips are
// stored in a setting, one bit per tip, which is how they outlast a restart. This mask has every
// tip's bit set; with three tips it would be 7. The battle tests write the setting before they
// load the scene, then cause a trigger, let time pass and read the coach's list of shown tips.
constexpr int kAllSeen = (1 << kTipCount) - 1;

TEST(TipDueTest, EachTriggerAndItsThreshold) {
    const int started = TipBit(Tip::SteerAndFire);  // the start's tip already seen
    // Starts from default facts at 2 s, past the wait of the first second, so a case states only
    // what differs. The case's own change runs last and may overwrite the seconds.
    const auto with = [](std::function<void(TipFacts&)> set) {
        TipFacts f;
        f.seconds = 2.0f;
        set(f);
        return f;
    };
    // The cases sit on both sides of each threshold: 0.9 and 1.0 s, 499 and 500 credits, hull 0.3
    // and 0.29. With cargo 1 and hull 0.1 two tips are due and `Deliver` wins; once its bit is in
    // `seen`, `LowHull` follows. The last case fills `TipFacts` by position, so it depends on the
    // order in which the members are declared.
    const struct {
        const char* what;
        TipFacts facts;
        int seen;
        std::optional<Tip> due;
    } cases[] = {
        {"before the first second", with([](TipFacts& f) { f.seconds = 0.9f; }), 0, std::nullopt},
        {"the start", with([](TipFacts& f) { f.seconds = 1.0f; }), 0, Tip::SteerAndFire},
        {"the start, seen", with([](TipFacts& f) { f.seconds = 60.0f; }), started, std::nullopt},
        {"the start comes first", with([](TipFacts& f) { f.carrierMarked = true; }), 0, Tip::SteerAndFire},
        {"a trigger waits for the first second", with([](TipFacts& f) { f.seconds = 0.5f; f.cargo = 1; }), started,
         std::nullopt},
        {"near a station, no cargo", with([](TipFacts& f) { f.nearStation = true; }), started, Tip::TakeCrate},
        {"near a station with cargo", with([](TipFacts& f) { f.nearStation = true; f.cargo = 2; }), started,
         Tip::Deliver},
        {"carrying", with([](TipFacts& f) { f.cargo = 4; }), started, Tip::Deliver},
        {"a carrier marked", with([](TipFacts& f) { f.carrierMarked = true; }), started, Tip::DestroyCarriers},
        {"499 credits earned", with([](TipFacts& f) { f.creditsEarned = 499; }), started, std::nullopt},
        {"500 credits earned", with([](TipFacts& f) { f.creditsEarned = 500; }), started, Tip::SpendCredits},
        {"hull at 30 %", with([](TipFacts& f) { f.hull = 0.3f; }), started, std::nullopt},
        {"hull under 30 %", with([](TipFacts& f) { f.hull = 0.29f; }), started, Tip::LowHull},
        {"two due: the earlier first", with([](TipFacts& f) { f.cargo = 1; f.hull = 0.1f; }), started, Tip::Deliver},
        {"two due, the earlier seen", with([](TipFacts& f) { f.cargo = 1; f.hull = 0.1f; }),
         started | TipBit(Tip::Deliver), Tip::LowHull},
        {"everything due, all seen", with([](TipFacts& f) { f = {99.0f, true, 1, true, 9000, 0.0f}; }), kAllSeen,
         std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TipDue(c.facts, c.seen), c.due) << c.what;
}

TEST(TipTextTest, WordedForTheInputInUse) {
    InputBindings keys = InputBindings::Defaults();
    ControlMap pad = ControlMap::Defaults();
    pad.Find("Yaw")->joystickAxis = "JoystickX";  // as the gamepad page maps it
    // The number after the device selects the touch steering: 0 is worded as swiping, 1 as
    // touching the place to fly to. The wording holds pointers to `keys` and `pad`, so the loop
    // has to run before the bindings are cleared further down.
    const struct {
        Tip tip;
        TipWording wording;
        const char* text;
    } cases[] = {
        {Tip::SteerAndFire, {InputDevice::Touch, 0, &keys, &pad}, "Swipe left or right to steer, hold FIRE to shoot"},
        {Tip::SteerAndFire, {InputDevice::Touch, 1, &keys, &pad}, "Touch where you want to fly, hold FIRE to shoot"},
        {Tip::SteerAndFire, {InputDevice::Keyboard, 0, &keys, &pad},
         "Steer with A / Left and D / Right or the mouse, fire with Space / Left mouse"},
        {Tip::SteerAndFire, {InputDevice::Gamepad, 0, &keys, &pad}, "Steer with L stick X, fire with A"},
        {Tip::SpendCredits, {InputDevice::Mouse, 0, &keys, &pad},
         "Credits buy repairs in STORE and weapons in UPGRADES (U)"},
        {Tip::SpendCredits, {InputDevice::Gamepad, 0, &keys, &pad},
         "Credits buy repairs in STORE and weapons in UPGRADES (Back)"},
        {Tip::SpendCredits, {InputDevice::Touch, 0, &keys, &pad},
         "Credits buy repairs in STORE and weapons in UPGRADES"},
        {Tip::Deliver, {InputDevice::Touch, 0, &keys, &pad}, "Deliver it to a station of its colour: G B R P"},
    };
    for (const auto& c : cases) EXPECT_EQ(TipText(c.tip, c.wording), c.text);

    // The keys are the bindings in force, not a fixed text.
    keys.Clear();
    // With the defaults cleared each action has a single key, so the text has no "A / Left" pairs.
    // The lower-case 'j' is shown as "J" and `Key::Return` as "Enter".
    keys.Bind("TurnLeft", 'j');
    keys.Bind("TurnRight", 'l');
    keys.Bind("Fire", Key::Return);
    // Keyboard wording needs no control map, so a null one is accepted here.
    EXPECT_EQ(TipText(Tip::SteerAndFire, {InputDevice::Keyboard, 0, &keys, nullptr}),
              "Steer with J and L or the mouse, fire with Enter");
}

class TipCoachTest : public test::EngineTest {
protected:
    // No battle is loaded here, because the tests set the stored tips first.
    void SetUp() override { content::Register(engine()); }

    void StartBattle() {
        engine().LoadScene("MainLevel");
        StepFrames(2);
    }
    // Looked up at each call and not kept, since the tests load the scene again and restart the
    // engine, after which an old pointer would be invalid.
    TipCoach& coach() { return *scene().FindBehaviour<TipCoach>(); }
    Player& ship() { return *scene().FindBehaviour<Player>(); }
    int Seen() { return setting::TipsSeen.Read(engine().GetSettings()); }
    // Every tip but `tip` already seen, so that only its trigger can show one.
    void OnlyUnseen(Tip tip) { setting::TipsSeen.Write(engine().GetSettings(), kAllSeen & ~TipBit(tip)); }
};

TEST_F(TipCoachTest, EachTipShowsOnItsTriggerOnceThroughARestart) {
    // Each cause runs twice, before and after the restart, so it has to fetch the coach and ship
    // when called and not capture them. The damage of 220 leaves 80 of the hull's 300, about 27 %
    // and so under the 30 % limit.
    const struct {
        Tip tip;
        std::function<void()> cause;
    } cases[] = {
        {Tip::SteerAndFire, [] {}},
        {Tip::TakeCrate, [this] {
             AdvanceSeconds(1.0);  // the map lays its stations out
             const Entity* station = scene().FindWithTag("SpaceStation");
             ASSERT_NE(station, nullptr);
             ship().GetEntity().SetPosition(station->Position() + Vec3(120, 0, 0));
         }},
        {Tip::Deliver, [this] {
             // The crate is handed straight to the ship's trigger handler, so the case does not
             // depend on flying into it.
             Entity& crate = scene().Spawn(*engine().Templates().Find("Crate"), {}, math::kIdentity);
             crate.Get<Crate>()->boxType = 2;
             ship().OnTriggerEnter(crate);
         }},
        {Tip::DestroyCarriers, [this] { coach().carrierMarked = [] { return true; }; }},
        {Tip::SpendCredits, [this] { ship().AddCredits(500); }},
        {Tip::LowHull, [this] { PlayerProbe(ship()).TakeDamage(220); }},
    };
    for (const auto& c : cases) {
        // No device is used in this test, so the expected text is the wording for
        // `InputDevice::None`.
        const std::string text = TipText(c.tip, {InputDevice::None, 0, &input().Bindings(), nullptr});
        SCOPED_TRACE(text);
        OnlyUnseen(c.tip);
        StartBattle();
        c.cause();
        // Two seconds get past the first second, in which no tip is due.
        AdvanceSeconds(2.0);
        ASSERT_EQ(coach().Shown(), std::vector<std::string>{text});
        // The tip's bit was the only one missing, so showing it fills the mask.
        EXPECT_EQ(Seen(), kAllSeen);
        EXPECT_TRUE(coach().tipText->GetEntity().InPlay());

        RestartEngine();  // the stored bit survives; the trigger holds again, nothing shows
        content::Register(engine());
        StartBattle();
        c.cause();
        AdvanceSeconds(2.0);
        EXPECT_TRUE(coach().Shown().empty());
    }
}

TEST_F(TipCoachTest, OneAtATimeForAFewSecondsAndNoneWhenSwitchedOff) {
    StartBattle();
    AdvanceSeconds(1.5);  // the start's tip, from 1 s
    ASSERT_EQ(coach().Shown().size(), 1u);
    ship().AddCredits(500);
    AdvanceSeconds(1.0);
    EXPECT_EQ(coach().Shown().size(), 1u);  // waits for the first to go
    // The first tip appears at about 1 s and 2.5 s have passed, so this ends about 0.2 s after its
    // time is up. The next advance likewise ends about 0.2 s past the gap, when the second tip is
    // on screen.
    AdvanceSeconds(TipCoach::kShowSeconds - 1.3);
    EXPECT_FALSE(coach().tipText->GetEntity().InPlay());  // gone, the next one waits its gap
    EXPECT_EQ(coach().Shown().size(), 1u);
    AdvanceSeconds(TipCoach::kGapSeconds);
    ASSERT_EQ(coach().Shown().size(), 2u);
    EXPECT_EQ(coach().Shown()[1], coach().tipText->text);
    EXPECT_TRUE(coach().tipText->GetEntity().InPlay());

    // With no tip marked as seen, only the switch can keep the start's tip away. The final check
    // shows that a suppressed tip is not marked as seen either, so it can still appear once tips
    // are on again.
    setting::TipsSeen.Write(engine().GetSettings(), 0);
    setting::Tips.Write(engine().GetSettings(), 0);
    StartBattle();
    AdvanceSeconds(3.0);
    EXPECT_TRUE(coach().Shown().empty());
    EXPECT_EQ(Seen(), 0);
}

TEST_F(TipCoachTest, ADialogHidesTheTipAndHoldsItsTime) {
    StartBattle();
    AdvanceSeconds(1.5);
    ASSERT_EQ(coach().Shown().size(), 1u);
    Entity& line = coach().tipText->GetEntity();
    ASSERT_TRUE(line.InPlay());
    scene().FindBehaviour<PauseCanvas>()->PauseGame();
    // Twice the display time would have ended the tip if its seconds had run on. It is therefore
    // only hidden, and one frame after resuming it is back.
    AdvanceSeconds(TipCoach::kShowSeconds * 2);
    EXPECT_FALSE(line.InPlay());
    scene().FindBehaviour<PauseCanvas>()->ResumeGame();
    StepFrames(1);
    EXPECT_TRUE(line.InPlay());  // its seconds did not run under the pause
}

}  // namespace
}  // namespace sh
