// Placeholder world until the Bullet-backed one lands: bodies move, nothing collides.
#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

namespace sh {

struct PhysicsWorld::Impl {
    Scene& scene;
    std::vector<Body*> bodies;
    std::vector<Collider*> colliders;
};

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(Impl{scene, {}, {}})) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
    for (Body* b : impl_->bodies) {
        Entity& e = b->GetEntity();
        if (!e.ActiveInHierarchy() || e.IsMarkedForRemoval()) continue;
        e.SetPosition(e.Position() + b->velocity * dt);
    }
}

std::optional<RayHit> PhysicsWorld::Raycast(const Ray&, std::optional<float>) const { return std::nullopt; }

void PhysicsWorld::Add(Body& body) { impl_->bodies.push_back(&body); }
void PhysicsWorld::Remove(Body& body) { std::erase(impl_->bodies, &body); }
void PhysicsWorld::Add(Collider& collider) { impl_->colliders.push_back(&collider); }
void PhysicsWorld::Remove(Collider& collider) { std::erase(impl_->colliders, &collider); }

void Body::OnAttach() { GetScene().Physics().Add(*this); }
void Body::OnDetach() { GetScene().Physics().Remove(*this); }
void Collider::OnAttach() { GetScene().Physics().Add(*this); }
void Collider::OnDetach() { GetScene().Physics().Remove(*this); }

Collider& Collider::AddSphere(Entity& e, float radius, bool trigger, Vec3 center) {
    Collider& made = e.Add<Collider>();
    made.shape = ColliderShape::Sphere;
    made.radius = radius;
    made.isTrigger = trigger;
    made.center = center;
    return made;
}
Collider& Collider::AddBox(Entity& e, Vec3 halfExtents, bool trigger, Vec3 center) {
    Collider& made = e.Add<Collider>();
    made.shape = ColliderShape::Box;
    made.halfExtents = halfExtents;
    made.isTrigger = trigger;
    made.center = center;
    return made;
}
Collider& Collider::AddPlane(Entity& e, Vec3 normal, Vec3 center) {
    Collider& made = e.Add<Collider>();
    made.shape = ColliderShape::Plane;
    made.normal = normal;
    made.center = center;
    return made;
}

}  // namespace sh
