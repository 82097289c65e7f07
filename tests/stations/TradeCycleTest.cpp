// The whole trade cycle in the authored battle: the ship docks at a green station of the laid-out
// field, catches the crate it is sent, gets no answer at a station of another colour and is paid exactly
// once at a station of its cargo's colour, which sends it the next crate. One far-off "Bot" keeps
// the match from being won (and paused) at its first win check.
#include <gtest/gtest.h>

#include "engine/storage/Settings.h"
#include "settings/SettingsTable.h"
#include "tests/stations/TradeFixture.h"

namespace sh::test {
namespace {

class TradeCycleTest : public EngineTest {
protected:
    void SetUp() override {
        content::Register(engine());
        engine().GetSettings().SetInt(setting::NumAsteroids.name, 0);  // stations only: nothing else in the way
        engine().GetSettings().SetInt(setting::NumCarriers.name, 0);
        engine().LoadScene("MainLevel");
        Entity& opponent = scene().CreateEntity("Opponent");
        opponent.SetTag("Bot");
        opponent.SetPosition({5000, 0, 5000});
        ship = scene().FindBehaviour<Player>();
        hud = scene().FindBehaviour<UserInterface>();
    }
    SpaceStation& StationWhere(const std::function<bool(int)>& wanted) {
        for (Entity* e : scene().FindAllWithTag("SpaceStation"))
            if (SpaceStation* s = e->Get<SpaceStation>(); s && wanted(s->stationType())) return *s;
        throw std::runtime_error("no such station");
    }
    // Puts the ship just inside the docking sphere of `station`, short of its near pylon.
    void DockAt(SpaceStation& station) { ship->GetEntity().SetPosition(station.GetEntity().Position() - Vec3(0, 0, 72)); }
    int LaunchedCrates() {
        int n = 0;
        for (Entity* e : scene().Entities())
            if (Crate* c = e->Get<Crate>(); c && !e->IsMarkedForRemoval() && c->parent.Get() == &ship->GetEntity()) ++n;
        return n;
    }

    Player* ship = nullptr;
    UserInterface* hud = nullptr;
};

TEST_F(TradeCycleTest, DockEmptyCatchTheCrateAndDeliverItAtAStationOfItsColour) {
    AdvanceSeconds(1.0);  // the stations are laid out
    DockAt(StationWhere([](int type) { return type == 1; }));
    AdvanceSeconds(4.0);
    const int cargo = ship->crateType();
    ASSERT_TRUE(cargo >= 2 && cargo <= 4) << cargo;  // green hands out the other three
    EXPECT_EQ(PlayerProbe(*ship).speed(), 0.0f);
    EXPECT_EQ(hud->throttleBar->Value(), 0.0f);
    const Sprite& picture = cargo == 2 ? hud->blueBox : cargo == 3 ? hud->redBox : hud->purpleBox;
    EXPECT_TRUE(hud->crateImageObject->ActiveSelf());
    EXPECT_EQ(hud->crateImage->sprite.texture, picture.texture);

    SpaceStation& wrong = StationWhere([cargo](int type) { return type != 1 && type != cargo; });
    ship->SetSpeed(0.5f);
    DockAt(wrong);
    StepFrames(2);
    EXPECT_EQ(ship->crateType(), cargo);
    EXPECT_EQ(PlayerProbe(*ship).speed(), 25.0f);  // not stopped: no answer at all
    EXPECT_EQ(LaunchedCrates(), 0);
    ship->SetSpeed(0.0f);

    SpaceStation& match = StationWhere([cargo](int type) { return type == cargo; });
    DockAt(match);
    StepFrames(1);
    EXPECT_EQ(ship->crateType(), 0);
    EXPECT_EQ(LaunchedCrates(), 1);
    AdvanceSeconds(2.3);  // 60.5 units to the bay at 25 units per second
    EXPECT_EQ(ship->credits(), 2000);
    AdvanceSeconds(0.3);
    EXPECT_EQ(ship->credits(), 2100);
    EXPECT_EQ(LaunchedCrates(), 0);
    EXPECT_EQ(engine().GetSettings().GetInt("HighScore", 0), 2100);

    AdvanceSeconds(3.0);  // the next crate, from the core to the ship
    EXPECT_NE(ship->crateType(), 0);
    EXPECT_NE(ship->crateType(), cargo);
    EXPECT_EQ(ship->credits(), 2100);
}

}  // namespace
}  // namespace sh::test
