/*
 * Answers the pilot's questions from live widgets through references gathered once in the
 * constructor, so values are current at each call. Every query tests its references first and
 * falls back to a neutral answer: a full bar, empty text, not bought or no price. The two static
 * lookups use none of this and search the scene they are given.
 */
#include "content/PilotView.h"

#include <cmath>

#include "combat/CreditPickup.h"
#include "engine/core/Scene.h"
#include "engine/ui/WidgetInput.h"
#include "ui/ScreenEdge.h"
#include "ui/UpgradeBtn.h"
#include "ui/UpgradeMenu.h"
#include "ui/UserInterface.h"
#include "ui/WeaponStore.h"

namespace content {

namespace {

float BarValue(const sh::Ref<sh::Slider>& bar) { return bar ? bar->Value() : 1.0f; }

}  // namespace

PilotView::PilotView(sh::Scene& scene)
    : hud_(scene.FindBehaviour<sh::UserInterface>()), store_(scene.FindBehaviour<sh::WeaponStore>()) {
    // Without a menu the map stays empty; of two buttons with one name, the later replaces the
    // earlier.
    if (const sh::UpgradeMenu* menu = scene.FindBehaviour<sh::UpgradeMenu>())
        for (sh::UpgradeBtn* b : menu->Buttons()) upgrades_[b->GetEntity().Name()] = b;
}

float PilotView::ShieldBar() const { return hud_ ? BarValue(hud_->shieldBar) : 1.0f; }
float PilotView::EnergyBar() const { return hud_ ? BarValue(hud_->energyBar) : 1.0f; }
bool PilotView::ShieldShown() const { return hud_ && hud_->shieldBarObject && hud_->shieldBarObject->ActiveSelf(); }
std::string PilotView::WeaponText() const { return hud_ && hud_->weaponText ? hud_->weaponText->text : ""; }

bool PilotView::Bought(std::string_view upgrade) const {
    const auto it = upgrades_.find(upgrade);
    return it != upgrades_.end() && it->second && it->second->bought;
}

std::optional<int> PilotView::PriceOnOffer(std::string_view offer) const {
    // A name found among the upgrades is settled here and never falls through to the store rows.
    if (const auto it = upgrades_.find(offer); it != upgrades_.end()) {
        const sh::UpgradeBtn* b = it->second.Get();
        const sh::Button* button = b ? b->GetEntity().Get<sh::Button>() : nullptr;
        if (!button || b->bought || !button->interactable || !b->buttonText) return std::nullopt;
        return sh::PriceOnLabel(b->buttonText->text);
    }
    // The first row whose button bears the name wins, and its price is the stored cost, not parsed
    // from a label.
    if (store_)
        for (const sh::WeaponStore::OfferRow& row : store_->offers)
            if (row.button && row.button->GetEntity().Name() == offer) return row.cost;
    return std::nullopt;
}

std::optional<sh::Vec2> PilotView::PointerAt(const sh::Scene& scene, const sh::Screen& screen, std::string_view name) {
    return sh::WidgetInput::PointerAt(scene, screen, name);
}

sh::EntityRef PilotView::NearestGold(const sh::Scene& scene, sh::Vec3 from, float reach) {
    sh::EntityRef best;
    // Starting at the reach makes it the first distance to beat. With reach 50 and gold at 60, 30
    // and 30, the first 30 is kept; gold at exactly 50 is left out.
    float bestDistance = reach;
    for (const sh::Entity* e : scene.Entities()) {
        if (!e->InPlay() || !e->Get<sh::CreditPickup>()) continue;
        const float distance = sh::PlaneDistance(e->Position(), from);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = e->Ref();
        }
    }
    return best;
}

}  // namespace content
