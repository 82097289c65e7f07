// The authored part of the game: templates, screens and the two scenes, "MainMenu" and "MainLevel".
#pragma once
#include <string>

namespace sh {
class Engine;
class Scene;
class SponsorScreen;
struct MatchAccount;
}

namespace content {

// Registers every template and both scenes with the engine.
void Register(sh::Engine& engine);
// The battle's account as the end screens give it, from the ship and the teams' record.
sh::MatchAccount ReadAccount(const sh::Scene& scene);
// "victory", "defeat" or "none yet", as the current match's end screen tells.
std::string MatchOutcome(sh::Engine& engine);
// A few lines on the state of the current match, for the end of a headless run.
std::string DescribeMatch(sh::Engine& engine);
// The menu's visible page, the gamepad page's rows and every stored setting ("NumStations: 15
// (default)" while the store does not hold it); empty outside the menu.
std::string DescribeMenu(sh::Engine& engine);
// What a player sees on the current scene's screens, as the last watched frame laid them out: one
// "hud text NAME: TEXT" line per shown text widget, then "hud marker KIND TEAM DISTANCE" per edge
// marker and "hud bracket TEAM DISTANCE" for the target bracket.
std::string DescribeHud(sh::Engine& engine);
// The local leaderboard's top ten, one "leaderboard: 1. Ann - 9000" line each ("leaderboard: none").
std::string DescribeLeaderboard(sh::Engine& engine);

}  // namespace content

namespace content {
// Signs the local player in to the leaderboard under `name` (nobody when empty).
void SignIn(sh::Engine& engine, const std::string& name);
// The game's frequency cap on sponsor cards: game seconds after a watched card before the offer
// asks for the next (`--sponsor-cap` changes it).
inline constexpr double kSponsorCapSeconds = 240.0;
// Makes the local sponsor screen the engine's advertising service, with the game's cap, as every
// run does.
sh::SponsorScreen& InstallSponsorScreen(sh::Engine& engine);
}  // namespace content
