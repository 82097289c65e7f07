// Every projectile and mine: the player's weapons and the computer units' guns. The firer spawns
// the template and sets team, parent and launch velocity; from then on the shot owns its lifetime
// (20 game seconds, mines for ever) and, when guided, homes on the target its search found.
//
// A guided shot searches every second ("FindEnemies") among the units and the ship of other teams,
// from the tag index ("Bot", then "Player", each by creation): with reqRange the last of them
// within enemyRange, else the nearest (the first of equally near ones). It keeps a target until
// that entity is gone. Asteroids are never targets.
// Mines and shootable shots detonate on their own contacts (HandleCollosion) with a unit or the
// ship of another team, an asteroid, any other shot, or anything at all once their firer is gone:
// the explosion is spawned with the shot's parent as its own, so the firer is credited, and the
// shot is removed. Plain shots leave their hits to what they touch.
// Random draws: none.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

namespace sh {

// The ship's shots leave this much faster than the ship flies.
inline constexpr float kShipShotBoost = 100.0f;

class Shot : public Behaviour {
public:
    static constexpr float kLifetime = 20.0f;  // game seconds a shot flies; mines stay

    int team = 0;                         // the firer's team, set right after spawning
    int damage = 10;                      // of a direct hit, read by what is hit
    EntityRef parent;                     // the entity that fired or dropped it
    const Template* explosion = nullptr;  // spawned when the shot detonates or is handled as a hit
    bool isMine = false;                  // never removed by time; direct-hit rules ignore it
    bool isGuided = false;                // searches for a target and homes on it
    bool isShootable = false;             // detonates on its own contacts, other shots included
    bool reqRange = false;                // guided search takes only enemies within enemyRange
    float enemyRange = 50.0f;             // world units
    float velocity = 50.0f;               // speed while homing, world units per second

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Entity& other) override;

private:
    friend struct ShotProbe;  // tests set and read the target

    void FindEnemies();
    void HandleCollosion(Entity& other);

    EntityRef target;  // current homing target, from the search
    CallId findEnemies_ = RegisterCall("FindEnemies", &Shot::FindEnemies);
};

}  // namespace sh
