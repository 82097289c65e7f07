// The output of tests and headless runs, which keeps what would have been heard and never
// synthesizes: InstallOn, Load, PlayVoice, PlayMusic, Count, Clear.
#include "engine/audio/Audio.h"

namespace sh {

AudioRecorder& AudioRecorder::InstallOn(Audio& audio) {
    auto recorder = std::make_unique<AudioRecorder>();
    AudioRecorder& installed = *recorder;
    audio.SetOutput(std::move(recorder));
    return installed;
}

void AudioRecorder::Load(CueId id, const CueInfo& cue) {
    if (names_.size() <= static_cast<size_t>(id)) names_.resize(static_cast<size_t>(id) + 1);
    names_[static_cast<size_t>(id)] = cue.name;
}

void AudioRecorder::PlayVoice(const Voice& voice) {
    const std::string& name = names_.at(static_cast<size_t>(voice.cue));
    ++counts_[name];
    if (heard_.size() < kMaxKept) heard_.push_back({name, voice.gain, voice.pan, voice.frame});
}

void AudioRecorder::PlayMusic(CueId track, float gain) {
    music_ = track >= 0 ? names_.at(static_cast<size_t>(track)) : std::string();
    musicGain_ = gain;
}

int AudioRecorder::Count(const std::string& cue) const {
    auto found = counts_.find(cue);
    return found == counts_.end() ? 0 : found->second;
}

void AudioRecorder::Clear() {
    heard_.clear();
    counts_.clear();
}

}  // namespace sh
