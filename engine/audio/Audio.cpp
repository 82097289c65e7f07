/*
 * Turns plays of named cues into voices with a gain and a pan for the installed output, and tracks
 * the current music. Define fills the catalogue and loads each cue into the output; PlayInterface
 * and PlayAt both go through Play, which applies silence, pause, the voice cap and the volumes.
 * Changes to volume, mute or focus go through ApplyMusicGain, since music keeps sounding after it
 * is started while voices get their gain once.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace sh {

Placement PlaceSound(Vec3 at, const Listener& listener) {
    Placement p;
    const float distance = glm::length(at - listener.position);
    // The finite test is needed for NaN, which would pass the distance comparison.
    if (!std::isfinite(distance) || distance > Audio::kFarDistance) return {0.0f, 0.0f};
    // At distance 80 the gain is 40 / 80 = 0.5; at 400 it is still 0.1, and beyond that the sound
    // is cut.
    p.gain = distance <= Audio::kNearDistance ? 1.0f : Audio::kNearDistance / distance;
    const Vec4 clip = listener.viewProjection * Vec4(at, 1.0f);
    // Dividing by a w near zero would blow the pan up, and a negative w would swap left and right.
    if (clip.w > 1e-4f)
        p.pan = std::clamp(clip.x / clip.w, -1.0f, 1.0f);
    else  // behind the camera: hard to the side it is on
        p.pan = clip.x > 0.0f ? 1.0f : clip.x < 0.0f ? -1.0f : 0.0f;
    return p;
}

Audio::Audio(const Clock& clock, Log& log) : clock_(clock), log_(log), output_(std::make_unique<AudioRecorder>()) {}

Audio::~Audio() = default;

CueId Audio::Define(const std::string& name, std::function<SoundData()> make, CueOptions options) {
    auto found = byName_.find(name);
    // A name defined again keeps its id, so music_ and ids held by callers still refer to it.
    const CueId id = found != byName_.end() ? found->second : static_cast<CueId>(cues_.size());
    if (found == byName_.end()) {
        cues_.emplace_back();
        byName_.emplace(name, id);
    }
    Cue& cue = cues_[static_cast<size_t>(id)];
    cue.info = {name, std::move(make), options.loop};
    cue.options = options;
    output_->Load(id, cue.info);
    return id;
}

CueId Audio::Find(std::string_view name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? -1 : found->second;
}

const std::string& Audio::Name(CueId id) const {
    static const std::string none;
    return id >= 0 && static_cast<size_t>(id) < cues_.size() ? cues_[static_cast<size_t>(id)].info.name : none;
}

void Audio::SetOutput(std::unique_ptr<AudioOutput> output) {
    output_ = output ? std::move(output) : std::make_unique<AudioRecorder>();
    for (size_t i = 0; i < cues_.size(); ++i) output_->Load(static_cast<CueId>(i), cues_[i].info);
    if (music_ >= 0) {
        const CueId track = music_;
        // Cleared first because PlayMusic returns early for the track it believes is already
        // playing. The cues are loaded above so that the new output knows the track.
        music_ = -1;
        PlayMusic(Name(track));
    }
}

// The pointer leads into cues_, which Define may grow, so it must not be kept across a Define.
Audio::Cue* Audio::Lookup(std::string_view name) {
    const CueId id = Find(name);
    if (id >= 0) return &cues_[static_cast<size_t>(id)];
    // Without any catalogue (engine tests, tools) the game is silent by design and says nothing.
    if (!cues_.empty() && reportedUnknown_.insert(std::string(name)).second)
        log_.Warning("No sound cue named \"" + std::string(name) + "\"");
    return nullptr;
}

void Audio::PlayInterface(std::string_view cue) { Play(cue, {}, false); }

void Audio::PlayAt(std::string_view cue, Vec3 position) {
    // A listener set in this frame or the one before counts, so a sound may be played before the
    // ship has updated its listener. The starting value of -10 means none has been set.
    const bool heard = clock_.FrameCount() - listenerFrame_ <= 1;
    Play(cue, heard ? PlaceSound(position, listener_) : Placement{}, true);
}

void Audio::Play(std::string_view name, Placement placement, bool world) {
    Cue* cue = Lookup(name);
    // The lookup comes first, so an unknown name is reported even while muted or paused.
    if (!cue || Silent() || (world && clock_.TimeScale() <= 0.0f)) return;
    const long long frame = clock_.FrameCount();
    if (cue->frame != frame) {
        cue->frame = frame;
        cue->playsThisFrame = 0;
    }
    if (cue->playsThisFrame >= cue->options.voiceCap) return;
    const float gain = Gain(Volume::Master) * Gain(Volume::Effects) * cue->options.volume * placement.gain;
    // Inaudible plays leave before they are counted, so distant sounds don't use up the cap for
    // near ones.
    if (gain <= 0.0f) return;
    ++cue->playsThisFrame;
    output_->PlayVoice({static_cast<CueId>(cue - cues_.data()), gain, placement.pan, frame});
}

void Audio::PlayMusic(std::string_view track) {
    const CueId id = Find(track);
    if (id < 0) {
        Lookup(track);  // logs it
        return;
    }
    if (id == music_) return;
    music_ = id;
    // Starts at gain 0, then ApplyMusicGain sets the real level, so a track started while muted
    // stays silent.
    output_->PlayMusic(id, 0.0f);
    ApplyMusicGain();
}

void Audio::StopMusic() {
    if (music_ < 0) return;
    music_ = -1;
    output_->PlayMusic(-1, 0.0f);
}

void Audio::SetListener(const Listener& listener) {
    listener_ = listener;
    listenerFrame_ = clock_.FrameCount();
}

void Audio::SetVolume(Volume which, int value) {
    volumes_[static_cast<int>(which)] = std::clamp(value, 0, 100);
    ApplyMusicGain();
}

void Audio::SetMuted(bool muted) {
    muted_ = muted;
    ApplyMusicGain();
}

void Audio::SetFocused(bool focused) {
    focused_ = focused;
    ApplyMusicGain();
}

void Audio::ApplyMusicGain() {
    if (music_ < 0) return;
    const float level = cues_[static_cast<size_t>(music_)].options.volume;
    // With master 100, music 60 and a track level of 0.5 the gain is 1.0 * 0.6 * 0.5 = 0.3.
    output_->SetMusicGain(Silent() ? 0.0f : Gain(Volume::Master) * Gain(Volume::Music) * level);
}

}  // namespace sh
