// MainMenu: start-up and page switching (Start, the button handlers, EnableDisableMainMenu,
// VisiblePage), the settings page (EnableDisableSettings, the slider and toggle handlers, Store)
// and the help page (HelpBtnHandler, ControlsHelp, ShowTipsAgainBtn).
#include "ui/MainMenu.h"

#include <algorithm>

#include <fmt/format.h>

#include "controls/ConfigureControls.h"
#include "controls/PadNames.h"
#include "engine/core/Entity.h"
#include "engine/core/FloatText.h"
#include "engine/core/RenderScale.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "settings/SettingsTable.h"

namespace sh {

namespace {

void SetActive(const std::vector<EntityRef>& elements, bool enable) {
    for (const EntityRef& e : elements) Show(e, enable);
}

bool Shown(const EntityRef& e) { return e && e->ActiveSelf(); }

}  // namespace

void MainMenu::Start() {
    // OfferResume may run before or after Start: an offer already made keeps its button here, a
    // later one shows the button itself.
    if (resumeButton) Show(resumeButton->GetEntity().Ref(), static_cast<bool>(resume_));
    Show(discardPage, false);
    Show(loadingScreen, false);
    // Hiding the settings page still fills its controls, so stored values out of range are put
    // right as soon as the menu starts.
    EnableDisableSettings(false);
    Show(gamePadMenu, false);
    Show(helpPage, false);
}

void MainMenu::EnableDisableMainMenu(bool enable) { SetActive(mainMenuElements, enable); }

void MainMenu::OfferResume(std::string caption, std::function<void()> resume, std::function<void()> discard) {
    // An offer is ignored while an earlier one waits, so the buttons below move down only once for
    // it: with a row of 40, a y of 100 becomes 140 and stays there.
    if (!resumeButton || resume_) return;
    resume_ = std::move(resume);
    discard_ = std::move(discard);
    resumeButton->text = std::move(caption);
    Show(resumeButton->GetEntity().Ref(), true);
    for (const Ref<Widget>& w : belowResume)
        if (w) w->offset.y += resumeRow;
}

void MainMenu::ResumeBtnHandler() {
    if (!resume_) return;
    EnableDisableMainMenu(false);
    Show(loadingScreen, true);
    // The callback is moved out and the member cleared before the call, so a second press finds
    // nothing to resume. The explicit null is needed because a moved-from std::function is left in
    // an unspecified state.
    const auto resume = std::move(resume_);
    resume_ = nullptr;
    resume();
}

void MainMenu::DiscardBtnHandler() {
    Show(discardPage, false);
    if (discard_) discard_();
    // Both callbacks must be cleared before PlayBtnHandler runs: it tests `discard_` and would
    // open the question again instead of loading the battle.
    discard_ = nullptr;
    resume_ = nullptr;
    PlayBtnHandler();
}

void MainMenu::DiscardBackBtn() {
    Show(discardPage, false);
    EnableDisableMainMenu(true);
}

void MainMenu::PlayBtnHandler() {
    if (discard_) {  // a saved match waits: Play asks before it is lost
        EnableDisableMainMenu(false);
        Show(discardPage, true);
        return;
    }
    EnableDisableMainMenu(false);
    Show(loadingScreen, true);
    GetEngine().GetClock().SetTimeScale(1.0f);
    GetEngine().LoadScene("MainLevel");
}

void MainMenu::SettingsBtnHandler() {
    EnableDisableMainMenu(false);
    Show(gamePadMenu, false);
    EnableDisableSettings(true);
}

void MainMenu::SettingsBackBtn() {
    EnableDisableMainMenu(true);
    Show(gamePadMenu, false);
    EnableDisableSettings(false);
}

void MainMenu::GamepadBtnHandler() {
    EnableDisableMainMenu(false);
    Show(gamePadMenu, true);
    EnableDisableSettings(false);
    if (auto* pad = GetEntity().Get<ConfigureControls>()) pad->SetMenuActive(true);
}

void MainMenu::GamepadBackBtn() {
    EnableDisableMainMenu(true);
    Show(gamePadMenu, false);
    EnableDisableSettings(false);
    if (auto* pad = GetEntity().Get<ConfigureControls>()) {
        // The mapping is saved on the way out by this button, and no other handler of the menu
        // saves it.
        pad->SaveSettings();
        pad->SetMenuActive(false);
    }
}

void MainMenu::HelpBtnHandler() {
    EnableDisableMainMenu(false);
    const InputDevice inUse = GetInput().LastDevice();
    if (helpHeading)
        helpHeading->SetText(inUse == InputDevice::Touch     ? "Touch screen"
                             : inUse == InputDevice::Gamepad ? "Gamepad (set on the Gamepad page)"
                                                             : "Keyboard and mouse");
    const std::vector<KeyHelpRow> rows = ControlsHelp();
    // Label pairs past the last row are emptied, so text from an earlier opening with another
    // device does not linger: 10 rows on 12 pairs blank the last two. Rows beyond the last pair
    // are not shown.
    for (size_t i = 0; i < helpActions.size() && i < helpKeys.size(); ++i) {
        if (helpActions[i]) helpActions[i]->SetText(i < rows.size() ? rows[i].action : "");
        if (helpKeys[i]) helpKeys[i]->SetText(i < rows.size() ? rows[i].keys : "");
    }
    Show(touchZones, inUse == InputDevice::Touch);
    Show(helpPage, true);
}

void MainMenu::HelpBackBtn() {
    Show(helpPage, false);
    EnableDisableMainMenu(true);
}

void MainMenu::ShowTipsAgainBtn() { Store(setting::TipsSeen, 0); }

void MainMenu::ExitBtnHandler() { GetEngine().Quit(); }

// The first element stands for its whole group, since SetActive switches the elements together.
// The first match wins, so the loading screen is named even if another page is still active.
std::string_view MainMenu::VisiblePage() const {
    if (Shown(loadingScreen)) return "loading";
    if (!settingsElements.empty() && Shown(settingsElements.front())) return "settings";
    if (Shown(gamePadMenu)) return "gamepad";
    if (Shown(helpPage)) return "help";
    if (Shown(discardPage)) return "discard";
    if (!mainMenuElements.empty() && Shown(mainMenuElements.front())) return "main";
    return "none";
}

void MainMenu::EnableDisableSettings(bool enable) {
    SetActive(settingsElements, enable);
    // The flag stays raised until the last control is set; lowered earlier, the handlers of the
    // remaining controls would write to the store.
    loading = true;
    ShowSetting(setting::AIUnitCap, unitCapText, unitCapSlider);
    ShowSetting(setting::NumAsteroids, asteroidCapText, asteroidCapSlider);
    ShowSetting(setting::NumStations, stationCapText, stationCapSlider);
    ShowSetting(setting::NumCarriers, carrierCapText, carrierCapSlider);
    // Difficulty has no label or slider here, so this call only brings a stored value back within
    // its bounds before ShowDifficulty writes the caption.
    ShowSetting(setting::Difficulty, {}, {});
    ShowDifficulty();
    if (invertToggle) invertToggle->SetIsOn(setting::InvertControls.Read(StoredSettings()) == 1);
    if (tipsToggle) tipsToggle->SetIsOn(setting::Tips.Read(StoredSettings()) != 0);
    const bool touch = setting::Steering.Read(StoredSettings()) != 0;
    Toggle* on = (touch ? touchToSteerToggle : swipeToSteerToggle).Get();
    Toggle* off = (touch ? swipeToSteerToggle : touchToSteerToggle).Get();
    if (on) on->SetIsOn(true);
    if (off) off->SetIsOn(false);
    const int quality = static_cast<int>(StoredRenderQuality(setting::RenderQuality.Read(StoredSettings())));
    for (int i = 0; i < 3; ++i)
        if (renderQualityToggles[i]) renderQualityToggles[i]->SetIsOn(i == quality);
    loading = false;
}

void MainMenu::ShowSetting(const StoredSetting& key, const Ref<Label>& text, const Ref<Slider>& slider) {
    int value = key.Read(StoredSettings());
    if (!key.Accepts(value)) {
        // With bounds of 1 and 20, a stored 50 becomes 20 and a stored -3 becomes 1. The label,
        // the slider and the store all get the corrected value.
        const int clamped = std::clamp(value, key.lowest, key.highest);
        Logger().Warning(fmt::format("Stored setting {}={} out of range, using {}", key.name, value, clamped));
        value = clamped;
        Store(key, value);
    }
    if (text) text->SetText(std::to_string(value));
    if (slider) slider->SetValue(static_cast<float>(value));
}

void MainMenu::SliderChanged(const StoredSetting& key, const Ref<Label>& text, const Ref<Slider>& slider) {
    if (loading || !slider) return;
    const float value = slider->Value();
    if (text) text->SetText(ShortestText(value));
    // The cast drops any fraction, so 7.6 is stored as 7.
    Store(key, static_cast<int>(value));
}

// Every change this class makes to the settings passes through here, so a failed save is logged
// and shown whichever control caused it.
void MainMenu::Store(const StoredSetting& key, int value) {
    if (key.Write(StoredSettings(), value)) return;
    Logger().Error(fmt::format("Stored setting {}={} could not be saved; it holds until the game ends", key.name, value));
    if (noticeText) noticeText->SetText("Settings could not be saved");
}

void MainMenu::ChangeTeamCapHandler() { SliderChanged(setting::AIUnitCap, unitCapText, unitCapSlider); }
void MainMenu::StationsOnChange() { SliderChanged(setting::NumStations, stationCapText, stationCapSlider); }
void MainMenu::AsteroidsOnChange() { SliderChanged(setting::NumAsteroids, asteroidCapText, asteroidCapSlider); }
void MainMenu::CarrierOnChange() { SliderChanged(setting::NumCarriers, carrierCapText, carrierCapSlider); }
void MainMenu::DifficultyBtnHandler() {
    const int levels = static_cast<int>(setting::kDifficultyNames.size());
    // The remainder wraps the last level to the first: with three levels, 1 goes to 2, and 2 goes
    // to 3 % 3 = 0.
    Store(setting::Difficulty, (setting::Difficulty.ReadWithin(StoredSettings()) + 1) % levels);
    ShowDifficulty();
}

void MainMenu::ShowDifficulty() {
    const int level = setting::Difficulty.ReadWithin(StoredSettings());
    // The level indexes the name table, so the setting's bounds and the number of names have to
    // change together.
    if (difficultyButton) difficultyButton->text = "Difficulty: " + std::string(setting::kDifficultyNames[static_cast<size_t>(level)]);
}

void MainMenu::TouchToSteerCheck() {
    if (loading) return;
    // Raised so that switching the other toggle off does not run SwipeToSteerCheck, which would
    // switch this toggle off again.
    loading = true;
    if (swipeToSteerToggle) swipeToSteerToggle->SetIsOn(false);
    Store(setting::Steering, 1);
    loading = false;
}

void MainMenu::SwipeToSteerCheck() {
    if (loading) return;
    loading = true;
    if (touchToSteerToggle) touchToSteerToggle->SetIsOn(false);
    Store(setting::Steering, 0);
    loading = false;
}

void MainMenu::RenderQualityCheck(int quality) {
    if (loading) return;
    // Switching the others off would otherwise call this handler again for each of them. With a
    // quality of 2, toggles 0 and 1 go off and the one pressed is left as it is.
    loading = true;
    for (int i = 0; i < 3; ++i)
        if (i != quality && renderQualityToggles[i]) renderQualityToggles[i]->SetIsOn(false);
    Store(setting::RenderQuality, quality);
    loading = false;
}

void MainMenu::InvertControls() {
    if (loading) return;
    Store(setting::InvertControls, invertToggle && invertToggle->IsOn() ? 1 : 0);
}

void MainMenu::TipsCheck() {
    if (loading) return;
    Store(setting::Tips, tipsToggle && tipsToggle->IsOn() ? 1 : 0);
}

std::vector<KeyHelpRow> MainMenu::ControlsHelp() const {
    const InputDevice inUse = GetInput().LastDevice();
    if (inUse == InputDevice::Touch) return {};
    std::vector<KeyHelpRow> rows;
    if (inUse == InputDevice::Gamepad) {
        // The mapping's own name serves as both button and action. Without a ConfigureControls on
        // the entity the list stays empty.
        if (const auto* pad = GetEntity().Get<ConfigureControls>())
            for (const auto& [name, info] : pad->controls().Entries())
                rows.push_back({name, name, gamepad::MappedName(info)});
        return rows;
    }
    rows = KeyHelp(GetInput().Bindings(), true);
    // Steering has no input button, so its row is added by hand with the button name left empty.
    rows.push_back({"", "steer", "mouse pointer"});  // it turns the ship toward the pointer
    return rows;
}

}  // namespace sh
