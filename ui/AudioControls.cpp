/*
 * Pushes the stored volumes into the audio engine at scene start, then polls the mute button and
 * the window focus on each update, with wasFocused carrying the focus from one update to the next.
 */
#include "ui/AudioControls.h"

#include "engine/audio/Audio.h"
#include "engine/audio/WorldSound.h"
#include "engine/core/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/input/Input.h"
#include "engine/storage/Settings.h"
#include "ui/PauseCanvas.h"
#include "settings/SettingsTable.h"

namespace sh {

void ApplyStoredVolumes(const Settings& settings, Audio& audio) {
    audio.SetVolume(Volume::Master, setting::MasterVolume.Read(settings));
    audio.SetVolume(Volume::Music, setting::MusicVolume.Read(settings));
    audio.SetVolume(Volume::Effects, setting::EffectsVolume.Read(settings));
}

void AudioControls::Start() {
    Audio& audio = AudioOf(*this);
    ApplyStoredVolumes(StoredSettings(), audio);
    if (!music.empty()) audio.PlayMusic(music);
    wasFocused = GetEngine().Focused();
}

void AudioControls::Update() {
    Audio& audio = AudioOf(*this);
    if (GetInput().GetButtonDown("Mute")) audio.SetMuted(!audio.Muted());
    const bool focused = GetEngine().Focused();
    // Only the change from focused to unfocused pauses, so a game resumed while still unfocused is
    // not paused again on the next update.
    if (wasFocused && !focused && pauseCanvas && Time().TimeScale() > 0.0f) pauseCanvas->PauseGame();
    wasFocused = focused;
}

}  // namespace sh
