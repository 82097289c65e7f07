// What the battle overlay (ui/BattleOverlay.h) is told of the field each watched frame, gathered
// here where the units', stations' and ship's classes may all be seen: the live carriers and
// fighters from the teams' ledger (kept by the units as they enter play and are destroyed, so
// nothing searches the scene for them), the enemy units from the "Bot" tag index, the nearest
// station of the carried crate's colour, and the ship's shot. A unit's role, body and team mark are
// looked up once, when it first appears, not every frame: the tag index and the list kept here
// both run in creation order (unique in a scene), so last frame's entries are found beside them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "ai/AIUnit.h"
#include "ai/Helper.h"
#include "ai/SceneRecord.h"
#include "ai/TeamLedger.h"
#include "combat/Combatant.h"
#include "combat/Shot.h"
#include "content/Authoring.h"
#include "engine/physics/Physics.h"
#include "stations/SpaceStation.h"
#include "stations/TradeColours.h"
#include "stations/Trader.h"
#include "ui/BattleOverlay.h"
#include "ui/ScreenEdge.h"

namespace content {

namespace {

using Sighting = sh::BattleOverlay::Sighting;
using Kind = sh::BattleOverlay::MarkerKind;
using sh::PlaneDistance;

sh::Vec3 VelocityOf(const sh::Body* body) { return body ? body->velocity : sh::Vec3(0.0f); }

class BattleWatch {
public:
    BattleWatch(sh::Scene& scene, sh::EntityRef ship) : scene_(scene), ship_(ship) {}

    void operator()(sh::Vec3 at, bool radar, sh::BattleOverlay::Field& field) {
        const sh::Entity* ship = ship_.Get();
        const sh::Combatant* self = ship ? ship->Get<sh::Combatant>() : nullptr;
        const sh::Trader* trader = ship ? ship->Get<sh::Trader>() : nullptr;
        field.shipVelocity = VelocityOf(ship ? ship->Get<sh::Body>() : nullptr);
        field.shotSpeed = glm::length(field.shipVelocity) + sh::kShipShotBoost;
        field.reach = field.shotSpeed * sh::Shot::kLifetime;
        Count(field);
        Enemies(at, self ? self->Team() : 0, std::max(field.reach, sh::BattleOverlay::kNearRange), field.enemies);
        const int cargo = trader ? trader->crateType() : 0;
        if (radar && cargo != 0) field.station = NearestStation(at, cargo);
    }

private:
    struct Seen {
        uint64_t creation;
        const sh::AIUnit* unit;          // null for a "Bot" that is no unit
        const sh::Body* body;
        const sh::MeshRenderer* mark;    // the first team mark, for the team's colour
    };

    void Count(sh::BattleOverlay::Field& field) {
        if (!ledger_) ledger_ = sh::Ref<sh::TeamLedger>(sh::FindSceneRecord<sh::TeamLedger>(scene_));
        if (!ledger_) return;
        for (const auto& [team, r] : ledger_->Teams()) {
            field.carriers += r.carriers - r.carriersLost;
            field.fighters += r.fightersLaunched - r.fightersLost;
            field.placed = field.placed || r.carriers > 0;
        }
    }

    void Enemies(sh::Vec3 at, int team, float range, std::vector<Sighting>& out) {
        next_.clear();
        size_t old = 0;
        for (sh::Entity* e : scene_.FindAllWithTag("Bot")) {
            const uint64_t creation = e->CreationIndex();
            while (old < seen_.size() && seen_[old].creation < creation) ++old;
            next_.push_back(old < seen_.size() && seen_[old].creation == creation ? seen_[old] : Look(*e));
            const Seen& s = next_.back();
            if (!s.unit || e->IsMarkedForRemoval() || s.unit->team == team) continue;
            const sh::Vec3 position = e->Position();
            const float distance = PlaneDistance(position, at);
            if (!s.unit->isCarrier && distance >= range) continue;  // neither marked nor bracketed
            out.push_back({s.unit->isCarrier ? Kind::Carrier : Kind::Fighter, s.unit->team, position, VelocityOf(s.body),
                           s.mark ? s.mark->material.baseColor : sh::Color{}, distance, s.unit->isCarrier ? 'C' : 'F'});
        }
        seen_.swap(next_);
    }

    static Seen Look(const sh::Entity& e) {
        const sh::AIUnit* unit = e.Get<sh::AIUnit>();
        const sh::MeshRenderer* mark = nullptr;
        if (unit)
            for (const sh::EntityRef& part : unit->teamMarks)
                if ((mark = part ? part->Get<sh::MeshRenderer>() : nullptr)) break;
        return {e.CreationIndex(), unit, e.Get<sh::Body>(), mark};
    }

    std::optional<Sighting> NearestStation(sh::Vec3 at, int cargo) const {
        const sh::Entity* nearest = nullptr;
        for (const sh::Entity* e : scene_.FindAllWithTag("SpaceStation")) {
            const sh::SpaceStation* station = e->Get<sh::SpaceStation>();
            if (!station || station->stationType() != cargo) continue;
            if (!nearest || PlaneDistance(e->Position(), at) < PlaneDistance(nearest->Position(), at)) nearest = e;
        }
        if (!nearest) return std::nullopt;
        const sh::Color colour =
            sh::ByStationType(cargo, colors::kTradeGreen, colors::kTradeBlue, colors::kTradeRed, colors::kTradePurple);
        return Sighting{Kind::Station, cargo, nearest->Position(), sh::Vec3(0.0f), colour,
                        PlaneDistance(nearest->Position(), at), sh::StationLetter(cargo)[0]};
    }

    sh::Scene& scene_;
    sh::EntityRef ship_;
    sh::Ref<sh::TeamLedger> ledger_;  // found once the units have made it
    std::vector<Seen> seen_, next_;   // the "Bot" entities as last seen, in creation order
};

}  // namespace

void WatchBattle(sh::BattleOverlay& overlay, sh::Entity& ship) {
    auto watch = std::make_shared<BattleWatch>(ship.GetScene(), ship.Ref());
    overlay.player = ship.Ref();
    overlay.watch = [watch](sh::Vec3 at, bool radar, sh::BattleOverlay::Field& field) { (*watch)(at, radar, field); };
    overlay.leadAim = &sh::Helper::FirstOrderIntercept;
}

}  // namespace content
