// UpgradeMenu: showing and hiding, the one price rule every purchase goes through, the seven
// purchases and the buttons' looks.
#include "ui/UpgradeMenu.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/WorldSound.h"
#include "engine/core/FloatText.h"
#include "engine/core/Screen.h"
#include "engine/ui/Modal.h"
#include "engine/input/Input.h"
#include "engine/render/Layers.h"
#include "engine/render/Render.h"
#include "engine/runtime/Engine.h"
#include "ui/Cockpit.h"
#include "ui/UpgradeBtn.h"

namespace sh {

namespace {
const Color kBoughtTint = Color::Rgb(0x1f6b45, 0.95f);
const Color kAffordablePrice = Color::Rgb(0xffc933);
const Color kMutedPrice = Color::Rgb(0x6b7385);
}  // namespace

void UpgradeMenu::Start() { EnableDisableDialog(false); }

void UpgradeMenu::Update() {
    // The bindings are held up while any dialog is shown, this one included.
    if (GetInput().GetButtonDown("Upgrades")) ActivateDialog();
    // The first element stands for the whole dialog, as all of them are shown and hidden together.
    // The texts are renewed each frame while it is open, because the pointed button can change at
    // any time.
    if (!elements.empty() && elements.front() && elements.front()->ActiveSelf()) ShowTexts();
}

void UpgradeMenu::ActivateDialog() {
    EnableDisableDialog(true);
    // Stops game time while the player chooses. DoneBtnClick is the other half and sets the scale
    // to 1, so another way of closing the dialog would have to do the same.
    Time().SetTimeScale(0.0f);
}

void UpgradeMenu::DoneBtnClick() {
    EnableDisableDialog(false);
    Time().SetTimeScale(1.0f);
}

void UpgradeMenu::EnableDisableDialog(bool enable) {
    for (const EntityRef& e : elements) Show(e, enable);
    if (enable) {
        // Credits may have changed while the dialog was hidden, so the balance and price colours
        // are worked out again at each opening.
        ShowButtonStates();
        ShowTexts();
    }
}

Cockpit* UpgradeMenu::Ship() const { return player ? player->Get<Cockpit>() : nullptr; }

// Takes the payment for one button and returns true only if it was made; the caller then applies
// the upgrade. Each check that can refuse comes before the credits are touched, so a false result
// means nothing was charged, unlocked or marked.
bool UpgradeMenu::PurchaseUpgrade(Entity& button) {
    UpgradeBtn* upgrade = button.Get<UpgradeBtn>();
    if (!upgrade) {
        Logger().Error("\"" + button.Name() + "\" is not an upgrade button");
        return false;
    }
    // Tested before the price, because a bought button's label is empty and would otherwise be
    // logged as an error.
    if (upgrade->bought) return false;
    const std::optional<int> price = upgrade->buttonText ? PriceOnLabel(upgrade->buttonText->text) : std::nullopt;
    if (!price) {
        Logger().Error("Upgrade button \"" + button.Name() + "\" has no whole-number price");
        return false;
    }
    Cockpit* ship = Ship();
    if (!ship) {
        Logger().Error("Upgrade menu has no ship to charge");
        return false;
    }
    // Credits equal to the price are enough: 500 buys an upgrade at 500 and leaves 0.
    if (ship->credits() < *price) {
        PlayInterfaceCue(*this, "NotEnoughCredits");
        return false;
    }
    ship->AddCredits(-*price);
    PlayInterfaceCue(*this, "StorePurchase");
    upgrade->buttonText->SetText("");
    if (Entity* next = upgrade->nextBtn.Get()) {
        // A next step that is not a button only gives a warning. The credits are already taken, so
        // the purchase still completes.
        if (Button* unlocked = next->Get<Button>())
            unlocked->interactable = true;
        else
            Logger().Warning("Upgrade button \"" + button.Name() + "\" unlocks \"" + next->Name() +
                             "\", which is not a button");
    }
    upgrade->bought = true;
    // Needed for more than this button: the balance has dropped, so other prices may now be out of
    // reach, and the next step may have opened.
    ShowButtonStates();
    return true;
}

void UpgradeMenu::PurchaseRadar(Entity& button) {
    // Looked up first: with nowhere to show the stations, the radar is not sold.
    Entity* map = GetScene().FindWithTag("MiniMap");
    Camera* camera = map ? map->Get<Camera>() : nullptr;
    if (!camera) {
        Logger().Warning("No mini-map camera for the radar");
        return;
    }
    if (PurchaseUpgrade(button)) camera->AddLayer(Layers::SpaceStation);
}

void UpgradeMenu::PurchasePlasma(Entity& button) {
    // Ship() is used without a null check, here and in the purchases below, because
    // PurchaseUpgrade returns true only after it has found the ship.
    if (PurchaseUpgrade(button)) Ship()->UpgradeWeapon("Plasma");
}

void UpgradeMenu::UpgradeBlaster(Entity& button) {
    if (PurchaseUpgrade(button)) Ship()->UpgradeWeapon("Blaster");
}

void UpgradeMenu::UpgradeMissiles(Entity& button) {
    if (PurchaseUpgrade(button)) Ship()->UpgradeWeapon("Missiles");
}

void UpgradeMenu::UpgradeMines(Entity& button) {
    if (PurchaseUpgrade(button)) Ship()->UpgradeWeapon("Mine");
}

void UpgradeMenu::UpgradeShield(Entity& button) {
    if (PurchaseUpgrade(button)) Ship()->UpgradeArmor();
}

void UpgradeMenu::UpgradeTactical(Entity& button) {
    if (PurchaseUpgrade(button)) Ship()->UpgradeTactical();
}

std::vector<UpgradeBtn*> UpgradeMenu::Buttons() const {
    std::vector<UpgradeBtn*> found;
    for (const EntityRef& e : elements)
        if (Entity* entity = e.Get()) entity->GetAllInChildren(found);
    std::vector<UpgradeBtn*> unique;  // an element may also be listed inside another's tree
    // Keeps the first of each pointer, in the order found. Duplicates would make ShowTexts count a
    // purchase twice and BoughtNames list it twice.
    for (UpgradeBtn* b : found)
        if (std::find(unique.begin(), unique.end(), b) == unique.end()) unique.push_back(b);
    return unique;
}

std::vector<std::string> UpgradeMenu::BoughtNames() const {
    std::vector<std::string> names;
    for (const UpgradeBtn* b : Buttons())
        if (b->bought) names.push_back(b->GetEntity().Name());
    return names;
}

void UpgradeMenu::ShowButtonStates() {
    const Cockpit* ship = Ship();
    const int credits = ship ? ship->credits() : 0;
    if (balanceText) balanceText->SetText("Credits: " + std::to_string(credits));
    for (UpgradeBtn* upgrade : Buttons()) {
        Button* button = upgrade->GetEntity().Get<Button>();
        if (upgrade->bought && button) button->color = kBoughtTint;
        if (!upgrade->buttonText) continue;
        const std::optional<int> price = PriceOnLabel(upgrade->buttonText->text);
        // An upgrade without a Button component counts as open, so only its price decides the
        // colour.
        const bool open = !button || button->interactable;
        // The price is tested before it is read, so a label without a valid number falls through
        // to the muted colour.
        upgrade->buttonText->color = open && price && credits >= *price ? kAffordablePrice : kMutedPrice;
    }
}

UpgradeMenu::UpgradeText UpgradeMenu::Describe(const UpgradeBtn& button, const std::string& caption, ShipStats now,
                                                int boughtInChain) {
    const auto number = [](float v) { return ShortestText(v); };
    if (button.upgrade == "Armour" || button.upgrade == "Tactical") {
        ShipStats before = now;
        // Bought steps are already in the ship's stats, so the loop applies only those after them,
        // up to this button's. With none bought, no shield and a maxShield of 100, Armour step 2
        // first gains the shield at 100 and then grows it to 150, giving "Shield capacity from 100
        // to 150".
        for (int k = boughtInChain + 1; k <= button.step; ++k) {
            // Holds the stats just before the last step applied, which tells a first shield from
            // an enlarged one.
            before = now;
            now = button.upgrade == "Armour" ? WithArmor(now) : WithTactical(now);
        }
        if (button.upgrade == "Armour") {
            const std::string capacity = number(now.maxShield);
            if (!before.hasShield) return {"Shield " + capacity, "A shield of " + capacity + " that recharges"};
            return {"Shield " + capacity, "Shield capacity from " + number(before.maxShield) + " to " + capacity};
        }
        return {"Hull " + number(now.maxHealth),
                "Damage +" + number(now.bonusDamage) + ", speed " + number(now.maxSpeed) + ", hull " +
                    number(now.maxHealth) + (now.hasShield ? ", shield " + number(now.maxShield) : std::string()) +
                    ", energy " + number(now.maxEnergy) + ", all refilled"};
    }
    if (button.upgrade == "Radar") return {caption, "Shows every station on the mini-map, in its colour"};
    std::string weapon = button.upgrade == "Mine" ? "mines" : button.upgrade;
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    for (char& c : weapon) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The caption is both read and returned unchanged for weapons. ShowTexts writes it back to the
    // button each frame, so a changed caption here would alter the next frame's text.
    if (caption == "Unlock")
        return {caption, "Unlocks " + weapon + (button.upgrade == "Plasma" ? "" : "; the store then sells them")};
    std::string level = caption;
    // Only the first letter is lowered: "Level 2" on a Blaster button reads "Raises blaster to
    // level 2".
    if (!level.empty()) level[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(level[0])));
    return {caption, "Raises " + weapon + " to " + level};
}

void UpgradeMenu::ShowTexts() {
    const Cockpit* ship = Ship();
    if (!ship) return;
    const std::vector<UpgradeBtn*> buttons = Buttons();
    // Counts purchases by upgrade name, which is how Describe knows how many steps of a chain the
    // stats already include.
    const auto bought = [&](const std::string& upgrade) {
        return static_cast<int>(std::count_if(buttons.begin(), buttons.end(), [&](const UpgradeBtn* b) {
            return b->bought && b->upgrade == upgrade;
        }));
    };
    // The focused button for keys and pads, else the one under the mouse.
    const WidgetStack stack = WidgetStack::Of(GetScene());
    const Widget* pointed = stack.top ? stack.top->Focus() : nullptr;
    // A widget under the mouse replaces the focused one. With nothing under it, the focus stands.
    if (GetInput().MousePresent())
        if (const Widget* under = stack.At(GetScreen(), GetInput().MousePosition())) pointed = under;
    std::string detail = "Point at an upgrade to see what it does";
    const auto stats = ship->Stats();
    for (UpgradeBtn* upgrade : buttons) {
        Button* button = upgrade->GetEntity().Get<Button>();
        // Buttons without an upgrade name keep their own text and never supply the detail line.
        if (!button || upgrade->upgrade.empty()) continue;
        const UpgradeText text = Describe(*upgrade, button->text, stats, bought(upgrade->upgrade));
        // A bought button keeps the caption it had, since the ship's stats have moved on and a new
        // one could show later figures.
        if (!upgrade->bought) button->text = text.caption;
        if (button == pointed) detail = (upgrade->bought ? "Bought: " : "") + text.line;
    }
    if (detailText) detailText->SetText(detail);
}

}  // namespace sh
