// The store dialog: it freezes game time while open and shows the shield, mine and missile offers
// only once the ship has switched them on, at the next opening.
#include <gtest/gtest.h>

#include "tests/support/Fixture.h"
#include "ui/WeaponStore.h"

namespace sh {
namespace {

// Opens and closes the store dialog on a bare scene with no ship, using plain entities for the
// panel and the three offers. Each test calls the store's methods in turn and compares Showing(),
// which turns the visible entities into one string. An Activate call only records that an offer is
// available; the rows are brought up to date by the next ActivateDialog, so a test must close and
// reopen the store to see the change.
class WeaponStoreDialogTest : public test::EngineTest {
protected:
    void SetUp() override {
        LoadEmptyScene([this](Scene& s) {
            Entity& root = s.CreateEntity("Store");
            store = &root.Add<WeaponStore>();
            auto child = [&](const char* name) { return &s.CreateEntity(name, &root); };
            panel = child("Panel");
            store->elements = {panel};
            store->shieldBtn = child("ShieldBtn");
            store->shieldLbl = child("ShieldLbl");
            store->mineBtn = child("MineBtn");
            store->mineLbl = child("MineLbl");
            store->rocketBtn = child("RocketBtn");
            store->rocketLbl = child("RocketLbl");
        });
        StepFrames(1);
    }
    // Which of panel, shield, mine and missile rows show (button and label agree).
    std::string Showing() const {
        // A row counts as shown by its button, and a label that disagrees fails the test under the
        // button's name.
        auto both = [](const EntityRef& a, const EntityRef& b) {
            EXPECT_EQ(a->ActiveSelf(), b->ActiveSelf()) << a->Name();
            return a->ActiveSelf();
        };
        // The order of the names is fixed by the code, not by the order of activation, so the
        // expected strings hold whichever offer was switched on first.
        std::string out;
        if (panel->ActiveSelf()) out += "panel ";
        if (both(store->shieldBtn, store->shieldLbl)) out += "shield ";
        if (both(store->mineBtn, store->mineLbl)) out += "mines ";
        if (both(store->rocketBtn, store->rocketLbl)) out += "rockets ";
        return out;
    }

    WeaponStore* store = nullptr;
    Entity* panel = nullptr;
};

TEST_F(WeaponStoreDialogTest, OpeningFreezesGameTimeAndDoneRestartsIt) {
    EXPECT_EQ(Showing(), "");
    store->ActivateDialog();
    EXPECT_EQ(engine().GetClock().TimeScale(), 0.0f);
    const float clock = engine().GetClock().Time();
    StepFrames(30);
    EXPECT_EQ(engine().GetClock().Time(), clock);
    store->DoneBtnClick();
    EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);
    EXPECT_EQ(Showing(), "");
}

TEST_F(WeaponStoreDialogTest, OnlyTheOffersSwitchedOnShowAndFromTheNextOpening) {
    store->ActivateDialog();
    EXPECT_EQ(Showing(), "panel ");
    store->ActivateShield();
    EXPECT_EQ(Showing(), "panel ");
    store->DoneBtnClick();
    store->ActivateDialog();
    EXPECT_EQ(Showing(), "panel shield ");
    store->ActivateRocket();
    store->DoneBtnClick();
    store->ActivateDialog();
    EXPECT_EQ(Showing(), "panel shield rockets ");
    // Mines are switched on after rockets but are listed before them at the next opening. The
    // empty string in between shows that closing hides the offers as well as the panel.
    store->ActivateMine();
    store->DoneBtnClick();
    EXPECT_EQ(Showing(), "");
    store->ActivateDialog();
    EXPECT_EQ(Showing(), "panel shield mines rockets ");
}

}  // namespace
}  // namespace sh
