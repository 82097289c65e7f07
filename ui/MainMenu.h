// The menu scene's pages: the main page (resume a saved match, play, settings, gamepad, help, exit), the match settings,
// the gamepad page of the ConfigureControls beside it on the same entity, a how-to-play page and
// the loading screen. One page is shown at a time.
//
// Every change on the settings page is written to the stored settings and saved at once; the
// battle reads them when it starts. While the menu itself sets its controls it raises `loading`,
// so their change handlers do nothing. A stored value outside its slider's range (a damaged or
// hand-edited store) is clamped, shown, saved and logged; values in range are never written by
// merely opening the page. A save that fails keeps the value in memory and tells the player.
// Random draws: none.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Widgets.h"
#include "ui/KeyHelp.h"

namespace sh {

struct StoredSetting;

class MainMenu : public Behaviour {
public:
    std::vector<EntityRef> mainMenuElements;  // the main page
    std::vector<EntityRef> settingsElements;  // the settings page
    EntityRef gamePadMenu;                    // the gamepad page
    EntityRef helpPage;                       // how to play
    EntityRef loadingScreen;                  // shown while the battle loads
    Ref<Label> unitCapText;
    Ref<Slider> unitCapSlider;                // AIUnitCap
    Ref<Label> stationCapText;
    Ref<Slider> stationCapSlider;             // NumStations
    Ref<Label> asteroidCapText;
    Ref<Slider> asteroidCapSlider;            // NumAsteroids
    Ref<Label> carrierCapText;
    Ref<Slider> carrierCapSlider;             // NumCarriers
    Ref<Button> difficultyButton;             // "Difficulty: Normal"; a press takes the next level
    Ref<Toggle> swipeToSteerToggle;           // on when Steering is 0
    Ref<Toggle> touchToSteerToggle;           // on when Steering is not 0
    Ref<Toggle> invertToggle;                 // on when InvertControls is 1
    Ref<Toggle> tipsToggle;                   // on when Tips is not 0
    Ref<Label> helpHeading;                   // the input the help page's controls are for
    std::vector<Ref<Label>> helpActions;      // the help page's rows, filled when it opens: the action
    std::vector<Ref<Label>> helpKeys;         //   and, beside it, its keys or pad buttons
    EntityRef touchZones;                     // the touch screen's zones, shown for touch instead
    std::array<Ref<Toggle>, 3> renderQualityToggles;  // Auto, Low, High: the one of RenderQuality is on
    Ref<Label> noticeText;                    // tells the player when settings could not be saved
    Ref<Button> resumeButton;                 // "Resume match (12:34)", shown while a saved match waits
    std::vector<Ref<Widget>> belowResume;     // the main page's other buttons, a row lower while it shows
    float resumeRow = 0.0f;                   // that row's height
    EntityRef discardPage;                    // asks before Play throws the saved match away

    void Start() override;

    // A saved match can be resumed: the main page shows `caption` above Play; choosing it calls
    // `resume`; Play then asks first and calls `discard` before the new battle.
    void OfferResume(std::string caption, std::function<void()> resume, std::function<void()> discard);

    void PlayBtnHandler();
    void ResumeBtnHandler();
    void DiscardBtnHandler();
    void DiscardBackBtn();
    void SettingsBtnHandler();
    void SettingsBackBtn();
    void GamepadBtnHandler();
    void GamepadBackBtn();
    void HelpBtnHandler();
    void HelpBackBtn();
    void ShowTipsAgainBtn();  // clears TipsSeen, so the next battle teaches itself again
    void ExitBtnHandler();
    void ChangeTeamCapHandler();
    void StationsOnChange();
    void AsteroidsOnChange();
    void CarrierOnChange();
    void DifficultyBtnHandler();
    void TouchToSteerCheck();
    void SwipeToSteerCheck();
    void InvertControls();
    void TipsCheck();
    void RenderQualityCheck(int quality);  // 0 Auto, 1 Low, 2 High

    // "main", "settings", "gamepad", "help", "loading", or "none".
    std::string_view VisiblePage() const;
    // The controls of the input in use (Input::LastDevice) as the help page lists them: none for
    // the touch screen (its picture shows them), the gamepad's from the mapping being edited, else
    // every key binding in force and the mouse.
    std::vector<KeyHelpRow> ControlsHelp() const;

private:
    void EnableDisableSettings(bool enable);
    void EnableDisableMainMenu(bool enable);
    void ShowSetting(const StoredSetting& key, const Ref<Label>& text, const Ref<Slider>& slider);
    void SliderChanged(const StoredSetting& key, const Ref<Label>& text, const Ref<Slider>& slider);
    void ShowDifficulty();  // the button's text, from the stored level
    void Store(const StoredSetting& key, int value);  // writes, saves, tells the player of a failure

    bool loading = false;  // the menu is setting its own controls: the change handlers do nothing
    std::function<void()> resume_;   // set while a saved match is offered
    std::function<void()> discard_;
};

}  // namespace sh
