// Every screen of the menu and the battle on phone and tablet screens, as their platforms report
// them (pixel density, safe area), from 4:3 to 21:9, landscape and upright (which the page shows
// turned): every target and every text inside the safe area, no two targets overlapping, every
// target at least 9 mm on both sides and every text at least 2.5 mm high. A desktop window taller
// than wide is never turned; its layouts only have to fit. Text is measured by its line height
// (the font's pixel size, ascender to descender), the size the painter draws it at.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/core/PagePresentation.h"
#include "engine/core/Screen.h"
#include "engine/render/Render.h"
#include "engine/services/SponsorScreen.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Modal.h"
#include "engine/ui/Widgets.h"
#include "settings/SettingsTable.h"
#include "tests/support/Fixture.h"
#include "ui/AdCanvas.h"
#include "ui/BattleOverlay.h"
#include "ui/MainMenu.h"
#include "ui/PauseCanvas.h"
#include "ui/UpgradeMenu.h"
#include "ui/WeaponStore.h"

namespace sh {
namespace {

constexpr float kCssPerMm = 160.0f / 25.4f;  // a phone's CSS pixels

struct Device {
    const char* name;
    Screen screen;
    bool physicalSizes;  // targets and text hold their sizes in mm (a tall desktop window only fits)
};

const Device kDevices[] = {
    {"phone 19.5:9 at ratio 2", {1688, 780, 2 * kCssPerMm}, true},
    {"notched phone 19.5:9 at ratio 3", {2532, 1170, 3 * kCssPerMm, 141, 0, 141, 63}, true},
    // 667 x 375 CSS pixels: a 4.7-inch 16:9 phone, the narrowest landscape screen the layouts serve.
    {"small phone 16:9 at ratio 2", {1334, 750, 2 * kCssPerMm}, true},
    {"phone 21:9 at ratio 2.625", {2520, 1080, 2.625f * kCssPerMm}, true},
    {"tablet 4:3 at ratio 2", {2048, 1536, 2 * kCssPerMm}, true},
    {"desktop 1280 x 720 at 96 dpi", {1280, 720, 96 / 25.4f}, true},
    // 390 x 844 CSS pixels with a notch at the top and the home bar at the bottom, shown turned.
    {"phone held upright", PresentPage({390, 844, 2.0, kCssPerMm, 0, 47, 0, 34, true}).screen, true},
    {"desktop window taller than wide", {720, 1280, 96 / 25.4f}, false},
};

bool IsTarget(const Widget* w) {
    if (const auto* slider = dynamic_cast<const Slider*>(w)) return slider->interactable;  // else a gauge
    return dynamic_cast<const Button*>(w) || dynamic_cast<const Toggle*>(w) || dynamic_cast<const VirtualButtonWidget*>(w);
}

bool Inside(const Rect& r, const Screen& s) {
    return r.x >= s.insetLeft - 0.5f && r.y >= s.insetTop - 0.5f && r.x + r.width <= s.width - s.insetRight + 0.5f &&
           r.y + r.height <= s.height - s.insetBottom + 0.5f;
}

class PhoneLayoutTest : public test::EngineTest {
protected:
    void SetUp() override {
        sponsor_ = &content::InstallSponsorScreen(engine());
        content::Register(engine());
    }

    // The shown screen (the top modal layer, else everything drawn) on every device.
    void CheckOnEveryDevice(const std::string& screenName) {
        for (const Device& d : kDevices) {
            engine().GetScreen() = d.screen;
            StepFrames(1);
            const WidgetStack stack = WidgetStack::Of(scene());
            Check(stack.top ? stack.topWidgets : stack.drawOrder, d, screenName + " on the " + d.name);
        }
    }

    void Check(const std::vector<Widget*>& widgets, const Device& d, const std::string& where) {
        const Screen& s = d.screen;
        const float targetPixels = Widget::kTargetMm * s.pixelsPerMm - 0.01f;
        const float textPixels = Widget::kTextMm * s.pixelsPerMm - 0.01f;
        std::vector<std::pair<std::string, Rect>> targets;
        for (const Widget* w : widgets) {
            const std::string name = w->GetEntity().Name();
            const Rect r = w->ScreenRect(s);
            if (const float text = TextPixels(*w, s); text > 0.0f) {
                EXPECT_TRUE(Inside(r, s)) << where << ": the text of " << name << " leaves the safe area";
                if (d.physicalSizes) {
                    EXPECT_GE(text, textPixels) << where << ": the text of " << name << " is too small";
                }
            }
            if (!IsTarget(w)) continue;
            EXPECT_TRUE(Inside(r, s)) << where << ": " << name << " leaves the safe area";
            if (d.physicalSizes) {
                EXPECT_TRUE(r.width >= targetPixels && r.height >= targetPixels)
                    << where << ": " << name << " is " << r.width / s.pixelsPerMm << " x " << r.height / s.pixelsPerMm
                    << " mm";
            }
            for (const auto& [otherName, o] : targets) {
                const bool apart = r.x + r.width <= o.x + 0.01f || o.x + o.width <= r.x + 0.01f ||
                                   r.y + r.height <= o.y + 0.01f || o.y + o.height <= r.y + 0.01f;
                EXPECT_TRUE(apart) << where << ": " << name << " and " << otherName << " overlap";
            }
            targets.emplace_back(name, r);
        }
        EXPECT_FALSE(targets.empty()) << where;
    }

    SponsorScreen* sponsor_ = nullptr;
};

TEST_F(PhoneLayoutTest, EveryMenuPageFitsPhonesAndTablets) {
    input().SetGamepadNames({"Test Pad"});  // the gamepad page's rows filled
    engine().LoadScene("MainMenu");
    StepFrames(2);
    MainMenu& menu = *scene().FindBehaviour<MainMenu>();
    CheckOnEveryDevice("the main page");
    const std::pair<const char*, void (MainMenu::*)()> pages[] = {
        {"the match settings", &MainMenu::SettingsBtnHandler},
        {"the gamepad page", &MainMenu::GamepadBtnHandler},
        {"how to play", &MainMenu::HelpBtnHandler},
    };
    for (const auto& [name, open] : pages) {
        (menu.*open)();
        CheckOnEveryDevice(name);
        menu.SettingsBackBtn();
        menu.GamepadBackBtn();
        menu.HelpBackBtn();
    }
}

TEST_F(PhoneLayoutTest, TheHudAndEveryBattleScreenFitPhonesAndTablets) {
    const std::pair<const char*, std::function<void()>> screens[] = {
        {"the HUD", [] {}},
        {"the pause screen", [this] { scene().FindBehaviour<PauseCanvas>()->PauseGame(); }},
        {"the victory screen", [this] { scene().FindBehaviour<PauseCanvas>()->GameWonPause(1234); }},
        {"the leave question", [this] {
             scene().FindBehaviour<PauseCanvas>()->PauseGame();
             scene().FindBehaviour<PauseCanvas>()->ExitBtnHandler();
         }},
        {"the store", [this] {
             WeaponStore& store = *scene().FindBehaviour<WeaponStore>();
             store.ActivateShield();
             store.ActivateRocket();
             store.ActivateDialog();
         }},
        {"the upgrade menu", [this] { scene().FindBehaviour<UpgradeMenu>()->ActivateDialog(); }},
        {"the credits offer", [this] { scene().FindBehaviour<AdCanvas>()->WildcardBtnHandler(); }},
    };
    for (const auto& [name, show] : screens) {
        engine().LoadScene("MainLevel");
        StepFrames(2);
        scene().FindBehaviour<WeaponStore>()->ActivateMine();  // the mine pad shows with mines owned
        show();
        CheckOnEveryDevice(name);
    }

    std::shared_ptr<RewardedAd> ad;
    sponsor_->Load("unit", {}, [&](std::shared_ptr<RewardedAd> loaded, const std::string&) { ad = std::move(loaded); });
    for (int i = 0; i < 60 && !ad; ++i) StepFrames(1);
    ASSERT_TRUE(ad);
    ad->Show([] {});
    StepFrames(1);
    CheckOnEveryDevice("the sponsor card");
}

// Enemies all round the ship outside the view: on every device the edge markers stay inside the
// safe area and off every target, panel and text of the HUD and off the mini-map.
TEST_F(PhoneLayoutTest, EdgeMarkersNeverCoverTheHud) {
    // A tip, up for a few seconds, takes the place of the markers that would cover it.
    engine().GetSettings().SetInt(setting::Tips.name, 0);
    engine().LoadScene("MainLevel");
    StepFrames(60);  // the layout placed: the carriers are far off
    scene().FindBehaviour<WeaponStore>()->ActivateMine();
    const Vec3 ship = scene().FindWithTag("Player")->Position();
    for (int i = 0; i < 24; ++i) {
        const float angle = static_cast<float>(i) * 0.2618f;
        scene().Spawn(engine().Templates().Require("Fighter"),
                      ship + Vec3(std::cos(angle), 0, std::sin(angle)) * (200.0f + 6.0f * static_cast<float>(i)),
                      Quat(1, 0, 0, 0));
    }
    const Camera& inset = *scene().FindWithTag("MiniMap")->Get<Camera>();
    for (const Device& d : kDevices) {
        const Screen& s = d.screen;
        engine().GetScreen() = s;
        StepFrames(1);
        const BattleOverlay& overlay = *scene().FindBehaviour<BattleOverlay>();
        EXPECT_GE(overlay.Markers().size(), 6u) << d.name;
        std::vector<std::pair<std::string, Rect>> hud;
        for (const Widget* w : WidgetStack::Of(scene()).drawOrder)
            if (IsTarget(w) || TextPixels(*w, s) > 0.0f || w->GetEntity().Name().find("Panel") != std::string::npos)
                hud.emplace_back(w->GetEntity().Name(), w->ScreenRect(s));
        const Rect v = inset.viewport;
        hud.emplace_back("the mini-map", Rect{v.x * s.width, (1 - v.y - v.height) * s.height, v.width * s.width,
                                              v.height * s.height});
        for (const BattleOverlay::Marker& m : overlay.Markers()) {
            EXPECT_TRUE(Inside(m.rect, s)) << d.name << ": a marker leaves the safe area";
            for (const auto& [name, r] : hud) {
                const Label* label = scene().FindByName(name) ? scene().FindByName(name)->Get<Label>() : nullptr;
                if (label && label->text.empty()) continue;  // an empty line shows nothing
                const bool apart = m.rect.x + m.rect.width <= r.x || r.x + r.width <= m.rect.x ||
                                   m.rect.y + m.rect.height <= r.y || r.y + r.height <= m.rect.y;
                EXPECT_TRUE(apart) << d.name << ": a marker covers " << name;
            }
        }
    }
}

// The HUD's button row and message line sit between the status panel and the mini-map inset, not
// over them, down to the compact frame itself.
TEST_F(PhoneLayoutTest, TheHudRowStaysBetweenTheStatusPanelAndTheMiniMap) {
    engine().LoadScene("MainLevel");
    StepFrames(2);
    const Camera& inset = *scene().FindWithTag("MiniMap")->Get<Camera>();
    const Screen compactFrame{2 * static_cast<int>(Widget::kCompactWidth), 2 * static_cast<int>(Widget::kCompactHeight),
                              16.0f};  // dense enough that only the frame limits the scale: exactly 2
    ASSERT_NEAR(Widget::UiScale(compactFrame), 2.0f, 1e-4f);
    const Device devices[] = {{"small phone", {1334, 750, 2 * kCssPerMm}, true},
                              {"compact frame", compactFrame, true},
                              {"desktop", {1280, 720, 96 / 25.4f}, true}};
    for (const Device& d : devices) {
        engine().GetScreen() = d.screen;
        StepFrames(1);
        const Rect status = scene().FindByName("StatusPanel")->Get<Widget>()->ScreenRect(d.screen);
        const float mapLeft = inset.PixelRect(d.screen).x;
        for (const char* name :
             {"PauseButton", "StoreButton", "UpgradesButton", "CreditsOfferButton", "Objective", "MessageText"}) {
            const Rect r = scene().FindByName(name)->Get<Widget>()->ScreenRect(d.screen);
            EXPECT_GE(r.x, status.x + status.width) << name << " over the status panel on the " << d.name;
            EXPECT_LE(r.x + r.width, mapLeft) << name << " over the mini-map on the " << d.name;
        }
    }
}

// A tip on the HUD never covers a target, on every device; and on the smallest window, 640 x 360,
// every text of the HUD is at least 12 pixels high.
TEST_F(PhoneLayoutTest, TipsCoverNoTargetAndTheSmallestWindowsTextIsLegible) {
    engine().LoadScene("MainLevel");
    StepFrames(2);
    scene().FindBehaviour<WeaponStore>()->ActivateMine();
    AdvanceSeconds(1.5);  // the first tip is up
    const Widget* tip = scene().FindByName("TipPanel")->Get<Widget>();
    ASSERT_TRUE(tip->Visible());
    for (const Device& d : kDevices) {
        engine().GetScreen() = d.screen;
        StepFrames(1);
        const Rect t = tip->ScreenRect(d.screen);
        EXPECT_TRUE(Inside(t, d.screen)) << d.name;
        for (const Widget* w : WidgetStack::Of(scene()).drawOrder) {
            if (!IsTarget(w)) continue;
            const Rect r = w->ScreenRect(d.screen);
            const bool apart = r.x + r.width <= t.x + 0.01f || t.x + t.width <= r.x + 0.01f ||
                               r.y + r.height <= t.y + 0.01f || t.y + t.height <= r.y + 0.01f;
            EXPECT_TRUE(apart) << "the tip covers " << w->GetEntity().Name() << " on the " << d.name;
        }
    }
    const Screen smallest{640, 360};
    engine().GetScreen() = smallest;
    StepFrames(1);
    for (const Widget* w : WidgetStack::Of(scene()).drawOrder) {
        if (const float text = TextPixels(*w, smallest); text > 0.0f) {
            EXPECT_GE(text, 12.0f) << w->GetEntity().Name();
        }
    }
}

// The mini-map inset keeps to the safe area as the widgets do, a notch or not, with its caption
// under it.
TEST_F(PhoneLayoutTest, TheMiniMapStaysInsideTheSafeArea) {
    engine().LoadScene("MainLevel");
    StepFrames(2);
    const Camera& inset = *scene().FindWithTag("MiniMap")->Get<Camera>();
    for (const Device& d : kDevices) {
        const Screen& s = d.screen;
        const Rect map = inset.PixelRect(s);
        const Rect fromTop{map.x, static_cast<float>(s.height) - map.y - map.height, map.width, map.height};
        EXPECT_TRUE(Inside(fromTop, s)) << "the mini-map leaves the safe area on the " << d.name;
        const Rect caption = scene().FindByName("MiniMapCaption")->Get<Widget>()->ScreenRect(s);
        EXPECT_GE(caption.y, fromTop.y + fromTop.height - 0.5f) << "the caption is not under the map on the " << d.name;
        EXPECT_LE(caption.x + caption.width, fromTop.x + fromTop.width + 0.5f) << d.name;
    }
}

// With a keyboard in use (a tablet's or a phone's plugged in, or a desktop) the keyboard help shows;
// it keeps clear of the status and cargo panels, the mini-map, the captions and every target.
TEST_F(PhoneLayoutTest, TheKeyboardHelpKeepsClearOfTheHud) {
    input().AssumeDevice(InputDevice::Keyboard);
    engine().LoadScene("MainLevel");
    StepFrames(2);
    const Widget& help = *scene().FindByName("ControlsHelp")->Get<Widget>();
    ASSERT_TRUE(help.Visible());
    const Camera& inset = *scene().FindWithTag("MiniMap")->Get<Camera>();
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x + a.width > b.x + 0.01f && b.x + b.width > a.x + 0.01f && a.y + a.height > b.y + 0.01f &&
               b.y + b.height > a.y + 0.01f;
    };
    for (const Device& d : kDevices) {
        const Screen& s = d.screen;
        const Rect r = help.ScreenRect(s);
        EXPECT_TRUE(Inside(r, s)) << "the help leaves the safe area on the " << d.name;
        const Rect map = inset.PixelRect(s);
        EXPECT_FALSE(overlap(r, {map.x, static_cast<float>(s.height) - map.y - map.height, map.width, map.height}))
            << "the help covers the mini-map on the " << d.name;
        for (const Widget* w : WidgetStack::Of(scene()).drawOrder) {
            const std::string name = w->GetEntity().Name();
            const bool keepClear = IsTarget(w) || name == "StatusPanel" || name == "CargoPanel" ||
                                   name == "ThrottleCaption" || name == "MiniMapCaption" || name == "MessageText";
            if (keepClear) {
                EXPECT_FALSE(overlap(r, w->ScreenRect(s))) << "the help covers " << name << " on the " << d.name;
            }
        }
    }
}

}  // namespace
}  // namespace sh
