// The sound and motion panel of the menu: three volume sliders with their percents and the
// reduce-motion toggle, wired to the SoundSettings behaviour on the panel. One row each, every row a 64-pixel target.
#include "content/Authoring.h"
#include "ui/SoundSettings.h"

namespace content {

namespace {

constexpr float kRow = 64;  // a row's height: the smallest target a finger hits reliably
constexpr float kGap = 8;
constexpr float kPad = 8;
constexpr float kWidth = 360;  // beside the menu's buttons on the compact frame

float RowY(int row) { return kPad + static_cast<float>(row) * (kRow + kGap); }

// A volume's row: its name, the slider and its percent.
sh::Slider& VolumeRow(sh::Entity& panel, const std::string& name, const std::string& caption, int row,
                      sh::Ref<sh::Label>& percent) {
    AddLabel(panel, name + "Label", caption, {0, 0}, {16, RowY(row)}, {90, kRow}, 18, colors::kText);
    sh::Slider& slider = AddWidget<sh::Slider>(panel, name, {0, 0}, {112, RowY(row)}, {kWidth - 184, kRow}, {0, 0});
    slider.minValue = 0.0f;
    slider.maxValue = 100.0f;
    slider.wholeNumbers = true;
    percent = &AddLabel(panel, name + "Value", "", {0, 0}, {kWidth - 66, RowY(row)}, {58, kRow}, 18, colors::kGold,
                        sh::TextAlign::Right);
    return slider;
}

}  // namespace

sh::Entity& BuildSoundSettings(sh::Entity& parent) {
    const sh::Vec2 topRight{1, 0};
    sh::Image& back =
        AddWidget<sh::Image>(parent, "SoundPanel", topRight, {-20, 86}, {kWidth, RowY(4) - kGap + kPad}, topRight);
    back.color = colors::kPanel;
    sh::Entity& panel = back.GetEntity();
    sh::SoundSettings& settings = panel.Add<sh::SoundSettings>();
    sh::Ref<sh::SoundSettings> self(&settings);
    settings.masterSlider = &VolumeRow(panel, "MasterVolume", "Volume", 0, settings.masterText);
    settings.musicSlider = &VolumeRow(panel, "MusicVolume", "Music", 1, settings.musicText);
    settings.effectsSlider = &VolumeRow(panel, "EffectsVolume", "Effects", 2, settings.effectsText);
    settings.masterSlider->onValueChanged = [self](float v) { if (self) self->SetMasterVolume(v); };
    settings.musicSlider->onValueChanged = [self](float v) { if (self) self->SetMusicVolume(v); };
    settings.effectsSlider->onValueChanged = [self](float v) { if (self) self->SetEffectsVolume(v); };
    sh::Toggle& calm = AddWidget<sh::Toggle>(panel, "ReduceMotion", {0, 0}, {16, RowY(3)}, {kWidth - 32, kRow}, {0, 0});
    calm.text = "Reduce motion (no shake or flashes)";
    calm.onValueChanged = [self](bool on) { if (self) self->SetReduceMotion(on); };
    settings.reduceMotionToggle = &calm;
    return panel;
}

}  // namespace content
