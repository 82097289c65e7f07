// The weapon store dialog, a modal layer: the title and the balance on one line, one row per offer
// (button with its price), the shield, mine and missile rows shown only once the ship owns them and
// stacked without gaps, and the done button at the bottom right, which Escape, B and Start press.
// With every offer shown the panel is the compact frame's height.
#include "content/Authoring.h"
#include "ui/WeaponStore.h"

namespace content {

sh::Entity& BuildStoreDialog(sh::Scene& scene) {
    sh::Entity& root = scene.CreateEntity("WeaponStore");
    sh::WeaponStore& store = root.Add<sh::WeaponStore>();
    const sh::Vec2 centre{0.5f, 0.5f};
    const sh::Vec2 top{0.5f, 0};

    sh::Image& dim = MakeDialog(root);
    sh::Image& panel = AddWidget<sh::Image>(root, "Panel", centre, {0, 0}, {680, 416}, centre);
    panel.color = colors::kDialog;
    sh::Entity& p = panel.GetEntity();
    AddLabel(p, "Title", "WEAPON STORE", {0, 0}, {20, 10}, {360, 40}, 30, colors::kText);
    store.balanceText = &AddLabel(p, "Balance", "Credits: 0", {1, 0}, {-20, 16}, {280, 28}, 20, colors::kGold,
                                  sh::TextAlign::Right);

    sh::Ref<sh::WeaponStore> target(&store);
    using Gauge = sh::Cockpit::Gauge;
    struct Offer {
        const char* caption;
        int price;
        void (sh::WeaponStore::*buy)();
        std::optional<Gauge> refills;
    };
    const Offer offers[] = {
        {"Repair Hull", sh::WeaponStore::kHealthPrice, &sh::WeaponStore::BuyHealth, Gauge::Hull},
        {"Refill Energy", sh::WeaponStore::kEnergyPrice, &sh::WeaponStore::BuyEnergy, Gauge::Energy},
        {"Shield Strength", sh::WeaponStore::kShieldPrice, &sh::WeaponStore::BuyShieldStrength, Gauge::Shield},
        {"Mines x100", sh::WeaponStore::kMinesPrice, &sh::WeaponStore::BuyMines, std::nullopt},
        {"Missiles x50", sh::WeaponStore::kRocketsPrice, &sh::WeaponStore::BuyRockets, std::nullopt},
    };
    for (const Offer& offer : offers) {
        sh::Button& button = AddButton(p, offer.caption, offer.caption, {0, 0}, {20, 60}, {300, 64});
        button.onClick = [target, buy = offer.buy] {
            if (target) ((*target).*buy)();
        };
        // The price rides on its button, so the row moves as one.
        sh::Label& price = AddLabel(button.GetEntity(), std::string(offer.caption) + "Price",
                                    sh::WeaponStore::PriceText(offer.price), {1, 0.5f}, {160, 0}, {140, 28}, 22, colors::kGold);
        price.pivot = {1, 0.5f};
        store.offers.push_back({&button, &price, offer.price, offer.refills});
    }
    store.offerStep = 70;  // 64-tall targets, 6 apart
    store.panel = &panel;  // as tall as the shown rows, Done beside the last
    store.panelFoot = 6;
    sh::Button& done = AddButton(p, "DoneButton", "Done", {1, 1}, {-20, -12}, {160, 64});
    done.onClick = [target] {
        if (target) target->DoneBtnClick();
    };
    root.Get<sh::ModalLayer>()->cancelButton = &done;

    const auto entity = [&store](size_t i) { return store.offers[i].button->GetEntity().Ref(); };
    const auto priceOf = [&store](size_t i) { return store.offers[i].price->GetEntity().Ref(); };
    store.elements = {dim.GetEntity().Ref(), p.Ref(), entity(0), priceOf(0), entity(1), priceOf(1)};
    store.shieldBtn = entity(2);
    store.shieldLbl = priceOf(2);
    store.mineBtn = entity(3);
    store.mineLbl = priceOf(3);
    store.rocketBtn = entity(4);
    store.rocketLbl = priceOf(4);
    return root;
}

}  // namespace content
