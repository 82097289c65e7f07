// A small field for the computer units' tests: a carrier template launching three fighter
// templates ("FighterA" to "FighterC") from three drop points, with six team materials, two team
// marks, a shield, two shot levels, gold worth 10 a pickup and a crate model. Units are spawned by
// the tests and started by one frame.
#pragma once
#include <string>
#include <vector>

#include "ai/AIUnit.h"
#include "ai/SceneRecord.h"
#include "ai/TeamLedger.h"
#include "combat/CreditPickup.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/storage/Settings.h"
#include "stations/Crate.h"
#include "tests/ai/AIUnitProbe.h"
#include "tests/support/Fixture.h"

namespace sh::test {

inline Material TeamColour(int n) { return {Color{0.1f * static_cast<float>(n), 0.5f, 0.5f, 1}, {}}; }

class UnitTest : public EngineTest {
protected:
    void SetUp() override {
        TemplateRegistry& t = engine().Templates();
        const Template& gold = t.Add({"Gold", {}, {}, [](Entity& e) { e.Add<CreditPickup>(); }});
        const Template& crate = t.Add({"Box", {}, {}, [](Entity& e) {
            e.Add<Crate>();
            e.Add<Body>().kinematic = true;
        }});
        const Template& blast = t.Add({"Blast", {}, {}, {}});
        std::vector<const Template*> shots = {&t.Add({"Bolt1", {}, {}, {}}), &t.Add({"Bolt2", {}, {}, {}})};
        auto unit = [&gold, &crate, &blast, shots](Entity& e, int points) -> AIUnit& {
            e.SetTag("Bot");
            e.Add<Body>().kinematic = true;
            AIUnit& u = e.Add<AIUnit>();
            for (int n = 1; n <= 6; ++n) u.teamMaterials.push_back(TeamColour(n));
            for (int i = 0; i < 2; ++i) {
                Entity& mark = e.CreateChild("Mark");
                mark.Add<MeshRenderer>();
                u.teamMarks.push_back(mark.Ref());
            }
            for (int i = 0; i < points; ++i) {
                Entity& point = e.CreateChild("DropPoint" + std::to_string(i));
                point.SetLocalPosition({10.0f * static_cast<float>(i + 1), 0, 0});
                u.dropPoints.push_back(point.Ref());
            }
            u.shield = e.CreateChild("Shield").Ref();
            u.mainWeaponShots = shots;
            u.goldDrop = &gold;
            u.crateModel = &crate;
            u.explosion = &blast;
            return u;
        };
        for (const char* name : {"FighterA", "FighterB", "FighterC"}) fighters.push_back(&t.Add({name, {}, {}, [unit](Entity& e) { unit(e, 1); }}));
        carrier = &t.Add({"TestCarrier", {}, {}, [unit, this](Entity& e) {
            AIUnit& u = unit(e, 3);
            u.isCarrier = true;
            u.drops = fighters;
        }});
        LoadEmptyScene();
        StepFrames(1);
    }

    // Spawns a unit and runs its start-up (one frame).
    AIUnit& Spawn(const Template& t, Vec3 at = {0, 0, 0}) {
        AIUnit& u = *scene().Spawn(t, at, math::kIdentity).Get<AIUnit>();
        StepFrames(1);
        return u;
    }
    AIUnit& SpawnFighter() { return Spawn(*fighters[0]); }
    // A carrier that has launched one fighter (the first template from the first drop point), both
    // started.
    struct CarrierAndFighter {
        AIUnit& carrier;
        AIUnit& fighter;
    };
    CarrierAndFighter LaunchedFighter() {
        random().PushInt(0);
        AIUnit& carrierUnit = Spawn(*carrier);
        random().PushInt(0);
        random().PushInt(0);
        AIUnitProbe(carrierUnit).DeployFighter();
        StepFrames(1);
        return {carrierUnit, *scene().FindAllWithTag("Bot")[1]->Get<AIUnit>()};
    }
    std::vector<Entity*> Named(const std::string& name) {
        std::vector<Entity*> out;
        for (Entity* e : scene().Entities())
            if (e->Name() == name && !e->IsMarkedForRemoval()) out.push_back(e);
        return out;
    }

    // What the match's ledger holds for a team so far.
    TeamRecord Ledger(int team) {
        const TeamLedger* ledger = FindSceneRecord<TeamLedger>(scene());
        auto entry = ledger ? ledger->Teams().find(team) : std::map<int, TeamRecord>::const_iterator();
        return ledger && entry != ledger->Teams().end() ? entry->second : TeamRecord();
    }

    std::vector<const Template*> fighters;
    const Template* carrier = nullptr;
};

}  // namespace sh::test
