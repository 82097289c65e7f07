// What a person sees of the battle's screens, read for the built-in pilot (app/Autopilot), which
// stands above the screens and reads them only through this: the HUD's bars and weapon label, the
// upgrade menu's buttons (bought, reachable, the price on each) and the store's prices, where a
// click on a shown button lands, and the gold on the field. The screens are found once, when the view is made for a scene.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Types.h"

namespace sh {
class Scene;
struct Screen;
class UpgradeBtn;
class UserInterface;
class WeaponStore;
}  // namespace sh

namespace content {

class PilotView {
public:
    explicit PilotView(sh::Scene& scene);

    // The HUD: the shield and energy bars (0 to 1; 1 without a HUD), whether the shield bar is
    // shown (the shield is bought), and the weapon label ("Missiles: 20").
    float ShieldBar() const;
    float EnergyBar() const;
    bool ShieldShown() const;
    std::string WeaponText() const;

    // The upgrade named by its button ("Plasma1") has been bought.
    bool Bought(std::string_view upgrade) const;
    // The price of an offer that can be bought now: an upgrade's on its button while the chain has
    // reached it and it is not bought yet, a store offer's ("Repair Hull") on the store. None else.
    std::optional<int> PriceOnOffer(std::string_view offer) const;

    // Where a click on the uppermost shown widget `name` presses, in pointer coordinates (origin
    // bottom-left); none while no such widget is shown.
    static std::optional<sh::Vec2> PointerAt(const sh::Scene& scene, const sh::Screen& screen, std::string_view name);
    // The nearest gold nugget in play within `reach` of `from` on the battle plane, or none (a look
    // over every entity: not for every frame).
    static sh::EntityRef NearestGold(const sh::Scene& scene, sh::Vec3 from, float reach);

private:
    sh::Ref<sh::UserInterface> hud_;
    sh::Ref<sh::WeaponStore> store_;
    std::map<std::string, sh::Ref<sh::UpgradeBtn>, std::less<>> upgrades_;  // by button name
};

}  // namespace content
