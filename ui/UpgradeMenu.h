// The in-match upgrade menu: a dialog that stops game time while open, in which the player buys
// permanent upgrades (radar, plasma, blaster, missiles, mines, armour, tactical) one button at a
// time. Each purchase operation takes the clicked button's entity, charges through the ship's
// credits and, only when that went through, applies its effect through the ship.
//
// Failures stop a purchase before any credits are taken: a button already bought, too few credits
// (silently), a label that is not a whole-number price or a button without one (an error naming
// the button), a ship that is gone, and the radar with no mini-map camera to show the stations on.
//
// The HUD's UPGRADES button opens it, and so does the input button "Upgrades" (U, the gamepad's
// Back) whenever no other dialog holds the keys.
//
// While open, the menu shows each button's state: bought buttons tinted, locked ones faded (they
// are not interactable), prices the ship cannot afford muted; and what the focused or pointed-at
// button does, in the ship's numbers.
// Random draws: none.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Widgets.h"
#include "ui/ShipStats.h"

namespace sh {

class Cockpit;
class UpgradeBtn;

class UpgradeMenu : public Behaviour {
public:
    EntityRef player;                 // the ship whose cockpit pays and is upgraded
    std::vector<EntityRef> elements;  // the menu's widgets, shown and hidden together
    Ref<Label> balanceText;           // "Credits: N", kept current while open
    Ref<Label> detailText;            // what the focused or pointed-at upgrade does, in the ship's numbers

    void Start() override;   // hidden
    void Update() override;  // the "Upgrades" input button opens the menu; the texts follow the ship

    void ActivateDialog();  // show, then time scale 0
    void DoneBtnClick();    // hide, then time scale 1

    void PurchaseRadar(Entity& button);  // the mini-map also draws the stations' layer
    void PurchasePlasma(Entity& button);
    void UpgradeBlaster(Entity& button);
    void UpgradeMissiles(Entity& button);
    void UpgradeMines(Entity& button);
    void UpgradeShield(Entity& button);
    void UpgradeTactical(Entity& button);

    // The upgrade buttons among the elements' trees, in authored order, and the names of those
    // bought (for the run's summary).
    std::vector<UpgradeBtn*> Buttons() const;
    std::vector<std::string> BoughtNames() const;

    // A button's caption and its one line of what it does, in the ship's numbers `now` with
    // `boughtInChain` steps of its chain already bought: an armour step quotes the capacity it
    // gives after every step before it (tactical steps bought included), a tactical step the
    // ship's numbers after it. Radar and weapon steps keep their authored caption.
    struct UpgradeText {
        std::string caption;
        std::string line;
    };
    static UpgradeText Describe(const UpgradeBtn& button, const std::string& caption, ShipStats now, int boughtInChain);

private:
    bool PurchaseUpgrade(Entity& button);
    void EnableDisableDialog(bool enable);
    void ShowButtonStates();  // tints and muted prices from the ship's credits now
    void ShowTexts();         // captions and the detail line from the ship's numbers now
    Cockpit* Ship() const;
};

}  // namespace sh
