// The computer teams' record of the match, kept for the summary only (no rule reads it): what
// each team placed, launched, lost, destroyed, delivered and earned. The units write it as things
// happen, so it keeps what destroyed units did.
// Random draws: none.
#pragma once
#include <map>

#include "engine/core/Behaviour.h"

namespace sh {

struct TeamRecord {
    int carriers = 0;          // carriers that entered play
    int carriersLost = 0;
    int carriersLostToShip = 0;  // of those, destroyed by the player's ship
    int fightersLaunched = 0;
    int fightersLost = 0;
    int kills = 0;             // enemy units and ships destroyed by the team's fire
    int carriersDestroyed = 0; // of those kills, carriers
    int cratesDelivered = 0;   // crates paid for by a station
    long long creditsEarned = 0;  // deliveries, caught crates and gold; not the shares passed up
    int upgrades = 0;          // shot levels, shields and tactical upgrades paid for
};

class TeamLedger : public Behaviour {
public:
    static constexpr const char* kTag = "TeamLedger";

    TeamRecord& Team(int team) { return teams_[team]; }
    const std::map<int, TeamRecord>& Teams() const { return teams_; }

private:
    std::map<int, TeamRecord> teams_;  // by team number
};

}  // namespace sh
