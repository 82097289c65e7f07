// Stations on their own: colours and crate types, the blink, the crates they send, and which
// arriving crates they take. The docking rules run against the authored ship.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/Layers.h"
#include "tests/stations/TradeFixture.h"

namespace sh::test {
namespace {

// Spawns stations into the trade scene of TradeTest and checks them either at once or after
// stepping frames. The probe reaches private state: it reads the crate types a station may send
// and its received count, and sends crates without a docking. Numbers pushed into the scripted
// generator choose which crate goes out, and Crates() then finds it in the scene. Tests about
// flight and docking turn distances into time at a crate's 25 units per second, so positions,
// speeds and waits have to be changed together.
class SpaceStationTest : public TradeTest {
protected:
    SpaceStationProbe probeOf(SpaceStation& s) { return {s}; }
};

TEST_F(SpaceStationTest, TheTypeColoursMarksAndLightsLettersTheSignsAndPicksTheOtherCrateTypes) {
    for (const char* look : {"TradeStation", "TradeOutpost"}) {
        SCOPED_TRACE(look);
        SpaceStation& station = *scene().Spawn(Find(look), {0, 0, 500}, math::kIdentity).Get<SpaceStation>();
        // Signs over the station in the battle and on the radar, blank until typed.
        std::set<std::string> layers;
        for (const EntityRef& sign : station.signs) {
            layers.insert(sign->Layer());
            EXPECT_EQ(sign->Get<MeshRenderer>()->mesh, nullptr);
        }
        EXPECT_EQ(layers, (std::set<std::string>{Layers::Default, Layers::SpaceStation}));
        const TradeLetters& letters = station.letters;
        // The cases hold references into the station, so colours and letters are compared with its
        // own fields. Types 1 to 4 leave their own number out of the crates they send; 0 and 7 lie
        // outside that range, look purple and keep all four.
        struct Case {
            int type;
            const Material& colour;
            const std::shared_ptr<const Mesh>& letter;
            std::vector<int> packages;
        } cases[] = {{1, station.greenMaterial, letters.green, {2, 3, 4}},
                     {2, station.blueMaterial, letters.blue, {1, 3, 4}},
                     {3, station.redMaterial, letters.red, {1, 2, 4}},
                     {4, station.purpleMaterial, letters.purple, {1, 2, 3}},
                     {0, station.purpleMaterial, letters.purple, {1, 2, 3, 4}},
                     {7, station.purpleMaterial, letters.purple, {1, 2, 3, 4}}};
        for (const Case& c : cases) {
            // One station is retyped again and again, so the list must be rebuilt, not added to:
            // {2, 3, 4} for type 1 has to become {1, 3, 4} for type 2.
            station.SetStationType(c.type);
            EXPECT_EQ(station.stationType(), c.type);
            EXPECT_EQ(probeOf(station).randomPackages(), c.packages) << c.type;
            for (const auto* parts : {&station.teamMarks, &station.flashers})
                for (const EntityRef& part : *parts)
                    EXPECT_EQ(part->Get<MeshRenderer>()->material.baseColor, c.colour.baseColor) << c.type;
            // The signs start with a null mesh, so a null letter would let the comparison below
            // pass with nothing shown.
            ASSERT_NE(c.letter, nullptr);
            for (const EntityRef& sign : station.signs) EXPECT_EQ(sign->Get<MeshRenderer>()->mesh, c.letter) << c.type;
        }
    }
}

TEST_F(SpaceStationTest, LightsAreOffFromHalfASecondToOneAndOnUntilOneAndAHalf) {
    SpaceStation& station = PlaceStation(2, {0, 0, 500});
    StepFrames(1);  // start-up: the blink's clock starts here
    auto lit = [&] { return station.flashers.front()->ActiveSelf(); };
    const struct {
        double at;
        bool on;
    } samples[] = {{0.45, true}, {0.55, false}, {0.95, false}, {1.05, true}, {1.45, true}, {1.55, false}};
    double now = 0.0;
    for (const auto& s : samples) {
        // AdvanceSeconds takes a duration and rounds it to whole frames. The steps are 27, 6, 24,
        // 6, 24 and 6 frames, 93 in all, which is 1.55 seconds; each sample lies three frames from
        // a switch.
        AdvanceSeconds(s.at - now);
        now = s.at;
        EXPECT_EQ(lit(), s.on) << s.at;
        for (const EntityRef& light : station.flashers) EXPECT_EQ(light->ActiveSelf(), lit());
    }
}

TEST_F(SpaceStationTest, AStationSendsItsCrateTypesUniformly) {
    SpaceStation& green = PlaceStation(1, {0, 0, 500});
    // The picks are indexes into {2, 3, 4}, so 0, 1 and 2 give each type once, in that order.
    for (int pick : {0, 1, 2}) random().PushInt(pick);
    for (int i = 0; i < 3; ++i) probeOf(green).SendRandomPackage(ShipEntity());
    std::vector<int> types;
    for (const Crate* c : Crates()) types.push_back(c->boxType);
    EXPECT_EQ(types, (std::vector<int>{2, 3, 4}));

    // From here on the engine draws from the seeded generator; random() still refers to the
    // scripted one, so picks pushed later would not count.
    engine().SetRandom(std::make_unique<SeededRandom>(11));
    std::map<int, int> counts;
    constexpr int kCrates = 3000;
    for (int i = 0; i < kCrates; ++i) {
        probeOf(green).SendRandomPackage(ShipEntity());
        Crate* sent = Crates().back();
        ++counts[sent->boxType];
        // Crates() skips entities marked for removal, so the next back() is again the crate just
        // sent, although no frame runs to free the old ones.
        scene().Remove(sent->GetEntity());
    }
    // This comes before the loop because counts[type] would add an entry for a missing type. The
    // loop then allows 1000 crates of each type, give or take 100.
    EXPECT_EQ(counts.size(), 3u);
    for (int type : {2, 3, 4}) EXPECT_NEAR(counts[type], kCrates / 3, kCrates / 30) << type;
}

TEST_F(SpaceStationTest, ASentCrateCarriesTheReceivedCountAndFliesAtTheTarget) {
    SpaceStation& station = PlaceStation(2, {0, 0, 500});
    // Pick 0 from a type 2 station's {1, 3, 4} is type 1, so the marker below must be green like
    // the crate and not blue like its sender.
    random().PushInt(0);
    probeOf(station).SendRandomPackage(ShipEntity());
    Crate& crate = *Crates().front();
    EXPECT_EQ(crate.boxType, 1);
    EXPECT_EQ(crate.parent.Get(), &station.GetEntity());
    EXPECT_EQ(crate.CreditValue(), 250);
    EXPECT_EQ(crate.teamMarker->Get<MeshRenderer>()->material.baseColor, crate.greenMaterial.baseColor);
    // The velocity is there at launch, before any frame: from z 500 towards a ship near the origin
    // it is about (0, 0, -25).
    const Vec3 v = crate.GetEntity().Get<Body>()->velocity;
    EXPECT_NEAR(glm::distance(v, glm::normalize(ShipEntity().Position() - Vec3(0, 0, 500)) * 25.0f), 0.0f, 1e-3f);
}

TEST_F(SpaceStationTest, AShipDockingEmptyTwiceGetsTwoCratesAndAnUntypedStationSendsNone) {
    for (int type : {3, 0}) {
        SpaceStation& station = PlaceStation(type, ShipEntity().Position() + Vec3(0, 0, 72));
        StepFrames(1);
        EXPECT_EQ(hud->messageText->text, "Station: Sending out new crate...");
        // Backing off makes the distance 92. The frame after each move lets the exit, and then the
        // new entry, be noticed; without the first one the ship would never seem to have left.
        ShipEntity().SetPosition(ShipEntity().Position() - Vec3(0, 0, 20));  // out of the docking sphere
        StepFrames(1);
        ShipEntity().SetPosition(ShipEntity().Position() + Vec3(0, 0, 20));  // and in again
        StepFrames(1);
        EXPECT_EQ(Crates().size(), type ? 2u : 0u) << type;
        // Leftover crates and the old station would spoil the count for type 0 in the second pass.
        for (Crate* c : Crates()) scene().Remove(c->GetEntity());
        scene().Remove(station.GetEntity());
        StepFrames(1);
    }
}

TEST_F(SpaceStationTest, AShipWithCargoOfAnotherColourGetsNoAnswer) {
    GiveCargo(2);
    // An answering station stops the ship, so it needs some speed for a missing answer to show.
    // Two frames at 25 units per second move it less than one unit.
    ship->SetSpeed(0.5f);
    PlaceStation(3, ShipEntity().Position() + Vec3(0, 0, 72));
    StepFrames(2);
    EXPECT_EQ(probe().speed(), 25.0f);
    EXPECT_EQ(ship->crateType(), 2);
    EXPECT_TRUE(Crates().empty());
}

TEST_F(SpaceStationTest, ItsOwnCrateLeavesUntakenAndAStrayArmedCrateIsRemovedUnpaid) {
    // Two stations 100 apart: a crate from one enters the other's docking sphere unarmed after
    // 30 units and its cargo bay armed after 90.
    SpaceStation& sender = PlaceStation(1, {0, 0, 400});
    SpaceStation& receiver = PlaceStation(2, {0, 0, 500});
    random().PushInt(0);
    probeOf(sender).SendRandomPackage(receiver.GetEntity());
    // A handle can still be asked about after the crate is freed, where a plain reference would
    // dangle.
    const EntityRef crate = &Crates().front()->GetEntity();
    // Three seconds is 75 units: through the docking sphere at 30 but short of the bay at 90,
    // which the next 0.6 seconds reach.
    AdvanceSeconds(3.0);
    EXPECT_TRUE(Alive(crate));
    EXPECT_EQ(probeOf(sender).creditValue(), 0);
    EXPECT_EQ(probeOf(receiver).creditValue(), 0);

    AdvanceSeconds(0.6);
    EXPECT_FALSE(Alive(crate));
    EXPECT_EQ(probeOf(receiver).creditValue(), 1);
    EXPECT_TRUE(Crates().empty());  // nothing sent back
    EXPECT_EQ(ship->credits(), 2000);
}

TEST_F(SpaceStationTest, ACrateWhoseSenderIsGoneIsIgnoredAndFliesOn) {
    SpaceStation& station = PlaceStation(2, {0, 0, 500});
    Entity& sender = scene().CreateEntity("Sender");
    sender.SetPosition({0, 0, 400});
    Crate& crate = *LaunchCrate(Find("Crate"), sender, station.GetEntity().Position());
    const EntityRef crateEntity = &crate.GetEntity();
    // Removed before the first frame, so the crate's parent is already gone when it meets the
    // station.
    scene().Remove(sender);
    AdvanceSeconds(4.5);  // armed long before it passes the bay, 90 units on
    ASSERT_TRUE(Alive(crateEntity));
    // Beyond 510 it has flown at least 110 units from z 400 and passed the station's centre at
    // 500.
    EXPECT_GT(crateEntity->Position().z, 510.0f);
    EXPECT_EQ(probeOf(station).creditValue(), 0);
}

}  // namespace
}  // namespace sh::test
