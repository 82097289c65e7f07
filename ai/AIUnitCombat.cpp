// Hits, shield recharge and the bars: TakeDamage, RechargeShield, ShowLevel, OnGui.
//
// Where a hit lands is the shared rule of combat/HitRule.h. The shield bar's status is taken before
// the rule clamps the shield at 0, so a hit past empty reads below 0 until the next update (the
// drawn strip clamps it). Destruction is final and happens once: a unit already marked for removal
// takes no further hit, so two hits in one step bring one credit, one explosion and one set of gold.
#include "ai/AIUnit.h"
#include "ai/SceneRecord.h"
#include "ai/TeamLedger.h"
#include "combat/HitRule.h"
#include "engine/core/Scene.h"

namespace sh {

// A destroyed unit credits its attacker, explodes, tells its carrier, scatters its gold and is
// removed with its calls.
void AIUnit::TakeDamage(int damage, const EntityRef& attacker) {
    Entity& self = GetEntity();
    if (self.IsMarkedForRemoval()) return;
    const float shieldLeft = curShield - static_cast<float>(damage);  // before the clamp
    const HitResult hit = LandHit({curHealth, curShield, hasShield}, static_cast<float>(damage));
    curHealth = hit.after.health;
    curShield = hit.after.shield;
    if (hit.shieldTook) {
        ShowLevel(shieldBar, shieldLeft, maxShield);
        if (hit.shieldEmptied) Show(shield, false);
        return;
    }
    ShowLevel(healthBar, curHealth, maxHealth);
    if (!hit.destroyed) return;

    TeamRecord& record = Record();
    ++(isCarrier ? record.carriersLost : record.fightersLost);
    if (Entity* killer = Present(attacker)) {
        if (isCarrier) RecordCarrierKill(*killer, record);
        if (Combatant* credited = killer->Get<Combatant>()) credited->AddEnemyDestroyed();
    }
    if (explosion) GetScene().Spawn(*explosion, self.Position(), self.Rotation());
    if (AIUnit* carrier = ParentUnit()) carrier->SetUnitDestroyed(self);
    DropCredits();
    GetScene().Remove(self);
}

void AIUnit::RecordCarrierKill(const Entity& killer, TeamRecord& record) const {
    if (const AIUnit* unit = killer.Get<AIUnit>())
        ++SceneRecord<TeamLedger>(GetScene()).Team(unit->team).carriersDestroyed;
    else if (killer.Tag() == "Player")
        ++record.carriersLostToShip;
}

// One point every half second; the bubble shows again only above a tenth of the capacity. The
// shield bar keeps what it showed until the next hit or upgrade.
void AIUnit::RechargeShield() {
    if (!hasShield || curShield >= maxShield) return;
    curShield += 1.0f;
    if (Entity* bubble = shield.Get(); bubble && !bubble->ActiveSelf() && curShield / maxShield > 0.1f)
        bubble->SetActive(true);
}

void AIUnit::ShowLevel(std::optional<StatusBar>& bar, float current, float maximum) {
    if (bar) bar->UpdateStatus(current * 100.0f / maximum);
}

void AIUnit::OnGui(Gui& gui) {
    healthBar->Display(gui);
    if (hasShield) shieldBar->Display(gui);
}

}  // namespace sh
