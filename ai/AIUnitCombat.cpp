// Targets, firing, hits, shield recharge and the bars: FindEnemies, FireShot, RechargeShield,
// TakeDamage, ShowLevel, OnGui.
//
// Where a hit lands is the shared rule of combat/HitRule.h. The target search, the led shots and
// the recharge come here; until then FireShot only keeps its own schedule.
#include "ai/AIUnit.h"
#include "combat/HitRule.h"
#include "engine/core/Scene.h"

namespace sh {

void AIUnit::FindEnemies() {}

void AIUnit::FireShot() { Invoke("FireShot", RateOfFire); }

void AIUnit::RechargeShield() {}

// A destroyed unit credits its attacker, explodes, tells its carrier, scatters its gold and is
// removed with its calls.
void AIUnit::TakeDamage(int damage, const EntityRef& attacker) {
    const HitResult hit = LandHit({curHealth, curShield, hasShield}, static_cast<float>(damage));
    curHealth = hit.after.health;
    curShield = hit.after.shield;
    if (hit.shieldTook) {
        ShowLevel(shieldBar, curShield, maxShield);
        if (hit.shieldEmptied) Show(shield, false);
        return;
    }
    ShowLevel(healthBar, curHealth, maxHealth);
    if (!hit.destroyed) return;

    Entity& self = GetEntity();
    if (Combatant* killer = attacker ? attacker->Get<Combatant>() : nullptr) killer->AddEnemyDestroyed();
    if (explosion) GetScene().Spawn(*explosion, self.Position(), self.Rotation());
    if (AIUnit* carrier = ParentUnit()) carrier->SetUnitDestroyed(self);
    DropCredits();
    GetScene().Remove(self);
}

void AIUnit::ShowLevel(std::optional<StatusBar>& bar, float current, float maximum) {
    if (bar) bar->UpdateStatus(current * 100.0f / maximum);
}

void AIUnit::OnGui(Gui& gui) {
    healthBar->Display(gui);
    if (hasShield) shieldBar->Display(gui);
}

}  // namespace sh
