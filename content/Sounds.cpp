// Every sound of the game, synthesized from a few lines each when an output first needs samples
// (headless runs never make them). A sound is a list of layers, each a waveform gliding from one
// pitch to another under a short attack and a falling tail; noise layers pass a one-pole low-pass
// whose cut-off glides the same way. The two music loops are slow chords of pure tones with integer
// frequencies over a whole number of seconds, so every tone ends its loop in phase and the loop has
// no click. Generators are fixed: the same sound every run, and no draw from the game's random
// sequence.
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/Authoring.h"
#include "engine/audio/Audio.h"

namespace content {

namespace {

constexpr int kRate = 22050;
constexpr float kTau = 6.28318531f;
constexpr float kEffectPeak = 0.4f;  // of full scale

enum class Wave { Sine, Square, Saw, Noise };

struct Layer {
    Wave wave;
    float from;          // Hz (a noise layer: the low-pass cut-off)
    float to;            // Hz at the end of the layer
    float start;         // s
    float length;        // s
    float gain;          // 0..1
    float attack = 0.005f;  // s
};

int16_t ToSample(float v) { return static_cast<int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, v)) * 32000.0f)); }

sh::SoundData Render(std::vector<Layer> layers) {
    float total = 0.0f;
    for (const Layer& l : layers) total = std::fmax(total, l.start + l.length);
    std::vector<float> mix(static_cast<size_t>(total * kRate) + 1, 0.0f);
    uint32_t noise = 0x1234567u;
    for (const Layer& l : layers) {
        const size_t first = static_cast<size_t>(l.start * kRate);
        const size_t count = static_cast<size_t>(l.length * kRate);
        float phase = 0.0f;
        float filtered = 0.0f;
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float u = t / l.length;
            const float freq = l.from * std::pow(l.to / l.from, u);  // an even glide to the ear
            const float envelope = std::fmin(1.0f, t / l.attack) * (1.0f - u) * (1.0f - u);
            phase += freq / kRate;
            phase -= std::floor(phase);
            float v = 0.0f;
            switch (l.wave) {
                case Wave::Sine: v = std::sin(kTau * phase); break;
                case Wave::Square: v = phase < 0.5f ? 0.6f : -0.6f; break;
                case Wave::Saw: v = 2.0f * phase - 1.0f; break;
                case Wave::Noise: {
                    noise = noise * 1664525u + 1013904223u;
                    const float white = static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
                    filtered += (1.0f - std::exp(-kTau * freq / kRate)) * (white - filtered);
                    v = filtered * 1.8f;
                    break;
                }
            }
            mix[first + i] += v * envelope * l.gain;
        }
    }
    // Every effect peaks at the same level, well below full scale, so that a handful of voices
    // mixed together stay clear of clipping; the cues' own volumes set how loud each is heard.
    float peak = 0.0f;
    for (float v : mix) peak = std::fmax(peak, std::fabs(v));
    const float scale = peak > 0.0f ? kEffectPeak / peak : 0.0f;
    sh::SoundData out;
    out.rate = kRate;
    out.samples.reserve(mix.size());
    for (float v : mix) out.samples.push_back(ToSample(v * scale));
    return out;
}

// Notes of `length` each, one after the other.
std::vector<Layer> Arpeggio(Wave wave, std::initializer_list<float> notes, float length, float gain) {
    std::vector<Layer> layers;
    float at = 0.0f;
    for (float n : notes) {
        layers.push_back({wave, n, n, at, length * 1.6f, gain});
        at += length;
    }
    return layers;
}

// A loop of `seconds` (whole) of chords, each an equal share, faded in and out so that they
// overlap smoothly; a low drone holds under all of them.
sh::SoundData Ambient(std::vector<std::vector<int>> chords, int seconds, int drone, float gain) {
    const size_t count = static_cast<size_t>(seconds) * kRate;
    const float share = static_cast<float>(seconds) / static_cast<float>(chords.size());
    sh::SoundData out;
    out.rate = kRate;
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const double phaseTime = static_cast<double>(i) / kRate;  // long loops need the precision
        const float t = static_cast<float>(phaseTime);
        auto tone = [phaseTime](int hz) { return static_cast<float>(std::sin(6.283185307179586 * hz * phaseTime)); };
        float v = 0.35f * tone(drone) *
                  (0.8f + 0.2f * std::sin(kTau * t / static_cast<float>(seconds)));
        for (size_t c = 0; c < chords.size(); ++c) {
            // Each chord swells over its share and half of each neighbour's, wrapping at the loop.
            float d = std::fabs(t - (static_cast<float>(c) + 0.5f) * share);
            d = std::fmin(d, static_cast<float>(seconds) - d);
            if (d >= share) continue;
            const float swell = 0.5f + 0.5f * std::cos(kTau * 0.5f * d / share);
            for (int f : chords[c]) v += 0.22f * swell * tone(f);
        }
        out.samples[i] = ToSample(v * gain);
    }
    return out;
}

struct CueRecipe {
    const char* name;
    std::vector<Layer> layers;
    sh::CueOptions options;
};

std::vector<CueRecipe> Recipes() {
    using W = Wave;
    std::vector<CueRecipe> r = {
        {"BlasterShot", {{W::Square, 1400, 300, 0, 0.12f, 0.28f}, {W::Noise, 6000, 2000, 0, 0.05f, 0.12f}}, {0.6f, 3}},
        {"PlasmaShot", {{W::Saw, 520, 130, 0, 0.22f, 0.3f}, {W::Sine, 780, 260, 0, 0.22f, 0.3f}}, {0.6f, 3}},
        {"MissileLaunch", {{W::Noise, 2500, 500, 0, 0.6f, 0.5f, 0.04f}, {W::Sine, 140, 70, 0, 0.4f, 0.3f}}, {0.7f, 2}},
        {"MineDrop", {{W::Sine, 320, 150, 0, 0.18f, 0.5f}, {W::Square, 160, 120, 0, 0.06f, 0.2f}}, {0.7f, 2}},
        {"ShieldHit", {{W::Sine, 1300, 900, 0, 0.3f, 0.35f}, {W::Sine, 1950, 1500, 0, 0.25f, 0.2f}, {W::Noise, 5000, 3000, 0, 0.08f, 0.15f}}, {0.8f, 2}},
        {"HullHit", {{W::Noise, 1200, 300, 0, 0.25f, 0.6f}, {W::Square, 95, 50, 0, 0.2f, 0.3f}}, {0.9f, 2}},
        {"Impact", {{W::Noise, 3000, 800, 0, 0.09f, 0.5f}, {W::Sine, 300, 150, 0, 0.08f, 0.3f}}, {0.5f, 3}},
        {"ExplosionSmall", {{W::Noise, 1800, 200, 0, 0.55f, 0.7f}, {W::Sine, 90, 40, 0, 0.4f, 0.4f}}, {0.7f, 3}},
        {"ExplosionLarge", {{W::Noise, 1000, 90, 0, 1.6f, 0.8f, 0.01f}, {W::Sine, 65, 28, 0, 1.3f, 0.6f}, {W::Noise, 3000, 400, 0.15f, 0.8f, 0.4f}}, {1.0f, 2}},
        {"GoldPickup", {{W::Sine, 988, 988, 0, 0.12f, 0.35f}, {W::Sine, 1319, 1319, 0.07f, 0.25f, 0.35f}}, {0.7f, 2}},
        {"CrateCaught", {{W::Square, 520, 790, 0, 0.16f, 0.25f}, {W::Sine, 1040, 1580, 0, 0.16f, 0.2f}}, {0.7f, 1}},
        {"CrateDelivered", Arpeggio(W::Sine, {523, 659, 784, 1047}, 0.08f, 0.35f), {0.8f, 1}},
        {"StationMessage", {{W::Sine, 880, 880, 0, 0.1f, 0.3f}, {W::Sine, 660, 660, 0.1f, 0.16f, 0.3f}}, {0.6f, 1}},
        {"LowHull", {{W::Square, 660, 660, 0, 0.14f, 0.3f}, {W::Square, 660, 660, 0.2f, 0.14f, 0.3f}}, {0.6f, 1}},
        {"StorePurchase", {{W::Sine, 784, 784, 0, 0.1f, 0.35f}, {W::Sine, 1175, 1175, 0.08f, 0.3f, 0.35f}, {W::Noise, 8000, 6000, 0.08f, 0.05f, 0.1f}}, {0.8f, 1}},
        {"NotEnoughCredits", {{W::Square, 220, 180, 0, 0.28f, 0.3f}, {W::Square, 165, 140, 0, 0.28f, 0.2f}}, {0.7f, 1}},
        {"UiPress", {{W::Sine, 1100, 900, 0, 0.05f, 0.4f, 0.002f}}, {0.5f, 1}},
        {"Pause", {{W::Sine, 660, 440, 0, 0.2f, 0.35f}, {W::Sine, 990, 660, 0, 0.2f, 0.15f}}, {0.6f, 1}},
        {"Victory", Arpeggio(W::Square, {523, 659, 784, 1047, 1319}, 0.14f, 0.22f), {0.8f, 1}},
        {"Defeat", Arpeggio(W::Saw, {392, 330, 262, 196}, 0.3f, 0.25f), {0.8f, 1}},
    };
    return r;
}

}  // namespace

void RegisterSounds(sh::Engine& engine) {
    sh::Audio& audio = engine.GetAudio();
    for (CueRecipe& recipe : Recipes())
        audio.Define(recipe.name, [layers = std::move(recipe.layers)] { return Render(layers); }, recipe.options);
    sh::CueOptions music;
    music.volume = 0.5f;
    music.loop = true;
    audio.Define("BattleMusic", [] { return Ambient({{110, 131, 165}, {87, 110, 131}, {131, 165, 196}, {98, 123, 147}}, 24, 55, 0.5f); }, music);
    audio.Define("MenuMusic", [] { return Ambient({{262, 330, 392}, {220, 262, 330}, {175, 220, 262}, {196, 247, 294}}, 24, 65, 0.4f); }, music);
}

}  // namespace content
