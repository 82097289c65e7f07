// The table of every stored setting: its key, its default and the range a match accepts. This is
// the one place these are written; map generation, the ship, the screens, the command line's
// `--set` and the menu's sliders all read them from here.
//
//     const int stations = setting::NumStations.Read(StoredSettings());
//     setting::HighScore.Write(StoredSettings(), score);  // writes and saves at once
//
// `lowest` and `highest` are what a player may choose (the command line refuses anything else, the
// sliders take them as their range); readers that must stay safe with a hand-edited store clamp
// on their own.
#pragma once
#include <array>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace sh {

class Settings;

struct StoredSetting {
    std::string_view name;  // the key in the store
    int defaultValue;       // what every reader passes when the key is missing
    int lowest;             // smallest value a player may choose
    int highest;            // largest value a player may choose

    int Read(const Settings& store) const;
    // Read, brought within lowest..highest: a stored file may hold any number.
    int ReadWithin(const Settings& store) const;
    // Writes the value and saves the store at once, as every writer does. False when the save
    // failed (the value stays in memory).
    bool Write(Settings& store, int value) const;
    bool Accepts(int value) const { return value >= lowest && value <= highest; }
};

namespace setting {

inline constexpr StoredSetting AIUnitCap{"AIUnitCap", 10, 1, 20};           // fighters a carrier keeps alive
inline constexpr StoredSetting NumStations{"NumStations", 15, 4, 30};       // one per colour at least
inline constexpr StoredSetting NumAsteroids{"NumAsteroids", 10, 0, 25};     // asteroid fields
inline constexpr StoredSetting NumCarriers{"NumCarriers", 5, 1, 10};        // computer carriers
inline constexpr StoredSetting Steering{"Steering", 0, 0, 1};               // 0 swipe, else touch steering
inline constexpr StoredSetting InvertControls{"InvertControls", 0, 0, 1};   // 1 inverts steering
inline constexpr StoredSetting DontShowContDialog{"DontShowContDialog", 0, 0, 1};  // 1 skips the offer's dialog
inline constexpr StoredSetting HighScore{"HighScore", 0, 0, INT_MAX};       // best match score so far
inline constexpr StoredSetting MasterVolume{"MasterVolume", 100, 0, 100};   // every sound
inline constexpr StoredSetting MusicVolume{"MusicVolume", 60, 0, 100};      // the music, under the master
inline constexpr StoredSetting EffectsVolume{"EffectsVolume", 100, 0, 100}; // every other sound, under the master
inline constexpr StoredSetting ReduceMotion{"ReduceMotion", 0, 0, 1};       // 1: no screen shake or flashes
inline constexpr StoredSetting CameraZoom{"CameraZoom", 100, 70, 180};      // the battle camera's distance, percent
inline constexpr StoredSetting RenderQuality{"RenderQuality", 0, 0, 2};     // the browser's picture: 0 Auto, 1 Low, 2 High (engine/core/RenderScale.h)
inline constexpr StoredSetting Tips{"Tips", 1, 0, 1};                       // 1: the battle shows its tips
inline constexpr StoredSetting TipsSeen{"TipsSeen", 0, 0, INT_MAX};         // a bit per tip already shown
inline constexpr StoredSetting Difficulty{"Difficulty", 1, 0, 2};           // 0 Easy, 1 Normal, 2 Hard

inline constexpr std::array<const StoredSetting*, 17> All = {
    &AIUnitCap, &NumStations, &NumAsteroids, &NumCarriers, &Steering, &InvertControls, &DontShowContDialog,
    &HighScore, &MasterVolume, &MusicVolume, &EffectsVolume, &ReduceMotion,
    &CameraZoom, &RenderQuality, &Tips, &TipsSeen, &Difficulty};
// The names of the Difficulty values, as the settings page and the summary show them.
inline constexpr std::array<std::string_view, 3> kDifficultyNames = {"Easy", "Normal", "Hard"};
static_assert(Difficulty.lowest == 0 && Difficulty.highest + 1 == static_cast<int>(kDifficultyNames.size()));

// The entry named `name` (exact spelling), or null.
const StoredSetting* Find(std::string_view name);

// One "KEY=VALUE" from outside (the command line). `error` is empty when the key is in the table
// and the value is a whole number in its range; else it is one line naming what is wrong.
struct Assignment {
    const StoredSetting* setting = nullptr;
    int value = 0;
    std::string error;
};
Assignment ParseAssignment(std::string_view text);

// Checks every "KEY=VALUE" first and only then writes them all and saves, so one bad text leaves
// the store as it was. Returns that text's error line, or empty when everything was stored.
std::string StoreAssignments(Settings& store, const std::vector<std::string>& texts);

}  // namespace setting
}  // namespace sh
