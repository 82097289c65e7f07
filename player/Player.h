// The player's ship. It owns every piece of the ship's state: credits and kills (together the match
// score), hull, shield and energy, throttle, the arsenal with its ammunition, the carried crate and
// the screen geometry that steering uses, and it keeps the HUD in step with each change.
//
// The operations are split by concern: Player.cpp (state, start-up, instruments), PlayerWeapons.cpp
// (firing, switching, mines, arsenal upgrades), PlayerHull.cpp (damage, recharge, refills, end of
// match), PlayerFlight.cpp (per-frame input and steering), and PlayerContacts.cpp (contacts,
// docking and cargo).
// Random draws: none.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "combat/Combatant.h"
#include "stations/Trader.h"
#include "ui/Cockpit.h"

namespace sh {

class Body;
class ConfiguredJoystick;
class GameController;
class UserInterface;
class PauseCanvas;
class Weapon;
class WeaponStore;

class Player : public Behaviour, public Trader, public Combatant, public Cockpit {
public:
    int team = 0;                           // copied into every shot and mine; computer teams are 1 to 5
    std::vector<EntityRef> weapons;         // entities with a Weapon; entry 0 is selected at the start
    EntityRef mineWeapon;                   // the entry of weapons named "Mine"
    std::vector<EntityRef> mineDropPoints;  // one mine per point per drop
    Ref<UserInterface> playerHud;
    Ref<PauseCanvas> pauseCanvas;           // pause, victory and defeat overlay
    EntityRef weaponStore;                  // carries the WeaponStore whose offers the ship switches on
    const Template* crateModel = nullptr;   // handed to a station on docking with cargo
    EntityRef shield;                       // the bubble; shown only while a bought shield holds
    const Template* explosion = nullptr;    // spawned where the ship is destroyed
    EntityRef shipModel;                    // the visible ship; hidden when the hull is gone

    // Read by other behaviours; written only by the ship itself.
    int credits() const override { return credits_; }
    int crateType() const override { return crateType_; }
    int Score() const { return enemiesDestroyed + credits_; }  // the match score
    int kills() const { return enemiesDestroyed; }
    int CreditsEarned() const override { return creditsEarned_; }
    int CratesDelivered() const { return cratesDelivered_; }  // crates a station paid for
    double MatchSeconds() const;                               // game time since the ship started
    int ShotsFired() const { return shotsFired_; }  // shots and mines spawned this match
    // The gauges the ship's feedback watches (hits and where they came from, warnings, the engine's glow).
    float Health() const override { return curHealth; }
    float MaxHealth() const override { return maxHealth; }
    float Shield() const override { return hashShield ? curShield : 0.0f; }
    Vec3 LastHitFrom() const override { return lastHitFrom_; }
    ShipStats Stats() const override { return {hashShield, maxShield, maxHealth, maxEnergy, maxSpeed, bonusDamage}; }
    float Throttle() const override { return maxSpeed > 0.0f ? speed / maxSpeed : 0.0f; }

    void AddCredits(int inCredits) override;
    void AddEnemyDestroyed() override;
    void SetSpeed(float scaler) override;

    // Arsenal (PlayerWeapons.cpp).
    void DropMines();
    void BuyWeaponAmmo(const std::string& inWeapon, int ammo) override;
    void UpgradeWeapon(const std::string& inWeapon) override;
    void UpgradeTactical() override;

    // Hull, shield, energy and end of match (PlayerHull.cpp).
    void CheckWinCondition();
    void EndGame(bool victory);
    void UpgradeArmor() override;
    void BuyHealth() override;
    void BuyEnergy() override;
    void BuyShieldStrength() override;
    bool IsFull(Gauge gauge) const override;

    // Contacts and cargo (PlayerContacts.cpp): docking with a station (stops the ship; returns -1
    // when the station should send a crate, 0 when the ship launched its crate toward it) and the
    // station's payment for a delivered crate.
    int DeliverPackage(Entity& station) override;
    void PackageDelivered(int inCredits) override;
    void OnTriggerEnter(Entity& other) override;
    void OnCollisionEnter(Entity& other) override;  // ramming an asteroid costs 15

    // Combatant: the ship's team, and a hit from any attacker (the ship credits nobody).
    int Team() const override { return team; }
    void TakeHit(int inDamage, const EntityRef& attacker) override;

    // Screen sections are taken here, right after the template is built: that is the ship's creation;
    // the per-frame step takes them again when the screen's size changes.
    void Awake() override;
    void Start() override;
    void Update() override;  // flight and controls (PlayerFlight.cpp)
    void WarpJump();         // no effect; authored controls may be bound to it

private:
    // Tests read and set private state through it.
    friend struct PlayerProbe;

    void FireShot();
    void SwitchWeapon();

    void TakeDamage(int inDamage);
    void RechargeShield();
    void RechargeEnergy();
    void PlayerDefeated();

    void HandleCollosion(Entity& other);
    void ShowMessage(const std::string& text, float seconds);  // on the HUD's message line

    // The Weapon of an arsenal entry (null for a removed entity or one without a Weapon), the
    // selected one, and the rounds left for a name (0 when the table has no entry).
    static Weapon* WeaponOf(const EntityRef& entity);
    Weapon* SelectedWeapon() const;
    int Ammo(const std::string& weaponName) const;
    WeaponStore* Store() const;  // the WeaponStore on weaponStore, if any

    void CheckHighScore();
    void SetShieldBar();
    void SetHealthBar();
    void SetEnergyBar();
    void SetWeaponText();
    void SetCoordinates();
    void ShowCrateType();

    int weaponIndex = 0;                    // selected entry of weapons
    float nextFireTime = 0.0f;              // game time to pass before the next shot
    int firePointIndex = 0;                 // next fire point of the selected weapon
    int enemiesDestroyed = 0;
    int credits_ = 0;                       // changed only by AddCredits
    std::map<std::string, int> weaponAmmo;  // rounds left by weapon name
    float maxHealth = 300.0f;
    float curHealth = 300.0f;               // destroyed at 0 or below
    float maxShield = 300.0f;
    float curShield = 300.0f;               // counts only once hashShield
    float maxEnergy = 1000.0f;
    float curEnergy = 1000.0f;
    float maxSpeed = 50.0f;                 // at full throttle
    float speed = 20.0f;                    // half of maxSpeed from start-up on
    float bonusDamage = 0.0f;               // +5 per tactical upgrade
    Vec3 lastHitFrom_{0.0f};                // where the last hit came from
    bool hashShield = false;                // the shield has been bought
    int crateType_ = 0;                     // station type of the carried crate; 0 none
    int creditsEarned_ = 0;                 // credits paid to the ship since its stake
    int cratesDelivered_ = 0;
    double startedAt_ = 0.0;                // game clock at the ship's start
    int xSectionSize = 0;                   // screen width / 13, again after a resize
    int ySectionSize = 0;                   // screen height / 7, again after a resize
    int xBoundLeft = 0;                     // steering dead zone, screen pixels
    int xBoundRight = 0;
    int yBoundUp = 0;
    int yBoundDown = 0;
    Ref<ConfiguredJoystick> gamePad;        // the mapping behaviour on the ship's entity
    Body* body_ = nullptr;                  // the ship's body, looked up once at start-up
    Ref<GameController> map_;               // the scene's map generation, once found
    float mineDropTime = 0.0f;              // game time to pass before the next mine drop
    float yaw = 0.0f;                       // last steering turn, degrees
    float turnKeyDirection_ = 0.0f;         // 1 right, -1 left, 0: no turn key held
    float turnKeyHeld_ = 0.0f;              // game seconds that turn has been held
    float throttleUpHeld_ = 0.0f;           // game seconds the throttle-up keys have been held
    float throttleDownHeld_ = 0.0f;
    float speedBeforeDocking_ = 0.0f;       // speed the last docking stopped; 0: nothing to resume
    float resumePressAt_ = -1.0f;           // game time of the first throttle-up press after it
    int shotsFired_ = 0;                    // shots and mines spawned

    // Flight and controls (PlayerFlight.cpp)
    void HandleMovement();
    // Throttle presses step it, held keys sweep it.
    void Throttle(bool upPressed, bool downPressed, bool upHeld, bool downHeld);
    bool ResumeAfterDocking();      // this throttle-up press brings back the speed from before docking
    void FollowScreen();            // screen sections and dead zone from the screen's size now
    bool InDeadZone(Vec2 p) const;  // strictly inside the middle rectangle where pointers do not steer

    CallId rechargeShield_ = RegisterCall("RechargeShield", &Player::RechargeShield);
    CallId rechargeEnergy_ = RegisterCall("RechargeEnergy", &Player::RechargeEnergy);
    CallId checkWinCondition_ = RegisterCall("CheckWinCondition", &Player::CheckWinCondition);
    CallId playerDefeated_ = RegisterCall("PlayerDefeated", &Player::PlayerDefeated);
};

}  // namespace sh
