// A space station: a trading post of one colour (its station type). It shows its colour, blinks its
// docking lights, hands crates of the other colours to ships that dock without usable cargo, and
// pays 100 credits for every armed crate delivered into it, sending the sender its next crate.
//
// Ships are reached only through the trader role (stations/Trader.h). The station reacts at the
// moment something enters one of its two nested trigger volumes, the docking sphere on its own
// entity and the cargo bay at its core (a CargoBay child with its own body, so entries into each
// count separately); it keeps no record of pending trades.
// Random draws: SendRandomPackage takes one integer in [0, number of crate types).
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/render/Render.h"
#include "stations/TradeColours.h"

namespace sh {

class SpaceStation : public Behaviour {
public:
    static constexpr int kDeliveryPay = 100;  // credits per delivered crate, whatever its colour

    std::vector<EntityRef> teamMarks;      // parts that show the colour
    std::vector<EntityRef> flashers;       // docking lights: they blink and show the colour
    std::vector<EntityRef> signs;          // parts that show the colour's letter (in teamMarks too if coloured)
    std::vector<EntityRef> dockingPoints;  // where computer units dock; the station never reads it
    Material greenMaterial;                // station type 1
    Material purpleMaterial;               // station type 4 and any other value
    Material blueMaterial;                 // station type 2
    Material redMaterial;                  // station type 3
    const Template* crateObject = nullptr; // the crate template it sends
    TradeLetters letters;                  // the letter meshes, by station type

    int stationType() const { return stationType_; }
    void SetStationType(int inType);

    void Start() override;
    void OnTriggerEnter(Entity& other) override;  // the docking sphere

private:
    friend class CargoBay;            // relays entries into the bay
    friend struct SpaceStationProbe;  // tests

    void FlashDockingBeacons();
    void SendRandomPackage(Entity& target);
    void HandleCollosion(Entity& other);

    int stationType_ = 0;             // 1 green, 2 blue, 3 red, 4 purple; 0 until typed
    std::vector<int> randomPackages;  // crate types handed out: the other station types, ascending
    bool flashersOn = true;           // the state the next blink inverts
    int creditValue = 0;              // crates received; added to the value of every crate sent
    CallId flashDockingBeacons_ = RegisterCall("FlashDockingBeacons", &SpaceStation::FlashDockingBeacons);
};

}  // namespace sh
