// The menu scene "MainMenu": the main page, the match settings, the gamepad page, how to play and
// the loading screen, each a modal layer of its own so that keys and the gamepad move between its
// targets (the gamepad page leaves the pad to the capture). Laid out in the 1280 x 720 reference
// frame so that every page fits the compact frame of a phone (Widget::kCompactWidth x
// kCompactHeight): pages 736 x 400 (the gamepad page 416 tall), every target at least 64 x 64, 6
// apart, text at least 18 high, Back at the bottom right. Also the description of the menu for the
// end of a headless run.
#include <fmt/format.h>

#include <algorithm>

#include "content/Authoring.h"
#include "content/Content.h"
#include "controls/ConfigureControls.h"
#include "engine/input/Input.h"
#include "ui/AudioControls.h"
#include "ui/KeyHelp.h"
#include "ui/MainMenu.h"
#include "engine/storage/Settings.h"
#include "settings/SettingsTable.h"

namespace content {

namespace {

constexpr float kTarget = 64;  // the side of the smallest target a finger can hit
// One row's height plus the gap, 70: rows that start at 86 continue at 156 and 226.
constexpr float kStep = kTarget + 6;
constexpr sh::Vec2 kPageSize{736, 400};
const sh::Vec2 kTopLeft{0, 0};
const sh::Vec2 kCentre{0.5f, 0.5f};
const sh::Vec2 kTop{0.5f, 0};

// A page: a modal layer with a centred panel and its title. Returns the panel.
sh::Entity& AddPage(sh::Scene& scene, const char* name, const char* title, sh::Vec2 size) {
    // The page is two entities deep: the root holds the modal layer, and the panel below it holds
    // the title and the controls. Callers get the panel and reach the root through Parent(), so
    // nothing may be put between the two.
    sh::Entity& root = scene.CreateEntity(name);
    root.Add<sh::ModalLayer>();
    sh::Image& panel = AddWidget<sh::Image>(root, "Panel", kCentre, {0, 0}, size, kCentre);
    panel.color = colors::kDialog;
    AddLabel(panel.GetEntity(), "Title", title, kTop, {0, 8}, {size.x - 40, 40}, 30, colors::kGold,
             sh::TextAlign::Center);
    return panel.GetEntity();
}

// `panel` must come from AddPage, since its parent's ModalLayer is used without a check.
// Registering the button as the layer's cancel button ties cancelling to the same control as a
// click. The caller still has to set onClick, as the button does nothing by itself.
sh::Button& AddBackButton(sh::Entity& panel, const char* name) {
    sh::Button& back = AddButton(panel, name, "Back", {1, 1}, {-20, -8}, {120, kTarget});
    panel.Parent()->Get<sh::ModalLayer>()->cancelButton = &back;
    return back;
}

sh::Toggle& AddToggle(sh::Entity& parent, const std::string& name, const std::string& text, sh::Vec2 offset,
                      float width) {
    sh::Toggle& toggle = AddWidget<sh::Toggle>(parent, name, kTopLeft, offset, {width, kTarget}, kTopLeft);
    toggle.text = text;
    return toggle;
}

// A setting's row: its name, a whole-number slider over the table's range, the value.
void AddSettingRow(sh::Entity& panel, const char* name, const char* caption, const sh::StoredSetting& key, float y,
                   sh::Ref<sh::Label>& text, sh::Ref<sh::Slider>& slider) {
    AddLabel(panel, std::string(name) + "Name", caption, kTopLeft, {20, y}, {170, kTarget}, 20, colors::kText);
    sh::Slider& s = AddWidget<sh::Slider>(panel, std::string(name) + "Slider", kTopLeft, {196, y}, {190, kTarget},
                                          kTopLeft);
    // The range comes from the stored setting, so the slider follows the table when its limits
    // change.
    s.minValue = static_cast<float>(key.lowest);
    s.maxValue = static_cast<float>(key.highest);
    s.wholeNumbers = true;
    // Both references are outputs, filled in for the menu. No value is set here and the value
    // label starts empty; the row only provides the widgets.
    slider = &s;
    text = &AddLabel(panel, std::string(name) + "Value", "", kTopLeft, {392, y}, {56, kTarget}, 24, colors::kGold);
}

void BuildMainPage(sh::Scene& scene, sh::MainMenu& menu, bool canQuit) {
    sh::Entity& p = AddPage(scene, "MainPage", "STARHAUL", kPageSize);
    AddLabel(p, "Tagline", "Trade crates. Fight every fleet. Stay alive.", kTop, {0, 50}, {500, 28}, 20, colors::kMuted,
             sh::TextAlign::Center);
    sh::Ref<sh::MainMenu> m(&menu);
    // On the left Play on its own row, then two buttons a row; the sound panel on the right. Where
    // the game cannot quit (a browser page), How to play takes Exit's row alone.
    struct MenuButton {
        const char* name;
        const char* text;
        void (sh::MainMenu::*handler)();
        sh::Vec2 at;
        float width;
    };
    std::vector<MenuButton> buttons = {{"PlayButton", "Play", &sh::MainMenu::PlayBtnHandler, {-188, 86}, 320},
                                       {"SettingsButton", "Settings", &sh::MainMenu::SettingsBtnHandler, {-270, 86 + kStep}, 156},
                                       {"GamepadButton", "Gamepad", &sh::MainMenu::GamepadBtnHandler, {-106, 86 + kStep}, 156}};
    if (canQuit) {
        buttons.push_back({"HelpButton", "How to play", &sh::MainMenu::HelpBtnHandler, {-270, 86 + 2 * kStep}, 156});
        buttons.push_back({"ExitButton", "Exit", &sh::MainMenu::ExitBtnHandler, {-106, 86 + 2 * kStep}, 156});
    } else {
        buttons.push_back({"HelpButton", "How to play", &sh::MainMenu::HelpBtnHandler, {-188, 86 + 2 * kStep}, 320});
    }
    for (const MenuButton& b : buttons) {
        sh::Button& button = AddButton(p, b.name, b.text, kTop, b.at, {b.width, kTarget});
        button.onClick = [m, handler = b.handler] {
            if (m) (m.Get()->*handler)();
        };
        menu.belowResume.push_back(&button);
    }
    // A saved match's button takes Play's row and moves the others a row down (the page has room).
    sh::Button& resume = AddButton(p, "ResumeButton", "Resume match", kTop, {-188, 86}, {320, kTarget});
    resume.onClick = [m] {
        if (m) m->ResumeBtnHandler();
    };
    menu.resumeButton = &resume;
    menu.resumeRow = kStep;
    BuildSoundSettings(p);
    menu.mainMenuElements = {p.Parent()->Ref()};
}

void BuildSettingsPage(sh::Scene& scene, sh::MainMenu& menu) {
    sh::Entity& p = AddPage(scene, "SettingsPage", "Match settings", {kPageSize.x, 416});
    sh::Ref<sh::MainMenu> m(&menu);
    const auto call = [m](void (sh::MainMenu::*handler)()) {
        return [m, handler](auto) {
            if (m) (m.Get()->*handler)();
        };
    };
    AddSettingRow(p, "UnitCap", "Fighters per carrier", sh::setting::AIUnitCap, 60, menu.unitCapText, menu.unitCapSlider);
    AddSettingRow(p, "StationCap", "Stations", sh::setting::NumStations, 60 + kStep, menu.stationCapText,
                  menu.stationCapSlider);
    AddSettingRow(p, "AsteroidCap", "Asteroid fields", sh::setting::NumAsteroids, 60 + 2 * kStep, menu.asteroidCapText,
                  menu.asteroidCapSlider);
    AddSettingRow(p, "CarrierCap", "Carriers", sh::setting::NumCarriers, 60 + 3 * kStep, menu.carrierCapText,
                  menu.carrierCapSlider);

    AddLabel(p, "SteeringNote", "Steering, for touch screens:", kTopLeft, {462, 56}, {254, 26}, 18, colors::kMuted);
    // The two steering modes share a row, so the difficulty fits under the inversion's note.
    sh::Toggle& swipe = AddToggle(p, "SwipeToSteer", "Swipe", {462, 86}, 124);
    sh::Toggle& touch = AddToggle(p, "TouchToSteer", "Touch", {592, 86}, 124);
    sh::Toggle& invert = AddToggle(p, "InvertSteering", "Invert steering", {462, 86 + kStep}, 254);
    AddLabel(p, "InvertNote", "Mouse and touch turn toward the pointer (inverted: away)", kTopLeft,
             {462, 86 + 2 * kStep - 4}, {254, 44}, 18, colors::kMuted);
    swipe.allowSwitchOff = touch.allowSwitchOff = false;  // one of the two is always the stored mode

    // The browser's drawing scale (RenderQuality): one of the three is always the stored choice.
    AddLabel(p, "PictureName", "Picture", kTopLeft, {20, 60 + 4 * kStep}, {96, kTarget}, 20, colors::kText);
    const char* qualities[] = {"Auto", "Low", "High"};
    for (int i = 0; i < 3; ++i) {
        sh::Toggle& q = AddToggle(p, std::string("Picture") + qualities[i], qualities[i],
                                  {122 + 112 * static_cast<float>(i), 60 + 4 * kStep}, 106);
        q.allowSwitchOff = false;
        q.onValueChanged = [m, i](bool on) {
            if (m && on) m->RenderQualityCheck(i);
        };
        menu.renderQualityToggles[i] = &q;
    }
    menu.swipeToSteerToggle = &swipe;
    menu.touchToSteerToggle = &touch;
    menu.invertToggle = &invert;
    // The battle's tips, beside Back.
    sh::Toggle& tips = AddToggle(p, "ShowTips", "Tips", {462, 416 - 8 - kTarget}, 128);
    tips.onValueChanged = call(&sh::MainMenu::TipsCheck);
    menu.tipsToggle = &tips;

    menu.unitCapSlider->onValueChanged = call(&sh::MainMenu::ChangeTeamCapHandler);
    menu.stationCapSlider->onValueChanged = call(&sh::MainMenu::StationsOnChange);
    menu.asteroidCapSlider->onValueChanged = call(&sh::MainMenu::AsteroidsOnChange);
    menu.carrierCapSlider->onValueChanged = call(&sh::MainMenu::CarrierOnChange);
    swipe.onValueChanged = call(&sh::MainMenu::SwipeToSteerCheck);
    touch.onValueChanged = call(&sh::MainMenu::TouchToSteerCheck);
    invert.onValueChanged = call(&sh::MainMenu::InvertControls);
    // Above Tips and Back: a press takes the next level, Easy after Hard.
    menu.difficultyButton = &AddButton(p, "DifficultyButton", "", kTopLeft, {462, 416 - 8 - 2 * kTarget - 6}, {254, kTarget});
    menu.difficultyButton->onClick = [m] {
        if (m) m->DifficultyBtnHandler();
    };
    AddBackButton(p, "SettingsBackButton").onClick = [m] {
        if (m) m->SettingsBackBtn();
    };
    menu.settingsElements = {p.Parent()->Ref()};
}

void BuildGamepadPage(sh::Scene& scene, sh::MainMenu& menu, sh::ConfigureControls& pad) {
    // Two columns of five rows: the seven controls, then the turn's inversion and strength, the
    // hint and Back in the right column.
    sh::Entity& p = AddPage(scene, "GamepadPage", "Gamepad", {kPageSize.x, 416});
    p.Parent()->Get<sh::ModalLayer>()->padNavigates = false;  // the pad's buttons and sticks are captured here
    pad.controllerText = &AddLabel(p, "ControllerText", "No Controller Found", kTop, {0, 46}, {696, 26}, 20,
                                   colors::kMessage, sh::TextAlign::Center);
    const auto row = [](int i) { return sh::Vec2(i < 5 ? 20 : 378, 76 + static_cast<float>(i % 5) * (kTarget + 4)); };

    sh::Ref<sh::ConfigureControls> c(&pad);
    const char* captions[] = {"Turn", "Throttle up", "Throttle down", "Fire", "Drop mine", "Switch weapon", "Pause"};
    for (size_t i = 0; i < sh::ConfigureControls::buttonAxisNames.size(); ++i) {
        const std::string name(sh::ConfigureControls::buttonAxisNames[i]);
        const sh::Vec2 at = row(static_cast<int>(i));
        AddLabel(p, name + "Name", captions[i], kTopLeft, at, {104, kTarget}, 20, colors::kText);
        sh::Toggle& select = AddToggle(p, name + "Select", "", at + sh::Vec2(108, 0), kTarget);
        select.allowSwitchOff = false;  // one control is always selected
        select.SetIsOn(i == 0);
        select.onValueChanged = [c, index = static_cast<int>(i)](bool) {
            if (c) c->ToggleSelected(index);
        };
        pad.selectToggles.push_back(&select);
        pad.selectTexts.push_back(&AddLabel(p, name + "Mapped", "", kTopLeft, at + sh::Vec2(176, 0), {84, kTarget}, 20,
                                            colors::kGold));
        pad.selectHints.push_back(&AddLabel(p, name + "Hint", "", kTopLeft, at + sh::Vec2(264, 0), {74, kTarget}, 18,
                                            colors::kMuted));
    }
    sh::Toggle& invert = AddToggle(p, "YawInvert", "Invert turn", row(7), 160);
    AddLabel(p, "YawStrengthNote", "At 100% full tilt turns 12° a frame", kTopLeft, row(7) + sh::Vec2(164, 0),
             {174, kTarget}, 18, colors::kMuted);
    invert.onValueChanged = [c](bool) {
        if (c) c->InvertYaw();
    };
    pad.invertToggles = {&invert};

    const sh::Vec2 strengthAt = row(8);
    AddLabel(p, "YawStrengthName", "Turn strength", kTopLeft, strengthAt, {104, kTarget}, 20, colors::kText);
    sh::Slider& strength =
        AddWidget<sh::Slider>(p, "YawStrength", kTopLeft, strengthAt + sh::Vec2(108, 0), {170, kTarget}, kTopLeft);
    strength.minValue = 0.1f;
    strength.maxValue = 2.0f;
    strength.SetValue(1.0f);
    strength.onValueChanged = [c](float) {
        if (c) c->OnYawSliderChange();
    };
    pad.axisSliders = {&strength};
    pad.axisTextValues = {&AddLabel(p, "YawStrengthValue", "100%", kTopLeft, strengthAt + sh::Vec2(284, 0),
                                    {54, kTarget}, 20, colors::kGold)};
    AddLabel(p, "GamepadHint", "Choose a control, then press a button or move a stick on the pad", kTopLeft, row(9),
             {214, kTarget}, 18, colors::kMuted);

    sh::Ref<sh::MainMenu> m(&menu);
    AddBackButton(p, "GamepadBackButton").onClick = [m] {
        if (m) m->GamepadBackBtn();
    };
    menu.gamePadMenu = p.Parent()->Ref();
}

// The touch screen as the ship reads it, drawn to scale in a 16:9 frame: the button strip on the
// right (taps there never steer), the dead zone in the middle (neither) and the steering area.
void AddTouchZones(sh::Entity& panel, sh::MainMenu& menu, sh::Vec2 at) {
    const sh::Vec2 frame{300, 169};
    sh::Image& screen = AddWidget<sh::Image>(panel, "TouchZones", kTopLeft, at, frame, kTopLeft);
    screen.color = sh::Color::Rgb(0x1c3350);
    sh::Entity& s = screen.GetEntity();
    const float strip = frame.x * 3.0f / 13.0f;
    sh::Image& buttons = AddWidget<sh::Image>(s, "TouchButtonStrip", {1, 0}, {0, 0}, {strip, frame.y}, {1, 0});
    buttons.color = sh::Color::Rgb(0x553a2a);
    AddLabel(buttons.GetEntity(), "TouchButtonStripLabel", "button\nstrip", kCentre, {0, 0}, {strip - 4, 60}, 18,
             colors::kText, sh::TextAlign::Center);
    const sh::Vec2 dead{frame.x / 13.0f, frame.y / 7.0f};
    sh::Image& zone = AddWidget<sh::Image>(s, "TouchDeadZone", kTopLeft, {6 * dead.x, 3 * dead.y}, dead, kTopLeft);
    zone.color = colors::kDanger;
    AddLabel(s, "TouchDeadZoneLabel", "dead zone", kTopLeft, {5 * dead.x - 20, 4 * dead.y + 2}, {3 * dead.x + 40, 22},
             18, colors::kDanger, sh::TextAlign::Center);
    AddLabel(s, "TouchSteeringLabel", "steering area", kTopLeft, {8, 8}, {200, 22}, 18, colors::kGold);
    AddLabel(s, "TouchZonesNote",
             "Swipe sideways to turn, or touch where to fly (Settings); inverted, away from the finger", {0, 1},
             {0, 4}, {frame.x, 70}, 18, colors::kMuted)
        .pivot = kTopLeft;
    menu.touchZones = s.Ref();
}

void BuildHelpPage(sh::Scene& scene, sh::MainMenu& menu) {
    sh::Entity& p = AddPage(scene, "HelpPage", "How to play", kPageSize);
    AddLabel(p, "HelpGame",
             "Goal: destroy every computer carrier and fighter before your hull gives out.\n"
             "Trading: fly into a station without cargo and it launches a crate at you. Catch it, then dock at a "
             "station of the crate's colour: you are paid 100 credits.\n"
             "Spend credits in the store (repairs, energy, shields, mines, missiles) and on upgrades.\n"
             "Your score is the units you destroyed plus your credits.",
             kTopLeft, {20, 52}, {340, 266}, 18, colors::kText);
    sh::Ref<sh::MainMenu> m(&menu);
    AddButton(p, "ShowTipsAgainButton", "Show tips again", {0, 1}, {20, -8}, {220, kTarget}).onClick = [m] {
        if (m) m->ShowTipsAgainBtn();
    };
    // The controls of the input in use in two aligned columns, one row each, above Back: enough
    // rows for every key binding in force and the mouse, or the gamepad's seven controls.
    menu.helpHeading = &AddLabel(p, "HelpControlsHeading", "", kTopLeft, {376, 50}, {340, 24}, 18, colors::kGold);
    const size_t rows = std::max<size_t>(sh::KeyHelp(scene.GetEngine().GetInput().Bindings(), true).size() + 1, 7);
    constexpr float kRowHeight = 22;
    for (size_t i = 0; i < rows; ++i) {
        const std::string row = "HelpRow" + std::to_string(i + 1);
        const float y = 76 + kRowHeight * static_cast<float>(i);
        menu.helpActions.push_back(
            &AddLabel(p, row + "Action", "", kTopLeft, {376, y}, {136, kRowHeight}, 18, colors::kText));
        menu.helpKeys.push_back(
            &AddLabel(p, row + "Keys", "", kTopLeft, {516, y}, {200, kRowHeight}, 18, colors::kMessage));
    }
    AddTouchZones(p, menu, {376, 80});
    AddBackButton(p, "HelpBackButton").onClick = [m] {
        if (m) m->HelpBackBtn();
    };
    menu.helpPage = p.Parent()->Ref();
}

void BuildDiscardPage(sh::Scene& scene, sh::MainMenu& menu) {
    sh::Entity& p = AddPage(scene, "DiscardPage", "Start a new match?", {kPageSize.x, 240});
    AddLabel(p, "DiscardText", "The saved match will be lost.", kTop, {0, 70}, {600, 30}, 22, colors::kText,
             sh::TextAlign::Center);
    sh::Ref<sh::MainMenu> m(&menu);
    AddButton(p, "DiscardButton", "New match", kTop, {-100, 140}, {180, kTarget}).onClick = [m] {
        if (m) m->DiscardBtnHandler();
    };
    sh::Button& back = AddButton(p, "DiscardBackButton", "Back", kTop, {100, 140}, {180, kTarget});
    back.onClick = [m] {
        if (m) m->DiscardBackBtn();
    };
    p.Parent()->Get<sh::ModalLayer>()->cancelButton = &back;
    menu.discardPage = p.Parent()->Ref();
}

// Built without AddPage: the dialog image is on the root itself, and there is no title or Back
// button, so the player has no control here to leave it with.
void BuildLoadingScreen(sh::Scene& scene, sh::MainMenu& menu) {
    sh::Entity& root = scene.CreateEntity("LoadingScreen");
    sh::Image& dim = MakeDialog(root);
    dim.color = colors::kDialog;
    AddLabel(root, "LoadingText", "Loading...", kCentre, {0, 0}, {600, 60}, 40, colors::kText, sh::TextAlign::Center);
    menu.loadingScreen = root.Ref();
}

}  // namespace

void RegisterMainMenu(sh::Engine& engine) {
    engine.RegisterScene("MainMenu", [&engine](sh::Scene& scene) {
        sh::Entity& camera = scene.CreateEntity("MenuCamera");
        camera.SetTag("MainCamera");
        camera.Add<sh::Camera>();
        scene.CreateEntity("Sound").Add<sh::AudioControls>().music = "MenuMusic";

        sh::Entity& root = scene.CreateEntity("MainMenu");
        sh::MainMenu& menu = root.Add<sh::MainMenu>();
        sh::ConfigureControls& pad = root.Add<sh::ConfigureControls>();
        // Outside every page, in the strip above the tallest panel.
        sh::Label& notice = AddLabel(root, "NoticeText", "", kTop, {0, 4}, {736, 24}, 18, colors::kDanger,
                                     sh::TextAlign::Center);
        menu.noticeText = pad.noticeText = &notice;

        BuildMainPage(scene, menu, engine.CanQuit());
        BuildSettingsPage(scene, menu);
        BuildGamepadPage(scene, menu, pad);
        BuildHelpPage(scene, menu);
        BuildDiscardPage(scene, menu);
        BuildLoadingScreen(scene, menu);
    });
}

std::string DescribeMenu(sh::Engine& engine) {
    sh::Scene* scene = engine.CurrentScene();
    const sh::MainMenu* menu = scene ? scene->FindBehaviour<sh::MainMenu>() : nullptr;
    if (!menu) return {};
    std::string out = fmt::format("menu page: {}\n", menu->VisiblePage());
    if (menu->resumeButton && menu->resumeButton->GetEntity().ActiveSelf())
        out += fmt::format("menu resume: {}\n", menu->resumeButton->text);
    if (const auto* pad = scene->FindBehaviour<sh::ConfigureControls>()) {
        out += fmt::format("gamepad: {}\n", pad->controllerText ? pad->controllerText->text : "");
        for (size_t i = 0; i < pad->selectTexts.size(); ++i) {
            const sh::Label* mapped = pad->selectTexts[i].Get();
            const sh::Label* hint = i < pad->selectHints.size() ? pad->selectHints[i].Get() : nullptr;
            out += fmt::format("gamepad {}: {}{}{}\n", sh::ConfigureControls::buttonAxisNames[i],
                               mapped && !mapped->text.empty() ? mapped->text : "-",
                               hint && !hint->text.empty() ? " (" + hint->text + ")" : "",
                               static_cast<int>(i) == pad->selectedIndex() ? " [selected]" : "");
        }
    }
    const sh::Settings& store = engine.GetSettings();
    for (const sh::StoredSetting* key : sh::setting::All)
        out += fmt::format("{}: {}{}\n", key->name, key->Read(store), store.HasKey(key->name) ? "" : " (default)");
    return out;
}

}  // namespace content
