// A computer-controlled ship, in one of two roles: a carrier, which map generation places and gives
// a team and which launches fighters of its team in turn; or a fighter, launched by a carrier,
// which runs cargo between stations. Both hunt enemies, fire led shots, earn credits (a fighter
// passes a quarter of its balance up to its carrier after every gain) and buy upgrades of their
// own, and scatter gold worth their earnings when destroyed.
//
// The operations are split by concern: AIUnit.cpp (creation, start-up, teams, the parent link and
// fighters), AIUnitEconomy.cpp (credits, upgrades and gold drops), AIUnitCargo.cpp (the hand-over
// at a station and the timers that restart the unit), AIUnitMovement.cpp (trade runs and the
// per-frame steering), AIUnitTargeting.cpp (the enemy search and led shots), AIUnitCombat.cpp
// (hits, shield recharge and the bars' GUI pass), AIUnitContacts.cpp (what touching shots,
// crates, blasts, gold and beacons does).
//
// Random draws, in the order they are made:
//   start-up (carriers): the first fighter template, an integer in [0, number of drops)
//   DeployFighter: the attack-mode roll in [0, 100), then the drop point in [0, number of dropPoints)
//   SelectReward: the upgrade kind, an index into upgradesAvailable
//   FindStations: the station, an index into the stations found (of the cargo's type when loaded)
//   FindEnemies: the target, an index into the enemies found (none drawn when there is none)
//   FireShot: the fire point, an index into firePoints (none drawn when holding fire)
#pragma once
#include <optional>
#include <vector>

#include "ai/StatusBar.h"
#include "ai/UpgradeType.h"
#include "combat/Combatant.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/render/Render.h"
#include "stations/Trader.h"

namespace sh {

class Body;

struct TeamRecord;

class AIUnit : public Behaviour, public Trader, public Combatant {
public:
    bool isCarrier = false;                       // launches fighters; never carries crates or chases
    int team = 1;                                 // units and shots of other teams are enemies
    float attackRange = 50.0f;                    // firing range, and search range outside attack mode
    float curHealth = 50.0f;                      // hull points; the value at start-up is the capacity
    float RateOfFire = 1.0f;                      // seconds between two firing attempts
    std::vector<const Template*> mainWeaponShots; // shot template per shot level
    std::vector<const Template*> drops;           // fighter templates a carrier launches in turn
    std::vector<EntityRef> dropPoints;            // fighter launch points and gold drop points
    std::vector<EntityRef> firePoints;            // muzzles, one picked at random per shot
    std::vector<EntityRef> teamMarks;             // parts whose renderer takes the team's material
    std::vector<Material> teamMaterials;          // team n uses entry n - 1; the last entry is never used
    const Template* explosion = nullptr;          // spawned where the unit is destroyed
    EntityRef shield;                             // the visible shield; shown while it holds
    const Template* crateModel = nullptr;         // launched into a station at a hand-over
    const Template* goldDrop = nullptr;           // credit pickup scattered when destroyed
    float speed = 20.0f;                          // current forward speed
    float maxSpeed = 20.0f;                       // cruising and top speed
    std::optional<StatusBar> healthBar;           // made at start-up
    std::optional<StatusBar> shieldBar;           // made at start-up; drawn once a shield is bought

    // Read by other behaviours; written only by the unit itself.
    const EntityRef& parent() const { return parent_; }  // a fighter's carrier
    int crateType() const override { return crateType_; }
    int enemiesDestroyed() const { return enemiesDestroyed_; }
    int Team() const override { return team; }
    int credits() const { return credits_; }

    void SetTeam(int inTeam);
    void SetParent(EntityRef inParent);
    void SetAttackMode();
    // A carrier hears of the destruction of a fighter it launched.
    void SetUnitDestroyed(Entity& inUnit);

    void AddEnemyDestroyed() override;
    void PackageDelivered(int inCredits) override;
    // Docking at a station: stops the unit; -1 when it carries no crate, 0 when it launched its
    // crate into the station.
    int DeliverPackage(Entity& station) override;
    void TakeHit(int inDamage, const EntityRef& attacker) override { TakeDamage(inDamage, attacker); }

    void Start() override;
    void Update() override;                        // steering and speed (AIUnitMovement.cpp)
    void OnTriggerEnter(Entity& other) override;   // AIUnitContacts.cpp
    void OnTriggerExit(Entity& other) override;
    void OnGui(Gui& gui) override;

private:
    Body* body_ = nullptr;  // its own body, looked up once at start-up (components live as long as the entity)
    const Clock* clock_ = nullptr;  // the game clock, looked up once at start-up (it outlives the scene)
    friend struct AIUnitProbe;  // tests read and set private state through it

    // Fighters (AIUnit.cpp).
    void DeployFighter();
    AIUnit* ParentUnit() const;  // the carrier's unit while it is in play
    TeamRecord& Record() const;  // this unit's team in the match's ledger
    // This carrier, destroyed by `killer`'s fire: counted for the killer's team, or in this team's
    // `record` when the ship destroyed it.
    void RecordCarrierKill(const Entity& killer, TeamRecord& record) const;
    // The entity behind a reference, or null once it is gone or marked for removal.
    static Entity* Present(const EntityRef& ref) {  // every frame, for the target and the destination
        Entity* e = ref.Get();
        return e && !e->IsMarkedForRemoval() ? e : nullptr;
    }
    // The velocity of a body; at rest without a body or with a velocity not finite.
    static Vec3 VelocityOf(const Body* body);
    static Vec3 VelocityOf(const Entity& e);  // of the entity's body

    // Economy (AIUnitEconomy.cpp).
    void AddCredits(int inCredits);
    void SelectReward();
    void RemoveUpgrade(UpgradeType kind);
    void UpgradeShotLevel();
    void AddShield();
    void TacticalUpgrade();
    void Pay(UpgradeType kind);
    void DropCredits();

    // Hand-over (AIUnitCargo.cpp).
    void DeliverTransactionTimeout();
    void ResetSpeed();

    // Trade runs and movement (AIUnitMovement.cpp).
    void FindStations();
    void TurnToward(Vec3 here, Vec3 point);  // `here`: the unit's own position

    // Targets and firing (AIUnitTargeting.cpp).
    void FindEnemies();
    void FireShot();
    void FireAt(const Entity& aimedAt);

    // Combat (AIUnitCombat.cpp).
    void RechargeShield();
    void TakeDamage(int damage, const EntityRef& attacker);
    // Sets a bar to current / maximum in percent (a bar not made yet is left alone).
    static void ShowLevel(std::optional<StatusBar>& bar, float current, float maximum);

    EntityRef parent_;                       // a fighter's carrier; none for carriers
    EntityRef target;                        // current enemy
    EntityRef chased_;                       // the target chasedBody_ was looked up on
    const Body* chasedBody_ = nullptr;       // its body (none for a rock): looked up once per target
    EntityRef destination;                   // the docking point the unit flies to
    bool attackMode = false;                 // hunts enemies anywhere and chases them
    int credits_ = 100;                      // spendable; may go negative after a purchase
    int usedCredits = 0;                     // spent on upgrades so far
    int shotLevel = 0;                       // index into mainWeaponShots
    float shotSpeed = 50.0f;                 // muzzle speed before the unit's own speed is added
    int crateType_ = 0;                      // station type of the carried crate; 0 none
    int enemiesDestroyed_ = 0;
    bool hasShield = false;                  // the shield has been bought
    float curShield = 0.0f;
    int unitCap = 10;                        // most fighters kept at once; from the stored setting
    int fighterIndex = 0;                    // entry of drops launched next
    float maxShield = 0.0f;
    float maxHealth = 0.0f;                  // set at start-up
    int bonusDamage = 0;                     // added to every shot fired
    std::vector<EntityRef> fighters;         // launched and not yet reported destroyed
    std::vector<UpgradeType> upgradesAvailable;  // kinds still on offer
    bool ceaseFire = false;                  // inside a station beacon's volume: holds fire
    CallId deployFighter_ = RegisterCall("DeployFighter", &AIUnit::DeployFighter);
    CallId findStations_ = RegisterCall("FindStations", &AIUnit::FindStations);
    CallId findEnemies_ = RegisterCall("FindEnemies", &AIUnit::FindEnemies);
    CallId fireShot_ = RegisterCall("FireShot", &AIUnit::FireShot);
    CallId rechargeShield_ = RegisterCall("RechargeShield", &AIUnit::RechargeShield);
    CallId deliverTransactionTimeout_ = RegisterCall("DeliverTransactionTimeout", &AIUnit::DeliverTransactionTimeout);
    CallId resetSpeed_ = RegisterCall("ResetSpeed", &AIUnit::ResetSpeed);
};

}  // namespace sh
