// The computer teams' lines of the match summary printed at the end of a headless run: per team,
// its carriers alive of those placed, its fighters alive, launched and lost, its kills, the crates
// it delivered, the credits it earned and the upgrades it bought. Read from the teams' ledger and
// the units on the field; nothing in the game reads it.
#pragma once
#include <string>

namespace sh {

class Scene;

// One line per team that has had a unit, in team order, e.g.
// "team 2: carrier 1/1, fighters 7 alive, 12 launched, 5 lost, kills 9, crates delivered 14,
// credits earned 2150, upgrades 6".
std::string DescribeTeams(const Scene& scene);

}  // namespace sh
