// The computer teams' lines of the match summary printed at the end of a headless run: per team,
// its carriers, its fighters alive and launched, the credits its units hold and the upgrades they
// bought. Read from the units on the field; nothing in the game reads it.
#pragma once
#include <string>

namespace sh {

class Scene;

// One line per team with a unit on the field, in team order, e.g.
// "team 2: carriers 1, fighters alive 3, fighters launched 4, credits 350, upgrades 1".
std::string DescribeTeams(const Scene& scene);

}  // namespace sh
