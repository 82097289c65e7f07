// The upgrade menu dialog, a modal layer: a dimmed screen with a centred panel, the title and balance, one row per
// chain in two columns (the chain's name, then its steps as 96 x 80 buttons, each with its price
// under it), and the done button in the free place of the right column.
//
// The chains are sized to the arsenal (Arsenal.cpp): a weapon that starts locked takes one step to
// unlock and one per shot level above the first, an available one a step per level above the first,
// so no paid step runs past the last shot level. Armour is the shield, then two capacity steps.
// Every chain's first button starts interactable, the rest are unlocked by the step before.
#include "content/Authoring.h"
#include "ui/UpgradeBtn.h"
#include "ui/UpgradeMenu.h"

namespace content {

namespace {

// Plain functions rather than member pointers, which GCC's sanitizer misreads.
using Purchase = void (*)(sh::UpgradeMenu&, sh::Entity&);

struct Step {
    const char* caption;
    const char* price;  // the label's text: digits only
};

struct Chain {
    const char* title;
    const char* name;  // the buttons are "<name>1", "<name>2", ...
    Purchase purchase;
    std::vector<Step> steps;
};

const std::vector<Chain>& Chains() {
    static const std::vector<Chain> chains = {
        {"RADAR", "Radar", [](sh::UpgradeMenu& m, sh::Entity& b) { m.PurchaseRadar(b); }, {{"Stations", "800"}}},
        {"PLASMA", "Plasma", [](sh::UpgradeMenu& m, sh::Entity& b) { m.PurchasePlasma(b); },
         {{"Unlock", "700"}, {"Level 2", "1800"}, {"Level 3", "3200"}}},
        {"BLASTER", "Blaster", [](sh::UpgradeMenu& m, sh::Entity& b) { m.UpgradeBlaster(b); },
         {{"Level 2", "500"}, {"Level 3", "1500"}}},
        {"MISSILES", "Missiles", [](sh::UpgradeMenu& m, sh::Entity& b) { m.UpgradeMissiles(b); },
         {{"Unlock", "1200"}, {"Level 2", "2000"}, {"Level 3", "3000"}}},
        {"MINES", "Mines", [](sh::UpgradeMenu& m, sh::Entity& b) { m.UpgradeMines(b); },
         {{"Unlock", "450"}, {"Level 2", "1200"}}},
        {"ARMOUR", "Armour", [](sh::UpgradeMenu& m, sh::Entity& b) { m.UpgradeShield(b); },
         {{"Shield", "1500"}, {"Shield 450", "2500"}, {"Shield 675", "3500"}}},
        {"TACTICAL", "Tactical", [](sh::UpgradeMenu& m, sh::Entity& b) { m.UpgradeTactical(b); },
         {{"Step 1", "2000"}, {"Step 2", "3000"}, {"Step 3", "4000"}, {"Step 4", "5000"}}},
    };
    return chains;
}

// Reference pixels inside the panel (top-left origin).
constexpr float kMargin = 24.0f;
constexpr float kButton = 96.0f;      // width; targets are at least 80 x 80
constexpr float kButtonHeight = 80.0f;
constexpr float kGap = 8.0f;          // between targets
constexpr float kColumnGap = 32.0f;
constexpr float kColumnWidth = 4 * kButton + 3 * kGap;
constexpr float kFirstRow = 92.0f;
constexpr float kTitleHeight = 22.0f;  // the chain's name above its buttons
constexpr float kPriceHeight = 24.0f;  // the price under each button
constexpr float kRowStep = kTitleHeight + kButtonHeight + kPriceHeight + kGap;
constexpr int kRowsPerColumn = 4;
constexpr sh::Vec2 kTopLeft{0, 0};

sh::Vec2 RowOrigin(int row) {
    const int column = row / kRowsPerColumn;
    return {kMargin + static_cast<float>(column) * (kColumnWidth + kColumnGap),
            kFirstRow + static_cast<float>(row % kRowsPerColumn) * kRowStep};
}

}  // namespace

sh::Entity& BuildUpgradeMenu(sh::Scene& scene) {
    sh::Entity& root = scene.CreateEntity("UpgradeMenu");
    sh::UpgradeMenu& menu = root.Add<sh::UpgradeMenu>();
    const sh::Vec2 centre{0.5f, 0.5f};
    const sh::Vec2 top{0.5f, 0};

    sh::Image& dim = MakeDialog(root);
    const float height = kFirstRow + kRowsPerColumn * kRowStep - kGap + kMargin;
    sh::Image& panel =
        AddWidget<sh::Image>(root, "Panel", centre, {0, 0}, {2 * kColumnWidth + kColumnGap + 2 * kMargin, height}, centre);
    panel.color = colors::kDialog;
    sh::Entity& p = panel.GetEntity();
    AddLabel(p, "Title", "UPGRADES", top, {0, 14}, {600, 40}, 30, colors::kText, sh::TextAlign::Center);
    menu.balanceText = &AddLabel(p, "Balance", "Credits: 0", top, {0, 54}, {600, 26}, 20, colors::kGold,
                                 sh::TextAlign::Center);

    sh::Ref<sh::UpgradeMenu> target(&menu);
    int row = 0;
    for (const Chain& chain : Chains()) {
        const sh::Vec2 origin = RowOrigin(row++);
        AddLabel(p, std::string(chain.name) + "Title", chain.title, kTopLeft, origin, {kColumnWidth, kTitleHeight}, 18,
                 colors::kMuted);
        sh::UpgradeBtn* previous = nullptr;
        for (size_t i = 0; i < chain.steps.size(); ++i) {
            const sh::Vec2 at = origin + sh::Vec2(static_cast<float>(i) * (kButton + kGap), kTitleHeight);
            const std::string name = chain.name + std::to_string(i + 1);
            sh::Button& button = AddButton(p, name, chain.steps[i].caption, kTopLeft, at, {kButton, kButtonHeight});
            button.interactable = i == 0;
            // The price sits under its button, not on it, so that it takes none of the button's clicks.
            sh::Label& price = AddLabel(p, name + "Price", chain.steps[i].price, kTopLeft,
                                        at + sh::Vec2(0, kButtonHeight + 2), {kButton, kPriceHeight - 2}, 20,
                                        colors::kGold, sh::TextAlign::Center);
            sh::UpgradeBtn& upgrade = button.GetEntity().Add<sh::UpgradeBtn>();
            upgrade.buttonText = &price;
            if (previous) previous->nextBtn = button.GetEntity().Ref();
            previous = &upgrade;
            button.onClick = [target, self = button.GetEntity().Ref(), purchase = chain.purchase] {
                if (target && self) purchase(*target, *self);
            };
        }
    }

    const sh::Vec2 last = RowOrigin(row) + sh::Vec2(kColumnWidth - 200, kTitleHeight);
    sh::Button& done = AddButton(p, "UpgradeDoneButton", "Done", kTopLeft, last, {200, kButtonHeight});
    done.onClick = [target] {
        if (target) target->DoneBtnClick();
    };
    root.Get<sh::ModalLayer>()->cancelButton = &done;

    menu.elements = {dim.GetEntity().Ref(), p.Ref()};
    return root;
}

}  // namespace content
