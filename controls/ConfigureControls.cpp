// ConfigureControls: set-up and detection (InitializeControls, SetMenuActive), the file both ways
// (LoadControls, SaveSettings), the widgets' handlers (ToggleSelected, InvertYaw,
// OnYawSliderChange) and the capture (Update, ClearFields).
#include "controls/ConfigureControls.h"

#include <fmt/format.h>

#include "controls/MappingFile.h"
#include "controls/PadNames.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/DataFolder.h"

namespace sh {

namespace {

constexpr size_t kControls = ConfigureControls::buttonAxisNames.size();

// The cast drops the fraction instead of rounding, so 0.375 is shown as "37%".
std::string Percent(float value) { return std::to_string(static_cast<int>(value * 100.0f)) + "%"; }

// Null covers two cases, an index past the end of the list and a reference with no widget behind
// it, so callers need one test and a widget list may be shorter than the seven controls.
template <class T>
T* Entry(const std::vector<Ref<T>>& list, size_t index) {
    return index < list.size() ? list[index].Get() : nullptr;
}

}  // namespace

// Besides Awake and Start, SetMenuActive and Update call this while no gamepad is known, so it has
// to be repeatable.
void ConfigureControls::InitializeControls() {
    const Input& input = GetInput();
    // Taking the current axis values as the baseline keeps a resting position from looking like
    // movement: an axis that rests at -1 would otherwise show a fall of 0 - (-1) = 1 on the first
    // scan and be captured.
    for (size_t i = 0; i < joystickSetupAxis.size(); ++i) lastJoystickValues[i] = input.GetAxis(joystickSetupAxis[i]);
    // An empty result leaves the earlier name in place, so a gamepad once found still counts as
    // attached here.
    if (std::string name = gamepad::AttachedName(input.GamepadNames()); !name.empty()) attachedJoystick_ = std::move(name);
    if (attachedJoystick_.empty()) {
        if (controllerText) controllerText->SetText("No Controller Found");
        SetInteractable(false);
        return;
    }
    if (controllerText) controllerText->SetText(gamepad::ShownName(input.GamepadNames()));
    joystickFilename = Files().Path() + "/" + gamepad::MappingFileName(attachedJoystick_);
    SetInteractable(true);
    LoadControls();
}

void ConfigureControls::SetMenuActive(bool activeState) {
    // Must be computed before menuActive_ is overwritten: only the change from closed to open sets
    // it, and a repeated call with true while the page is open gives false.
    justOpened_ = activeState && !menuActive_;
    menuActive_ = activeState;
    if (menuActive_ && attachedJoystick_.empty()) InitializeControls();
}

void ConfigureControls::SetInteractable(bool on) {
    for (const Ref<Toggle>& t : selectToggles)
        if (t) t->interactable = on;
    for (const Ref<Toggle>& t : invertToggles)
        if (t) t->interactable = on;
    for (const Ref<Slider>& s : axisSliders)
        if (s) s->interactable = on;
}

// The index must be below kControls even when the list is shorter, because the error message looks
// up the control's name with it.
Label* ConfigureControls::SelectText(size_t index, const char* doing) const {
    Label* label = Entry(selectTexts, index);
    if (!label)
        Logger().Error(fmt::format("Gamepad page: no select text for control {} ({}); {} skipped", index,
                                   buttonAxisNames[index], doing));
    return label;
}

// The select text is more than display: ClearFields compares it to find which control holds an
// input, so each change of a mapping has to pass through here.
void ConfigureControls::ShowMapping(size_t index, const std::string& mapped) {
    if (Label* label = SelectText(index, "showing its mapping")) label->SetText(mapped);
    if (Label* hint = Entry(selectHints, index)) hint->SetText(std::string(gamepad::StandardName(mapped)));
}

void ConfigureControls::LoadControls() {
    if (joystickFilename.empty()) return;
    if (gamepad::LoadMappingFile(Files(), joystickFilename, controls_, Logger()) != gamepad::ReadResult::Complete)
        return;  // missing: the widgets keep what they show; stopped: the error is logged
    for (size_t i = 0; i < kControls; ++i) {
        ButtonInfo& e = Control(i);
        if (e.type() == ButtonAxis::Axis) {
            ShowMapping(i, e.joystickAxis);
            if (Toggle* invert = Entry(invertToggles, i)) invert->SetIsOn(e.invertAxis);
            if (Slider* slider = Entry(axisSliders, i)) {
                slider->SetValue(e.scaler);
                e.scaler = slider->Value();  // a scaler outside the slider's range is kept as shown
                if (Label* percent = Entry(axisTextValues, i)) percent->SetText(Percent(slider->Value()));
            }
        } else if (e.type() == ButtonAxis::Button && e.buttonKeyCode != -1) {
            ShowMapping(i, std::to_string(e.buttonKeyCode));
        }
    }
}

void ConfigureControls::ToggleSelected(int toggleIndex) {
    // The negative test comes before the casts to size_t, and the Entry test is what allows the
    // next check to dereference the toggle directly.
    if (toggleIndex < 0 || static_cast<size_t>(toggleIndex) >= kControls || !Entry(selectToggles, static_cast<size_t>(toggleIndex))) {
        Logger().Error(fmt::format("Gamepad page: no select toggle {}; the selection is unchanged", toggleIndex));
        return;
    }
    // A toggle that is being switched off stops here, so switching the others off below can't move
    // the selection even if that calls this handler again.
    if (!menuActive_ || attachedJoystick_.empty() || !selectToggles[static_cast<size_t>(toggleIndex)]->IsOn()) return;
    selectedIndex_ = toggleIndex;
    for (size_t i = 0; i < selectToggles.size(); ++i)
        if (static_cast<int>(i) != toggleIndex && selectToggles[i]) selectToggles[i]->SetIsOn(false);
}

void ConfigureControls::InvertYaw() {
    if (Toggle* invert = Entry(invertToggles, 0)) Control(0).invertAxis = invert->IsOn();
}

void ConfigureControls::OnYawSliderChange() {
    Slider* slider = Entry(axisSliders, 0);
    if (!slider) return;
    Control(0).scaler = slider->Value();
    if (Label* percent = Entry(axisTextValues, 0)) percent->SetText(Percent(slider->Value()));
}

void ConfigureControls::SaveSettings() {
    if (attachedJoystick_.empty()) return;
    const std::string name = gamepad::MappingFileName(attachedJoystick_);
    if (!Files().WriteAllText(name, gamepad::WriteMapping(controls_))) {
        Logger().Error("Gamepad mapping file " + name + " could not be written; the mapping is kept until the menu closes");
        if (noticeText) noticeText->SetText("Gamepad mapping could not be saved");
    }
    // Capture ends after a failed write too; the edited mapping then remains only in controls_.
    menuActive_ = false;
}

void ConfigureControls::Update() {
    if (!menuActive_) return;
    if (justOpened_) {
        justOpened_ = false;
        return;
    }
    if (attachedJoystick_.empty()) {
        InitializeControls();  // a pad plugged in while the page is open is taken at once
        return;
    }
    // The index is in range without a check, since it starts at 0 and ToggleSelected stores only
    // values it has tested.
    ButtonInfo& c = Control(static_cast<size_t>(selectedIndex_));
    if (c.type() == ButtonAxis::Button || c.type() == ButtonAxis::Both) CaptureButtons(c);
    if (c.type() == ButtonAxis::Axis || c.type() == ButtonAxis::Both) CaptureAxes(c);
}

void ConfigureControls::CaptureButtons(ButtonInfo& control) {
    const Input& input = GetInput();
    for (int n = 0; n < Key::JoystickButtonCount; ++n) {
        const int code = Key::JoystickButton(n);
        if (!input.GetKeyDown(code)) continue;
        const std::string text = std::to_string(code);
        // Clearing has to come before showing, or ClearFields would find the new text on the
        // selected control and wipe it. With 330 on Fire and Pause selected, pressing 330 empties
        // Fire first, then gives 330 to Pause. If 330 and 331 go down together, both former owners
        // are cleared and Pause ends with 331.
        ClearFields(text);
        ShowMapping(static_cast<size_t>(selectedIndex_), text);
        control.joystickAxis.clear();
        control.buttonKeyCode = code;
    }
}

void ConfigureControls::CaptureAxes(ButtonInfo& control) {
    const Input& input = GetInput();
    for (size_t i = 0; i < joystickSetupAxis.size(); ++i) {
        const float v = input.GetAxis(joystickSetupAxis[i]);
        const float fall = lastJoystickValues[i] - v;
        // Going from 0 to -0.3 is a fall of 0.3 and is captured; going from 0 to 1 gives -1 and is
        // not.
        if (static_cast<double>(fall) > 0.1) {
            const std::string axis(joystickSetupAxis[i]);
            ClearFields(axis);
            ShowMapping(static_cast<size_t>(selectedIndex_), axis);
            control.joystickAxis = axis;
            control.buttonKeyCode = -1;
        }
        // Stored on every scan, captured or not, so a held stick is taken once, and a slow move of
        // 0.05 per frame never adds up to a capture.
        lastJoystickValues[i] = v;
    }
}

// The selected control is not spared: if it already shows this input it is emptied as well, and
// the caller fills it again. The loop stops at kControls because Control(i) dereferences a lookup
// by name, which needs a valid position.
void ConfigureControls::ClearFields(const std::string& mapped) {
    for (size_t i = 0; i < selectTexts.size() && i < kControls; ++i) {
        Label* label = selectTexts[i].Get();
        if (!label || label->text != mapped) continue;
        ShowMapping(i, "");
        ButtonInfo& e = Control(i);
        e.joystickAxis.clear();
        e.buttonKeyCode = -1;
    }
}

}  // namespace sh
