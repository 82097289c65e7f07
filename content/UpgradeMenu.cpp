// The upgrade menu dialog, a modal layer: a dimmed screen with a centred panel, the title, balance
// along the top, then the chains in rows (the chain's name, then its steps as 100 x 76 buttons, each
// with its price on its lower part) and the done button in the first row with room for it.
//
// The chains are sized to the arsenal (Arsenal.cpp): a weapon that starts locked takes one step to
// unlock and one per shot level above the first, an available one a step per level above the first,
// so no paid step runs past the last shot level. Armour is the shield, then two capacity steps.
// Every chain's first button starts interactable, the rest are unlocked by the step before.
#include <algorithm>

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
    const char* upgrade;  // what the chain raises, as the menu describes it
    Purchase purchase;
    std::vector<Step> steps;
};

const std::vector<Chain>& Chains() {
    static const std::vector<Chain> chains = {
        {"RADAR", "Radar", "Radar", [](sh::UpgradeMenu& m, sh::Entity& b) { m.PurchaseRadar(b); },
         {{"Stations", "800"}}},
        {"PLASMA", "Plasma", "Plasma", [](sh::UpgradeMenu& m, sh::Entity& b) { m.PurchasePlasma(b); },
         {{"Unlock", "700"}, {"Level 2", "1800"}, {"Level 3", "3200"}}},
        {"BLASTER", "Blaster", "Blaster", [](sh::UpgradeMenu& m, sh::Entity& b) { m.UpgradeBlaster(b); },
         {{"Level 2", "500"}, {"Level 3", "1500"}}},
        {"MISSILES", "Missiles", "Missiles", [](sh::UpgradeMenu& m, sh::Entity& b) { m.UpgradeMissiles(b); },
         {{"Unlock", "1200"}, {"Level 2", "2000"}, {"Level 3", "3000"}}},
        {"MINES", "Mines", "Mine", [](sh::UpgradeMenu& m, sh::Entity& b) { m.UpgradeMines(b); },
         {{"Unlock", "450"}, {"Level 2", "1200"}}},
        {"ARMOUR", "Armour", "Armour", [](sh::UpgradeMenu& m, sh::Entity& b) { m.UpgradeShield(b); },
         {{"Shield", "1500"}, {"Shield 450", "2500"}, {"Shield 675", "3500"}}},
        {"TACTICAL", "Tactical", "Tactical", [](sh::UpgradeMenu& m, sh::Entity& b) { m.UpgradeTactical(b); },
         {{"Step 1", "2000"}, {"Step 2", "3000"}, {"Step 3", "4000"}, {"Step 4", "5000"}}},
    };
    return chains;
}

// Reference pixels inside the panel (top-left origin). The chains flow left to right in table order,
// a new row wherever the next chain would pass the panel's inner width, and the done button goes at
// the right end of the first row with room for it: three rows, 736 x 400 in all, inside the compact
// frame of a phone.
constexpr float kMargin = 16.0f;
constexpr float kInnerWidth = 704.0f;
constexpr float kButton = 92.0f;       // width; targets are at least 64 x 64
constexpr float kButtonHeight = 76.0f;  // the caption above the price, both on the button
constexpr float kGap = 6.0f;          // between targets
constexpr float kChainGap = 16.0f;
constexpr sh::Vec2 kDoneSize{160.0f, 64.0f};
constexpr float kFirstRow = 80.0f;
constexpr float kTitleHeight = 22.0f;  // the chain's name above its buttons
constexpr float kPriceHeight = 22.0f;  // the price in the button's lower part
constexpr float kRowStep = kTitleHeight + kButtonHeight + 8.0f;
constexpr sh::Vec2 kTopLeft{0, 0};

float ChainWidth(const Chain& chain) {
    const auto steps = static_cast<float>(chain.steps.size());
    return steps * kButton + (steps - 1) * kGap;
}

}  // namespace

sh::Entity& BuildUpgradeMenu(sh::Scene& scene) {
    sh::Entity& root = scene.CreateEntity("UpgradeMenu");
    sh::UpgradeMenu& menu = root.Add<sh::UpgradeMenu>();
    const sh::Vec2 centre{0.5f, 0.5f};

    std::vector<sh::Vec2> origins;  // of each chain, flowed into rows
    std::vector<float> rowEnds;     // where each row's last chain ends
    sh::Vec2 at{kMargin, kFirstRow};
    for (const Chain& chain : Chains()) {
        if (at.x > kMargin && at.x + ChainWidth(chain) > kMargin + kInnerWidth) {
            rowEnds.push_back(at.x);
            at = {kMargin, at.y + kRowStep};
        }
        origins.push_back(at);
        at.x += ChainWidth(chain) + kChainGap;
    }
    rowEnds.push_back(at.x);
    size_t doneRow = 0;
    while (doneRow < rowEnds.size() && rowEnds[doneRow] + kDoneSize.x > kMargin + kInnerWidth) ++doneRow;
    const float rows = static_cast<float>(std::max(rowEnds.size(), doneRow + 1));
    const sh::Vec2 doneAt{kMargin + kInnerWidth - kDoneSize.x,
                          kFirstRow + static_cast<float>(doneRow) * kRowStep + kTitleHeight};

    sh::Image& dim = MakeDialog(root);
    sh::Image& panel = AddWidget<sh::Image>(root, "Panel", centre, {0, 0},
                                            {kInnerWidth + 2 * kMargin, kFirstRow + rows * kRowStep - 8.0f + 12.0f},
                                            centre);
    panel.color = colors::kDialog;
    sh::Entity& p = panel.GetEntity();
    AddLabel(p, "Title", "UPGRADES", kTopLeft, {kMargin, 12}, {220, 40}, 30, colors::kText);
    menu.detailText =
        &AddLabel(p, "UpgradeDetail", "", kTopLeft, {kMargin, 52}, {kInnerWidth, 24}, 18, colors::kMessage);
    menu.balanceText = &AddLabel(p, "Balance", "Credits: 0", {1, 0}, {-kMargin, 18}, {300, 28}, 20, colors::kGold,
                                 sh::TextAlign::Right);

    sh::Ref<sh::UpgradeMenu> target(&menu);
    for (size_t c = 0; c < Chains().size(); ++c) {
        const Chain& chain = Chains()[c];
        const sh::Vec2 origin = origins[c];
        AddLabel(p, std::string(chain.name) + "Title", chain.title, kTopLeft, origin, {ChainWidth(chain), kTitleHeight},
                 18, colors::kMuted);
        sh::UpgradeBtn* previous = nullptr;
        for (size_t i = 0; i < chain.steps.size(); ++i) {
            const sh::Vec2 buttonAt = origin + sh::Vec2(static_cast<float>(i) * (kButton + kGap), kTitleHeight);
            const std::string name = chain.name + std::to_string(i + 1);
            sh::Button& button = AddButton(p, name, chain.steps[i].caption, kTopLeft, buttonAt, {kButton, kButtonHeight});
            button.interactable = i == 0;
            // The price rides on the button's lower part; a label takes none of the button's clicks.
            sh::Label& price = AddLabel(p, name + "Price", chain.steps[i].price, kTopLeft,
                                        buttonAt + sh::Vec2(0, kButtonHeight - kPriceHeight - 2),
                                        {kButton, kPriceHeight}, 18, colors::kGold, sh::TextAlign::Center);
            sh::UpgradeBtn& upgrade = button.GetEntity().Add<sh::UpgradeBtn>();
            upgrade.buttonText = &price;
            upgrade.upgrade = chain.upgrade;
            upgrade.step = static_cast<int>(i) + 1;
            if (previous) previous->nextBtn = button.GetEntity().Ref();
            previous = &upgrade;
            button.onClick = [target, self = button.GetEntity().Ref(), purchase = chain.purchase] {
                if (target && self) purchase(*target, *self);
            };
        }
    }

    sh::Button& done = AddButton(p, "UpgradeDoneButton", "Done", kTopLeft, doneAt, kDoneSize);
    done.onClick = [target] {
        if (target) target->DoneBtnClick();
    };
    root.Get<sh::ModalLayer>()->cancelButton = &done;

    menu.elements = {dim.GetEntity().Ref(), p.Ref()};
    return root;
}

}  // namespace content
