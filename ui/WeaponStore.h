// The in-match weapon store: a dialog that stops game time while open and sells hull repair,
// energy, shield strength, mines and missiles. The last three offers show only once the ship owns
// the shield, the mine weapon or the missile weapon.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace sh {

class WeaponStore : public Behaviour {
public:
    std::vector<EntityRef> elements;  // panel, texts and the always-present buttons
    EntityRef shieldBtn;
    EntityRef shieldLbl;
    EntityRef mineBtn;
    EntityRef mineLbl;
    EntityRef rocketLbl;
    EntityRef rocketBtn;
    EntityRef player;                 // the ship whose Cockpit pays and receives

    void Start() override;

    void ActivateDialog();
    void DoneBtnClick();
    void ActivateShield();
    void ActivateMine();
    void ActivateRocket();

    // Purchases (WeaponStorePurchases.cpp).
    void BuyHealth();
    void BuyEnergy();
    void BuyShieldStrength();
    void BuyMines();
    void BuyRockets();

private:
    void EnableDisableElements(bool enable);

    bool rocketsEnabled = false;  // the missile weapon has been bought
    bool minesEnabled = false;    // the mine weapon has been bought
    bool shieldsEnabled = false;  // the shield has been bought
};

}  // namespace sh
