// The combatant role: anything that fights (the player's ship and every computer unit). Shots,
// mines, blasts and kill credit reach a fighter only through this role, found on its entity with
// Entity::Get<Combatant>().
#pragma once
#include "engine/core/Handle.h"

namespace sh {

class Combatant {
public:
    // Computer teams are 1 to 5; the player's team is authored on the ship (0 unless set).
    virtual int Team() const = 0;
    // A hit of inDamage from attacker (none when nobody is to be credited). Where it lands follows
    // LandHit (combat/HitRule.h).
    virtual void TakeHit(int inDamage, const EntityRef& attacker) = 0;
    // Credit for one enemy destroyed by this combatant's damage.
    virtual void AddEnemyDestroyed() = 0;

protected:
    ~Combatant() = default;
};

}  // namespace sh
