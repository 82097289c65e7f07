// The battle overlay as authored in "MainLevel": the objective line against the scene's units
// through launches and kills, the edge markers (off-screen carriers always, the nearest twelve,
// nothing under a dialog), the target bracket and its lead mark, the boundary warning, and the
// camera's zoom with its stored setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "ai/AIUnit.h"
#include "ai/Helper.h"
#include "combat/Shot.h"
#include "content/Content.h"
#include "controls/ConfiguredJoystick.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/storage/Settings.h"
#include "player/Player.h"
#include "settings/SettingsTable.h"
#include "stations/Crate.h"
#include "stations/SpaceStation.h"
#include "stations/Trader.h"
#include "tests/support/Fixture.h"
#include "ui/BattleOverlay.h"
#include "ui/CameraBoom.h"
#include "ui/ScreenEdge.h"
#include "ui/WeaponStore.h"

namespace sh::test {
namespace {

using Kind = BattleOverlay::MarkerKind;

// Checks the battle overlay by comparing what it shows with values the tests work out themselves
// from the scene. The static rules are tested on plain data; the rest loads the real level, moves
// or spawns units, steps a frame so the overlay recomputes, and then reads its markers, bracket
// and labels. The fixture's pointers belong to the loaded scene, so Load must fetch them again
// after a reload. Zoom is tested on the camera boom through direct calls, wheel, stick and
// touches.
class BattleOverlayTest : public EngineTest {
protected:
    void SetUp() override {
        content::Register(engine());
        Load();
    }
    // Also called in the middle of the zoom test to start a new match; references taken from the
    // earlier scene are stale after it.
    void Load() {
        engine().LoadScene("MainLevel");
        StepFrames(2);  // a scene asked for during a frame comes at its end
        overlay = scene().FindBehaviour<BattleOverlay>();
        ship = &scene().FindBehaviour<Player>()->GetEntity();
    }
    std::vector<AIUnit*> Units(bool carriers) {
        std::vector<AIUnit*> out;
        // Units already marked for removal are skipped, so a destroyed one stops counting even
        // while it is still in the scene.
        for (Entity* e : scene().FindAllWithTag("Bot"))
            if (AIUnit* u = e->Get<AIUnit>(); u && !e->IsMarkedForRemoval() && u->isCarrier == carriers) out.push_back(u);
        return out;
    }
    std::string Objective() { return Named("Objective").Get<Label>()->text; }
    std::vector<BattleOverlay::Marker> MarkersOf(Kind kind) {
        std::vector<BattleOverlay::Marker> out;
        for (const auto& m : overlay->Markers())
            if (m.kind == kind) out.push_back(m);
        return out;
    }
    bool OnScreen(Vec3 world) {
        const Camera& view = *scene().FindWithTag("MainCamera")->Get<Camera>();
        const Screen& s = engine().GetScreen();
        const Vec3 p = view.WorldToScreenPoint(world, s);
        // The depth test comes first because a point behind the camera can still project inside
        // the screen rectangle. Points exactly on an edge count as visible.
        return p.z > 0 && p.x >= 0 && p.x <= s.width && p.y >= 0 && p.y <= s.height;
    }
    // The rotation is the identity quaternion, w first, so the fighter spawns unturned.
    Entity& SpawnFighter(Vec3 at) { return scene().Spawn(engine().Templates().Require("Fighter"), at, Quat(1, 0, 0, 0)); }

    BattleOverlay* overlay = nullptr;
    Entity* ship = nullptr;
};

TEST(BattleOverlayRules, ObjectiveTextAndTheNearestEnemyAhead) {
    EXPECT_EQ(BattleOverlay::ObjectiveText(5, 12), "Carriers left: 5 \u00b7 Fighters: 12");
    // With no carriers left the fighter count is no longer shown.
    EXPECT_EQ(BattleOverlay::ObjectiveText(0, 3), "Destroy the last fighters");

    using S = BattleOverlay::Sighting;
    // Builds a sighting on the ground plane whose distance is measured from the origin, where the
    // test places the ship.
    const auto at = [](float x, float z) { return S{Kind::Fighter, 1, {x, 0, z}, {}, {}, std::hypot(x, z), 'F'}; };
    struct Case {
        const char* what;
        std::vector<S> enemies;
        int picked;  // index into enemies, -1 for none
    };
    // The ship looks along +z with a reach of 500. (-60, 60) is 45 degrees off but only about 85
    // away, so it beats the one at 100. (47, 17) is just 50 away but about 70 degrees off, so the
    // farther one wins. 600 is out of reach.
    const Case cases[] = {
        {"nobody", {}, -1},
        {"one ahead", {at(0, 100)}, 0},
        {"the nearer of two in the arc", {at(0, 100), at(-60, 60)}, 1},
        {"one behind is never picked", {at(0, -30), at(0, 100)}, 1},
        {"70 degrees off is outside the arc", {at(47, 17), at(0, 100)}, 1},
        {"beyond the weapon's reach", {at(0, 600)}, -1},
    };
    for (const Case& c : cases) {
        const S* pick = BattleOverlay::PickTarget({0, 0, 0}, {0, 0, 1}, 500.0f, c.enemies);
        // The pick points into the case's own vector, so subtracting its start gives the index;
        // null stands for no target and becomes -1.
        EXPECT_EQ(pick ? static_cast<int>(pick - c.enemies.data()) : -1, c.picked) << c.what;
    }
}

// The line follows the units as they are placed, launched and destroyed, counted here by a scene
// search and there from the teams' ledger.
TEST_F(BattleOverlayTest, TheObjectiveCountsTheUnitsThroughLaunchesAndKills) {
    EXPECT_EQ(Objective(), "") << "nothing is claimed before the carriers are placed";
    // One hit far larger than a unit's health, so a single call destroys it.
    const auto kill = [this](AIUnit* unit) { unit->TakeHit(1000000, {}); };
    // The steps run in order on one battle and build on each other: a fighter can be destroyed
    // only because the step before has waited for the launches. Taking the front of an empty list
    // would be undefined.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"the layout placed", [&] { AdvanceSeconds(1.0); }},
        {"the first launches", [&] { AdvanceSeconds(2.5); }},
        {"a fighter destroyed", [&] { kill(Units(false).front()); }},
        {"a carrier destroyed", [&] { kill(Units(true).front()); }},
        {"the next launches", [&] { AdvanceSeconds(10.0); }},
        {"every carrier destroyed", [&] { for (AIUnit* c : Units(true)) kill(c); }},
    };
    for (const auto& [what, act] : steps) {
        act();
        // Gives the overlay a frame to see the change before its text is compared.
        StepFrames(1);
        const int carriers = static_cast<int>(Units(true).size());
        const int fighters = static_cast<int>(Units(false).size());
        EXPECT_EQ(Objective(), BattleOverlay::ObjectiveText(carriers, fighters)) << what;
    }
    // The loop compares against the same function the overlay may use, so the final wording is
    // also checked as a literal.
    EXPECT_EQ(Objective(), "Destroy the last fighters");
}

TEST_F(BattleOverlayTest, EveryCarrierOffScreenIsMarkedAndOneInViewIsNot) {
    AdvanceSeconds(1.0);
    const std::vector<AIUnit*> carriers = Units(true);
    ASSERT_GE(carriers.size(), 2u);
    // A marker carries a team and not a unit, so carriers are told apart by team. This relies on
    // no two carriers sharing one.
    const auto markedTeams = [this] {
        std::vector<int> teams;
        for (const auto& m : MarkersOf(Kind::Carrier)) teams.push_back(m.team);
        return teams;
    };
    for (AIUnit* c : carriers) {
        // A precondition of the test: a carrier already in view would rightly have no marker.
        ASSERT_FALSE(OnScreen(c->GetEntity().Position()));
        const auto teams = markedTeams();
        EXPECT_NE(std::find(teams.begin(), teams.end(), c->team), teams.end()) << "team " << c->team;
    }
    AIUnit& near = *carriers.front();
    // Ten to the side and twenty ahead of the ship puts it in the camera's view, which the
    // assertion below confirms.
    near.GetEntity().SetPosition(ship->Position() + Vec3(10, 0, 20));
    StepFrames(1);
    ASSERT_TRUE(OnScreen(near.GetEntity().Position()));
    const auto teams = markedTeams();
    EXPECT_EQ(std::find(teams.begin(), teams.end(), near.team), teams.end());
    // Checks the count too, so the other carriers must have kept their markers.
    EXPECT_EQ(teams.size(), carriers.size() - 1);
}

// Twenty fighters round the ship outside the view: the carriers keep their markers, and the
// nearest fighters fill up to twelve, each with its distance; a dialog hides them all.
TEST_F(BattleOverlayTest, TheNearestTwelveAreMarkedAndNoneUnderADialog) {
    AdvanceSeconds(1.0);
    const Vec3 centre = ship->Position();
    for (int i = 0; i < 20; ++i) {
        // Steps of 0.7 radians, about 40 degrees, spread the fighters over two turns round the
        // ship. Their ranges grow by 11, from 160 to 369, so rounding cannot blur which are
        // nearest.
        const float angle = static_cast<float>(i) * 0.7f;
        const float range = 160.0f + 11.0f * static_cast<float>(i);
        SpawnFighter(centre + Vec3(std::cos(angle), 0, std::sin(angle)) * range);
    }
    StepFrames(1);
    const size_t carriers = MarkersOf(Kind::Carrier).size();
    EXPECT_EQ(carriers, Units(true).size());
    // There are more candidates than places, so the list must be exactly full.
    ASSERT_EQ(overlay->Markers().size(), static_cast<size_t>(BattleOverlay::kMostMarkers));

    std::vector<int> distances;
    for (AIUnit* f : Units(false))
        if (!OnScreen(f->GetEntity().Position())) {
            const Vec3 d = f->GetEntity().Position() - ship->Position();
            // Distance on the ground plane, without height and rounded to a whole number, to match
            // the figure on the marker.
            distances.push_back(static_cast<int>(std::lround(std::hypot(d.x, d.z))));
        }
    std::sort(distances.begin(), distances.end());
    // Carriers take their places first and fighters get the remainder: with five carriers, the
    // seven nearest. The list must be at least that long, since resize would otherwise pad it with
    // zeros.
    distances.resize(BattleOverlay::kMostMarkers - carriers);
    std::vector<int> marked;
    for (const auto& m : MarkersOf(Kind::Fighter)) marked.push_back(m.distance);
    // Both lists are sorted, so the order in which the overlay lists its markers does not matter.
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ(marked, distances);

    // Any open dialog would serve; the markers and the bracket are gone on the frame after it
    // opens.
    scene().FindBehaviour<WeaponStore>()->ActivateDialog();
    StepFrames(1);
    EXPECT_TRUE(overlay->Markers().empty());
    EXPECT_FALSE(overlay->TargetBracket());
}

// An enemy ahead in view gets the bracket, its lead mark where the lead-aiming helper aims a
// shot; behind the ship it gets none.
TEST_F(BattleOverlayTest, TheBracketLeadsTheEnemyAheadAndNoneBehind) {
    Entity& fighter = SpawnFighter(ship->Position() + ship->Forward() * 40.0f + Vec3(8, 0, 0));
    StepFrames(2);
    const auto& bracket = overlay->TargetBracket();
    ASSERT_TRUE(bracket);
    const Vec3 shipVelocity = ship->Get<Body>()->velocity;
    // The shot speed passed in is the ship's own speed plus the boost.
    const Vec3 aim = Helper::FirstOrderIntercept(ship->Position(), shipVelocity,
                                                 glm::length(shipVelocity) + kShipShotBoost, fighter.Position(),
                                                 fighter.Get<Body>()->velocity);
    // Compared exactly, so the overlay has to use the same helper with the same inputs; a similar
    // formula of its own could differ in the last digits.
    EXPECT_EQ(bracket->aim, aim);
    EXPECT_EQ(bracket->team, fighter.Get<AIUnit>()->team);

    // Closer than it was in front, so distance cannot be the reason that the bracket goes.
    fighter.SetPosition(ship->Position() - ship->Forward() * 30.0f);
    StepFrames(1);
    EXPECT_FALSE(overlay->TargetBracket());
}

TEST_F(BattleOverlayTest, PastTheBoundaryTheWarningAndTheWayHomeShowAndClearInside) {
    Entity& warning = Named("BoundaryText");
    EXPECT_FALSE(warning.ActiveSelf());
    ship->SetPosition({overlay->boundary + 50.0f, 0, 0});
    StepFrames(1);
    EXPECT_TRUE(warning.ActiveSelf());
    ASSERT_EQ(MarkersOf(Kind::Home).size(), 1u);
    // The way home is measured to the origin: a ship on the x axis 50 past the boundary is
    // boundary + 50 away. The tolerance of 1 allows for rounding and for movement during the
    // frame.
    EXPECT_NEAR(MarkersOf(Kind::Home).front().distance, overlay->boundary + 50.0f, 1.0f);
    ship->SetPosition({overlay->boundary - 50.0f, 0, 0});
    StepFrames(1);
    EXPECT_FALSE(warning.ActiveSelf());
    EXPECT_TRUE(MarkersOf(Kind::Home).empty());
}

// The radar names itself on the mini-map once bought, and then the nearest station of the carried
// crate's colour gets a marker with its letter.
TEST_F(BattleOverlayTest, WithTheRadarTheCaptionChangesAndTheCratesStationIsMarked) {
    AdvanceSeconds(1.0);
    const Label& caption = *Named("MiniMapCaption").Get<Label>();
    EXPECT_EQ(caption.text, "RADAR: stations in UPGRADES");
    // Spawned on top of the ship so that it is picked up within the next two frames.
    Entity& crate = scene().Spawn(engine().Templates().Require("Crate"), ship->Position(), Quat(1, 0, 0, 0));
    crate.Get<Crate>()->boxType = 2;
    StepFrames(2);  // caught
    ASSERT_EQ(ship->Get<Trader>()->crateType(), 2);
    EXPECT_TRUE(MarkersOf(Kind::Station).empty()) << "not before the radar";

    // The overlay takes the station layer on the mini-map camera as the sign that the radar is
    // owned, so the test adds the layer instead of buying anything.
    scene().FindWithTag("MiniMap")->Get<Camera>()->AddLayer("SpaceStation");
    StepFrames(1);
    EXPECT_EQ(caption.text, "RADAR");
    // Searches the stations of type 2, the crate's type, for the smallest distance. Several may
    // match, but only one marker is expected.
    float nearest = 1e9f;
    for (const Entity* e : scene().FindAllWithTag("SpaceStation"))
        if (e->Get<SpaceStation>()->stationType() == 2) nearest = std::min(nearest, PlaneDistance(e->Position(), ship->Position()));
    ASSERT_EQ(MarkersOf(Kind::Station).size(), 1u);
    // Type 2 is shown as the letter B.
    EXPECT_EQ(MarkersOf(Kind::Station).front().letter, 'B');
    EXPECT_EQ(MarkersOf(Kind::Station).front().distance, static_cast<int>(std::lround(nearest)));
}

TEST_F(BattleOverlayTest, ZoomKeepsToItsLimitsAndIsStored) {
    CameraBoom& boom = *scene().FindBehaviour<CameraBoom>();
    // The boom's offset at zoom 100; other zooms scale it, so 70 gives 0.7 of this vector.
    const Vec3 line = boom.line;
    EXPECT_EQ(boom.Zoom(), 100.0f);
    struct Case {
        float asked, got;
    };
    // The limits are 70 and 180, both inclusive: 50 is raised to 70 and 400 lowered to 180, while
    // values on a limit pass unchanged.
    for (const Case c : {Case{50, 70}, Case{70, 70}, Case{125, 125}, Case{180, 180}, Case{400, 180}}) {
        boom.SetZoom(c.asked);
        EXPECT_EQ(boom.Zoom(), c.got) << c.asked;
        EXPECT_EQ(boom.GetEntity().LocalPosition(), line * (c.got / 100.0f)) << c.asked;
    }
    boom.SetZoom(100);
    StepWith([](Input& in) { in.AddMouseWheel(-2); });  // towards the user: farther
    // Two notches towards the user add 20 to 100, so one notch is worth 10.
    EXPECT_EQ(boom.Zoom(), 120.0f);
    // Storage is checked after a second of frames, not in the frame of the change.
    AdvanceSeconds(1.0);
    EXPECT_EQ(setting::CameraZoom.Read(engine().GetSettings()), 120);

    // The right stick zooms until a control is mapped to it.
    StepWith([](Input& in) { in.SetAxis("4thAxis", 1.0f); });
    EXPECT_GT(boom.Zoom(), 120.0f);
    const float zoom = boom.Zoom();
    // Once Yaw uses this axis, the same stick movement must steer and leave the zoom alone.
    ship->Get<ConfiguredJoystick>()->controls.Find("Yaw")->joystickAxis = "4thAxis";
    StepWith([](Input& in) { in.SetAxis("4thAxis", 1.0f); });
    EXPECT_EQ(boom.Zoom(), zoom);

    // Lets go of the stick first, so it cannot move the zoom in the new match before the
    // comparison.
    input().SetAxis("4thAxis", 0.0f);
    Load();  // a new match starts at the stored zoom
    CameraBoom& again = *scene().FindBehaviour<CameraBoom>();
    // Compared with the value in storage and not with 120, since the stick has moved the zoom
    // since then.
    EXPECT_EQ(again.GetEntity().LocalPosition(), line * (static_cast<float>(setting::CameraZoom.Read(engine().GetSettings())) / 100.0f));

    // Two fingers drawn apart bring the camera closer by the ratio of their spans.
    again.SetZoom(150);
    const auto fingers = [](float span) {
        return [span](Input& in) { in.SetTouches({{1, {400, 300}}, {2, {400 + span, 300}}}); };
    };
    // The first frame with two fingers only sets the starting span. The next widens it from 100 to
    // 125, so the zoom becomes 150 * 100 / 125 = 120.
    StepWith(fingers(100));
    StepWith(fingers(125));
    EXPECT_FLOAT_EQ(again.Zoom(), 120.0f);
}

}  // namespace
}  // namespace sh::test
