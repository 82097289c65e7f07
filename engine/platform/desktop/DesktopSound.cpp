// The SDL_mixer output. Channel 0 is kept for the music, which loops on it; effects take any free
// channel among the rest (a play finding none is dropped, as the voice cap would have). Clips are
// made when the catalogue is loaded: each is synthesized once, wrapped as an in-memory WAV and
// loaded through SDL_mixer, which converts it to the device's format.
#include "engine/platform/desktop/DesktopSound.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/runtime/Engine.h"

namespace sh::desktop {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 32;
constexpr int kMusicChannel = 0;

// Writes the lowest byte first whatever the host's byte order, as RIFF requires: 44100 (0xAC44)
// becomes 44 AC 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// A mono 16-bit RIFF WAV image of `sound`.
std::vector<uint8_t> WavImage(const SoundData& sound) {
    const uint32_t bytes = static_cast<uint32_t>(sound.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + bytes);
    for (char c : std::string("RIFF")) out.push_back(static_cast<uint8_t>(c));
    // The RIFF size leaves out its own 8-byte tag and length, so the 44-byte header counts as 36.
    Put32(out, 36 + bytes);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(sound.rate));
    // Bytes per second, at two bytes for each mono sample; the next two fields are the bytes per
    // sample frame and the bits per sample.
    Put32(out, static_cast<uint32_t>(sound.rate * 2));
    Put16(out, 2);
    Put16(out, 16);
    for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
    Put32(out, bytes);
    for (int16_t s : sound.samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

// Gain 1 is full volume, so 0.5 gives 64 of 128; gains outside 0 to 1 are held at the ends.
int MixerVolume(float gain) { return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

// Owns the chunks it loads, and its destructor calls SDL_mixer, so it must be destroyed before the
// mixer is closed.
class MixerOutput : public AudioOutput {
public:
    ~MixerOutput() override {
        Mix_HaltChannel(-1);
        for (Mix_Chunk* chunk : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
    }

    void Load(CueId id, const CueInfo& cue) override {
        if (chunks_.size() <= static_cast<size_t>(id)) chunks_.resize(static_cast<size_t>(id) + 1, nullptr);
        Mix_Chunk*& slot = chunks_[static_cast<size_t>(id)];
        // Loading an id again replaces its clip. The slot is cleared before the early returns, so
        // a cue that yields no samples is left silent, not pointing at freed memory.
        if (slot) Mix_FreeChunk(slot);
        slot = nullptr;
        if (!cue.make) return;
        const SoundData sound = cue.make();
        if (sound.samples.empty() || sound.rate <= 0) return;
        const std::vector<uint8_t> image = WavImage(sound);
        // The final 1 has SDL_mixer close the stream. The chunk holds its own converted samples,
        // so `image` may go at return; a failed load leaves null, which plays nothing.
        slot = Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
    }

    void PlayVoice(const Voice& voice) override {
        Mix_Chunk* chunk = Chunk(voice.cue);
        if (!chunk) return;
        const int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel < 0) return;
        // A channel keeps its volume from one clip to the next, so it is set for each voice, once
        // the channel is known.
        Mix_Volume(channel, MixerVolume(voice.gain));
        const float pan = std::clamp(voice.pan, -1.0f, 1.0f);
        // Panning only quietens the far side: pan 0.5 gives left 127 and right 255, and the centre
        // leaves both at 255.
        Mix_SetPanning(channel, static_cast<uint8_t>(255.0f * std::min(1.0f, 1.0f - pan)),
                       static_cast<uint8_t>(255.0f * std::min(1.0f, 1.0f + pan)));
    }

    void PlayMusic(CueId track, float gain) override {
        // The old track stops before the lookup, so a track without a clip means silence.
        Mix_HaltChannel(kMusicChannel);
        Mix_Chunk* chunk = Chunk(track);
        if (!chunk) return;
        Mix_Volume(kMusicChannel, MixerVolume(gain));
        Mix_PlayChannel(kMusicChannel, chunk, -1);
    }

    void SetMusicGain(float gain) override { Mix_Volume(kMusicChannel, MixerVolume(gain)); }

private:
    Mix_Chunk* Chunk(CueId id) const {
        return id >= 0 && static_cast<size_t>(id) < chunks_.size() ? chunks_[static_cast<size_t>(id)] : nullptr;
    }

    std::vector<Mix_Chunk*> chunks_;  // by CueId; null for a cue without sound
};

}  // namespace

DesktopSound::DesktopSound(Engine& engine) : engine_(engine) {
    // Stereo output with a buffer of 1024 sample frames, about 23 ms at this rate. On failure the
    // game runs on without sound.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        engine_.GetLog().Warning(std::string("No sound: ") + SDL_GetError());
        return;
    }
    opened_ = true;
    Mix_AllocateChannels(kChannels);
    // Keeps channel 0 out of the search that PlayVoice asks for with -1.
    Mix_ReserveChannels(1);  // the music's
    engine_.GetAudio().SetOutput(std::make_unique<MixerOutput>());
}

DesktopSound::~DesktopSound() {
    if (!opened_) return;
    // Detached while the mixer is still open, since the output's destructor halts channels and
    // frees chunks.
    engine_.GetAudio().SetOutput(nullptr);
    Mix_CloseAudio();
}

void DesktopSound::Handle(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            engine_.SetFocused(false);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            engine_.SetFocused(true);
    } else if (event.type == SDL_APP_WILLENTERBACKGROUND) {
        engine_.SetFocused(false);
    } else if (event.type == SDL_APP_DIDENTERFOREGROUND) {
        engine_.SetFocused(true);
    }
}

}  // namespace sh::desktop
