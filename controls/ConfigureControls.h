// The gamepad page of the menu: the player picks one of the seven controls with its select toggle,
// then presses a gamepad button or moves an axis to map it there; `Yaw` also takes an invert flag
// and a strength. The mapping is saved as the attached gamepad's mapping file.
//
// Guarantees: one button or axis is mapped to at most one control, as the labels show it (a
// capture first clears every other control showing the same input); nothing is captured or saved
// without an attached gamepad; the file is written whole, through the same writer the ship's
// reader is tested against. A pad plugged in after the scene loaded is found when the page opens,
// and in any frame while the page is open without one; until then the page's toggles and slider
// take no input.
//
// Capture (per-frame step, while the page is open): for a button control, every gamepad button
// 330..349 that went down this frame, in ascending order (the highest wins); for an axis control,
// every axis whose value fell by more than 0.1 since the last frame axes were scanned, in scan
// order (the last wins). Only a fall is captured, so a stick pushed to its positive end is taken
// when it springs back. Nothing is captured in the frame the page opens, so the pad's A that opened
// it is not taken for a mapping.
// Random draws: none.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "controls/ControlMap.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Widgets.h"

namespace sh {

class ConfigureControls : public Behaviour {
public:
    static constexpr std::array<std::string_view, 7> buttonAxisNames = {
        "Yaw", "ThrottleUp", "ThrottleDown", "Fire", "DropMines", "SwitchWeapons", "Pause"};
    static constexpr std::array<std::string_view, 6> joystickSetupAxis = {
        "JoystickX", "JoystickY", "3rdAxis", "4thAxis", "5thAxis", "6thAxis"};

    // Widgets, each list indexed by control position (0 is Yaw).
    std::vector<Ref<Label>> selectTexts;     // the mapped key code or axis name, empty when none
    std::vector<Ref<Toggle>> selectToggles;  // the one on takes the next captured input
    std::vector<Ref<Label>> selectHints;     // the standard name of the mapped input ("A" for 330)
    std::vector<Ref<Toggle>> invertToggles;  // entry 0: Yaw's invert flag
    std::vector<Ref<Slider>> axisSliders;    // entry 0: Yaw's strength
    std::vector<Ref<Label>> axisTextValues;  // the sliders' values in percent
    Ref<Label> controllerText;               // the attached gamepad's name, or "No Controller Found"
    Ref<Label> noticeText;                   // tells the player when the mapping could not be saved


    bool menuActive() const { return menuActive_; }
    void SetMenuActive(bool activeState);
    const std::string& attachedJoystick() const { return attachedJoystick_; }
    const ControlMap& controls() const { return controls_; }
    int selectedIndex() const { return selectedIndex_; }

    void InitializeControls();
    void ToggleSelected(int toggleIndex);
    void InvertYaw();
    void OnYawSliderChange();
    // Writes the mapping file when a gamepad is attached; then the page no longer captures.
    void SaveSettings();

    void Awake() override { InitializeControls(); }
    void Start() override { InitializeControls(); }
    void Update() override;

private:
    void LoadControls();
    void ClearFields(const std::string& mapped);
    void ShowMapping(size_t index, const std::string& mapped);  // the select text and its hint
    void CaptureButtons(ButtonInfo& control);
    void CaptureAxes(ButtonInfo& control);
    void SetInteractable(bool on);
    Label* SelectText(size_t index, const char* doing) const;  // logs a list too short for `index`
    ButtonInfo& Control(size_t index) { return *controls_.Find(buttonAxisNames[index]); }

    bool menuActive_ = false;
    bool justOpened_ = false;  // the page opened this frame: the press that opened it maps nothing
    int selectedIndex_ = 0;                         // the control that takes captured input
    std::array<float, 6> lastJoystickValues{};       // each axis at the last frame axes were scanned
    std::string attachedJoystick_;                  // empty: no gamepad found yet
    std::string joystickFilename;                   // full path of the mapping file
    ControlMap controls_ = ControlMap::Defaults();  // the mapping being edited
};

}  // namespace sh
