/*
 * Builds the team lines by joining two sources on the team number: a live count of the units
 * tagged "Bot" and a copy of the ledger's totals. Both maps are ordered by that number, and so are
 * the lines.
 */
#include "ai/TeamSummary.h"

#include <fmt/format.h>

#include <map>

#include "ai/AIUnit.h"
#include "ai/SceneRecord.h"
#include "ai/TeamLedger.h"
#include "engine/core/Scene.h"

namespace sh {

std::string DescribeTeams(const Scene& scene) {
    struct Alive {
        int carriers = 0;
        int fighters = 0;
    };
    std::map<int, Alive> alive;
    for (const Entity* e : scene.FindAllWithTag("Bot"))
        if (const AIUnit* unit = e->Get<AIUnit>()) ++(unit->isCarrier ? alive[unit->team].carriers : alive[unit->team].fighters);
    std::map<int, TeamRecord> teams;
    if (const TeamLedger* ledger = FindSceneRecord<TeamLedger>(scene)) teams = ledger->Teams();
    // A team with units but no ledger record gets a zeroed one, so it still has its line; existing
    // records stay untouched.
    for (const auto& entry : alive) teams.try_emplace(entry.first);

    std::string out;
    for (const auto& [number, t] : teams) {
        const Alive& now = alive[number];
        out += fmt::format(
            "team {}: carrier {}/{}, fighters {} alive, {} launched, {} lost, kills {}, crates delivered {}, "
            "credits earned {}, upgrades {}\n",
            number, now.carriers, t.carriers, now.fighters, t.fightersLaunched, t.fightersLost, t.kills, t.cratesDelivered,
            t.creditsEarned, t.upgrades);
    }
    return out;
}

}  // namespace sh
