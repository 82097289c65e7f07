// The stored Difficulty scales the computer units' hull, seconds between shots and bolt damage once,
// when they are spawned, and nothing of the player's ship.
#include <gtest/gtest.h>

#include "ai/AIUnit.h"
#include "combat/Shot.h"
#include "content/Balance.h"
#include "content/Content.h"
#include "engine/storage/Settings.h"
#include "player/Player.h"
#include "player/Weapon.h"
#include "tests/ai/AIUnitProbe.h"
#include "tests/support/Fixture.h"
#include "settings/SettingsTable.h"

namespace sh {
namespace {

class DifficultyTest : public test::EngineTest {
protected:
    void SetUp() override { content::Register(engine()); }
    Entity& Spawn(std::string_view name, float x) {
        return scene().Spawn(engine().Templates().Require(name), {x, 0.0f, 0.0f}, math::kIdentity);
    }
};

TEST_F(DifficultyTest, ScalesComputerUnitsOnceAtSpawnAndNeverTheShip) {
    const struct {
        int stored;    // below 0: the key is missing
        size_t level;  // the factors that apply
    } cases[] = {{-1, 1}, {0, 0}, {1, 1}, {2, 2}, {7, 2}};  // a hand-edited store takes the nearest level
    EXPECT_EQ(content::kDifficulties[1].hull, 1.0f);  // Normal is the authored values themselves
    EXPECT_LT(content::kDifficulties[0].hull, 1.0f);
    EXPECT_GT(content::kDifficulties[2].hull, 1.0f);
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.stored);
        if (cs.stored >= 0) engine().GetSettings().SetInt(setting::Difficulty.name, cs.stored);
        const struct {
            float hull, damage, interval;
        } c{content::kDifficulties[cs.level].hull, content::kDifficulties[cs.level].damage,
            content::kDifficulties[cs.level].fireInterval};
        LoadEmptyScene();
        StepFrames(1);  // a scene loaded over another one takes over at the end of a frame
        AIUnit& heavy = *Spawn("HeavyFighter", 0).Get<AIUnit>();AIUnit& carrier = *Spawn("Carrier", 1000).Get<AIUnit>();
        Player& ship = *Spawn("PlayerShip", 2000).Get<Player>();
        AdvanceSeconds(0.1);// start-up: the capacity is the spawned hull, not scaled again
        EXPECT_FLOAT_EQ(AIUnitProbe(heavy).maxHealth(), content::kHeavyFighter.hull * c.hull);
        EXPECT_FLOAT_EQ(heavy.curHealth, content::kHeavyFighter.hull * c.hull);
        EXPECT_FLOAT_EQ(heavy.RateOfFire, content::kHeavyFighter.fireInterval * c.interval);
        EXPECT_FLOAT_EQ(carrier.curHealth, content::kCarrier.hull * c.hull);
        EXPECT_FLOAT_EQ(carrier.RateOfFire, content::kCarrier.fireInterval * c.interval);
        EXPECT_EQ(carrier.attackRange, content::kCarrier.attackRange);  // not scaled
        EXPECT_EQ(carrier.maxSpeed, content::kCarrier.cruiseSpeed);
        for (const content::ShotDef& bolt : content::kUnitBolts)
            EXPECT_EQ(Spawn(bolt.name, 3000).Get<Shot>()->damage, std::lround(bolt.damage * c.damage)) << bolt.name;

        EXPECT_EQ(ship.Health(), 300.0f);
        EXPECT_EQ(ship.MaxHealth(), 300.0f);
        EXPECT_EQ(Spawn(content::kBlasterShots[0].name, 4000).Get<Shot>()->damage, content::kBlasterShots[0].damage);
        EXPECT_EQ(Spawn(content::kPlasmaShots[2].name, 5000).Get<Shot>()->damage, content::kPlasmaShots[2].damage);
        EXPECT_EQ(ship.weapons.front()->Get<Weapon>()->rateOfFire, content::kBlaster.rateOfFire);
    }
}

TEST_F(DifficultyTest, AuthoredDefinitionsAreCheckedWhenRegistered) {
    EXPECT_TRUE(content::Faults(content::kCarrier).empty());
    EXPECT_EQ(content::Faults(content::UnitDef{.name = "Broken", .hull = 0, .fireInterval = -1}),
              (std::vector<std::string>{"hull must be above 0", "fireInterval must be above 0"}));
    EXPECT_EQ(content::Faults(content::WeaponDef{.name = "Dry", .useEnergy = true, .shotEnergy = 0}),
              std::vector<std::string>{"shotEnergy must be above 0 for an energy weapon"});
    std::vector<LogLine> lines;
    Log log;
    log.SetCapture(&lines);
    log.SetQuiet(true);
    content::CheckDef(log, content::ShotDef{.name = "Dud", .damage = -1});
    const std::vector<LogLine> expected{{LogLevel::Warning, "Authored values of Dud: damage must be 0 or more"}};
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace sh
