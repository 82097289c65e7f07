// Where the sound service's voices go: an interface for the platform (SDL_mixer on the desktop)
// and the recorder that headless runs and tests use, which keeps what would have been heard.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sh {

class Audio;

using CueId = int;  // index into the sound service's catalogue; -1 is none

// A mono clip of signed 16-bit samples.
struct SoundData {
    std::vector<int16_t> samples;
    int rate = 22050;  // samples per second
};

// A catalogue entry as an output sees it. `make` synthesizes the samples; only an output that
// plays real sound calls it.
struct CueInfo {
    std::string name;
    std::function<SoundData()> make;
    bool loop = false;  // music tracks loop
};

// One play of a cue: gain 0..1 (every volume and the placement applied), pan -1 left .. 1 right.
struct Voice {
    CueId cue = -1;
    float gain = 1.0f;
    float pan = 0.0f;
    long long frame = 0;  // the engine's frame count when it was played
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Every cue of the catalogue, once, before it is first played.
    virtual void Load(CueId id, const CueInfo& cue) = 0;
    virtual void PlayVoice(const Voice& voice) = 0;
    // Starts `track` looping at `gain`, replacing the current one; -1 stops the music.
    virtual void PlayMusic(CueId track, float gain) = 0;
    virtual void SetMusicGain(float gain) = 0;
};

// The silent output: it remembers every voice it was asked to play (the first kMaxKept in full,
// then only counts) and the music, so tests and --print-audio-cues can tell what would be heard.
class AudioRecorder : public AudioOutput {
public:
    static constexpr size_t kMaxKept = 100000;

    struct Heard {
        std::string cue;
        float gain;
        float pan;
        long long frame;
    };

    // Installs a fresh recorder as `audio`'s output and returns it (it lives as long as it stays installed).
    static AudioRecorder& InstallOn(Audio& audio);

    void Load(CueId id, const CueInfo& cue) override;
    void PlayVoice(const Voice& voice) override;
    void PlayMusic(CueId track, float gain) override;
    void SetMusicGain(float gain) override { musicGain_ = gain; }

    const std::vector<Heard>& HeardVoices() const { return heard_; }
    const std::map<std::string, int>& Counts() const { return counts_; }  // plays by cue name
    int Count(const std::string& cue) const;
    const std::string& Music() const { return music_; }  // empty while none plays
    float MusicGain() const { return musicGain_; }
    void Clear();

private:
    std::vector<std::string> names_;  // by CueId
    std::vector<Heard> heard_;
    std::map<std::string, int> counts_;
    std::string music_;
    float musicGain_ = 0.0f;
};

}  // namespace sh
