// The ship's feedback in the authored battle: what a hull hit, a shield hit, a payment and a
// failing hull show and sound like, the engine's glow, and the reduce-motion setting.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "engine/render/Particles.h"
#include "engine/ui/Gui.h"
#include "player/Player.h"
#include "settings/SettingsTable.h"
#include "tests/support/Fixture.h"
#include "ui/ShipFeedback.h"
#include "ui/UserInterface.h"

namespace sh {

// Runs the battle scene and checks how the ship's feedback answers events on the player. Each test
// causes something on `ship`, steps frames so that the feedback updates and draws, then reads the
// outcome in four places: the probe's values, the last frame's GUI commands, the recorder's sound
// counts and the camera's position. What is drawn is judged from the last frame, so a frame must
// pass between cause and check. `ship` and `feel` point into the loaded scene and must be looked
// up again after another load.
struct ShipFeedbackProbe {
    explicit ShipFeedbackProbe(ShipFeedback& f) : feel(f) {}
    ShipFeedback& feel;
    float flash() const { return feel.flash; }
    float shake() const { return feel.shake; }
    float shimmer() const { return feel.shimmer; }
};

namespace {

class ShipFeedbackTest : public test::EngineTest {
protected:
    void SetUp() override { Start(); }
    void Start() {
        // The recorder goes in before the scene loads, so sounds played while the scene starts are
        // counted too.
        heard = &AudioRecorder::InstallOn(engine().GetAudio());
        content::Register(engine());
        engine().LoadScene("MainLevel");
        StepFrames(1);
        ship = scene().FindBehaviour<Player>();
        feel = scene().FindBehaviour<ShipFeedback>();
    }
    // Built anew at each call, so it follows `feel` when a test points that at a reloaded scene's
    // component.
    ShipFeedbackProbe probe() { return ShipFeedbackProbe(*feel); }
    Vec3 CameraAt() { return feel->camera->LocalPosition(); }
    bool EdgeFlashShown() {
        for (const GuiCommand& c : platform().LastGui().Commands())
            if (c.texture && c.rect.x == 0.0f && c.rect.y == 0.0f && c.tint.r == 1.0f && c.tint.g < 0.5f) return true;
        return false;
    }
    // The mean screen x of the hit arc's dots (small squares in the flash's red); below 0 when none
    // is shown.
    float HitArcX() {
        // The tint is compared exactly, so a change of the arc's colour makes this report no arc.
        // The zero count is caught at the end, which also avoids a division by zero.
        float sum = 0.0f;
        int dots = 0;
        for (const GuiCommand& c : platform().LastGui().Commands())
            if (c.texture && c.rect.width == c.rect.height && c.rect.width < 40.0f && c.tint.r == 1.0f &&
                c.tint.g == 0.12f && c.tint.b == 0.1f) {
                sum += c.rect.x;
                ++dots;
            }
        return dots ? sum / static_cast<float>(dots) : -1.0f;
    }
    // Matches a command's whole text, so "+10" is not found inside "+100".
    bool Shows(const std::string& text) {
        for (const GuiCommand& c : platform().LastGui().Commands())
            if (c.text == text) return true;
        return false;
    }

    AudioRecorder* heard = nullptr;
    Player* ship = nullptr;
    ShipFeedback* feel = nullptr;
};

TEST_F(ShipFeedbackTest, AHullHitFlashesShakesAndIsHeardThenItAllSettles) {
    const Vec3 home = CameraAt();
    ship->TakeHit(20, {});
    StepFrames(2);
    EXPECT_EQ(heard->Count("HullHit"), 1);
    EXPECT_EQ(heard->Count("ShieldHit"), 0);
    EXPECT_GT(probe().flash(), 0.5f);
    EXPECT_TRUE(EdgeFlashShown());
    EXPECT_NE(CameraAt(), home);
    // After the fade both values are compared exactly: the flash must end at zero, not just near
    // it, and the shake must leave no drift in the camera's position.
    StepFrames(60);
    EXPECT_EQ(probe().flash(), 0.0f);
    EXPECT_FALSE(EdgeFlashShown());
    EXPECT_EQ(CameraAt(), home);
}

TEST_F(ShipFeedbackTest, AShieldHitShimmersTheBubbleWithoutAFlash) {
    ship->UpgradeArmor();  // the shield is bought
    StepFrames(1);
    ship->TakeHit(20, {});
    StepFrames(1);
    EXPECT_EQ(heard->Count("ShieldHit"), 1);
    EXPECT_EQ(heard->Count("HullHit"), 0);
    EXPECT_GT(probe().shimmer(), 0.5f);
    EXPECT_EQ(probe().flash(), 0.0f);
}

TEST_F(ShipFeedbackTest, CreditsArrivingRiseAsAPopupThatFades) {
    ship->AddCredits(100);
    StepFrames(1);
    // The second payment comes a frame after the first and must get its own popup; merged ones
    // would read "+110".
    ship->AddCredits(10);
    StepFrames(1);
    EXPECT_TRUE(Shows("+100"));
    EXPECT_TRUE(Shows("+10"));
    ship->AddCredits(-500);  // spending shows nothing
    AdvanceSeconds(ShipFeedback::kPopupLife + 0.1);
    EXPECT_FALSE(Shows("+100"));
    EXPECT_FALSE(Shows("-500"));
}

TEST_F(ShipFeedbackTest, BelowAFifthTheHullBarPulsesAndTheWarningRepeats) {
    const Color calm = scene().FindBehaviour<UserInterface>()->healthBar->fillColor;
    // A fifth of 300 is 60, so 241 is the smallest whole damage that gets below it; 240 would
    // leave exactly 60.
    ship->TakeHit(241, {});  // 59 of 300 left
    // One warning at once and one after each of two periods make three; the extra 0.1 s lets the
    // third in.
    AdvanceSeconds(ShipFeedback::kWarningPeriod * 2 + 0.1);
    EXPECT_EQ(heard->Count("LowHull"), 3);
    bool pulsed = false;
    // A pulse may pass through the calm colour, so one differing frame among the 20 is enough.
    for (int i = 0; i < 20; ++i) {
        StepFrames(1);
        pulsed |= !(scene().FindBehaviour<UserInterface>()->healthBar->fillColor == calm);
    }
    EXPECT_TRUE(pulsed);
    ship->BuyHealth();
    StepFrames(1);
    EXPECT_TRUE(scene().FindBehaviour<UserInterface>()->healthBar->fillColor == calm);
    AdvanceSeconds(ShipFeedback::kWarningPeriod * 2);
    EXPECT_EQ(heard->Count("LowHull"), 3);
}

TEST_F(ShipFeedbackTest, TheEngineGlowFollowsTheThrottle) {
    const float half = feel->engineGlow->material.emissive.r;
    ship->SetSpeed(1.0f);
    StepFrames(1);
    const float full = feel->engineGlow->material.emissive.r;
    ship->SetSpeed(0.0f);
    StepFrames(1);
    EXPECT_GT(full, half);
    EXPECT_LT(feel->engineGlow->material.emissive.r, half);
}

TEST_F(ShipFeedbackTest, ReduceMotionKeepsTheCameraStillAndTheEdgesClear) {
    // Written before the scene is loaded again, so the new scene starts with the setting in place.
    setting::ReduceMotion.Write(engine().GetSettings(), 1);
    engine().LoadScene("MainLevel");
    StepFrames(2);  // the switch, then the new scene's start
    ship = scene().FindBehaviour<Player>();
    feel = scene().FindBehaviour<ShipFeedback>();
    const Vec3 home = CameraAt();
    Entity& attacker = scene().CreateEntity("Attacker");
    attacker.SetPosition(ship->GetEntity().Position() + Vec3(300, 0, 0));
    ship->TakeHit(20, attacker.Ref());
    StepFrames(2);
    EXPECT_EQ(heard->Count("HullHit"), 1);
    EXPECT_FALSE(EdgeFlashShown());
    EXPECT_EQ(CameraAt(), home);
    EXPECT_GT(HitArcX(), 0.8f * static_cast<float>(engine().GetScreen().width)) << "the arc stays, toward the attacker";
}

// A hit flashes an arc on the screen's edge toward where it came from, and the arc fades.
TEST_F(ShipFeedbackTest, TheHitArcPointsToWhereTheHitCameFrom) {
    const float width = static_cast<float>(engine().GetScreen().width);
    Entity& left = scene().CreateEntity("FromTheLeft");
    left.SetPosition(ship->GetEntity().Position() + Vec3(-300, 0, 0));
    EXPECT_LT(HitArcX(), 0.0f);
    ship->TakeHit(20, left.Ref());
    StepFrames(1);
    // Without this check the next one would also pass on -1, the answer for no arc.
    EXPECT_GE(HitArcX(), 0.0f);
    EXPECT_LT(HitArcX(), 0.2f * width);
    StepFrames(60);
    EXPECT_LT(HitArcX(), 0.0f) << "the arc fades";
}

TEST_F(ShipFeedbackTest, ShotsAndExplosionsFeedTheSceneParticles) {
    const ParticlePool& pool = *FindParticlePool(scene());
    // The scene may already have live particles, so the explosion is measured by the increase:
    // more than 50 on top of them.
    const size_t before = pool.Live();
    scene().Spawn(*engine().Templates().Find("MissileExplosion"), {0, 0, 30}, {1, 0, 0, 0});
    StepFrames(1);
    EXPECT_GT(pool.Live(), before + 50);
}

}  // namespace
}  // namespace sh
