// The in-match weapon store: a dialog that stops game time while open and sells hull repair,
// energy, shield strength, mines and missiles. The last three offers show only once the ship owns
// the shield, the mine weapon or the missile weapon.
//
// While open it lists the shown offers one under another without gaps, shows the ship's balance,
// mutes the offers the ship cannot afford, and confirms a purchase on the HUD's message line. A
// refill whose bar is already full is muted too and reads "Full" instead of its price, so a press
// cannot take credits for nothing (the buy operations themselves still charge whenever called).
// Random draws: none.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Widgets.h"
#include "ui/Cockpit.h"

namespace sh {

class UserInterface;

class WeaponStore : public Behaviour {
public:
    static constexpr int kHealthPrice = 1500;
    static constexpr int kEnergyPrice = 1000;
    static constexpr int kShieldPrice = 2000;
    static constexpr int kMinesPrice = 400;   // 100 mines
    static constexpr int kRocketsPrice = 1000;  // 50 missiles

    std::vector<EntityRef> elements;  // panel, texts and the always-present buttons
    EntityRef shieldBtn;
    EntityRef shieldLbl;
    EntityRef mineBtn;
    EntityRef mineLbl;
    EntityRef rocketLbl;
    EntityRef rocketBtn;
    EntityRef player;                 // the ship whose Cockpit pays and receives

    // One offer of the listing: its button (which carries its price label) and its price.
    struct OfferRow {
        Ref<Button> button;
        Ref<Label> price;
        int cost = 0;
        std::optional<Cockpit::Gauge> refills;  // the bar it fills: muted and "Full" while that is full
    };
    static std::string PriceText(int cost);  // "1500 cr"
    std::vector<OfferRow> offers;     // in listing order; the shown ones stack from the first's place
    float offerStep = 54.0f;          // reference pixels from one shown offer to the next
    Ref<Widget> panel;                // sized to the shown offers (none: kept as authored)
    float panelFoot = 0.0f;           // the panel's height below the last shown offer's step
    Ref<Label> balanceText;           // "Credits: N"
    Ref<UserInterface> hud;           // its message line confirms a purchase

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
    void ShowOffers();  // stacking, balance and muting, from the ship's credits now
    void Confirm(const char* message);  // a purchase went through


    bool rocketsEnabled = false;  // the missile weapon has been bought
    bool minesEnabled = false;    // the mine weapon has been bought
    bool shieldsEnabled = false;  // the shield has been bought
    float firstOfferY_ = 0.0f;    // where the first shown offer goes, as authored
};

}  // namespace sh
