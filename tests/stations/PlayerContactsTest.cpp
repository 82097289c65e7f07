// What touches the ship (crates, shots, blasts, gold, beacons, asteroids) and the ship's side of a
// trade: docking and payment. Contacts come from the physics, on the authored ship and HUD.
#include <gtest/gtest.h>

#include "combat/CreditPickup.h"
#include "combat/Explosion.h"
#include "combat/Shot.h"
#include "engine/storage/Settings.h"
#include "tests/stations/TradeFixture.h"

namespace sh::test {
namespace {

// The contact tests put something on or near the ship, step a frame so that the physics reports
// the touch, and then read the result from the ship, the HUD and the scene. Touch builds a bare
// toucher with one chosen behaviour; PlaceCrate, PlaceStation and GiveCargo come from the trade
// fixture. The docking and payment tests call DeliverPackage and PackageDelivered directly, with
// no contact involved. The expected numbers start from a hull of 300 and 2000 credits.
class PlayerContactsTest : public TradeTest {
protected:
    // Something with a trigger volume of radius 1 at the ship, carrying `B`.
    template <class B>
    B& Touch(Vec3 offset = Vec3(0.0f)) {
        // The caller fills in damage, parent or value on the returned behaviour before stepping,
        // because the contact is handled during the step.
        Entity& e = scene().CreateEntity("Toucher");
        e.SetPosition(ShipEntity().Position() + offset);
        e.Add<Body>().kinematic = true;
        Collider::AddSphere(e, 1.0f, true);
        return e.Add<B>();
    }
    float Hull() { return probe().curHealth(); }
};

TEST_F(PlayerContactsTest, ACrateFromAStationBecomesCargoAtOnceUnarmed) {
    SpaceStation& station = PlaceStation(1, {0, 0, 500});
    Crate& crate = PlaceCrate(3, &station.GetEntity(), ShipEntity().Position());
    // A reference is kept, not a plain pointer, so that Alive can still be asked after the crate
    // is gone.
    const EntityRef caught = &crate.GetEntity();
    StepFrames(1);
    EXPECT_EQ(ship->crateType(), 3);
    EXPECT_EQ(hud->crateText->text, "Crate: ");
    EXPECT_TRUE(hud->crateImageObject->ActiveSelf());
    EXPECT_EQ(hud->messageText->text, "Picked up a new crate!");
    EXPECT_FALSE(Alive(caught));
}

// The crate is used up and announced like any other, but type 0 also means an empty hold, so the
// HUD goes on showing None.
TEST_F(PlayerContactsTest, ACrateOfTypeZeroLeavesTheShipEmpty) {
    const EntityRef crate = &PlaceCrate(0, nullptr, ShipEntity().Position()).GetEntity();
    StepFrames(1);
    EXPECT_EQ(ship->crateType(), 0);
    EXPECT_EQ(hud->crateText->text, "Crate: None");
    EXPECT_EQ(hud->messageText->text, "Picked up a new crate!");
    EXPECT_FALSE(Alive(crate));
}

TEST_F(PlayerContactsTest, ACrateWhileCarryingOneAndTheShipsOwnCrateFlyOn) {
    GiveCargo(2);
    const EntityRef second = &PlaceCrate(4, nullptr, ShipEntity().Position()).GetEntity();
    StepFrames(2);
    EXPECT_TRUE(Alive(second));
    EXPECT_EQ(ship->crateType(), 2);

    // Takes the untouched crate away, so that the count below covers just the one the ship
    // launches.
    scene().Remove(*second);
    SpaceStation& station = PlaceStation(2, {0, 0, 300});
    // Returns 0 when the ship docks with cargo; docking empty gives -1.
    ASSERT_EQ(ship->DeliverPackage(station.GetEntity()), 0);
    StepFrames(2);  // the launched crate starts inside the ship's volume
    ASSERT_EQ(Crates().size(), 1u);
    EXPECT_EQ(ship->crateType(), 0);
}

TEST_F(PlayerContactsTest, ShotsHurtOnlyWhenFiredByAnotherAndNotAMine) {
    Entity& other = scene().CreateEntity("Gunner");
    // The ship ignores its own shot and another's mine, and both stay in the scene. Another's
    // ordinary shot takes 300 - 12 = 288 and is used up.
    struct Case {
        const char* what;
        bool ownShot;
        bool isMine;
        float hullAfter;
        bool shotStays;
    } cases[] = {{"own shot", true, false, 300, true},
                 {"another's mine", false, true, 300, true},
                 {"another's shot", false, false, 288, false}};
    for (const Case& c : cases) {
        // Reset for each case, so the damage from one does not carry into the next.
        probe().curHealth() = 300;
        Shot& shot = Touch<Shot>();
        const EntityRef shotEntity = &shot.GetEntity();
        shot.parent = c.ownShot ? &ShipEntity() : &other;
        shot.isMine = c.isMine;
        shot.damage = 12;
        StepFrames(1);
        EXPECT_EQ(Hull(), c.hullAfter) << c.what;
        EXPECT_EQ(Alive(shotEntity), c.shotStays) << c.what;
        // Shots that were ignored are still on the ship and would touch it in the next case too.
        // The frame after this lets the removal finish.
        if (shotEntity) scene().Remove(*shotEntity);
        StepFrames(1);
    }
}

TEST_F(PlayerContactsTest, ABlastHurtsEvenFromTheShipsOwnMineAndStays) {
    Explosion& blast = Touch<Explosion>();
    blast.damage = 40;
    blast.parent = &ShipEntity();
    StepFrames(1);
    // 300 - 40 = 260, although the blast names the ship as its parent; for a shot that would have
    // meant no damage.
    EXPECT_EQ(Hull(), 260.0f);
    EXPECT_TRUE(Alive(&blast.GetEntity()));  // still here after the frame's removals
}

TEST_F(PlayerContactsTest, GoldAddsItsValueAndGoes) {
    CreditPickup& gold = Touch<CreditPickup>();
    const EntityRef goldEntity = &gold.GetEntity();
    gold.value = 35;
    StepFrames(1);
    EXPECT_EQ(ship->credits(), 2035);
    EXPECT_EQ(hud->coinCount->text, "2035");
    EXPECT_FALSE(Alive(goldEntity));
}

TEST_F(PlayerContactsTest, ABeaconShowsHowToDockForFiveSeconds) {
    // The beacon stands 100 units off and is still noticed in the first frame, so its volume
    // reaches well beyond its centre.
    scene().Spawn(Find("StationBeacon"), ShipEntity().Position() + Vec3(0, 0, 100), math::kIdentity);
    StepFrames(1);
    const std::string hint = "Station: Dock at one of the pylons to transfer a crate (If the color matches)";
    EXPECT_EQ(hud->messageText->text, hint);
    // Stops just short of five seconds to see the hint still there; the three frames that follow
    // carry it past the end.
    AdvanceSeconds(5.0 - 2 * kFrame);
    EXPECT_EQ(hud->messageText->text, hint);
    StepFrames(3);
    EXPECT_EQ(hud->messageText->text, "");
}

TEST_F(PlayerContactsTest, RammingAnAsteroidCostsFifteenShieldFirst) {
    // The rock is a solid sphere, not a trigger. With radius 3 at distance 5, its near side is 2
    // units from the ship's centre.
    auto ram = [this](Vec3 offset) {
        Entity& rock = scene().CreateEntity("Rock");
        rock.SetTag("Asteroid");
        rock.SetPosition(ShipEntity().Position() + offset);
        Collider::AddSphere(rock, 3.0f, false);
        StepFrames(1);
    };
    ram({0, 0, 5});
    EXPECT_EQ(Hull(), 285.0f);
    ship->UpgradeArmor();
    // Placed on the other side because the first rock is still there; this makes a new contact.
    // The shield now takes the 15, from 300 to 285, and the hull keeps its 285.
    ram({0, 0, -5});
    EXPECT_EQ(Hull(), 285.0f);
    EXPECT_EQ(probe().curShield(), 285.0f);
}

TEST_F(PlayerContactsTest, DockingEmptyStopsTheShipAndAsksForACrateEachTime) {
    SpaceStation& station = PlaceStation(1, {0, 0, 300});
    for (int docking = 0; docking < 2; ++docking) {
        // Speed and throttle are raised again on each pass, so the zeros below are the work of
        // that docking and not left over from the one before.
        ship->SetSpeed(1.0f);
        hud->throttleBar->SetValue(1.0f);
        EXPECT_EQ(ship->DeliverPackage(station.GetEntity()), -1);
        EXPECT_EQ(probe().speed(), 0.0f);
        EXPECT_EQ(hud->throttleBar->Value(), 0.0f);
        EXPECT_EQ(hud->messageText->text, "Station: Sending out new crate...");
    }
    EXPECT_TRUE(Crates().empty());  // the station, not the ship, sends them
}

TEST_F(PlayerContactsTest, DockingWithCargoLaunchesACrateTowardTheStation) {
    GiveCargo(3);
    ship->SetSpeed(1.0f);
    SpaceStation& station = PlaceStation(3, {30, 0, 30});
    EXPECT_EQ(ship->DeliverPackage(station.GetEntity()), 0);
    EXPECT_EQ(probe().speed(), 0.0f);
    EXPECT_EQ(hud->throttleBar->Value(), 0.0f);
    EXPECT_EQ(ship->crateType(), 0);
    EXPECT_EQ(hud->crateText->text, "Crate: None");
    EXPECT_FALSE(hud->crateImageObject->ActiveSelf());
    EXPECT_EQ(hud->messageText->text, "::Docking complete, sending crate...");

    const std::vector<Crate*> crates = Crates();
    ASSERT_EQ(crates.size(), 1u);
    // The ship as parent marks the crate as its own, which keeps the ship from catching it again
    // while it is still inside the ship's volume.
    EXPECT_EQ(crates[0]->parent.Get(), &ShipEntity());
    EXPECT_EQ(crates[0]->boxType, 0);  // the template's colour: the ship sets none
    const Vec3 v = crates[0]->GetEntity().Get<Body>()->velocity;
    // The direction is scaled to the launch speed: for an offset of (30, 0, 30) this is about
    // (17.7, 0, 17.7).
    const Vec3 toward = glm::normalize(station.GetEntity().Position() - ShipEntity().Position()) * 25.0f;
    EXPECT_NEAR(glm::distance(v, toward), 0.0f, 1e-3f);
}

TEST_F(PlayerContactsTest, WithoutACrateModelTheCargoStaysAboard) {
    GiveCargo(2);
    ship->crateModel = nullptr;
    SpaceStation& station = PlaceStation(2, {0, 0, 300});
    // Still 0, as for a crate that was sent: the value tells that the ship docked with cargo, not
    // that a crate flew. The ship is stopped all the same.
    EXPECT_EQ(ship->DeliverPackage(station.GetEntity()), 0);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Player has no crateModel: the crate stays aboard"));
    EXPECT_EQ(ship->crateType(), 2);
    EXPECT_EQ(probe().speed(), 0.0f);
}

TEST_F(PlayerContactsTest, APaymentAddsTheCreditsAndRaisesTheHighScore) {
    ship->PackageDelivered(100);
    EXPECT_EQ(ship->credits(), 2100);
    EXPECT_EQ(hud->coinCount->text, "2100");
    // The setting is already raised when the call returns; no frame is stepped in between.
    EXPECT_EQ(engine().GetSettings().GetInt("HighScore", 0), 2100);
    EXPECT_EQ(hud->messageText->text, "Station: Package received! Sending out new package...");
}

}  // namespace
}  // namespace sh::test
