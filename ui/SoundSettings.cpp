/*
 * Connects the settings widgets with the stored settings and the audio volumes, in both
 * directions. Start applies the stored volumes to the audio and fills the widgets from what the
 * audio then reports. After that, each setter writes its change to the store, and volume setters
 * pass it to the audio as well.
 */
#include "ui/SoundSettings.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/WorldSound.h"
#include "engine/storage/Settings.h"
#include "settings/SettingsTable.h"
#include "ui/AudioControls.h"

namespace sh {

namespace {

void Show(const Ref<Slider>& slider, const Ref<Label>& text, int value) {
    if (slider) slider->SetValue(static_cast<float>(value));
    if (text) text->SetText(std::to_string(value) + "%");
}

}  // namespace

void SoundSettings::Start() {
    loading = true;
    const Audio& audio = AudioOf(*this);
    // Must come before the sliders are filled, since they read their values back from the audio
    // and not from the store.
    ApplyStoredVolumes(StoredSettings(), AudioOf(*this));  // clamped, as they are heard
    Show(masterSlider, masterText, audio.GetVolume(Volume::Master));
    Show(musicSlider, musicText, audio.GetVolume(Volume::Music));
    Show(effectsSlider, effectsText, audio.GetVolume(Volume::Effects));
    if (reduceMotionToggle) reduceMotionToggle->SetIsOn(setting::ReduceMotion.Read(StoredSettings()) != 0);
    loading = false;
}

void SoundSettings::SetMasterVolume(float value) {
    StoreVolume(setting::MasterVolume, Volume::Master, value, masterText);
}
void SoundSettings::SetMusicVolume(float value) {
    StoreVolume(setting::MusicVolume, Volume::Music, value, musicText);
}

void SoundSettings::SetEffectsVolume(float value) {
    StoreVolume(setting::EffectsVolume, Volume::Effects, value, effectsText);
    // Played after StoreVolume, when the audio already has the new value.
    if (!loading) PlayInterfaceCue(*this, "UiPress");  // a sample of the new level
}

void SoundSettings::StoreVolume(const StoredSetting& key, Volume which, float value, const Ref<Label>& text) {
    if (loading) return;
    // Rounded once, so that label, store and audio agree: 49.6 becomes 50 in all three.
    const int v = static_cast<int>(std::lround(value));
    if (text) text->SetText(std::to_string(v) + "%");
    key.Write(StoredSettings(), v);
    AudioOf(*this).SetVolume(which, v);
}

void SoundSettings::SetReduceMotion(bool on) {
    if (!loading) setting::ReduceMotion.Write(StoredSettings(), on ? 1 : 0);
}

}  // namespace sh
