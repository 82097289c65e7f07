// The unit's credits, its upgrades and the gold it scatters when destroyed: AddEnemyDestroyed,
// PackageDelivered, AddCredits, SelectReward, RemoveUpgrade, UpgradeShotLevel, AddShield,
// TacticalUpgrade, Pay, DropCredits.
//
// Credits plus usedCredits always equal the starting 100 plus everything added: purchases only
// move credits from one to the other. Gold drops carry that sum.
#include <algorithm>
#include <cstdint>

#include "ai/AIUnit.h"
#include "ai/TeamLedger.h"
#include "combat/CreditPickup.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace sh {

namespace {
constexpr int kMostGoldDrops = 50;  // more pickups would only load the physics; they carry the same value
}  // namespace

void AIUnit::AddEnemyDestroyed() {
    ++enemiesDestroyed_;
    ++Record().kills;
}

void AIUnit::PackageDelivered(int inCredits) {
    ++Record().cratesDelivered;
    AddCredits(inCredits);
}

// The gain goes to this unit, then a quarter of each balance (taken after its own reward draw, so
// it may be negative) goes one step up the parent chain. The chain is walked as a loop that stops
// at a unit already passed, since SetParent can close a cycle.
void AIUnit::AddCredits(int inCredits) {
    Record().creditsEarned += inCredits;
    std::vector<const AIUnit*> passed;
    AIUnit* unit = this;
    int amount = inCredits;
    while (unit) {
        passed.push_back(unit);
        unit->credits_ += amount;
        unit->SelectReward();
        AIUnit* carrier = unit->ParentUnit();
        if (!carrier || std::find(passed.begin(), passed.end(), carrier) != passed.end()) return;
        amount = unit->credits_ / 4;
        unit = carrier;
    }
}

void AIUnit::SelectReward() {
    if (upgradesAvailable.empty()) return;
    const int pick = Rand().Range(0, static_cast<int>(upgradesAvailable.size()));
    const UpgradeType kind = upgradesAvailable[static_cast<size_t>(pick)];
    if (!Affordable(kind, credits_)) return;  // no second draw
    switch (kind) {
        case UpgradeType::Shot: UpgradeShotLevel(); break;
        case UpgradeType::Tactical: TacticalUpgrade(); break;
        case UpgradeType::Shield: AddShield(); break;
    }
}

void AIUnit::RemoveUpgrade(UpgradeType kind) {
    const auto entry = std::find(upgradesAvailable.begin(), upgradesAvailable.end(), kind);
    if (entry != upgradesAvailable.end()) upgradesAvailable.erase(entry);
}

void AIUnit::UpgradeShotLevel() {
    if (shotLevel >= static_cast<int>(mainWeaponShots.size()) - 1) {
        RemoveUpgrade(UpgradeType::Shot);  // the last level is reached: withdrawn unpaid
        return;
    }
    ++shotLevel;
    Pay(UpgradeType::Shot);
}

void AIUnit::AddShield() {
    if (hasShield) return;
    maxShield = curHealth * 2.0f;  // the hull as it is now, not its capacity
    curShield = maxShield;
    Pay(UpgradeType::Shield);
    Show(shield, true);
    hasShield = true;
    RemoveUpgrade(UpgradeType::Shield);
}

void AIUnit::TacticalUpgrade() {
    maxShield = maxShield + maxShield * 0.15f;
    maxHealth = maxHealth + maxHealth * 0.15f;
    bonusDamage += 5;
    curShield = maxShield;
    maxSpeed = maxSpeed + maxSpeed * 0.1f;
    curHealth = maxHealth;
    Pay(UpgradeType::Tactical);
    ShowLevel(healthBar, curHealth, maxHealth);
    if (maxShield > 0.0f) ShowLevel(shieldBar, curShield, maxShield);  // no shield bought: left as it was
}

void AIUnit::Pay(UpgradeType kind) {
    const int cost = PriceOf(kind).cost;
    credits_ -= cost;
    usedCredits += cost;
    ++Record().upgrades;
}

// Pickups of 10 credits each for everything the unit earned, laid on the drop points in turn. Past
// kMostGoldDrops pickups, that many share the same total between them.
void AIUnit::DropCredits() {
    const int total = credits_ + usedCredits;
    if (total < 10 || !goldDrop || dropPoints.empty()) return;
    const int wanted = total / 10;
    const int count = std::min(wanted, kMostGoldDrops);
    std::int64_t value = 0;  // of all the pickups together, once the first shows what one is worth
    for (int i = 0; i < count; ++i) {
        const EntityRef& point = dropPoints[static_cast<size_t>(i) % dropPoints.size()];
        if (!point) continue;
        Entity& gold = GetScene().Spawn(*goldDrop, point->Position(), point->Rotation());
        CreditPickup* pickup = gold.Get<CreditPickup>();
        if (!pickup || wanted == count) continue;
        if (value == 0) value = static_cast<std::int64_t>(pickup->value) * wanted;
        pickup->value = static_cast<int>(value / count + (i < value % count ? 1 : 0));
    }
}

}  // namespace sh
