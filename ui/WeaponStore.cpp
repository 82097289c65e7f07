/*
 * Opens and closes the store by pairing the game's time scale with the visibility of its widgets,
 * and rebuilds the listing from the ship's credits and gauges. ShowOffers runs at each opening and
 * after each confirmed purchase, so prices, muting and stacking match the ship at those moments
 * and are not polled in between. The Activate calls only set flags, which show at the next
 * EnableDisableElements.
 */
#include "ui/WeaponStore.h"

#include "engine/runtime/Engine.h"
#include "ui/Cockpit.h"
#include "ui/UserInterface.h"

namespace sh {

namespace {
constexpr float kConfirmSeconds = 2.0f;
const Color kAffordable = Color::Rgb(0xffc933);
const Color kTooDear = Color::Rgb(0x6b7385);
}  // namespace

void WeaponStore::Start() {
    // Taken before the first listing, because ShowOffers overwrites offset.y and the authored
    // place would be lost.
    if (!offers.empty() && offers.front().button) firstOfferY_ = offers.front().button->offset.y;
    EnableDisableElements(false);
}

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
    // Comes after the Show calls, since ShowOffers skips buttons that are not active.
    if (enable) ShowOffers();
}

std::string WeaponStore::PriceText(int cost) { return std::to_string(cost) + " cr"; }

// Hidden offers do not advance y, so the rest close up: three shown offers sit at firstOfferY_
// plus 0, 54 and 108 with the default step, and the panel's height is firstOfferY_ + 162 +
// panelFoot.
void WeaponStore::ShowOffers() {
    const Cockpit* ship = player ? player->Get<Cockpit>() : nullptr;
    const int credits = ship ? ship->credits() : 0;
    if (balanceText) balanceText->SetText("Credits: " + std::to_string(credits));
    float y = firstOfferY_;
    for (const OfferRow& row : offers) {
        Button* button = row.button.Get();
        if (!button || !button->GetEntity().ActiveSelf()) continue;
        button->offset.y = y;
        y += offerStep;
        const bool full = ship && row.refills && ship->IsFull(*row.refills);
        const bool affordable = credits >= row.cost;
        button->interactable = affordable && !full;
        if (!row.price) continue;
        row.price->SetText(full ? "Full" : PriceText(row.cost));
        row.price->color = affordable && !full ? kAffordable : kTooDear;
    }
    if (panel) panel->size.y = y + panelFoot;
}

void WeaponStore::Confirm(const char* message) {
    if (hud) hud->SetMessageText(message, kConfirmSeconds);
    ShowOffers();
}

}  // namespace sh
