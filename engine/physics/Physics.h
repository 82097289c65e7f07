// Bodies, colliders, contacts and ray casts, backed by Bullet.
//
// A Body moves its entity by a linear velocity the game sets directly: no gravity, and physics
// never rotates it. A Collider (sphere, box or plane; trigger or solid; with a local offset) on an
// entity or on any of its descendants counts for the nearest ancestor-or-self that has a Body, or
// else for the root of its tree. Contacts are per pair of those owning entities.
//
// A plane is the surface of the solid half-space behind its normal: anything behind it overlaps it.
// A ray-only collider is hit by ray casts and touches nothing: no contacts, no push-out (a floor
// for pointer rays that things may fly through).
// A collider's fields change through its setters at any time; the world picks the changes up at
// its next step or ray cast.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Types.h"

namespace sh {

class Scene;

class Body : public Component {
public:
    Vec3 velocity{0.0f};  // world units per second
    // A kinematic body is moved only by its velocity; a dynamic one is also pushed out of solid
    // colliders it runs into.
    bool kinematic = false;

    void SetVelocity(Vec3 v) { velocity = v; }
    void OnAttach() override;
    void OnDetach() override;

private:
    friend class PhysicsWorld;
    uint64_t movedAt_ = 0;  // the change stamp its entity got when a step last moved it
};

enum class ColliderShape { Sphere, Box, Plane };

class Collider : public Component {
public:
    static Collider& AddSphere(Entity& e, float radius, bool trigger, Vec3 center = Vec3(0.0f));
    static Collider& AddBox(Entity& e, Vec3 halfExtents, bool trigger, Vec3 center = Vec3(0.0f));
    static Collider& AddPlane(Entity& e, Vec3 normal, Vec3 center = Vec3(0.0f));
    // A plane that only ray casts see.
    static Collider& AddRayPlane(Entity& e, Vec3 normal, Vec3 center = Vec3(0.0f));

    ColliderShape Shape() const { return shape_; }
    bool IsTrigger() const { return trigger_; }
    bool IsRayOnly() const { return rayOnly_; }
    Vec3 Center() const { return center_; }
    float Radius() const { return radius_; }
    Vec3 HalfExtents() const { return halfExtents_; }
    Vec3 Normal() const { return normal_; }
    // Each change is picked up at the world's next step or ray cast.
    void SetTrigger(bool trigger) { trigger_ = trigger; Changed(); }
    void SetRayOnly(bool rayOnly) { rayOnly_ = rayOnly; Changed(); }
    void SetCenter(Vec3 center) { center_ = center; Changed(); }
    void SetRadius(float radius) { radius_ = radius; Changed(); }
    void SetHalfExtents(Vec3 halfExtents) { halfExtents_ = halfExtents; Changed(); }
    void SetNormal(Vec3 normal) { normal_ = normal; Changed(); }

    void OnAttach() override;
    void OnDetach() override;

private:
    friend class PhysicsWorld;
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    void Changed();  // lists the collider for the world's next look
    static Collider& Make(Entity& e, ColliderShape shape, bool trigger, Vec3 center);

    ColliderShape shape_ = ColliderShape::Sphere;
    bool trigger_ = false;
    bool rayOnly_ = false;           // hit by ray casts only; never in contact with anything
    Vec3 center_{0.0f};              // local offset
    float radius_ = 0.5f;            // sphere
    Vec3 halfExtents_{0.5f};         // box, in the entity's local axes
    Vec3 normal_{0.0f, 1.0f, 0.0f};  // plane through the centre, in local axes
    uint32_t slot_ = kNoSlot;        // the place of the world's record of this collider
};

struct RayHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    EntityRef entity;  // the entity that owns the hit collider
};

// One scene's physics. Step moves bodies, resolves solid contacts and reports contact begins and
// ends to the scene in a deterministic order (by the creation order of the pair's entities).
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();

    void Step(float dt);
    // First solid collider hit along the ray, within `maxDistance` when given (triggers are not hit).
    // Sees every collider where its entity is now. A negative or non-finite limit, or a zero
    // direction, hits nothing.
    std::optional<RayHit> Raycast(const Ray& ray, std::optional<float> maxDistance = std::nullopt) const;

    // Bookkeeping from the components.
    void Add(Body& body);
    void Remove(Body& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Changed(Collider& collider);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sh
