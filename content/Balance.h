// The authored numbers that balance tuning touches, one const definition per kind: the computer
// units, their bolts, the ship's shots and weapons, and the difficulty factors. This is the one
// place the battle is tuned, and what docs/balance.md records beside the figures they produced.
//
// Content fills the rule-named fields from these when a template is spawned (the fields keep their
// names: `curHealth`, `RateOfFire`, `damage`, `rateOfFire`, ...). Each definition is checked once,
// when its template is registered; a fault is logged then, not per instance at first use.
//
// Difficulty scales the computer units only, once, when a unit or one of its bolts is spawned: a
// unit's hull and its seconds between shots, a bolt's damage. The ship, its weapons and every rule
// stay as they are.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace sh {
class Settings;
}  // namespace sh

namespace content {

struct UnitDef {
    std::string_view name;      // the template's name
    bool carrier = false;       // isCarrier
    float hull = 50.0f;         // curHealth, which becomes maxHealth at start-up; above 0
    float attackRange = 50.0f;  // attackRange; above 0
    float fireInterval = 1.0f;  // RateOfFire, seconds between two firing attempts; above 0
    float cruiseSpeed = 20.0f;  // speed and maxSpeed; above 0
};

struct ShotDef {
    std::string_view name;  // the template's name
    int damage = 10;        // of a direct hit; 0 or more (a mine hurts by its blast)
    float size = 1.0f;      // multiplies the look's scale and the trigger radius; above 0
};

struct WeaponDef {
    std::string_view name;         // weaponName, the key of the ammunition table
    bool available = false;        // unlocked at the start
    int defaultAmmo = 100;         // rounds at the start; 0 or more
    float rateOfFire = 0.5f;       // seconds between two shots; above 0
    bool useEnergy = false;        // each shot costs shotEnergy instead of a round
    float shotEnergy = 10.0f;      // above 0 for an energy weapon
    bool isNotSwitchable = false;  // never selected by switching (the mine weapon)
};

struct DifficultyDef {           // named by sh::setting::kDifficultyNames
    float hull = 1.0f;          // multiplies a computer unit's hull
    float damage = 1.0f;        // multiplies its bolts' damage (rounded to whole points)
    float fireInterval = 1.0f;  // multiplies its seconds between shots: below 1 fires faster
};

// The computer units.
inline constexpr UnitDef kFighter{.name = "Fighter", .fireInterval = 0.4f};
inline constexpr UnitDef kHeavyFighter{.name = "HeavyFighter", .hull = 80, .fireInterval = 0.5f, .cruiseSpeed = 16};
inline constexpr UnitDef kCarrier{
    .name = "Carrier", .carrier = true, .hull = 200, .attackRange = 150, .fireInterval = 0.25f, .cruiseSpeed = 10};

// Shots by level: the units' bolts, then the ship's.
inline constexpr std::array<ShotDef, 3> kUnitBolts{{{.name = "UnitBolt1", .damage = 20, .size = 1.0f},
                                                    {.name = "UnitBolt2", .damage = 30, .size = 1.2f},
                                                    {.name = "UnitBolt3", .damage = 40, .size = 1.4f}}};
inline constexpr std::array<ShotDef, 3> kBlasterShots{{{.name = "BlasterShot1", .damage = 10, .size = 1.0f},
                                                       {.name = "BlasterShot2", .damage = 15, .size = 1.2f},
                                                       {.name = "BlasterShot3", .damage = 20, .size = 1.4f}}};
inline constexpr std::array<ShotDef, 3> kMissileShots{{{.name = "Missile1", .damage = 25, .size = 1.0f},
                                                       {.name = "Missile2", .damage = 32, .size = 1.15f},
                                                       {.name = "Missile3", .damage = 40, .size = 1.3f}}};
inline constexpr std::array<ShotDef, 3> kPlasmaShots{{{.name = "PlasmaShot1", .damage = 20, .size = 1.0f},
                                                      {.name = "PlasmaShot2", .damage = 28, .size = 1.2f},
                                                      {.name = "PlasmaShot3", .damage = 36, .size = 1.4f}}};
inline constexpr std::array<ShotDef, 2> kMineShots{{{.name = "Mine1", .damage = 0, .size = 1.0f},
                                                    {.name = "Mine2", .damage = 0, .size = 1.3f}}};

// The ship's weapons, in the order of its weapon list (the first is selected at the start).
inline constexpr WeaponDef kBlaster{.name = "Blaster", .available = true, .defaultAmmo = 2000, .rateOfFire = 0.18f};
inline constexpr WeaponDef kMissiles{.name = "Missiles", .defaultAmmo = 20, .rateOfFire = 0.8f};
inline constexpr WeaponDef kPlasma{.name = "Plasma", .rateOfFire = 0.35f, .useEnergy = true, .shotEnergy = 15};
inline constexpr WeaponDef kMine{.name = "Mine", .defaultAmmo = 10, .rateOfFire = 1.0f, .isNotSwitchable = true};

// By the stored setting Difficulty: Easy, Normal, Hard.
inline constexpr std::array<DifficultyDef, 3> kDifficulties{{
    {.hull = 0.6f, .damage = 0.7f, .fireInterval = 1.3f},
    {},
    {.hull = 1.3f, .damage = 1.3f, .fireInterval = 0.8f},
}};

// The level the stored settings choose, an index into kDifficulties (a value outside the table,
// from a hand-edited store, takes the nearest level), and its factors.
size_t StoredDifficultyLevel(const sh::Settings& store);
const DifficultyDef& StoredDifficulty(const sh::Settings& store);

// What is wrong with a definition, one line each; empty when it is sound.
std::vector<std::string> Faults(const UnitDef& def);
std::vector<std::string> Faults(const ShotDef& def);
std::vector<std::string> Faults(const WeaponDef& def);
std::vector<std::string> Faults(const DifficultyDef& def);
// Logs every fault of `def` as a warning naming it, as registration does once per definition.
template <class Def>
void CheckDef(sh::Log& log, std::string_view name, const Def& def) {
    for (const std::string& fault : Faults(def)) log.Warning("Authored values of " + std::string(name) + ": " + fault);
}
template <class Def>
void CheckDef(sh::Log& log, const Def& def) {
    CheckDef(log, def.name, def);
}

}  // namespace content
