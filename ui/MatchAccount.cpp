/*
 * Formats a match's figures as text, with AccountText building its lines around the time that
 * PlayTime gives.
 */
#include "ui/MatchAccount.h"

#include <cmath>
#include <cstdio>

namespace sh {

std::string PlayTime(double seconds) {
    // Zero, negative and NaN times fail the test and give 0:00; 247.9 becomes 247, shown as 4:07.
    const long long whole = seconds > 0.0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

// The score adds kills to the credits held, not those earned: 12 kills and 300 credits give 312.
std::string AccountText(const MatchAccount& a, bool newBest) {
    return "Time played " + PlayTime(a.seconds) + "\n" +
           "Kills " + std::to_string(a.kills) + " · Crates delivered " + std::to_string(a.cratesDelivered) + "\n" +
           "Credits earned " + std::to_string(a.creditsEarned) + "\n" +
           "Carriers destroyed: " + std::to_string(a.carriersByShip) + " by you, " +
           std::to_string(a.carriersDestroyed) + " of " + std::to_string(a.carriers) + " in all\n" +
           "Score " + std::to_string(a.kills + a.credits) + " = " + std::to_string(a.kills) + " kills + " +
           std::to_string(a.credits) + " credits" + (newBest ? "\nNew best!" : "");
}

}  // namespace sh
