// Creation, start-up with the schedule of every repeating call, teams, the parent link and the
// launching and tracking of fighters: AIUnit, Start, SetTeam, SetParent, SetAttackMode,
// SetUnitDestroyed, DeployFighter, ParentUnit, Record, Present.
#include "ai/AIUnit.h"

#include "engine/physics/Physics.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "ai/SceneRecord.h"
#include "ai/TeamLedger.h"
#include "engine/core/Scene.h"
#include "settings/SettingsTable.h"

namespace sh {

namespace {
const Color kHullBar{0, 1, 0, 1};
const Color kShieldBar{0, 0, 1, 1};
const Color kMissing{1, 0, 0, 1};
}  // namespace

void AIUnit::Start() {
    maxHealth = curHealth;
    body_ = GetEntity().Get<Body>();
    clock_ = &Time();
    unitCap = setting::AIUnitCap.Read(StoredSettings());
    healthBar.emplace(GetEntity().Ref(), 40.0f, kHullBar, kMissing);
    shieldBar.emplace(GetEntity().Ref(), 30.0f, kShieldBar, kMissing);
    Show(shield, false);
    crateType_ = 0;
    enemiesDestroyed_ = 0;
    // SelectReward draws an index into this list, so changing the order changes what the same seed
    // buys. Tactical is never withdrawn; the other two can be.
    upgradesAvailable.insert(upgradesAvailable.end(), {UpgradeType::Shield, UpgradeType::Shot, UpgradeType::Tactical});
    if (isCarrier) {
        fighterIndex = Rand().Range(0, static_cast<int>(drops.size()));
        // First launch after 2 s, then one attempt every 10 s.
        InvokeRepeating(deployFighter_, 2.0f, 10.0f);
    }
    InvokeRepeating(findEnemies_, 1.9f, 2.0f);
    // A single call, not a repeating one: FireShot schedules its own successor, so a changed
    // RateOfFire counts from the next attempt on.
    Invoke(fireShot_, RateOfFire);
    InvokeRepeating(findStations_, 1.1f, 2.0f);
    InvokeRepeating(rechargeShield_, 1.3f, 0.5f);
    // Counted under the team held at this moment; a later SetTeam does not move the count.
    if (isCarrier) ++Record().carriers;
}

// With four materials, teams 1 to 3 are valid and team 3 takes entry 2. A rejected number leaves
// both team and materials as they were.
void AIUnit::SetTeam(int inTeam) {
    // The last material is never used: valid teams run from 1 to the count minus one.
    if (inTeam < 1 || inTeam > static_cast<int>(teamMaterials.size()) - 1) {
        Logger().Info("Invalid team: " + std::to_string(inTeam));
        return;
    }
    const Material& material = teamMaterials[static_cast<size_t>(inTeam - 1)];
    for (const EntityRef& mark : teamMarks)
        if (MeshRenderer* renderer = mark ? mark->Get<MeshRenderer>() : nullptr) renderer->material = material;
    team = inTeam;
}

void AIUnit::SetParent(EntityRef inParent) { parent_ = inParent; }

void AIUnit::SetAttackMode() { attackMode = true; }

// TakeDamage calls this on the carrier before the fighter is removed. Dropping the entry frees a
// place under unitCap.
void AIUnit::SetUnitDestroyed(Entity& inUnit) {
    const auto entry = std::find_if(fighters.begin(), fighters.end(),
                                    [&inUnit](const EntityRef& f) { return f.Id() == inUnit.Id(); });
    if (entry == fighters.end()) {
        Logger().Warning("AI Unit destroyed but did not exist in database");
        return;
    }
    fighters.erase(entry);
}

void AIUnit::DeployFighter() {
    // Tested before any draw, so a full carrier uses up no random numbers.
    if (static_cast<int>(fighters.size()) >= unitCap) return;
    if (drops.empty() || dropPoints.empty()) return;  // nothing to launch, or nowhere to launch it
    const int roll = Rand().Range(0, 100);
    const EntityRef& point = dropPoints[static_cast<size_t>(Rand().Range(0, static_cast<int>(dropPoints.size())))];
    const int count = static_cast<int>(drops.size());
    if (fighterIndex < 0 || fighterIndex >= count) fighterIndex = 0;  // the list was changed since
    const Template* model = drops[static_cast<size_t>(fighterIndex)];
    // Advanced before the null check, so an empty entry costs one turn instead of blocking the
    // rotation. Three drops go 0, 1, 2, 0.
    fighterIndex = (fighterIndex + 1) % count;
    if (!model || !point) return;

    Entity& fighter = GetScene().Spawn(*model, point->Position(), point->Rotation());
    if (AIUnit* unit = fighter.Get<AIUnit>()) {
        unit->SetTeam(team);
        unit->parent_ = GetEntity().Ref();
        // Rolls 86 to 99 qualify, 14 in 100.
        if (roll >= 86) unit->attackMode = true;
    }
    fighters.push_back(fighter.Ref());
    ++Record().fightersLaunched;
}

// Null once the carrier is marked for removal, so its surviving fighters pass on no credits and
// report to nobody.
AIUnit* AIUnit::ParentUnit() const {
    Entity* carrier = Present(parent_);
    return carrier ? carrier->Get<AIUnit>() : nullptr;
}

TeamRecord& AIUnit::Record() const { return SceneRecord<TeamLedger>(GetScene()).Team(team); }

}  // namespace sh
