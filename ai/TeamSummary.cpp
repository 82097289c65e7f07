#include "ai/TeamSummary.h"

#include <fmt/format.h>

#include <map>

#include "ai/AIUnit.h"
#include "engine/core/Scene.h"

namespace sh {

std::string DescribeTeams(const Scene& scene) {
    struct Team {
        int carriers = 0;
        int fighters = 0;
        int launched = 0;
        long long credits = 0;
        int upgrades = 0;
    };
    std::map<int, Team> teams;
    for (const Entity* e : scene.FindAllWithTag("Bot")) {
        const AIUnit* unit = e->Get<AIUnit>();
        if (!unit) continue;
        Team& t = teams[unit->team];
        (unit->isCarrier ? t.carriers : t.fighters) += 1;
        t.launched += unit->tally().fightersLaunched;
        t.credits += unit->credits();
        t.upgrades += unit->tally().upgradesBought;
    }
    std::string out;
    for (const auto& [number, t] : teams)
        out += fmt::format("team {}: carriers {}, fighters alive {}, fighters launched {}, credits {}, upgrades {}\n", number,
                           t.carriers, t.fighters, t.launched, t.credits, t.upgrades);
    return out;
}

}  // namespace sh
