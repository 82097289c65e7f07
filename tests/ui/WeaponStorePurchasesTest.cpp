// The store's purchases: exact prices, too few credits, and effects through the ship.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "ui/WeaponStore.h"
#include "tests/player/ShipRig.h"

namespace sh::test {
namespace {

// The name picks the expected effect in ExpectBought and labels failures, so it has to match one
// of the names compared there.
struct Purchase {
    const char* name;
    void (*buy)(WeaponStore&);  // a plain function: GCC's sanitizer misreads calls through member pointers
    int price;
};

// Prices are written out here instead of read from the store, so a changed price fails the test.
// The lambdas capture nothing, which lets them convert to plain function pointers.
const Purchase kPurchases[] = {
    {"BuyHealth", [](WeaponStore& s) { s.BuyHealth(); }, 1500},
    {"BuyEnergy", [](WeaponStore& s) { s.BuyEnergy(); }, 1000},
    {"BuyShieldStrength", [](WeaponStore& s) { s.BuyShieldStrength(); }, 2000},
    {"BuyMines", [](WeaponStore& s) { s.BuyMines(); }, 400},
    {"BuyRockets", [](WeaponStore& s) { s.BuyRockets(); }, 1000},
};

class StorePurchaseTest : public ShipTest {
protected:
    // Drains hull, energy and shield and sets the rounds, so that every effect shows.
    void Drain() {
        PlayerProbe p = probe();
        p.curHealth() = 10.0f;
        p.curEnergy() = 20.0f;
        p.curShield() = 30.0f;
        // A count of 0 still keeps the weapon's entry in the map. The store adds no rounds for a
        // weapon without an entry, as the Missiles test below shows, so both entries have to exist
        // here.
        p.weaponAmmo()["Mine"] = 0;
        p.weaponAmmo()["Missiles"] = 0;
    }
    // What each purchase should have changed, or left alone.
    void ExpectBought(const Purchase& purchase, bool bought) {
        PlayerProbe p = probe();
        const std::string name = purchase.name;
        // && binds tighter than ?:, so the raised value is expected only when the purchase went
        // through and belongs to this bar. After BuyEnergy that means energy 1000, with hull still
        // 10, shield 30 and both rounds 0.
        EXPECT_EQ(p.curHealth(), bought && name == "BuyHealth" ? 300.0f : 10.0f) << name;
        EXPECT_EQ(p.curEnergy(), bought && name == "BuyEnergy" ? 1000.0f : 20.0f) << name;
        EXPECT_EQ(p.curShield(), bought && name == "BuyShieldStrength" ? 300.0f : 30.0f) << name;
        EXPECT_EQ(p.weaponAmmo()["Mine"], bought && name == "BuyMines" ? 100 : 0) << name;
        EXPECT_EQ(p.weaponAmmo()["Missiles"], bought && name == "BuyRockets" ? 50 : 0) << name;
    }
};

// Drain runs once per row, since a refused purchase must leave the drained state intact for the
// second try. For BuyMines, 399 credits stay 399 with 0 mines, then 400 become 0 with 100 mines.
TEST_F(StorePurchaseTest, ExactlyThePriceBuysAndOneLessBuysNothing) {
    for (const Purchase& purchase : kPurchases) {
        Drain();
        SetCredits(purchase.price - 1);
        purchase.buy(*rig.store);
        EXPECT_EQ(rig.ship->credits(), purchase.price - 1) << purchase.name;
        ExpectBought(purchase, false);

        SetCredits(purchase.price);
        purchase.buy(*rig.store);
        EXPECT_EQ(rig.ship->credits(), 0) << purchase.name;
        EXPECT_EQ(rig.hud->coinCount->text, "0");
        ExpectBought(purchase, true);
    }
    // Drain writes the ship's fields directly and the HUD does not follow. The texts therefore
    // still show what each purchase wrote, although the last row, BuyRockets, ends with the hull
    // at 10 and the mines at 0.
    EXPECT_EQ(rig.hud->healthText->text, "300/300");
    EXPECT_EQ(rig.hud->energyText->text, "1000/1000");
    EXPECT_EQ(rig.hud->shieldText->text, "300/300");
    EXPECT_EQ(rig.hud->mineText->text, "100");
}

// 1200 / 400 pays for three boxes, so 2 + 3 * 100 = 302 mines; the fourth call finds 0 credits.
TEST_F(StorePurchaseTest, ThreeMineBoxesFor1200CreditsAndAFourthBuysNothing) {
    SetCredits(1200);
    for (int i = 0; i < 4; ++i) rig.store->BuyMines();
    EXPECT_EQ(probe().weaponAmmo()["Mine"], 302);  // the rig's mine weapon starts with 2
    EXPECT_EQ(rig.ship->credits(), 0);
}

TEST_F(StorePurchaseTest, ARepairOfAFullHullStillCosts) {
    rig.store->BuyHealth();
    EXPECT_EQ(rig.ship->credits(), 500);
    EXPECT_EQ(probe().curHealth(), 300.0f);
}

TEST_F(StorePurchaseTest, RoundsForAWeaponTheShipLacksCostThePriceAndAddNothing) {
    probe().weaponAmmo().erase("Missiles");
    rig.store->BuyRockets();
    EXPECT_EQ(rig.ship->credits(), 1000);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Unable to buy ammo weapon: 'Missiles does not exist!"));
    // count() is used because [] would insert the missing key and hide whether the purchase had
    // added it.
    EXPECT_EQ(probe().weaponAmmo().count("Missiles"), 0u);
}

}  // namespace
}  // namespace sh::test

namespace sh::test {
namespace {

class BattleStoreTest : public EngineTest {
protected:
    void SetUp() override {
        content::Register(engine());
        engine().LoadScene("MainLevel");
        StepFrames(1);
    }
    Button& ButtonNamed(const std::string& name) {
        Entity* e = scene().FindByName(name);
        EXPECT_NE(e, nullptr) << name;
        return *e->Get<Button>();
    }
    Label& LabelNamed(const std::string& name) {
        Entity* e = scene().FindByName(name);
        EXPECT_NE(e, nullptr) << name;
        return *e->Get<Label>();
    }
};

// Credits run from 2000, less 450 for Mines1 to 1550, less 400 for a box to 1150. Adding 2350
// gives 3500, and Armour1 at 1500 leaves 2000, exactly the price of the shield refill.
TEST_F(BattleStoreTest, TheHudsStoreDialogReachesThePurchasesAndTheUpgradesMenuItsOffers) {
    Player& ship = *scene().FindBehaviour<Player>();
    const int mines = PlayerProbe(ship).weaponAmmo()["Mine"];
    ButtonNamed("StoreButton").Click();
    ButtonNamed("Mines x100").Click();  // hidden until the mines are unlocked
    EXPECT_EQ(ship.credits(), 2000);
    ButtonNamed("DoneButton").Click();

    ButtonNamed("UpgradesButton").Click();
    ButtonNamed("Mines1").Click();
    ButtonNamed("UpgradeDoneButton").Click();
    EXPECT_EQ(ship.credits(), 1550);
    ButtonNamed("StoreButton").Click();
    ButtonNamed("Mines x100").Click();
    EXPECT_EQ(ship.credits(), 1150);
    EXPECT_EQ(PlayerProbe(ship).weaponAmmo()["Mine"], mines + 100);
    ButtonNamed("DoneButton").Click();

    ship.AddCredits(2350);
    ButtonNamed("UpgradesButton").Click();
    ButtonNamed("Armour1").Click();
    ButtonNamed("UpgradeDoneButton").Click();
    EXPECT_EQ(ship.credits(), 2000);
    PlayerProbe(ship).curShield() = 100.0f;  // a full shield's refill is muted
    ButtonNamed("StoreButton").Click();
    ButtonNamed("Shield Strength").Click();
    EXPECT_EQ(ship.credits(), 0);
}

TEST_F(BattleStoreTest, RefillsOfFullBarsAreMutedAndReadFull) {
    Player& ship = *scene().FindBehaviour<Player>();
    ship.AddCredits(8000);
    // 995 is below the full 1000, so the refill is still offered, at the whole price and not for
    // the missing 5.
    PlayerProbe(ship).curEnergy() = 995.0f;
    ButtonNamed("StoreButton").Click();
    const auto price = [this](const char* offer) { return LabelNamed(std::string(offer) + "Price").text; };
    EXPECT_EQ(price("Repair Hull"), "Full");
    EXPECT_FALSE(ButtonNamed("Repair Hull").interactable);
    ButtonNamed("Repair Hull").Click();  // a press takes nothing
    EXPECT_EQ(ship.credits(), 10000);
    EXPECT_EQ(price("Refill Energy"), "1000 cr");

    ButtonNamed("Refill Energy").Click();
    EXPECT_EQ(ship.credits(), 9000);
    EXPECT_EQ(price("Refill Energy"), "Full");  // muted as soon as it is bought
    EXPECT_FALSE(ButtonNamed("Refill Energy").interactable);
    ButtonNamed("DoneButton").Click();

    PlayerProbe(ship).curHealth() = 120.0f;  // the next opening reads the bars again
    ButtonNamed("StoreButton").Click();
    EXPECT_EQ(price("Repair Hull"), "1500 cr");
    EXPECT_TRUE(ButtonNamed("Repair Hull").interactable);
    // The ship's own BuyHealth fills the hull without touching the credits; the store's call is
    // the one that charges, so 9000 - 1500 = 7500.
    ship.BuyHealth();
    scene().FindBehaviour<WeaponStore>()->BuyHealth();  // the buy operation itself still charges at a full bar
    EXPECT_EQ(ship.credits(), 7500);
}

}  // namespace
}  // namespace sh::test
