#include "app/Autopilot.h"

#include <cmath>
#include <limits>

#include "ai/AIUnit.h"
#include "ai/Helper.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Engine.h"
#include "player/Player.h"
#include "stations/SpaceStation.h"

namespace sh {

namespace {

constexpr float kLookAhead = 90.0f;      // obstacles further along the course are passed later
constexpr float kRockClearance = 16.0f;  // the largest rock (8), the ship (3.5) and room to spare
constexpr float kCoreClearance = 22.0f;  // a station's solid core (12), the ship and room to spare
constexpr float kShotSpeed = 70.0f;      // the ship's bolts, in world units a second

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }
float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Flat(a - b)); }

// The nearest entity of `tag` in play that `wanted` accepts, or null.
template <class Accept>
Entity* Nearest(Scene& scene, const char* tag, Vec3 from, Accept wanted) {
    Entity* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Entity* e : scene.FindAllWithTag(tag)) {
        if (!e->InPlay() || !wanted(*e)) continue;
        const float distance = FlatDistance(e->Position(), from);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = e;
        }
    }
    return best;
}

// The turn from the ship's nose to `to`, in radians; positive to the right (left-handed, y up).
float TurnTo(const Entity& ship, Vec3 to) {
    const Vec3 forward = ship.Forward();
    const Vec3 d = to - ship.Position();
    return std::atan2(forward.z * d.x - forward.x * d.z, forward.x * d.x + forward.z * d.z);
}

}  // namespace

void Autopilot::Fly(Engine& engine, Input& input) {
    Scene* scene = engine.CurrentScene();
    Entity* ship = ship_.Get();
    if (scene && !ship) {
        if (const Player* player = scene->FindBehaviour<Player>()) ship_ = player->GetEntity().Ref();
        ship = ship_.Get();
    }
    const bool flying = scene && ship && ship->InPlay() && ship->Get<Player>() && engine.GetClock().TimeScale() > 0.0f;
    const Controls c = flying ? Decide(*scene, *ship, engine.GetClock().Time()) : Controls{};
    input.SetKey('a', c.left);
    input.SetKey('d', c.right);
    input.SetKey('w', c.throttleUp);
    input.SetKey('s', c.throttleDown);
    input.SetKey(Key::Space, c.fire);
    // A person's mouse resting in the middle of the screen, as a script's does: there it does not steer.
    const Screen& screen = engine.GetScreen();
    const Vec2 middle = Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) * 0.5f;
    input.SetMouse(flying, flying ? middle : Vec2(0.0f));
}

Autopilot::Controls Autopilot::Decide(Scene& scene, Entity& ship, float now) {
    const Player& player = *ship.Get<Player>();
    const Vec3 at = ship.Position();
    const int cargo = player.crateType();

    // Only a station stops the ship: then it waits for the crate the station sends.
    const bool stopped = player.Throttle() <= 0.0f;
    if (!stopped) dockedSince_ = -1.0f;
    else if (dockedSince_ < 0.0f) dockedSince_ = now;
    Entity* station = Nearest(scene, "SpaceStation", at, [cargo](Entity& e) {
        const SpaceStation* s = e.Get<SpaceStation>();
        return s && (cargo == 0 || s->stationType() == cargo);
    });
    bool waiting = stopped && cargo == 0;
    if (waiting && now - dockedSince_ > kLongestWait) {  // nothing came: out, and in again
        waiting = false;
        leaving_ = station ? station->Ref() : EntityRef();
    }

    Vec3 aim = at + ship.Forward();
    if (Entity* away = leaving_.Get(); away && FlatDistance(away->Position(), at) < kClearReach) {
        aim = at + Flat(at - away->Position());
    } else if (station && FlatDistance(station->Position(), at) < kDockingRadius && !stopped) {
        leaving_ = station->Ref();  // inside without having docked: docking happens on the way in
        aim = at + Flat(at - station->Position());
    } else {
        leaving_ = EntityRef();
        if (station) aim = station->Position();
    }
    aim = AroundObstacles(scene, at, aim);

    const Entity* enemy = Nearest(scene, "Bot", at, [](Entity& e) {
        const AIUnit* unit = e.Get<AIUnit>();
        return unit && unit->Team() != 0;
    });
    const bool fighting = enemy && FlatDistance(enemy->Position(), at) < kFightRange && player.Health() > 0.5f * player.MaxHealth();
    if (fighting) {  // leads the enemy as a person would, from how it moves
        const Body* body = enemy->Get<Body>();
        aim = Helper::FirstOrderIntercept(at, Vec3(0.0f), kShotSpeed, enemy->Position(), body ? body->velocity : Vec3(0.0f));
    }
    const float turn = TurnTo(ship, aim);
    Controls c;
    c.right = turn > kAimCone;
    c.left = turn < -kAimCone;
    c.fire = fighting && std::abs(turn) <= 2.0f * kAimCone;
    const float wanted = fighting ? 0.5f : 1.0f;
    c.throttleUp = !waiting && player.Throttle() < wanted && !throttleTapped_;
    c.throttleDown = !stopped && player.Throttle() > wanted + 0.1f && !throttleTapped_;
    throttleTapped_ = c.throttleUp || c.throttleDown;
    return c;
}

Vec3 Autopilot::AroundObstacles(Scene& scene, Vec3 at, Vec3 aim) {
    const Vec3 course = Flat(aim - at);
    const float length = glm::length(course);
    if (length <= 0.0f) return aim;
    const Vec3 dir = course / length;
    const float reach = std::min(kLookAhead, length - kCoreClearance);  // the aim's own core is no obstacle
    // The first obstacle along the course whose clearance the course cuts.
    Vec3 passAt = aim;
    float nearest = std::numeric_limits<float>::max();
    const auto consider = [&](const char* tag, float clearance) {
        for (const Entity* e : scene.FindAllWithTag(tag)) {
            const Vec3 to = Flat(e->Position() - at);
            const float along = glm::dot(to, dir);
            const float side = dir.z * to.x - dir.x * to.z;  // right of the course, as in TurnTo
            if (along <= 0.0f || along > reach || std::abs(side) >= clearance || along >= nearest) continue;
            nearest = along;
            // Pass on the side the ship is already on: the obstacle to the right, go left of it.
            const Vec3 right(dir.z, 0.0f, -dir.x);
            passAt = Flat(e->Position()) + right * (side > 0.0f ? -clearance : clearance) * 1.5f;
        }
    };
    consider("Asteroid", kRockClearance);
    consider("SpaceStation", kCoreClearance);
    return passAt;
}

}  // namespace sh
