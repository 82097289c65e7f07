/*
 * Turns the stored difficulty into a row of the balance table and checks authored definitions for
 * values out of range. The Faults overloads are picked by type from CheckDef, which logs what they
 * return.
 */
#include "content/Balance.h"

#include "settings/SettingsTable.h"

namespace content {

// The setting's value indexes the table directly, so a new difficulty name without its row stops
// the build. The order of the two lists is not checked.
static_assert(kDifficulties.size() == sh::setting::kDifficultyNames.size());

namespace {

// Collects instead of stopping, so one pass reports every fault. A NaN fails these comparisons and
// is reported too.
void Need(std::vector<std::string>& faults, bool ok, const char* what) {
    if (!ok) faults.emplace_back(what);
}

}  // namespace

size_t StoredDifficultyLevel(const sh::Settings& store) {
    // The cast relies on ReadWithin keeping the value in range, since a negative one would become
    // a huge index.
    return static_cast<size_t>(sh::setting::Difficulty.ReadWithin(store));
}

const DifficultyDef& StoredDifficulty(const sh::Settings& store) { return kDifficulties[StoredDifficultyLevel(store)]; }

std::vector<std::string> Faults(const UnitDef& def) {
    std::vector<std::string> faults;
    Need(faults, def.hull > 0, "hull must be above 0");
    Need(faults, def.attackRange > 0, "attackRange must be above 0");
    Need(faults, def.fireInterval > 0, "fireInterval must be above 0");
    Need(faults, def.cruiseSpeed > 0, "cruiseSpeed must be above 0");
    return faults;
}

std::vector<std::string> Faults(const ShotDef& def) {
    std::vector<std::string> faults;
    Need(faults, def.damage >= 0, "damage must be 0 or more");
    Need(faults, def.size > 0, "size must be above 0");
    return faults;
}

std::vector<std::string> Faults(const WeaponDef& def) {
    std::vector<std::string> faults;
    Need(faults, def.defaultAmmo >= 0, "defaultAmmo must be 0 or more");
    Need(faults, def.rateOfFire > 0, "rateOfFire must be above 0");
    // A weapon firing rounds passes with any shotEnergy.
    Need(faults, !def.useEnergy || def.shotEnergy > 0, "shotEnergy must be above 0 for an energy weapon");
    return faults;
}

std::vector<std::string> Faults(const DifficultyDef& def) {
    std::vector<std::string> faults;
    Need(faults, def.hull > 0, "hull must be above 0");
    Need(faults, def.damage >= 0, "damage must be 0 or more");
    Need(faults, def.fireInterval > 0, "fireInterval must be above 0");
    return faults;
}

}  // namespace content
