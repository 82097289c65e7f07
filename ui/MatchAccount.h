// The account of a match that the end screens give and the headless summary prints: how long it
// lasted, what the ship did, and how the carriers fell. Filled by the battle's content from the
// ship and the teams' record, so both read the same figures.
#pragma once
#include <string>

namespace sh {

struct MatchAccount {
    double seconds = 0.0;        // game time since the battle began
    int kills = 0;               // units the ship destroyed
    int cratesDelivered = 0;     // crates a station paid the ship for
    int creditsEarned = 0;       // credits paid to the ship, its stake left out
    int credits = 0;             // credits held at the end
    int carriersByShip = 0;      // carriers the ship destroyed
    int carriersDestroyed = 0;   // carriers destroyed by anyone
    int carriers = 0;            // carriers that entered play
};

// "4:07": whole minutes and seconds, rounded down.
std::string PlayTime(double seconds);

// The end screens' lines: time, kills and crates; credits and carriers; the score's parts, with
// "New best!" when `newBest`.
std::string AccountText(const MatchAccount& account, bool newBest);

}  // namespace sh
