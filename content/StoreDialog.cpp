// The weapon store dialog: one row per offer (button and price), the shield, mine and missile rows
// shown only once the ship owns them, and the done button.
#include "content/Authoring.h"
#include "player/Player.h"
#include "ui/WeaponStore.h"

namespace content {

sh::Entity& BuildStoreDialog(sh::Scene& scene) {
    sh::Entity& root = scene.CreateEntity("WeaponStore");
    sh::WeaponStore& store = root.Add<sh::WeaponStore>();
    const sh::Vec2 centre{0.5f, 0.5f};
    const sh::Vec2 top{0.5f, 0};

    sh::Image& dim = AddWidget<sh::Image>(root, "Dim", centre, {0, 0}, {8000, 8000}, centre);
    dim.color = sh::Color::Rgb(0x000000, 0.55f);
    sh::Image& panel = AddWidget<sh::Image>(root, "Panel", centre, {0, 0}, {560, 500}, centre);
    panel.color = colors::kPanel;
    sh::Entity& p = panel.GetEntity();
    AddLabel(p, "Title", "WEAPON STORE", top, {0, 22}, {500, 44}, 34, colors::kText, sh::TextAlign::Center);

    sh::Ref<sh::WeaponStore> target(&store);
    struct Offer {
        const char* caption;
        const char* price;
        void (sh::WeaponStore::*buy)();
    };
    const Offer offers[] = {
        {"Repair Hull", "1500", &sh::WeaponStore::BuyHealth},
        {"Refill Energy", "1000", &sh::WeaponStore::BuyEnergy},
        {"Shield Strength", "2000", &sh::WeaponStore::BuyShieldStrength},
        {"Mines x100", "400", &sh::WeaponStore::BuyMines},
        {"Missiles x50", "1000", &sh::WeaponStore::BuyRockets},
    };
    sh::EntityRef buttons[5];
    sh::EntityRef prices[5];
    for (int i = 0; i < 5; ++i) {
        const Offer& offer = offers[i];
        const float y = 84.0f + 56.0f * static_cast<float>(i);
        sh::Button& button = AddButton(p, offer.caption, offer.caption, top, {-70, y}, {300, 46});
        button.onClick = [target, buy = offer.buy] {
            if (target) ((*target).*buy)();
        };
        sh::Label& price = AddLabel(p, std::string(offer.caption) + "Price", std::string(offer.price) + " cr", top,
                                    {170, y + 10}, {140, 28}, 22, colors::kGold);
        buttons[i] = button.GetEntity().Ref();
        prices[i] = price.GetEntity().Ref();
    }
    // Until the upgrade menu arrives, the ship's upgrades are reachable from this row, free of charge.
    struct Upgrade {
        const char* caption;
        void (*apply)(sh::Player&);
    };
    const Upgrade upgrades[] = {
        {"Plasma", [](sh::Player& ship) { ship.UpgradeWeapon("Plasma"); }},
        {"Blaster+", [](sh::Player& ship) { ship.UpgradeWeapon("Blaster"); }},
        {"Missiles", [](sh::Player& ship) { ship.UpgradeWeapon("Missiles"); }},
        {"Mines", [](sh::Player& ship) { ship.UpgradeWeapon("Mine"); }},
        {"Armour", [](sh::Player& ship) { ship.UpgradeArmor(); }},
        {"Tactical", [](sh::Player& ship) { ship.UpgradeTactical(); }},
    };
    AddLabel(p, "UpgradesTitle", "UPGRADES", top, {0, 340}, {500, 26}, 18, colors::kMuted, sh::TextAlign::Center);
    for (int i = 0; i < 6; ++i) {
        const float x = -225.0f + 90.0f * static_cast<float>(i);
        const char* caption = upgrades[i].caption;
        sh::Button& button = AddButton(p, std::string("Upgrade") + caption, caption, top, {x, 370}, {84, 40});
        button.onClick = [target, apply = upgrades[i].apply] {
            if (sh::Player* ship = target && target->player ? target->player->Get<sh::Player>() : nullptr) apply(*ship);
        };
    }
    sh::Button& done = AddButton(p, "DoneButton", "Done", {0.5f, 1}, {0, -22}, {200, 50});
    done.onClick = [target] {
        if (target) target->DoneBtnClick();
    };

    store.elements = {dim.GetEntity().Ref(), p.Ref(), buttons[0], prices[0], buttons[1], prices[1]};
    store.shieldBtn = buttons[2];
    store.shieldLbl = prices[2];
    store.mineBtn = buttons[3];
    store.mineLbl = prices[3];
    store.rocketBtn = buttons[4];
    store.rocketLbl = prices[4];
    return root;
}

}  // namespace content
