/*
 * Sets up the game's content and services on an engine and turns the state of a running match into
 * plain text. Register fills the engine with templates and scenes. The reporting functions keep
 * nothing between calls: they look up the player, ledger, menu and overlay in the current scene
 * each time, so a missing one has to be handled at each use. DescribeMatch draws on most of the
 * others, taking the result from MatchOutcome and the totals from ReadAccount. SignIn and
 * InstallSponsorScreen each build a service and hand its ownership to the engine.
 */
#include "content/Content.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "ai/SceneRecord.h"
#include "ai/TeamLedger.h"
#include "ai/TeamSummary.h"
#include "content/Authoring.h"
#include "engine/services/LocalLeaderboard.h"
#include "engine/services/SponsorScreen.h"
#include "player/Player.h"
#include "settings/SettingsTable.h"
#include "stations/TradeColours.h"
#include "ui/MatchAccount.h"
#include "ui/PauseCanvas.h"
#include "ui/Tips.h"
#include "ui/UpgradeMenu.h"

namespace content {

void Register(sh::Engine& engine) {
    RegisterSounds(engine);
    RegisterEffects(engine);
    RegisterArsenal(engine);
    RegisterStations(engine);
    RegisterUnits(engine);
    RegisterAsteroids(engine);
    RegisterPlayerShip(engine);
    RegisterMainLevel(engine);
    RegisterMainMenu(engine);
    // Stays last: run before the groups above, it could report templates that had merely not been
    // registered yet.
    engine.Templates().ReportMissing(engine.GetLog());
}

namespace {

std::string_view CargoName(int crateType) {
    static constexpr std::string_view kNone = "none", kGreen = "green", kBlue = "blue", kRed = "red", kPurple = "purple";
    // Zero means an empty hold and is answered here, so ByStationType is asked only about real
    // crate types. The names are static, so the returned view outlives the call.
    return crateType == 0 ? kNone : sh::ByStationType(crateType, kGreen, kBlue, kRed, kPurple);
}

// The upgrade buttons bought, in the menu's order, or "none".
std::string UpgradesBought(const sh::Scene& scene) {
    const sh::UpgradeMenu* menu = scene.FindBehaviour<sh::UpgradeMenu>();
    std::string names;
    // Without a menu the loop runs over an empty list and the result is "none". The separator goes
    // before each name but the first, giving "A, B".
    for (const std::string& name : menu ? menu->BoughtNames() : std::vector<std::string>{})
        names += (names.empty() ? "" : ", ") + name;
    return names.empty() ? "none" : names;
}

std::string_view DifficultyName(sh::Engine& engine) {
    // The level indexes the name table directly, so it must lie within that table.
    return sh::setting::kDifficultyNames[StoredDifficultyLevel(engine.GetSettings())];
}

// Degrees from +z, clockwise seen from above, 0 up to 360.
double ShipHeading(const sh::Entity& ship) {
    const sh::Vec3 f = ship.Forward();
    // Passing x before z puts 0 at +z and 90 at +x. A ship facing -x gives -90, which the next
    // line turns into 270.
    const double degrees = std::atan2(f.x, f.z) * 180.0 / 3.14159265358979323846;
    const double heading = degrees < 0.0 ? degrees + 360.0 : degrees;
    return heading >= 359.95 ? 0.0 : heading;  // so that it never prints as 360.0
}

}  // namespace

sh::MatchAccount ReadAccount(const sh::Scene& scene) {
    sh::MatchAccount a;
    // Without a player these fields keep the values a new MatchAccount starts with.
    if (const sh::Player* player = scene.FindBehaviour<sh::Player>()) {
        a.seconds = player->MatchSeconds();
        a.kills = player->kills();
        a.cratesDelivered = player->CratesDelivered();
        a.creditsEarned = player->CreditsEarned();
        a.credits = player->credits();
    }
    if (const sh::TeamLedger* ledger = sh::FindSceneRecord<sh::TeamLedger>(scene))
        for (const auto& [team, r] : ledger->Teams()) {
            // Summed over all teams: two teams with 3 and 2 carriers give 5.
            a.carriers += r.carriers;
            a.carriersDestroyed += r.carriersLost;
            a.carriersByShip += r.carriersLostToShip;
        }
    return a;
}

std::string MatchOutcome(sh::Engine& engine) {
    sh::Scene* scene = engine.CurrentScene();
    // The overlay's title is the one record of how the match ended.
    const sh::PauseCanvas* overlay = scene ? scene->FindBehaviour<sh::PauseCanvas>() : nullptr;
    const std::string title = overlay && overlay->titleText ? overlay->titleText->text : "";
    // The match is by exact text, so rewording either title on the end screen would make a
    // finished match read as "none yet".
    return title == "Victory!" ? "victory" : title == "Defeat!" ? "defeat" : "none yet";
}

std::string DescribeMatch(sh::Engine& engine) {
    sh::Scene* scene = engine.CurrentScene();
    const sh::Player* player = scene ? scene->FindBehaviour<sh::Player>() : nullptr;
    // A player is only found through a scene, so past this test the scene is known to exist and is
    // dereferenced freely below.
    if (!player) return "match: none\n";
    const std::string outcome = MatchOutcome(engine);
    const sh::MatchAccount account = ReadAccount(*scene);
    std::ostringstream out;
    if (outcome != "none yet")  // the end screens stop game time, so the clock still reads the moment of the end
        out << "outcome: " << outcome << " at " << fmt::format("{:.1f}", engine.GetClock().Time()) << " s\n";
    else
        out << "outcome: none yet\n";
    // The DescribeTeams text closes this block with no line feed added, so it must end its own
    // last line or the ship position would run on from it.
    out << "score: " << player->Score() << "\n"
        << "kills: " << player->kills() << "\n"
        << "carriers destroyed by you: " << account.carriersByShip << "\n"
        << "credits: " << player->credits() << "\n"
        << "cargo: " << CargoName(player->crateType()) << "\n"
        << "upgrades bought: " << UpgradesBought(*scene) << "\n"
        << "high score: " << sh::setting::HighScore.Read(engine.GetSettings()) << "\n"
        << "difficulty: " << DifficultyName(engine) << "\n"
        << "asteroids left: " << scene->FindAllWithTag("Asteroid").size() << "\n"
        << sh::DescribeTeams(*scene);
    const sh::Vec3 at = player->GetEntity().Position();
    char position[96];
    // Bounded by the buffer: an overlong line would be cut, losing its line feed, rather than
    // overrun it.
    std::snprintf(position, sizeof position, "ship position: %.3f %.3f\n", at.x, at.z);
    out << position;
    out << "ship heading: " << fmt::format("{:.1f}", ShipHeading(player->GetEntity())) << "\n"
        << "shots fired: " << player->ShotsFired() << "\n";
    out << "time played: " << sh::PlayTime(account.seconds) << "\n"
        << "crates delivered: " << account.cratesDelivered << "\n"
        << "credits earned: " << account.creditsEarned << "\n"
        << "carriers destroyed: " << account.carriersByShip << " by the ship, " << account.carriersDestroyed << " of "
        << account.carriers << " in all\n";
    if (const sh::TipCoach* tips = scene->FindBehaviour<sh::TipCoach>())
        for (const std::string& tip : tips->Shown()) out << "tip: " << tip << "\n";
    return out.str();
}

std::string DescribeLeaderboard(sh::Engine& engine) {
    const std::vector<std::string> top = sh::PauseCanvas::TopTen(engine.GetLeaderboard());
    std::string lines;
    for (const std::string& line : top) lines += "leaderboard: " + line + "\n";
    return top.empty() ? "leaderboard: none\n" : lines;
}

void SignIn(sh::Engine& engine, const std::string& name) {
    auto board = std::make_unique<sh::LocalLeaderboard>(engine);
    // Must precede the move below, which leaves the local pointer null.
    board->SignIn(name);
    engine.SetLeaderboard(std::move(board));
}

sh::SponsorScreen& InstallSponsorScreen(sh::Engine& engine) {
    // The scene is asked for through the engine at each call, not captured once, so the screen
    // follows scene changes. The engine is held by reference and must outlive the screen.
    auto screen = std::make_unique<sh::SponsorScreen>(engine, [&engine] { return engine.CurrentScene(); });
    // Taken before the move, which hands over the pointer but leaves the object in place. The
    // returned reference is good only while the engine keeps this screen.
    sh::SponsorScreen& installed = *screen;
    installed.SetFrequencyCap(kSponsorCapSeconds);
    engine.SetAdvertising(std::move(screen));
    return installed;
}

}  // namespace content
