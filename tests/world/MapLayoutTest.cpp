// The authored battle's layout: every rock survives its arrival, the match is not won before the
// carriers are placed however slow the frames, a battle without carriers is won at the first win
// check, the same seed lays the same field, and the ship rams a rock, shoots one and takes its gold.
#include <gtest/gtest.h>

#include "combat/PlanetRotator.h"
#include "content/Content.h"
#include "engine/math/Math.h"
#include "engine/storage/Settings.h"
#include "player/Player.h"
#include "settings/SettingsTable.h"
#include "tests/player/PlayerProbe.h"
#include "tests/support/Fixture.h"
#include "ui/PauseCanvas.h"
#include "world/GameController.h"

namespace sh {
namespace {

class MapLayoutTest : public test::EngineTest {
protected:
    void SetUp() override { content::Register(engine()); }
    void Load(int carriers = setting::NumCarriers.defaultValue) {
        engine().GetSettings().SetInt(setting::NumCarriers.name, carriers);
        engine().LoadScene("MainLevel");
    }
    const GameController& Map() { return *scene().FindBehaviour<GameController>(); }
    Player& Ship() { return *scene().FindBehaviour<Player>(); }
    bool Won() {
        const PauseCanvas* overlay = scene().FindBehaviour<PauseCanvas>();
        return overlay->titleText && overlay->titleText->text == "Victory!";
    }
    // Everything map generation placed, by name and where it is.
    std::vector<std::pair<std::string, Vec3>> Layout() {
        std::vector<std::pair<std::string, Vec3>> out;
        for (Entity* e : scene().Entities())
            if (!e->Parent() && (e->Get<PlanetRotator>() || e->Tag() == "SpaceStation" || e->Tag() == "StationBeacon" ||
                                 e->Tag() == "Asteroid" || e->Tag() == "Bot"))
                out.emplace_back(e->Name(), e->Position());
        return out;
    }
};

TEST_F(MapLayoutTest, EveryRockOfTheDefaultLayoutSurvivesItsArrival) {
    Load();
    AdvanceSeconds(2.0);
    ASSERT_TRUE(Map().LayoutComplete());
    EXPECT_EQ(scene().FindAllWithTag("Asteroid").size(), 10u * 12u);
    EXPECT_EQ(DescribeLayout(scene()).substr(0, 11), "stations: 1");
    for (Entity* rock : scene().FindAllWithTag("Asteroid")) EXPECT_EQ(rock->Position().y, 0.0f);
}

TEST_F(MapLayoutTest, NoVictoryBeforeTheCarriersArePlacedEvenAtTwoFramesASecond) {
    Load();
    AdvanceSeconds(6.0, 0.5f);  // win checks at 5.3 s; only a dozen placements so far
    EXPECT_FALSE(Map().LayoutComplete());
    EXPECT_FALSE(Won());
}

TEST_F(MapLayoutTest, WithoutCarriersTheFirstWinCheckWins) {
    Load(0);
    AdvanceSeconds(5.25);
    EXPECT_TRUE(Map().LayoutComplete());
    EXPECT_FALSE(Won());
    AdvanceSeconds(0.1);
    EXPECT_TRUE(Won());
}

TEST_F(MapLayoutTest, TheSameSeedLaysTheSameField) {
    std::vector<std::pair<std::string, Vec3>> first;
    for (int run = 0; run < 2; ++run) {
        if (run == 1) {  // the same clock too: the carriers are already under way at 1 s
            RestartEngine();
            content::Register(engine());
        }
        engine().SetRandom(std::make_unique<SeededRandom>(42));
        Load();
        AdvanceSeconds(1.0);
        if (run == 0) first = Layout();
    }
    EXPECT_EQ(first.size(), 15u * 3 + 120 + 5);
    EXPECT_EQ(Layout(), first);
}

TEST_F(MapLayoutTest, TheShipRamsARockForFifteenShootsOneAndCollectsItsGold) {
    Load(0);
    AdvanceSeconds(1.0);
    Player& ship = Ship();
    PlayerProbe probe(ship);
    Entity& self = ship.GetEntity();
    std::vector<Entity*> small;
    for (Entity* e : scene().FindAllWithTag("Asteroid"))
        if (e->Name() == "AsteroidSmall") small.push_back(e);
    ASSERT_GE(small.size(), 2u);

    EntityRef rammed = small[0];
    self.SetRotation(math::kIdentity);
    self.SetPosition(small[0]->Position() - Vec3(0, 0, 8));
    ship.SetSpeed(0.5f);
    StepFrames(20);
    EXPECT_FALSE(rammed);
    EXPECT_EQ(probe.curHealth(), probe.maxHealth() - 15.0f);
    const int credits = ship.credits();
    EXPECT_TRUE(scene().FindByName("GoldPickup") == nullptr);

    EntityRef shot = small[1];
    ship.SetSpeed(0.0f);
    self.SetPosition(small[1]->Position() - Vec3(0, 0, 30));
    StepFrames(1);
    probe.FireShot();
    AdvanceSeconds(1.0);
    EXPECT_FALSE(shot);
    Entity* gold = scene().FindByName("GoldPickup");
    ASSERT_NE(gold, nullptr);
    self.SetPosition(gold->Position());
    StepFrames(2);
    EXPECT_EQ(ship.credits(), credits + 10);
}

}  // namespace
}  // namespace sh
