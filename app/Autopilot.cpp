#include "app/Autopilot.h"

#include <cmath>
#include <limits>

#include "ai/AIUnit.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "player/Player.h"
#include "stations/SpaceStation.h"

namespace sh {

namespace {

// The nearest entity of `tag` in play that `wanted` accepts, or null.
template <class Accept>
Entity* Nearest(Scene& scene, const char* tag, Vec3 from, Accept wanted) {
    Entity* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Entity* e : scene.FindAllWithTag(tag)) {
        if (!wanted(*e)) continue;
        const Vec3 d = e->Position() - from;
        const float distance = d.x * d.x + d.z * d.z;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = e;
        }
    }
    return best;
}

}  // namespace

void Autopilot::Fly(Engine& engine, Input& input) {
    bool left = false;
    bool right = false;
    bool fire = false;
    Scene* scene = engine.CurrentScene();
    Entity* ship = ship_.Get();
    if (scene && !ship) {
        if (const Player* player = scene->FindBehaviour<Player>()) ship_ = player->GetEntity().Ref();
        ship = ship_.Get();
    }
    const Player* player = ship ? ship->Get<Player>() : nullptr;
    if (scene && player && ship->InPlay() && engine.GetClock().TimeScale() > 0.0f) {
        const Vec3 at = ship->Position();
        Entity* target = Nearest(*scene, "Bot", at, [](Entity& e) {
            const AIUnit* unit = e.Get<AIUnit>();
            return unit && unit->Team() != 0;
        });
        const bool fighting = target && glm::length(Vec3(target->Position() - at) * Vec3(1, 0, 1)) < kFightRange;
        if (!fighting) {
            const int cargo = player->crateType();
            target = Nearest(*scene, "SpaceStation", at, [cargo](Entity& e) {
                const SpaceStation* station = e.Get<SpaceStation>();
                return station && (cargo == 0 || station->stationType() == cargo);
            });
        }
        Vec3 aim = target ? target->Position() : at;
        if (target && !fighting)  // a station takes crates at its pylons, not at its solid core
            if (const SpaceStation* station = target->Get<SpaceStation>()) {
                float nearest = std::numeric_limits<float>::max();
                for (const EntityRef& point : station->dockingPoints)
                    if (const Entity* p = point.Get(); p && glm::distance(p->Position(), at) < nearest) {
                        nearest = glm::distance(p->Position(), at);
                        aim = p->Position();
                    }
            }
        if (target) {
            // Left-handed, y up: the aim is to the right when forward x direction points up.
            const Vec3 forward = ship->Forward();
            const Vec3 to = aim - at;
            const float side = forward.z * to.x - forward.x * to.z;
            const float ahead = forward.x * to.x + forward.z * to.z;
            const float angle = std::atan2(side, ahead);
            right = angle > kAimCone;
            left = angle < -kAimCone;
            fire = fighting && std::abs(angle) <= 2 * kAimCone;
        }
    }
    input.SetKey('a', left);
    input.SetKey('d', right);
    input.SetKey(Key::Space, fire);
}

}  // namespace sh
