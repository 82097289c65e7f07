#include "ui/WeaponStore.h"

#include "engine/runtime/Engine.h"

namespace sh {

void WeaponStore::Start() { EnableDisableElements(false); }

void WeaponStore::ActivateDialog() {
    Time().SetTimeScale(0.0f);
    EnableDisableElements(true);
}

void WeaponStore::DoneBtnClick() {
    Time().SetTimeScale(1.0f);
    EnableDisableElements(false);
}

void WeaponStore::ActivateShield() { shieldsEnabled = true; }

void WeaponStore::ActivateMine() { minesEnabled = true; }

void WeaponStore::ActivateRocket() { rocketsEnabled = true; }

void WeaponStore::EnableDisableElements(bool enable) {
    for (const EntityRef& e : elements) Show(e, enable);
    Show(shieldBtn, enable && shieldsEnabled);
    Show(shieldLbl, enable && shieldsEnabled);
    Show(mineBtn, enable && minesEnabled);
    Show(mineLbl, enable && minesEnabled);
    Show(rocketLbl, enable && rocketsEnabled);
    Show(rocketBtn, enable && rocketsEnabled);
}

}  // namespace sh
