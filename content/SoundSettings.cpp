// The sound and motion panel of the menu: three volume sliders and the reduce-motion toggle, wired
// to the SoundSettings behaviour on the panel.
#include "content/Authoring.h"
#include "ui/SoundSettings.h"

namespace content {

namespace {

sh::Slider& VolumeRow(sh::Entity& panel, const std::string& name, const std::string& caption, float y) {
    AddLabel(panel, name + "Label", caption, {0, 0}, {24, y}, {140, 26}, 18, colors::kText);
    sh::Slider& slider = AddWidget<sh::Slider>(panel, name, {0, 0}, {170, y + 5}, {300, 18}, {0, 0});
    slider.minValue = 0.0f;
    slider.maxValue = 100.0f;
    slider.wholeNumbers = true;
    return slider;
}

}  // namespace

sh::Entity& BuildSoundSettings(sh::Entity& parent) {
    const sh::Vec2 bottom{0.5f, 1.0f};
    sh::Image& back = AddWidget<sh::Image>(parent, "SoundPanel", bottom, {0, -12}, {520, 150}, bottom);
    back.color = colors::kPanel;
    sh::Entity& panel = back.GetEntity();
    sh::SoundSettings& settings = panel.Add<sh::SoundSettings>();
    sh::Ref<sh::SoundSettings> self(&settings);
    settings.masterSlider = &VolumeRow(panel, "MasterVolume", "Volume", 10);
    settings.musicSlider = &VolumeRow(panel, "MusicVolume", "Music", 42);
    settings.effectsSlider = &VolumeRow(panel, "EffectsVolume", "Effects", 74);
    settings.masterSlider->onValueChanged = [self](float v) { if (self) self->SetMasterVolume(v); };
    settings.musicSlider->onValueChanged = [self](float v) { if (self) self->SetMusicVolume(v); };
    settings.effectsSlider->onValueChanged = [self](float v) { if (self) self->SetEffectsVolume(v); };
    sh::Toggle& calm = AddWidget<sh::Toggle>(panel, "ReduceMotion", {0, 0}, {24, 108}, {360, 30}, {0, 0});
    calm.text = "Reduce motion (no shake or flashes)";
    calm.onValueChanged = [self](bool on) { if (self) self->SetReduceMotion(on); };
    settings.reduceMotionToggle = &calm;
    return panel;
}

}  // namespace content
