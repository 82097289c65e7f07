// A small trade scene on the authored content: the real ship with its HUD, the stations, beacons
// and crates of the game's templates, and one far-off "Bot" so that no win check ends the match.
// The ship is stopped after its start-up; tests place what touches it.
#pragma once
#include <string>

#include "content/Authoring.h"
#include "content/Content.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "player/Player.h"
#include "stations/Crate.h"
#include "stations/SpaceStation.h"
#include "tests/player/PlayerProbe.h"
#include "tests/support/Fixture.h"
#include "ui/UserInterface.h"

namespace sh {

// Tests' window on a station's private state and operations (SpaceStation befriends it).
struct SpaceStationProbe {
    SpaceStation& station;
    const std::vector<int>& randomPackages() const { return station.randomPackages; }
    int creditValue() const { return station.creditValue; }
    void SendRandomPackage(Entity& target) { station.SendRandomPackage(target); }
};

namespace test {

class TradeTest : public EngineTest {
protected:
    void SetUp() override {
        content::Register(engine());
        LoadEmptyScene([this](Scene& s) {
            Entity& shipEntity = s.Spawn(Find("PlayerShip"), {0, 0, 0}, math::kIdentity);
            ship = shipEntity.Get<Player>();
            hud = content::BuildHud(s).Get<UserInterface>();
            ship->playerHud = hud;
            hud->player = shipEntity.Ref();
            Entity& opponent = s.CreateEntity("Opponent");
            opponent.SetTag("Bot");
            opponent.SetPosition({5000, 0, 5000});
        });
        StepFrames(1);
        ship->SetSpeed(0.0f);
    }

    const Template& Find(const std::string& name) { return *engine().Templates().Find(name); }
    Entity& ShipEntity() { return ship->GetEntity(); }
    PlayerProbe probe() { return PlayerProbe(*ship); }
    // Whether what a handle names is still in the scene (removed entities are freed at frame end).
    static bool Alive(const EntityRef& e) { return e && !e->IsMarkedForRemoval(); }

    SpaceStation& PlaceStation(int type, Vec3 at) {
        SpaceStation& station = *scene().Spawn(Find("TradeStation"), at, math::kIdentity).Get<SpaceStation>();
        if (type) station.SetStationType(type);
        return station;
    }
    // A crate of `type` sent by `sender` (none when null) lying at `at`, not moving.
    Crate& PlaceCrate(int type, Entity* sender, Vec3 at) {
        Crate& crate = *scene().Spawn(Find("Crate"), at, math::kIdentity).Get<Crate>();
        crate.boxType = type;
        crate.parent = sender;
        return crate;
    }
    // The ship catches a crate of `type` (its cargo afterwards).
    void GiveCargo(int type) {
        PlaceCrate(type, nullptr, ShipEntity().Position());
        StepFrames(1);
        ASSERT_EQ(ship->crateType(), type);
    }
    std::vector<Crate*> Crates() {
        std::vector<Crate*> out;
        for (Entity* e : scene().Entities())
            if (Crate* c = e->Get<Crate>(); c && !e->IsMarkedForRemoval()) out.push_back(c);
        return out;
    }

    Player* ship = nullptr;
    UserInterface* hud = nullptr;
};

}  // namespace test
}  // namespace sh
