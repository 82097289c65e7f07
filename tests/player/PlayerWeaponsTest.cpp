// The ship's arsenal: firing, switching, mines, ammunition and upgrades.
#include <gtest/gtest.h>

#include "tests/player/ShipRig.h"

namespace sh::test {
namespace {

// Shots and mines are made by calling the ship's operations directly, then found by template name,
// where the digit in RigShot0 or RigShot2 is the weapon's shot level. An attempt that gets past
// the wait sets nextFireTime to the current time plus this rate, even if it fires nothing. Tests
// therefore either zero nextFireTime to try again in the same frame, or advance the clock to check
// the wait itself. Ammunition lives in the ship's table by weapon name, apart from whether the
// weapon is unlocked.
constexpr float kRate = 0.5f;  // the rig's weapons keep the default rate of fire

// Compares by component with a small tolerance, because positions and directions come out of float
// rotation maths.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(ShipTest, ShotsLeaveFromEachFirePointInTurnCarryingTheShipsTeamAndBonus) {
    rig.ship->team = 7;
    rig.ship->UpgradeTactical();
    PlayerProbe p = probe();
    for (int i = 0; i < 4; ++i) {
        // Lifting the wait lets all four shots leave in one frame. No frame runs before the
        // checks, so each shot is still at the fire point it left from.
        p.nextFireTime() = 0.0f;
        p.FireShot();
    }
    const auto shots = rig.Spawned(scene(), "RigShot0");
    ASSERT_EQ(shots.size(), 4u);
    // There are three fire points, so the fourth shot wraps round to the first and the next index
    // is 1.
    const int order[] = {0, 1, 2, 0};
    for (size_t i = 0; i < shots.size(); ++i) {
        const Entity& point = *rig.firePoints[static_cast<size_t>(order[i])];
        ExpectNear(shots[i]->Position(), point.Position());
        ExpectNear(shots[i]->Forward(), point.Forward());
        const Shot& shot = *shots[i]->Get<Shot>();
        EXPECT_EQ(shot.team, 7);
        EXPECT_EQ(shot.parent, EntityRef(&rig.ship->GetEntity()));
        EXPECT_EQ(shot.damage, 15);  // 10 authored + 5 from the tactical upgrade
    }
    EXPECT_EQ(rig.hud->weaponText->text, "Blaster: 96");

    // Switching restarts at the first fire point, even when it comes back to the same weapon.
    EXPECT_EQ(p.firePointIndex(), 1);
    p.SwitchWeapon();
    EXPECT_EQ(p.weaponIndex(), 0);
    EXPECT_EQ(p.firePointIndex(), 0);
}

TEST_F(ShipTest, ShotsLeaveAHundredFasterThanTheShipAlongTheFirePointsFacing) {
    // Only the length of this velocity counts: sqrt(900 + 1600) = 50, plus 100 gives the 150
    // expected along the fire point's facing.
    rig.ship->GetEntity().Get<Body>()->velocity = Vec3(30.0f, 0.0f, 40.0f);  // 50 units per second
    probe().FireShot();
    const auto shots = rig.Spawned(scene(), "RigShot0");
    ASSERT_EQ(shots.size(), 1u);
    ExpectNear(shots[0]->Get<Body>()->velocity, rig.firePoints[0]->Forward() * 150.0f);
}

TEST_F(ShipTest, TheNextShotWaitsOneRateOfFire) {
    PlayerProbe p = probe();
    p.FireShot();
    p.FireShot();
    EXPECT_EQ(rig.Spawned(scene(), "RigShot0").size(), 1u);
    // This attempt, two frames early, is refused without restarting the wait. If it did restart
    // it, the shot three frames later would be refused too.
    AdvanceSeconds(kRate - 2 * kFrame);
    p.FireShot();
    EXPECT_EQ(rig.Spawned(scene(), "RigShot0").size(), 1u);
    StepFrames(3);
    p.FireShot();
    EXPECT_EQ(rig.Spawned(scene(), "RigShot0").size(), 2u);
}

TEST_F(ShipTest, AnEnergyWeaponNeverSpendsItsLastShotEnergyAndARefusalStillWaits) {
    PlayerProbe p = probe();
    rig.plasma->available = true;
    p.SwitchWeapon();
    ASSERT_EQ(rig.hud->weaponText->text, "Plasma: Energy");

    p.curEnergy() = 10.0f;  // exactly shotEnergy
    p.FireShot();
    EXPECT_TRUE(rig.Spawned(scene(), "RigShot0").empty());
    EXPECT_EQ(p.curEnergy(), 10.0f);
    EXPECT_FLOAT_EQ(p.nextFireTime(), engine().GetClock().Time() + kRate);

    // The energy must be strictly above the cost of 10: exactly 10 was refused, while 10.5 fires
    // and leaves 0.5. The refusal had set nextFireTime half a second ahead, so it is zeroed before
    // this second try.
    p.curEnergy() = 10.5f;
    p.nextFireTime() = 0.0f;
    p.FireShot();
    EXPECT_EQ(rig.Spawned(scene(), "RigShot0").size(), 1u);
    EXPECT_EQ(rig.hud->energyText->text, "0.5/1000");
    EXPECT_EQ(rig.hud->weaponText->text, "Plasma: Energy");
}

TEST_F(ShipTest, AWeaponOutOfRoundsFiresNothingAndWaits) {
    PlayerProbe p = probe();
    // The single round goes with the first shot. The second attempt must leave the count at 0, not
    // -1, and still start the wait.
    p.weaponAmmo()["Blaster"] = 1;
    p.FireShot();
    EXPECT_EQ(rig.hud->weaponText->text, "Blaster: 0");
    p.nextFireTime() = 0.0f;
    p.FireShot();
    EXPECT_EQ(rig.Spawned(scene(), "RigShot0").size(), 1u);
    EXPECT_EQ(p.weaponAmmo()["Blaster"], 0);
    EXPECT_FLOAT_EQ(p.nextFireTime(), engine().GetClock().Time() + kRate);
}

// Held trigger: every attempt waits one rate of fire and spends nothing, and the fault is logged
// once for the weapon rather than at every attempt.
TEST_F(ShipTest, AnArsenalAuthoredWithoutFirePointsWarnsOnceAndSpendsNothing) {
    PlayerProbe p = probe();
    rig.blaster->firePoints.clear();
    // The whole log is compared below, so lines from the rig's start-up have to go first.
    ClearLog();
    for (int attempt = 0; attempt < 3; ++attempt) {
        p.nextFireTime() = 0.0f;
        p.FireShot();
        EXPECT_FLOAT_EQ(p.nextFireTime(), engine().GetClock().Time() + kRate);
    }
    EXPECT_EQ(logLines(), (std::vector<LogLine>{{LogLevel::Warning, "Weapon Blaster has no fire points"}}));
    EXPECT_EQ(p.weaponAmmo()["Blaster"], 100);
}

TEST_F(ShipTest, AFirePointRemovedInPlayIsPassedOverWithoutSpendingARound) {
    PlayerProbe p = probe();
    // The removed point keeps its place in the order and uses up a turn: the three attempts fire
    // from point 0, fire nothing, then fire from point 2, after which the index wraps to 0.
    scene().Remove(*rig.firePoints[1]);
    StepFrames(1);
    for (int i = 0; i < 3; ++i) {
        p.nextFireTime() = 0.0f;
        p.FireShot();
    }
    EXPECT_EQ(rig.Spawned(scene(), "RigShot0").size(), 2u);  // points 0 and 2
    EXPECT_EQ(p.weaponAmmo()["Blaster"], 98);
    EXPECT_EQ(p.firePointIndex(), 0);
}

TEST_F(ShipTest, SwitchingSkipsLockedWeaponsAndTheMineAndAlwaysEnds) {
    PlayerProbe p = probe();
    rig.plasma->available = true;
    rig.missiles->available = true;
    rig.mine->available = true;  // available, but never switched to
    // From the Blaster at 0 the selection goes to Plasma at 1, Missiles at 2, then back to 0
    // without stopping at the mine.
    for (int expected : {1, 2, 0, 1}) {
        p.SwitchWeapon();
        EXPECT_EQ(p.weaponIndex(), expected);
    }
    EXPECT_EQ(rig.hud->weaponText->text, "Plasma: Energy");

    // Only the current weapon qualifies: one lap brings the selection back to it.
    rig.blaster->available = false;
    rig.missiles->available = false;
    p.SwitchWeapon();
    EXPECT_EQ(p.weaponIndex(), 1);

    // Nothing qualifies: the search still ends, and the selection stays where it was.
    rig.plasma->available = false;
    p.SwitchWeapon();
    EXPECT_EQ(p.weaponIndex(), 1);
}

TEST_F(ShipTest, UpgradesRaiseShotLevelsUpToTheLastTemplate) {
    // The Blaster has templates for levels 0 to 2, so two upgrades succeed and the third only logs
    // a warning and leaves the level at 2.
    rig.ship->UpgradeWeapon("Blaster");
    rig.ship->UpgradeWeapon("Blaster");
    EXPECT_EQ(rig.blaster->shotLevel, 2);
    EXPECT_FALSE(Logged(LogLevel::Warning, "Unable to upgrade shot level for: Blaster please re-check shot levels"));
    rig.ship->UpgradeWeapon("Blaster");
    EXPECT_EQ(rig.blaster->shotLevel, 2);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Unable to upgrade shot level for: Blaster please re-check shot levels"));

    probe().FireShot();
    EXPECT_EQ(rig.Spawned(scene(), "RigShot2").size(), 1u);

    rig.ship->UpgradeWeapon("mine");  // names are case-sensitive
    EXPECT_TRUE(Logged(LogLevel::Warning, "Unable to upgrade shot level for: mine weapon not found!"));
    EXPECT_FALSE(rig.mine->available);
}

TEST_F(ShipTest, UnlockingMinesAndMissilesSwitchesOnTheirOffers) {
    // The first upgrade of a locked weapon only unlocks it: the shot level stays 0, unlike the
    // Blaster's, which rises at once.
    rig.ship->UpgradeWeapon("Mine");
    EXPECT_TRUE(rig.mine->available);
    EXPECT_EQ(rig.mine->shotLevel, 0);
    EXPECT_TRUE(rig.hud->mineImageObject->ActiveSelf());
    rig.store->ActivateDialog();
    EXPECT_TRUE(rig.store->mineBtn->ActiveSelf());
    EXPECT_FALSE(rig.store->rocketBtn->ActiveSelf());
    rig.store->DoneBtnClick();

    rig.ship->UpgradeWeapon("Missiles");
    EXPECT_TRUE(rig.missiles->available);
    EXPECT_EQ(rig.missiles->shotLevel, 0);
    rig.store->ActivateDialog();
    EXPECT_TRUE(rig.store->rocketBtn->ActiveSelf());
    // The shield's offer depends on the armour upgrade, which this ship has not bought.
    EXPECT_FALSE(rig.store->shieldBtn->ActiveSelf());
}

TEST_F(ShipTest, ADropLaysOneMinePerPointWhileRoundsLast) {
    rig.ship->team = 3;
    // Even a refused drop starts the 0.1 s wait between drops, so the unlock just below does not
    // help until that time has passed.
    rig.ship->DropMines();  // the mine weapon is still locked
    EXPECT_TRUE(rig.Spawned(scene(), "RigMine").empty());

    rig.ship->UpgradeWeapon("Mine");
    rig.ship->DropMines();  // within 0.1 s of the refused drop
    EXPECT_TRUE(rig.Spawned(scene(), "RigMine").empty());

    AdvanceSeconds(0.1 + kFrame);
    rig.ship->DropMines();  // 2 rounds, 3 drop points
    const auto mines = rig.Spawned(scene(), "RigMine");
    ASSERT_EQ(mines.size(), 2u);
    // The two rounds go to the first two drop points in order and the third gets none. The
    // positions match because no frame moves the ship between the drop and this check.
    for (size_t i = 0; i < mines.size(); ++i) {
        ExpectNear(mines[i]->Position(), rig.dropPoints[i]->Position());
        EXPECT_EQ(mines[i]->Get<Shot>()->team, 3);
        EXPECT_EQ(mines[i]->Get<Shot>()->parent, EntityRef(&rig.ship->GetEntity()));
        EXPECT_EQ(mines[i]->Get<Body>()->velocity, Vec3(0.0f));
    }
    EXPECT_EQ(rig.hud->mineText->text, "0");
    EXPECT_EQ(probe().weaponAmmo()["Mine"], 0);
}

TEST_F(ShipTest, AmmunitionWaitsInTheTableForALockedWeapon) {
    rig.ship->BuyWeaponAmmo("Missiles", 50);
    EXPECT_EQ(probe().weaponAmmo()["Missiles"], 150);
    EXPECT_EQ(rig.hud->weaponText->text, "Blaster: 100");  // the label shows the selected weapon

    // Mines have a label of their own, so it is refreshed at once (2 + 100) even though the weapon
    // is locked and not selected.
    rig.ship->BuyWeaponAmmo("Mine", 100);
    EXPECT_EQ(rig.hud->mineText->text, "102");

    rig.ship->BuyWeaponAmmo("Laser", 10);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Unable to buy ammo weapon: 'Laser does not exist!"));
    EXPECT_EQ(probe().weaponAmmo().count("Laser"), 0u);
}

TEST_F(ShipTest, TacticalUpgradesRaiseCapacitiesAndRefill) {
    struct Step {
        float hullAndShield;
        float energy;
        float maxSpeed;
    };
    // Hull and shield grow by 15 percent and energy by 20 percent, with the fraction dropped at
    // each step, so the loss carries forward: 345 * 1.15 = 396.75 gives 396, and 396 * 1.15 =
    // 455.4 gives 455. Top speed grows by 10 percent from 50 and keeps its fraction.
    const Step chain[] = {{345, 1200, 55.0f}, {396, 1440, 60.5f}, {455, 1728, 66.55f}, {523, 2073, 73.205f}};
    PlayerProbe p = probe();
    // Starting nearly empty shows that each upgrade refills to the new capacity rather than adding
    // the difference.
    p.curHealth() = 1.0f;
    p.curEnergy() = 1.0f;
    int step = 0;
    for (const Step& expected : chain) {
        rig.ship->UpgradeTactical();
        ++step;
        EXPECT_EQ(p.maxHealth(), expected.hullAndShield) << "step " << step;
        EXPECT_EQ(p.curHealth(), expected.hullAndShield);
        EXPECT_EQ(p.maxShield(), expected.hullAndShield);
        EXPECT_EQ(p.curShield(), expected.hullAndShield);
        EXPECT_EQ(p.maxEnergy(), expected.energy);
        EXPECT_EQ(p.curEnergy(), expected.energy);
        EXPECT_FLOAT_EQ(p.maxSpeed(), expected.maxSpeed);
        // The bonus grows by a flat 5 per upgrade, reaching 20 after four, and does not compound
        // like the capacities.
        EXPECT_EQ(p.bonusDamage(), 5.0f * static_cast<float>(step));
    }
    EXPECT_EQ(p.speed(), 25.0f);  // the throttle is left alone
    EXPECT_EQ(rig.hud->healthText->text, "523/523");
    EXPECT_EQ(rig.hud->energyText->text, "2073/2073");
    // The shield's figures and label follow the upgrades although the shield itself has not been
    // bought.
    EXPECT_EQ(rig.hud->shieldText->text, "523/523");
}

}  // namespace
}  // namespace sh::test
