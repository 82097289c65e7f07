// The ship's state, its start-up and the bookkeeping that keeps the HUD and the stored high score in
// step with it: Awake, Start, WeaponOf, SelectedWeapon, Store, Ammo, AddCredits, AddEnemyDestroyed,
// SetSpeed, CheckHighScore, SetShieldBar, SetHealthBar, SetEnergyBar, SetWeaponText, SetCoordinates,
// ShowCrateType.
#include "player/Player.h"

#include "engine/runtime/Engine.h"
#include "engine/physics/Physics.h"
#include "controls/ConfiguredJoystick.h"
#include "player/Weapon.h"
#include "ui/UserInterface.h"
#include "ui/WeaponStore.h"
#include "settings/SettingsTable.h"

namespace sh {

void Player::Awake() {
    // Taken again by the per-frame step after a resize (FollowScreen).
    xSectionSize = GetScreen().width / 13;
    // Integer division drops the remainder: a 1280 by 720 screen gives sections of 98 and 102
    // pixels.
    ySectionSize = GetScreen().height / 7;
}

void Player::Start() {
    gamePad = GetEntity().Get<ConfiguredJoystick>();
    body_ = GetEntity().Get<Body>();  // components live as long as their entity
    Time().SetTimeScale(1.0f);
    Show(shield, false);

    speed = maxSpeed * 0.5f;
    crateType_ = 0;
    xBoundLeft = 6 * xSectionSize;
    xBoundRight = 7 * xSectionSize;
    yBoundUp = 3 * ySectionSize;
    yBoundDown = 4 * ySectionSize;

    for (const EntityRef& entity : weapons) {
        if (const Weapon* w = WeaponOf(entity)) weaponAmmo.emplace(w->weaponName, w->defaultAmmo);
    }
    SetWeaponText();
    if (playerHud) playerHud->SetMines(Ammo("Mine"));  // the counter shows the mines held from the start
    AddCredits(2000);
    creditsEarned_ = 0;  // the stake is not earned
    startedAt_ = Time().Time();

    InvokeRepeating(rechargeShield_, 1.8f, 0.5f);
    InvokeRepeating(rechargeEnergy_, 1.7f, 0.5f);
    InvokeRepeating(checkWinCondition_, 5.3f, 2.0f);
}

Weapon* Player::WeaponOf(const EntityRef& entity) {
    return entity ? entity->Get<Weapon>() : nullptr;
}

Weapon* Player::SelectedWeapon() const {
    // An empty arsenal also ends here, since index 0 is then already out of range.
    if (weaponIndex < 0 || weaponIndex >= static_cast<int>(weapons.size())) return nullptr;
    return WeaponOf(weapons[static_cast<size_t>(weaponIndex)]);
}

WeaponStore* Player::Store() const { return weaponStore ? weaponStore->Get<WeaponStore>() : nullptr; }

int Player::Ammo(const std::string& weaponName) const {
    auto it = weaponAmmo.find(weaponName);
    // Looking up with find leaves the table unchanged for an unknown name.
    return it == weaponAmmo.end() ? 0 : it->second;
}

double Player::MatchSeconds() const { return Time().Time() - startedAt_; }

void Player::AddCredits(int inCredits) {
    credits_ += inCredits;
    if (inCredits > 0) creditsEarned_ += inCredits;
    if (playerHud) playerHud->SetCoinCount(credits_);
    CheckHighScore();
}

void Player::AddEnemyDestroyed() {
    ++enemiesDestroyed;
    if (playerHud) playerHud->SetDestroyedCount(enemiesDestroyed);
    CheckHighScore();
}

// The scaler is not clamped; 0.5 gives 25 at a maxSpeed of 50. The body takes the new speed at the
// next HandleMovement.
void Player::SetSpeed(float scaler) { speed = maxSpeed * scaler; }

void Player::CheckHighScore() {
    const int score = Score();
    // Only a strictly higher score is written, so spending credits lowers Score() but never the
    // stored best.
    if (score > setting::HighScore.Read(StoredSettings())) setting::HighScore.Write(StoredSettings(), score);
}

void Player::SetShieldBar() {
    if (playerHud) playerHud->SetShield(curShield, maxShield);
}

void Player::SetHealthBar() {
    if (playerHud) playerHud->SetHealthBar(curHealth, maxHealth);
}

void Player::SetEnergyBar() {
    if (playerHud) playerHud->SetEnergyBar(curEnergy, maxEnergy);
}

void Player::SetWeaponText() {
    const Weapon* w = SelectedWeapon();
    // With no valid selection the HUD keeps its previous weapon text.
    if (!w || !playerHud) return;
    if (w->useEnergy)
        playerHud->SetWeaponText(w->weaponName + ": Energy");
    else
        playerHud->SetWeaponText(w->weaponName + ": " + std::to_string(Ammo(w->weaponName)));
}

void Player::SetCoordinates() {
    const Vec3 p = GetEntity().Position();
    if (playerHud) playerHud->SetCoordinates(p.x, p.z);
}

void Player::ShowCrateType() {
    if (playerHud) playerHud->SetTargetType(crateType_);
}

}  // namespace sh
