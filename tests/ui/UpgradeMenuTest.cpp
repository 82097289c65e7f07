// The upgrade menu's rules on a small menu over the ship rig: the price on the label, the chains,
// the effects through the ship, the radar, the bad labels and showing and hiding.
#include <gtest/gtest.h>

#include "engine/render/Layers.h"
#include "engine/render/Render.h"
#include "tests/player/ShipRig.h"
#include "ui/UpgradeBtn.h"
#include "ui/UpgradeMenu.h"

namespace sh::test {
namespace {

// Checks how a price is read from a label, then the upgrade menu's rules on a small scene built
// over the ship rig. The menu's methods are called directly with a button's entity, so no click or
// layout is involved. A purchase is judged by the credits left, the button's bought mark and
// label, the lock on the next button and the effect on the ship or mini-map. A refused one must
// leave these as they were. The fixture's pointers belong to the scene built in `SetUp`.
TEST(UpgradePriceTest, OnlyOneToNineAsciiDigitsArePrices) {
    // Leading zeros count towards the nine digits but not the value, so "000000500" is 500. Nine
    // digits reach at most 999999999, which fits a 32-bit int, so length alone rules out overflow;
    // ten digits are refused even where the value would fit.
    const struct {
        const char* label;
        std::optional<int> price;
    } cases[] = {
        {"500", 500},         {"0", 0},          {"000000500", 500}, {"999999999", 999999999},
        {"", std::nullopt},   {"-500", std::nullopt}, {"1500 cr", std::nullopt}, {" 500", std::nullopt},
        {"+500", std::nullopt}, {"5.0", std::nullopt}, {"1e3", std::nullopt},  {"1234567890", std::nullopt},
        {"\xd9\xa5", std::nullopt},  // an Arabic-Indic five
    };
    // The quotes make an empty label or a leading space visible in a failure message.
    for (const auto& c : cases) EXPECT_EQ(PriceOnLabel(c.label), c.price) << '"' << c.label << '"';
}

class UpgradeMenuTest : public ShipTest {
protected:
    void SetUp() override {
        // The rig's builder is made first and run at the start of the scene callback, because the
        // menu below needs `rig.ship` to exist.
        auto rigBuilder = ShipRig::Builder(engine(), rig);
        LoadEmptyScene([this, rigBuilder](Scene& s) {
            rigBuilder(s);
            Entity& map = s.CreateEntity("MiniMapCamera");
            map.SetTag("MiniMap");
            miniMap = &map.Add<Camera>();
            miniMap->AddLayer(Layers::MiniMap);

            Entity& root = s.CreateEntity("Menu");
            menu = &root.Add<UpgradeMenu>();
            menu->player = &rig.ship->GetEntity();
            panel = &s.CreateEntity("Panel", &root);
            // Only the panel is listed; the buttons and price labels are its children and are
            // shown and hidden with it.
            menu->elements = {panel};
            tactical1 = &AddUpgrade(s, "Tactical1", "500", true);
            tactical2 = &AddUpgrade(s, "Tactical2", "700", false);
            // `nextBtn` links a step to the one it unlocks. The second step starts locked and has
            // no link of its own, which makes it the end of its chain.
            tactical1->nextBtn = &tactical2->GetEntity();
            radar = &AddUpgrade(s, "Radar", "800", true);
            mines1 = &AddUpgrade(s, "Mines1", "100", true);
            mines2 = &AddUpgrade(s, "Mines2", "100", false);
            mines1->nextBtn = &mines2->GetEntity();
            blaster = &AddUpgrade(s, "Blaster1", "100", true);
            // Deliberately an entity without a `Button`, for the test of a next step that cannot
            // be unlocked.
            blaster->nextBtn = &s.CreateEntity("NotAButton", panel);
        });
        StepFrames(1);
    }
    UpgradeBtn& AddUpgrade(Scene& s, const std::string& name, const std::string& price, bool interactable) {
        Entity& e = s.CreateEntity(name, panel);
        e.Add<Button>().interactable = interactable;
        UpgradeBtn& b = e.Add<UpgradeBtn>();
        b.buttonText = &s.CreateEntity(name + "Price", panel).Add<Label>();
        b.buttonText->text = price;
        return b;
    }
    static bool Unlocked(const UpgradeBtn* b) { return b->GetEntity().Get<Button>()->interactable; }

    Camera* miniMap = nullptr;
    UpgradeMenu* menu = nullptr;
    Entity* panel = nullptr;
    UpgradeBtn* tactical1 = nullptr;
    UpgradeBtn* tactical2 = nullptr;
    UpgradeBtn* radar = nullptr;
    UpgradeBtn* mines1 = nullptr;
    UpgradeBtn* mines2 = nullptr;
    UpgradeBtn* blaster = nullptr;
};

TEST_F(UpgradeMenuTest, ExactlyThePriceBuysOnceAndUnlocksTheNextStep) {
    // One credit short of the price: the refusal must leave credits, label, lock and energy alone.
    // The exact price then has to be enough.
    SetCredits(499);
    menu->UpgradeTactical(tactical1->GetEntity());
    EXPECT_EQ(rig.ship->credits(), 499);
    EXPECT_FALSE(tactical1->bought);
    EXPECT_EQ(tactical1->buttonText->text, "500");
    EXPECT_FALSE(Unlocked(tactical2));
    EXPECT_EQ(probe().maxEnergy(), 1000.0f);

    SetCredits(500);
    menu->UpgradeTactical(tactical1->GetEntity());
    EXPECT_EQ(rig.ship->credits(), 0);
    EXPECT_EQ(rig.hud->coinCount->text, "0");
    EXPECT_TRUE(tactical1->bought);
    EXPECT_EQ(tactical1->buttonText->text, "");
    EXPECT_TRUE(Unlocked(tactical2));
    EXPECT_EQ(probe().maxEnergy(), 1200.0f);

    // Bought: a second click neither charges nor upgrades again.
    SetCredits(5000);
    menu->UpgradeTactical(tactical1->GetEntity());
    EXPECT_EQ(rig.ship->credits(), 5000);
    EXPECT_EQ(probe().maxEnergy(), 1200.0f);

    // The end of the chain unlocks nothing.
    menu->UpgradeTactical(tactical2->GetEntity());
    // 5000 - 700 leaves 4300, and the second step raises the energy by a fifth again, from 1200 to
    // 1440.
    EXPECT_EQ(rig.ship->credits(), 4300);
    EXPECT_EQ(probe().maxEnergy(), 1440.0f);
    EXPECT_FALSE(Unlocked(mines2));
    // Neither the refusals nor the end of the chain may log anything.
    EXPECT_TRUE(logLines().empty());
}

TEST_F(UpgradeMenuTest, TheRadarAddsTheStationsToWhatTheMiniMapDraws) {
    SetCredits(800);
    menu->PurchaseRadar(radar->GetEntity());
    // The set-up adds only the `MiniMap` layer and the purchase adds `SpaceStation`; `Default`
    // must remain beside them.
    EXPECT_EQ(miniMap->DrawnLayers(), (std::set<std::string>{Layers::Default, Layers::MiniMap, Layers::SpaceStation}));
    EXPECT_EQ(rig.ship->credits(), 0);
}

TEST_F(UpgradeMenuTest, WithoutAMiniMapCameraTheRadarIsNotSold) {
    // An inactive camera counts as none. The radar is affordable here, so the unchanged credits
    // show that a missing camera stops the sale before payment.
    miniMap->GetEntity().SetActive(false);
    SetCredits(800);
    menu->PurchaseRadar(radar->GetEntity());
    EXPECT_TRUE(Logged(LogLevel::Warning, "No mini-map camera for the radar"));
    EXPECT_EQ(rig.ship->credits(), 800);
    EXPECT_FALSE(radar->bought);
}

TEST_F(UpgradeMenuTest, TheFirstMinesStepUnlocksTheMinesAndTheStoreOfferAtItsNextOpening) {
    // The store is opened before the purchase, to show that its offers are refreshed on opening
    // and not while it is open.
    rig.store->ActivateDialog();
    menu->UpgradeMines(mines1->GetEntity());
    EXPECT_TRUE(rig.mine->available);
    // The first mines step only makes the weapon available; its level stays 0. The blaster is
    // different: its first step already raises the level to 1.
    EXPECT_EQ(rig.mine->shotLevel, 0);
    EXPECT_TRUE(rig.hud->mineImageObject->ActiveSelf());
    EXPECT_FALSE(rig.store->mineBtn->ActiveSelf());  // not while the store is open
    rig.store->DoneBtnClick();
    rig.store->ActivateDialog();
    EXPECT_TRUE(rig.store->mineBtn->ActiveSelf());
    EXPECT_EQ(rig.ship->credits(), 1900);
}

TEST_F(UpgradeMenuTest, ANextStepWithoutAButtonIsLoggedAndThePurchaseStands) {
    menu->UpgradeBlaster(blaster->GetEntity());
    EXPECT_TRUE(blaster->bought);
    EXPECT_EQ(rig.blaster->shotLevel, 1);
    // The rig starts with 2000 credits and this step costs 100. The charge is kept although the
    // next step could not be unlocked.
    EXPECT_EQ(rig.ship->credits(), 1900);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Upgrade button \"Blaster1\" unlocks \"NotAButton\", which is not a button"));
}

TEST_F(UpgradeMenuTest, ALabelThatIsNoWholeNumberFailsBeforeAnyCreditsAreTaken) {
    // Far more than any price here, so only the label can be the reason for a refusal.
    SetCredits(100000);
    for (const char* label : {"", "-500", "1500 cr", "1234567890", "12.5"}) {
        // Cleared for each label, so that an error logged for an earlier one cannot satisfy the
        // check.
        ClearLog();
        tactical1->buttonText->text = label;
        menu->UpgradeTactical(tactical1->GetEntity());
        EXPECT_TRUE(Logged(LogLevel::Error, "Upgrade button \"Tactical1\" has no whole-number price")) << label;
        EXPECT_EQ(rig.ship->credits(), 100000) << label;
        EXPECT_FALSE(tactical1->bought) << label;
        EXPECT_EQ(tactical1->buttonText->text, label);
        EXPECT_FALSE(Unlocked(tactical2)) << label;
    }
    ClearLog();
    // A missing label is handled like an unreadable price: the same error and no charge.
    tactical1->buttonText = {};
    menu->UpgradeTactical(tactical1->GetEntity());
    EXPECT_TRUE(Logged(LogLevel::Error, "Upgrade button \"Tactical1\" has no whole-number price"));
    EXPECT_EQ(rig.ship->credits(), 100000);
    EXPECT_EQ(probe().maxEnergy(), 1000.0f);
}

TEST_F(UpgradeMenuTest, OpeningShowsTheMenuAndStopsTimeAndDoneRestartsIt) {
    EXPECT_FALSE(panel->ActiveSelf());  // hidden from the start
    menu->ActivateDialog();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(engine().GetClock().TimeScale(), 0.0f);
    const float clock = engine().GetClock().Time();
    // At time scale 0 the frames still run, but the clock must not move at all.
    StepFrames(10);
    EXPECT_EQ(engine().GetClock().Time(), clock);
    menu->DoneBtnClick();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);
}

TEST_F(UpgradeMenuTest, BoughtButtonsAreTintedAndPricesOutOfReachMuted) {
    SetCredits(600);
    menu->ActivateDialog();
    // Two reference colours: the price of `mines1` at 100 is within the 600 credits, and the
    // radar's button is never bought in this test.
    const Color affordable = mines1->buttonText->color;
    const Color authored = radar->GetEntity().Get<Button>()->color;
    EXPECT_NE(radar->buttonText->color, affordable);     // 800 of 600
    EXPECT_NE(tactical2->buttonText->color, affordable);  // locked
    // 600 - 500 leaves 100, exactly the price of `mines1`, which therefore stays affordable. No
    // frame is stepped in this test, so the colours have to be updated by the calls themselves.
    menu->UpgradeTactical(tactical1->GetEntity());
    EXPECT_NE(tactical1->GetEntity().Get<Button>()->color, authored);
    EXPECT_EQ(mines1->buttonText->color, affordable);     // 100 left
    EXPECT_NE(tactical2->buttonText->color, affordable);  // unlocked, but 700
}

}  // namespace
}  // namespace sh::test
