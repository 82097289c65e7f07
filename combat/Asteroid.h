// A rock of an asteroid field: an obstacle for every ship and a source of gold. Shots and blasts
// wear it down and it breaks into gold at each of its drop points; ramming breaks it without gold.
//
// Contacts: a trigger contact runs HandleCollosion (a plain shot of any firer but the rock itself
// is consumed and does its damage, a blast does its damage, anything else is ignored; mines act
// through their blast). A solid collision with anything but a gold pickup is a ram worth 5.
// A rock that has broken takes no further hit: a second blast in the same frame adds no second
// explosion and no second gold. No random draws.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

namespace sh {

class Asteroid : public Behaviour {
public:
    int health = 5;                       // remaining hit points
    const Template* explosion = nullptr;  // spawned where it breaks (visual only)
    std::vector<EntityRef> dropPoints;    // child points where gold falls when it breaks
    const Template* drop = nullptr;       // the gold pickup spawned at each drop point

    void OnTriggerEnter(Entity& other) override { HandleCollosion(other); }
    void OnCollisionEnter(Entity& other) override;

private:
    friend struct AsteroidProbe;  // tests deal damage directly

    static constexpr int kRamDamage = 5;

    void TakeDamage(int inDamage, bool hasGold);
    void HandleCollosion(Entity& other);
};

}  // namespace sh
