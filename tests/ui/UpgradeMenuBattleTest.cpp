// The battle's upgrade menu as authored: every chain bought to its end through the buttons, with
// the ship's values after each step, no warning on the way, and the run's summary line.
#include <gtest/gtest.h>

#include <map>

#include "content/Content.h"
#include "engine/render/Layers.h"
#include "engine/render/Render.h"
#include "player/Weapon.h"
#include "tests/player/PlayerProbe.h"
#include "tests/support/Fixture.h"
#include "engine/core/FloatText.h"
#include "engine/core/Screen.h"
#include "engine/ui/Modal.h"
#include "ui/UpgradeBtn.h"
#include "ui/UpgradeMenu.h"

namespace sh::test {
namespace {

class BattleUpgradesTest : public EngineTest {
protected:
    void SetUp() override {
        content::Register(engine());
        engine().LoadScene("MainLevel");
        StepFrames(1);
        ship = scene().FindBehaviour<Player>();
    }
    Button& ButtonNamed(const std::string& name) {
        Entity* e = scene().FindByName(name);
        if (!e || !e->Get<Button>()) ADD_FAILURE() << "no button " << name;
        return *e->Get<Button>();
    }
    Weapon& WeaponNamed(const std::string& name) {
        std::vector<Weapon*> weapons;
        ship->GetEntity().GetAllInChildren(weapons);
        for (Weapon* w : weapons)
            if (w->weaponName == name) return *w;
        ADD_FAILURE() << "no weapon " << name;
        return *weapons.front();
    }
    // "available/level" of a weapon.
    std::string WeaponState(const std::string& name) {
        const Weapon& w = WeaponNamed(name);
        return std::string(w.available ? "unlocked" : "locked") + "/" + std::to_string(w.shotLevel);
    }

    Player* ship = nullptr;
};

TEST_F(BattleUpgradesTest, EveryChainBoughtToItsEndGivesTheShipsValuesAndNoWarning) {
    PlayerProbe p(*ship);
    ship->AddCredits(1000000);
    ButtonNamed("UpgradesButton").Click();
    EXPECT_EQ(engine().GetClock().TimeScale(), 0.0f);
    ClearLog();

    using Check = std::function<std::string()>;
    const Check shield = [&] { return std::to_string(p.hashShield()) + "/" + std::to_string(int(p.maxShield())); };
    const Check tactical = [&] {
        return std::to_string(int(p.maxHealth())) + "/" + std::to_string(int(p.maxEnergy())) + "/" +
               std::to_string(p.maxSpeed());
    };
    const Check radar = [&] {
        return std::to_string(scene().FindWithTag("MiniMap")->Get<Camera>()->Draws(Layers::SpaceStation));
    };
    const struct {
        const char* chain;
        Check state;
        std::vector<std::string> steps;  // the state before, then after each step
    } chains[] = {
        {"Radar", radar, {"0", "1"}},
        {"Plasma", [&] { return WeaponState("Plasma"); }, {"locked/0", "unlocked/0", "unlocked/1", "unlocked/2"}},
        {"Blaster", [&] { return WeaponState("Blaster"); }, {"unlocked/0", "unlocked/1", "unlocked/2"}},
        {"Missiles", [&] { return WeaponState("Missiles"); }, {"locked/0", "unlocked/0", "unlocked/1", "unlocked/2"}},
        {"Mines", [&] { return WeaponState("Mine"); }, {"locked/0", "unlocked/0", "unlocked/1"}},
        {"Armour", shield, {"0/300", "1/300", "1/450", "1/675"}},
        {"Tactical", tactical,
         {"300/1000/50.000000", "345/1200/55.000000", "396/1440/60.500000", "455/1728/66.550003",
          "523/2073/73.205002"}},
    };
    std::string bought;
    for (const auto& chain : chains) {
        EXPECT_EQ(chain.state(), chain.steps[0]) << chain.chain;
        for (size_t i = 1; i < chain.steps.size(); ++i) {
            const std::string name = chain.chain + std::to_string(i);
            Button& button = ButtonNamed(name);
            EXPECT_TRUE(button.interactable) << name;  // the first of its chain, or unlocked by the step before
            if (i + 1 < chain.steps.size()) {
                Button& next = ButtonNamed(chain.chain + std::to_string(i + 1));
                EXPECT_FALSE(next.interactable) << name;
                next.Click();  // locked: nothing
                EXPECT_EQ(chain.state(), chain.steps[i - 1]) << name;
            }
            button.Click();
            EXPECT_EQ(chain.state(), chain.steps[i]) << name;
            bought += (bought.empty() ? "" : ", ") + name;
        }
        EXPECT_EQ(scene().FindByName(chain.chain + std::to_string(chain.steps.size())), nullptr) << chain.chain;
    }
    for (const LogLine& line : logLines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    EXPECT_NE(content::DescribeMatch(engine()).find("upgrades bought: " + bought + "\n"), std::string::npos);
    ButtonNamed("UpgradeDoneButton").Click();
    EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);
}

// The mini-map shows its own markers (the ship, the units, the rocks) and the battlefield's
// boundary, and no ordinary world, so
// stations appear on it only once the radar adds their discs and letters; it spans the map points
// around the ship.
TEST_F(BattleUpgradesTest, TheMiniMapShowsItsMarkersAndStationsOnlyWithTheRadar) {
    StepFrames(120);  // the layout is placed, the carriers have launched
    const Camera& map = *scene().FindWithTag("MiniMap")->Get<Camera>();
    EXPECT_GE(2 * map.orthographicSize, 1000.0f);  // map points are 500 apart
    const auto drawn = [&] {
        std::map<std::string, int> names;
        for (const Entity* e : scene().Entities())
            if (e->ActiveInHierarchy() && e->Get<MeshRenderer>() && map.Draws(e->Layer())) ++names[e->Name()];
        return names;
    };
    const std::map<std::string, int> before = drawn();
    ASSERT_EQ(before.size(), 2u);
    EXPECT_GT(before.at("MiniMapMarker"), 1 + 10);  // the ship, then units and rocks
    EXPECT_EQ(before.at("BoundaryBar"), 4);         // the battlefield's boundary

    ship->AddCredits(10000);
    ButtonNamed("UpgradesButton").Click();
    ButtonNamed("Radar1").Click();
    const std::map<std::string, int> after = drawn();
    ASSERT_EQ(after.size(), 4u);
    const int stations = static_cast<int>(scene().FindAllWithTag("SpaceStation").size());
    EXPECT_EQ(after.at("MiniMapDisc"), stations);
    EXPECT_EQ(after.at("MiniMapLetter"), stations);
}

TEST_F(BattleUpgradesTest, TheSummaryNamesNoUpgradeBeforeAnyIsBought) {
    EXPECT_NE(content::DescribeMatch(engine()).find("upgrades bought: none\n"), std::string::npos);
}

TEST_F(BattleUpgradesTest, EveryPriceIsDigitsOnly) {
    std::vector<UpgradeBtn*> buttons;
    for (Entity* e : scene().Entities())
        if (UpgradeBtn* b = e->Get<UpgradeBtn>()) buttons.push_back(b);
    EXPECT_EQ(buttons.size(), 18u);
    for (const UpgradeBtn* b : buttons)
        EXPECT_TRUE(b->buttonText && PriceOnLabel(b->buttonText->text)) << b->GetEntity().Name();
}

// What a finger can press: buttons, sliders, toggles and on-screen buttons.
bool IsTarget(const Widget* w) {
    return dynamic_cast<const Button*>(w) || dynamic_cast<const Slider*>(w) || dynamic_cast<const Toggle*>(w) ||
           dynamic_cast<const VirtualButtonWidget*>(w);
}

// Every target on the screen, none closer to another than `gap` (0: none overlapping).
void ExpectTargetsApart(const std::vector<Widget*>& widgets, const Screen& screen, float gap, const std::string& where) {
    std::vector<std::pair<std::string, Rect>> targets;
    for (const Widget* w : widgets)
        if (IsTarget(w)) targets.emplace_back(w->GetEntity().Name(), w->ScreenRect(screen));
    ASSERT_FALSE(targets.empty()) << where;
    for (size_t i = 0; i < targets.size(); ++i) {
        const auto& [name, r] = targets[i];
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= float(screen.width) && r.y + r.height <= float(screen.height))
            << where << ": " << name << " off the screen";
        for (size_t j = i + 1; j < targets.size(); ++j) {
            const Rect& o = targets[j].second;
            const bool apart = r.x + r.width + gap <= o.x + 0.01f || o.x + o.width + gap <= r.x + 0.01f ||
                               r.y + r.height + gap <= o.y + 0.01f || o.y + o.height + gap <= r.y + 0.01f;
            EXPECT_TRUE(apart) << where << ": " << name << " and " << targets[j].first;
        }
    }
}

TEST_F(BattleUpgradesTest, FromFourThreeToNineteenAndAHalfByNineEveryTargetFitsAndNoneOverlap) {
    for (const Screen size : {Screen{960, 720}, Screen{1560, 720}}) {
        engine().GetScreen() = size;
        const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
        const float scale = Widget::UiScale(size);

        // The HUD: nothing overlaps, and the buttons of the top row are at least 64 tall.
        ExpectTargetsApart(WidgetStack::Of(scene()).drawOrder, size, 0, where + " HUD");
        for (const char* name : {"PauseButton", "StoreButton", "UpgradesButton"})
            EXPECT_GE(ButtonNamed(name).ScreenRect(size).height, 64 * scale) << name;

        // The menu: targets of at least the smallest target on both sides, 6 apart; text of at least
        // the smallest text.
        ButtonNamed("UpgradesButton").Click();
        const std::vector<Widget*> menu = WidgetStack::Of(scene()).topWidgets;
        ExpectTargetsApart(menu, size, 6 * scale, where + " menu");
        for (const Widget* w : menu) {
            if (IsTarget(w)) {
                const Rect r = w->ScreenRect(size);
                EXPECT_GE(std::min(r.width, r.height), Widget::kMinTarget * scale) << where << ": " << w->GetEntity().Name();
            }
            if (const auto* label = dynamic_cast<const Label*>(w)) {
                EXPECT_GE(label->fontSize, Widget::kMinText) << w->GetEntity().Name();
            }
        }
        ButtonNamed("UpgradeDoneButton").Click();
    }
}

// Each armour and tactical button quotes, before it is bought, what the real purchase then gives:
// armour capacities follow the tactical steps bought before them.
TEST_F(BattleUpgradesTest, TheButtonsQuoteWhatThePurchaseGives) {
    ship->AddCredits(100000);
    UpgradeMenu& menu = *scene().FindBehaviour<UpgradeMenu>();
    menu.ActivateDialog();
    EXPECT_EQ(ButtonNamed("Armour1").text, "Shield 300");
    EXPECT_EQ(ButtonNamed("Armour2").text, "Shield 450");
    EXPECT_EQ(ButtonNamed("Tactical1").text, "Hull 345");
    EXPECT_EQ(ButtonNamed("Tactical2").text, "Hull 396");

    ButtonNamed("Tactical1").Click();
    StepFrames(1);
    EXPECT_EQ(ButtonNamed("Armour1").text, "Shield 345");  // the tactical step raised the capacity to come
    EXPECT_EQ(ButtonNamed("Armour3").text, "Shield 776.25");
    PlayerProbe probe(*ship);
    for (const char* step : {"Armour1", "Armour2", "Armour3"}) {
        const std::string quoted = ButtonNamed(step).text;
        ButtonNamed(step).Click();
        StepFrames(1);
        EXPECT_EQ("Shield " + ShortestText(probe.maxShield()), quoted) << step;
        EXPECT_EQ(ButtonNamed(step).text, quoted) << "a bought button keeps its caption";
    }
    const std::string quoted = ButtonNamed("Tactical2").text;
    ButtonNamed("Tactical2").Click();
    StepFrames(1);
    EXPECT_EQ("Hull " + ShortestText(probe.maxHealth()), quoted);

    // The detail line follows the focus.
    menu.GetEntity().Get<ModalLayer>()->SetFocus(&ButtonNamed("Radar1"));
    StepFrames(1);
    EXPECT_EQ(menu.detailText->text, "Shows every station on the mini-map, in its colour");
    menu.GetEntity().Get<ModalLayer>()->SetFocus(&ButtonNamed("Plasma2"));
    StepFrames(1);
    EXPECT_EQ(menu.detailText->text, "Raises plasma to level 2");
}

}  // namespace
}  // namespace sh::test
