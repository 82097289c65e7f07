// A crate: the physical token of trade. Stations send crates to ships that dock without cargo; a ship
// that touches one takes its colour as cargo and the crate is gone; a ship docking at a station of
// that colour launches a crate of its own into the station, which pays the sender when it arrives.
//
// A crate is unarmed for its first 2 game seconds (stations ignore it then, so a station never takes
// back the crate it has just spawned inside itself) and armed for the rest of its life. It has no
// steering: it keeps the velocity it was launched with until something consumes it.
// Random draws: none.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/core/Types.h"
#include "engine/render/Render.h"
#include "stations/TradeColours.h"

namespace sh {

class Crate : public Behaviour {
public:
    static constexpr float kArmingDelay = 2.0f;  // game seconds
    static constexpr float kSpeed = 25.0f;       // launch speed, world units per second

    EntityRef teamMarker;    // the part that shows the colour; its renderer takes the material
    Material greenMaterial;  // station type 1
    Material purpleMaterial; // station type 4 and any other value
    Material blueMaterial;   // station type 2
    Material redMaterial;    // station type 3
    int boxType = 0;         // station type: 1 green, 2 blue, 3 red, 4 purple; 0 none
    EntityRef parent;        // who sent it: the sending station, or the delivering ship
    EntityRef sign;          // the part that shows the letter; SetStationType gives it the type's letter
    TradeLetters letters;    // the letter meshes, by station type

    bool isActive() const { return isActive_; }  // armed
    int CreditValue() const { return creditValue; }

    // Sets the type, colours the team marker and puts the type's letter on the sign.
    void SetStationType(int inType);
    void AddCreditValue(int inCreditsToAdd);

    void Start() override;

private:
    void SetActive();

    bool isActive_ = false;
    int creditValue = 250;  // raised by the sending station; carried, not paid out
    CallId setActive_ = RegisterCall("SetActive", &Crate::SetActive);
};

// The one way a crate is sent: spawns `crateTemplate` at `sender`'s pose with `sender` as its
// parent, turns it to face `target` and launches it at Crate::kSpeed. Its sign stays level and
// reads north-up, as the battle camera never turns. A template without a Crate logs a warning and
// spawns nothing (null).
Crate* LaunchCrate(const Template& crateTemplate, Entity& sender, Vec3 target);

}  // namespace sh
