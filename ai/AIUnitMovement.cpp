// Trade runs and steering: Update (the per-frame step), FindStations, TurnToward, VelocityOf.
//
// Each frame a unit in attack mode with a target chases it (turning toward it and matching its
// speed, a little slower inside the attack range and a little faster outside); any other unit with
// a destination turns toward it; then every unit flies along its forward axis at `speed`. Turns
// blend toward the look rotation by 0.005 x the game clock, so they are gradual early in a session
// and exact from 200 s on. A direction of zero length or not finite keeps the rotation.
#include <algorithm>
#include <cmath>

#include "ai/AIUnit.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "stations/SpaceStation.h"

namespace sh {

namespace {
constexpr float kChaseMargin = 5.0f;       // chase speed below or above the target's
constexpr float kCarrierArrival = 100.0f;  // a carrier drops a destination this near
}  // namespace

void AIUnit::Update() {
    Entity& self = GetEntity();
    const Vec3 here = self.Position();  // turning leaves it where it is
    if (Entity* chased = attackMode ? Present(target) : nullptr) {
        const Vec3 there = chased->Position();
        TurnToward(here, there);
        const float d = glm::distance(there, here);
        if (chased_ != chased->Ref()) {  // a new target; the body lives as long as its entity
            chased_ = chased->Ref();
            chasedBody_ = chased->Get<Body>();
        }
        const float v = glm::length(VelocityOf(chasedBody_));
        if (d < attackRange)
            speed = std::clamp(v - kChaseMargin, 0.0f, std::max(maxSpeed, 0.0f));
        else
            speed = std::min(v + kChaseMargin, maxSpeed);
    } else if (Entity* point = Present(destination)) {
        const Vec3 there = point->Position();
        TurnToward(here, there);
        if (isCarrier && glm::distance(there, here) < kCarrierArrival) destination = EntityRef();
    }
    if (body_) body_->SetVelocity(self.Forward() * speed);
}

void AIUnit::TurnToward(Vec3 here, Vec3 point) {
    const Vec3 direction = point - here;
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !std::isfinite(length)) return;  // nowhere to look: keep the heading
    Entity& self = GetEntity();
    self.SetRotation(math::Blend(self.Rotation(), math::LookRotation(direction), 0.005f * clock_->Time()));
}

Vec3 AIUnit::VelocityOf(const Entity& e) { return VelocityOf(e.Get<Body>()); }

Vec3 AIUnit::VelocityOf(const Body* body) {
    if (!body) return Vec3(0.0f);
    const Vec3 v = body->velocity;
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) ? v : Vec3(0.0f);
}

// A random station (of the cargo's type when loaded), and its docking point nearest the unit; the
// first of equally near points wins. Nothing is chosen while a destination is set.
void AIUnit::FindStations() {
    if (destination) return;
    std::vector<Entity*> stations = GetScene().FindAllWithTag("SpaceStation");
    if (crateType_ != 0)
        stations.erase(std::remove_if(stations.begin(), stations.end(),
                                      [this](const Entity* e) {
                                          const SpaceStation* s = e->Get<SpaceStation>();
                                          return !s || s->stationType() != crateType_;
                                      }),
                       stations.end());
    if (stations.empty()) return;
    const Entity& picked = *stations[static_cast<size_t>(Rand().Range(0, static_cast<int>(stations.size())))];
    const SpaceStation* station = picked.Get<SpaceStation>();
    if (!station) return;
    const Vec3 here = GetEntity().Position();
    float nearest = 0.0f;
    for (const EntityRef& ref : station->dockingPoints) {
        Entity* point = Present(ref);
        if (!point) continue;
        const float d = glm::distance(point->Position(), here);
        if (!destination || d < nearest) {
            destination = point->Ref();
            nearest = d;
        }
    }
}

}  // namespace sh
