// One scene's physics on a Bullet collision world (broadphase and narrow phase only: bodies move
// by the velocity the game sets, and nothing here rotates them).
//
// A step, run only for a frame time above 0:
//  1. Sync: shapes whose parameters changed are rebuilt; colliders whose entities started or
//     stopped taking part join or leave the Bullet world; every collider's world pose is read from
//     its entity chain (`start`, including moves made by game code), and its `end` pose is where
//     its body's velocity takes it. A moved object's broadphase bounds cover its path and reach a
//     few steps further ahead, so the broadphase hears of it only when it leaves them.
//  2. Every body's entity moves by velocity x dt; the rare collider carried by more than one body
//     (or a plane on one) has its end pose read from the entities again.
//  3. Narrow phase at the end poses (Bullet's dispatcher; planes in closed form). Fast movers are
//     swept, not sub-stepped: a collider pair whose owners held no contact of that kind and that
//     does not touch now, but whose paths' bounds meet, gets a sweep (two spheres in closed form,
//     any pair with a box Bullet's continuous convex test). A shot that crosses a volume between
//     two steps thus begins the contact in this step and ends it in the next, like any other pass.
//  4. Dynamic bodies are pushed out of the solid colliders they overlap along the contact normal
//     (minimum translation; half each when both are dynamic), in one pass.
//  5. The owner pairs are diffed against last step's. Trigger ends, then trigger begins, then
//     collision begins are delivered, each in the creation order of the pairs, to the behaviours of
//     both entities (older entity first).
// Ray casts run the sync (without motion) first, so they see every collider where it is now.
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/core/ServiceSet.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/ContactSet.h"
#include "engine/physics/Physics.h"

namespace sh {
namespace {

constexpr float kTouch = 1e-3f;     // colliders this close or closer touch
// Steps of motion that a moving object's broadphase bounds reach ahead, which spares the broadphase
// an update at every step.
constexpr float kLookAhead = 16.0f;

// A body moves by its velocity; a velocity that is not a number moves nothing.
Vec3 Motion(const Body& b, float dt) { return Finite(b.velocity) ? b.velocity * dt : Vec3(0.0f); }

bool Contains(const btVector3& low, const btVector3& high, const btVector3& innerLow, const btVector3& innerHigh) {
    return low.x() <= innerLow.x() && low.y() <= innerLow.y() && low.z() <= innerLow.z() && innerHigh.x() <= high.x() &&
           innerHigh.y() <= high.y() && innerHigh.z() <= high.z();
}

// Changes whenever the entity's chain of parents does.
uintptr_t ChainOf(const Entity& e) {
    uintptr_t signature = 0;
    for (const Entity* x = e.Parent(); x; x = x->Parent()) signature = signature * 31 + reinterpret_cast<uintptr_t>(x);
    return signature;
}

ColliderProxy* ProxyOf(const btCollisionObject* object) { return static_cast<ColliderProxy*>(object->getUserPointer()); }
ColliderProxy* ProxyOf(const btBroadphaseProxy* proxy) { return ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)); }

// Whether two colliders may make a contact: never two of one owner, never a ray-only one.
bool MayTouch(const ColliderProxy& a, const ColliderProxy& b) { return a.owner != b.owner && !a.IsRayOnly() && !b.IsRayOnly(); }

struct OwnerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return MayTouch(*ProxyOf(a), *ProxyOf(b));
    }
};

// The broadphase bounds reach ahead of moving objects; pairs whose paths did not meet skip the
// narrow phase.
// Two spheres of which one is a trigger: the contact needs only whether they overlap, found in
// closed form, so Bullet builds no manifold for them (most pairs of a battle: volumes round units,
// stations and beacons).
bool SphereTrigger(const ColliderProxy& a, const ColliderProxy& b) {
    return a.key.shape == ColliderShape::Sphere && b.key.shape == ColliderShape::Sphere && (a.IsTrigger() || b.IsTrigger());
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const ColliderProxy& a = *ProxyOf(pair.m_pProxy0);
    const ColliderProxy& b = *ProxyOf(pair.m_pProxy1);
    if (a.MayMeet(b) && !SphereTrigger(a, b)) btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

struct SolidRayCallback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return !ProxyOf(proxy)->IsTrigger(); }
};

// A collider pair that touches at the end of the step, or met on the way.
struct Touch {
    ColliderProxy* a;
    ColliderProxy* b;
    Vec3 normal;   // moves `a` out of `b`
    float depth;   // overlap along `normal`; 0 when they only touch or met on the way
    ContactPair pair;
    bool Trigger() const { return a->IsTrigger() || b->IsTrigger(); }
};

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Scene& s) : scene(s) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(NearCallback);
        // Nearly everything moves every step: one tree-against-tree pass per step finds the new
        // pairs far cheaper than a query per moved object.
        broadphase.m_deferedcollide = true;
    }
    ~Impl() {
        for (auto& p : proxies) TakeOut(*p);
    }

    // Brings the Bullet side up to date with the colliders and reads their poses (`start`), and
    // where a step of `dt` will take them (`end`; colliders that are not merely translated by one
    // body are read again after the move).
    void Sync(float dt);
    void MoveBodies(float dt);
    void ReadEndPoses();
    // Keeps the object's broadphase bounds around its path from `start` to `end`, reaching
    // `lookAhead` more such steps ahead when they must grow.
    void Cover(ColliderProxy& p, float lookAhead);
    void FindTouches();
    bool MetOnTheWay(ColliderProxy& a, ColliderProxy& b, const ContactPair& pair);
    void PushOut();
    void Deliver();
    void Send(Scene::ContactKind kind, const std::vector<ContactPair>& pairs);
    float Reach(Vec3 origin) const;

    void TakeOut(ColliderProxy& p) {
        if (!p.inWorld) return;
        world.removeCollisionObject(&p.object);
        p.inWorld = false;
        p.handle = nullptr;
    }
    // Finds the owner (nearest ancestor-or-self with a body, else the root) and the bodies that
    // carry the collider.
    void Carriers(ColliderProxy& p) {
        Entity* owner = nullptr;
        Entity* root = nullptr;
        int carriers = 0;
        p.mover = nullptr;
        for (Entity* x = &p.collider->GetEntity(); x; x = x->Parent()) {
            root = x;
            auto it = bodyOf.find(x);
            if (it == bodyOf.end()) continue;
            if (++carriers == 1) {
                owner = x;
                p.mover = it->second;
            }
        }
        if (!owner) owner = root;
        p.rigid = carriers <= 1;
        if (owner != p.owner) TakeOut(p);  // rejoining redoes its broadphase pairs for the new owner
        p.owner = owner;
    }
    bool Dynamic(const Entity* e) const {
        auto it = bodyOf.find(e);
        return it != bodyOf.end() && !it->second->kinematic;
    }

    Scene& scene;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    OwnerFilter filter;
    btVoronoiSimplexSolver simplex;           // for the sweeps
    btGjkEpaPenetrationDepthSolver penetration;
    std::vector<std::unique_ptr<ColliderProxy>> proxies;
    std::vector<Body*> bodies;
    std::unordered_map<const Entity*, Body*> bodyOf;
    ContactSet triggers;
    ContactSet collisions;
    // Scratch of one step.
    std::vector<ColliderProxy*> planes;
    std::vector<ColliderProxy*> reread;  // poses to read after the bodies moved
    std::vector<Touch> touches;
    std::unordered_map<Entity*, Vec3> pushed;  // push-out applied to each entity so far
    btManifoldArray manifolds;
};

void PhysicsWorld::Impl::Sync(float dt) {
    planes.clear();
    reread.clear();
    for (auto& owned : proxies) {
        ColliderProxy& p = *owned;
        if (p.NeedsRebuild()) {
            TakeOut(p);
            p.Rebuild(scene.Services().GetLog());
        }
        Entity& e = p.collider->GetEntity();
        p.live = p.valid && TakesPart(&e);
        if (!p.live) {
            TakeOut(p);
            continue;
        }
        const uintptr_t chain = ChainOf(e);
        if (p.ownerStale || chain != p.chain) {
            Carriers(p);
            p.chain = chain;
            p.ownerStale = false;
        }
        const bool moved = p.ReadPose();
        if (!p.PoseFinite()) {  // an entity placed at no number takes no part
            p.live = false;
            TakeOut(p);
            continue;
        }
        p.start = p.end;
        if (p.IsPlane() || !p.rigid) {
            // Read again once the bodies have moved.
            if (dt > 0.0f) reread.push_back(&p);
            if (p.IsPlane()) {
                planes.push_back(&p);
                continue;
            }
        }
        const int flags = p.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        if (flags != p.flags) {
            p.object.setCollisionFlags(flags);
            p.flags = flags;
        }
        if (!p.inWorld) {
            p.Place();
            world.addCollisionObject(&p.object);
            p.inWorld = true;
            p.handle = p.object.getBroadphaseHandle();
            p.low = p.pathLow = p.handle->m_aabbMin;
            p.high = p.pathHigh = p.handle->m_aabbMax;
        }
        // Where its one body's velocity takes it, without walking the entity chain again.
        const Vec3 motion = p.rigid && p.mover ? Motion(*p.mover, dt) : Vec3(0.0f);
        if (motion != Vec3(0.0f)) {
            p.Translate(motion);
            Cover(p, kLookAhead);
        } else if (moved) {
            Cover(p, 0.0f);
        }
    }
}

void PhysicsWorld::Impl::Cover(ColliderProxy& p, float lookAhead) {
    p.MeasurePath(gContactBreakingThreshold);
    btVector3 low = p.pathLow;
    btVector3 high = p.pathHigh;
    if (Contains(p.low, p.high, low, high)) return;
    const btVector3 ahead = (p.end.getOrigin() - p.start.getOrigin()) * lookAhead;
    low.setMin(low + ahead);
    high.setMax(high + ahead);
    p.Place();
    broadphase.setAabb(p.handle, low, high, &dispatcher);
    p.low = low;
    p.high = high;
}

void PhysicsWorld::Impl::MoveBodies(float dt) {
    for (Body* b : bodies) {
        Entity& e = b->GetEntity();
        const Vec3 motion = Motion(*b, dt);
        if (TakesPart(&e) && motion != Vec3(0.0f)) e.SetPosition(e.Position() + motion);
    }
}

void PhysicsWorld::Impl::ReadEndPoses() {
    for (ColliderProxy* p : reread)
        if (p->ReadPose() && !p->IsPlane()) Cover(*p, kLookAhead);
}

void PhysicsWorld::Impl::FindTouches() {
    touches.clear();
    btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
    broadphase.calculateOverlappingPairs(&dispatcher);
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        // Only objects that may touch need their pose in Bullet before the narrow phase.
        ColliderProxy* a = ProxyOf(pairs[i].m_pProxy0);
        ColliderProxy* b = ProxyOf(pairs[i].m_pProxy1);
        if (!a->MayMeet(*b)) continue;
        if (!a->placed) a->Place();
        if (!b->placed) b->Place();
    }
    dispatcher.dispatchAllCollisionPairs(cache, world.getDispatchInfo(), &dispatcher);
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& bp = pairs[i];
        ColliderProxy* a = ProxyOf(bp.m_pProxy0);
        ColliderProxy* b = ProxyOf(bp.m_pProxy1);
        // The narrow phase skipped paths that did not meet; a pair found before a collider turned
        // ray-only stays in the cache until it parts.
        if (!MayTouch(*a, *b) || !a->MayMeet(*b)) continue;
        const ContactPair pair = ContactPair::Of(*a->owner, *b->owner);
        float nearest = std::numeric_limits<float>::max();
        btVector3 normal(0, 0, 0);
        if (SphereTrigger(*a, *b)) {
            const btVector3 apart = a->end.getOrigin() - b->end.getOrigin();
            const float length = apart.length();
            nearest = length - a->key.radius - b->key.radius;
            normal = length > SIMD_EPSILON ? apart / length : btVector3(1, 0, 0);
        } else if (bp.m_algorithm) {
            manifolds.resize(0);
            bp.m_algorithm->getAllContactManifolds(manifolds);
            for (int m = 0; m < manifolds.size(); ++m) {
                const btPersistentManifold* manifold = manifolds[m];
                const bool flipped = manifold->getBody0() != &a->object;  // its normal moves body 0 out
                for (int c = 0; c < manifold->getNumContacts(); ++c) {
                    const btManifoldPoint& point = manifold->getContactPoint(c);
                    if (point.getDistance() >= nearest) continue;
                    nearest = point.getDistance();
                    normal = flipped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
                }
            }
        }
        if (nearest <= kTouch)
            touches.push_back({a, b, ToVec3(normal), std::max(0.0f, -nearest), pair});
        else if (MetOnTheWay(*a, *b, pair))
            touches.push_back({a, b, Vec3(0.0f), 0.0f, pair});
    }
    if (planes.empty()) return;
    for (auto& owned : proxies) {
        ColliderProxy& q = *owned;
        if (!q.live || q.IsPlane()) continue;
        for (ColliderProxy* plane : planes) {
            if (!MayTouch(q, *plane)) continue;
            const float distance = plane->PlaneDistance(q);
            if (distance <= kTouch)
                touches.push_back({&q, plane, plane->planeNormal, std::max(0.0f, -distance), ContactPair::Of(*q.owner, *plane->owner)});
        }
    }
}

bool PhysicsWorld::Impl::MetOnTheWay(ColliderProxy& a, ColliderProxy& b, const ContactPair& pair) {
    const ContactSet& held = (a.IsTrigger() || b.IsTrigger()) ? triggers : collisions;
    if (held.Contains(pair)) return false;  // a held contact goes on only while they touch
    const btVector3 motion = (a.end.getOrigin() - a.start.getOrigin()) - (b.end.getOrigin() - b.start.getOrigin());
    if (motion.length2() == 0.0f) return false;
    if (a.key.shape == ColliderShape::Sphere && b.key.shape == ColliderShape::Sphere) {
        // In closed form: the nearest approach of the centres along their straight relative path.
        const btVector3 apart = a.start.getOrigin() - b.start.getOrigin();
        const float t = std::clamp(-apart.dot(motion) / motion.length2(), 0.0f, 1.0f);
        const float reach = a.key.radius + b.key.radius + kTouch;
        return (apart + motion * t).length2() <= reach * reach;
    }
    btContinuousConvexCollision sweep(a.shape.get(), b.shape.get(), &simplex, &penetration);
    btConvexCast::CastResult result;
    return sweep.calcTimeOfImpact(a.start, a.end, b.start, b.end, result);
}

void PhysicsWorld::Impl::PushOut() {
    pushed.clear();
    auto push = [this](Entity& e, Vec3 normal, float depth) {
        Vec3& done = pushed[&e];
        const float remaining = depth - glm::dot(done, normal);  // an earlier push may cover this one
        if (remaining <= 0.0f) return;
        e.SetPosition(e.Position() + normal * remaining);
        done += normal * remaining;
    };
    for (const Touch& t : touches) {
        if (t.depth <= 0.0f || t.Trigger()) continue;
        const bool dynamicA = Dynamic(t.a->owner);
        const bool dynamicB = Dynamic(t.b->owner);
        const float share = dynamicA && dynamicB ? 0.5f : 1.0f;
        if (dynamicA) push(*t.a->owner, t.normal, t.depth * share);
        if (dynamicB) push(*t.b->owner, -t.normal, t.depth * share);
    }
}

void PhysicsWorld::Impl::Deliver() {
    std::vector<ContactPair> nextTriggers, nextCollisions, begun, ended, collided, parted;
    for (const Touch& t : touches) (t.Trigger() ? nextTriggers : nextCollisions).push_back(t.pair);
    triggers.Replace(std::move(nextTriggers), begun, ended);
    collisions.Replace(std::move(nextCollisions), collided, parted);
    Send(Scene::ContactKind::TriggerExit, ended);
    Send(Scene::ContactKind::TriggerEnter, begun);
    Send(Scene::ContactKind::CollisionEnter, collided);
}

void PhysicsWorld::Impl::Send(Scene::ContactKind kind, const std::vector<ContactPair>& pairs) {
    // A behaviour may remove or deactivate either entity, or spawn others, while it hears of it.
    for (const ContactPair& pair : pairs) {
        Entity* a = pair.a.Get();
        Entity* b = pair.b.Get();
        if (!TakesPart(a) || !TakesPart(b)) continue;
        scene.DeliverContact(kind, *a, *b);
        if (!TakesPart(a) || !TakesPart(b)) continue;
        scene.DeliverContact(kind, *b, *a);
    }
}

float PhysicsWorld::Impl::Reach(Vec3 origin) const {
    btVector3 low, high;
    broadphase.getBroadphaseAabb(low, high);
    const btVector3 o = ToBt(origin);
    const btVector3 far(std::max(std::abs(low.x() - o.x()), std::abs(high.x() - o.x())),
                        std::max(std::abs(low.y() - o.y()), std::abs(high.y() - o.y())),
                        std::max(std::abs(low.z() - o.z()), std::abs(high.z() - o.z())));
    return far.length() + 1.0f;
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    Impl& w = *impl_;
    w.triggers.Prune();
    w.collisions.Prune();
    w.Sync(dt);
    w.MoveBodies(dt);
    w.ReadEndPoses();
    w.FindTouches();
    w.PushOut();
    w.Deliver();
}

std::optional<RayHit> PhysicsWorld::Raycast(const Ray& ray, std::optional<float> maxDistance) const {
    const float length = glm::length(ray.direction);
    if (!std::isfinite(length) || length <= 0.0f) return std::nullopt;
    if (maxDistance && !(std::isfinite(*maxDistance) && *maxDistance >= 0.0f)) return std::nullopt;
    Impl& w = *impl_;
    w.Sync(0.0f);
    for (auto& p : w.proxies)
        if (p->inWorld && !p->placed) p->Place();
    const Vec3 direction = ray.direction / length;
    std::optional<RayHit> best;
    if (w.world.getNumCollisionObjects() > 0) {
        const float reach = maxDistance ? *maxDistance : w.Reach(ray.origin);
        const btVector3 from = ToBt(ray.origin);
        const btVector3 to = ToBt(ray.origin + direction * reach);
        SolidRayCallback hit(from, to);
        w.world.rayTest(from, to, hit);
        if (hit.hasHit())
            best = RayHit{ToVec3(hit.m_hitPointWorld), ToVec3(hit.m_hitNormalWorld), hit.m_closestHitFraction * reach,
                          ProxyOf(hit.m_collisionObject)->owner};
    }
    const float limit = maxDistance.value_or(std::numeric_limits<float>::infinity());
    for (const ColliderProxy* plane : w.planes) {
        if (plane->IsTrigger()) continue;
        const float facing = glm::dot(plane->planeNormal, direction);
        if (facing == 0.0f) continue;
        const float distance = glm::dot(plane->planeNormal, plane->planePoint - ray.origin) / facing;
        if (distance < 0.0f || distance > limit || (best && distance >= best->distance)) continue;
        best = RayHit{ray.origin + direction * distance, facing < 0.0f ? plane->planeNormal : -plane->planeNormal, distance,
                      plane->owner};
    }
    return best;
}

void PhysicsWorld::Add(Body& body) {
    impl_->bodies.push_back(&body);
    impl_->bodyOf[&body.GetEntity()] = &body;
    std::vector<Collider*> below;
    body.GetEntity().GetAllInChildren(below);
    for (Collider* c : below)
        if (c->proxy_) c->proxy_->ownerStale = true;
}

void PhysicsWorld::Remove(Body& body) {
    std::erase(impl_->bodies, &body);
    auto it = impl_->bodyOf.find(&body.GetEntity());
    if (it != impl_->bodyOf.end() && it->second == &body) impl_->bodyOf.erase(it);
}

void PhysicsWorld::Add(Collider& collider) {
    auto& proxies = impl_->proxies;
    proxies.push_back(std::make_unique<ColliderProxy>(collider, proxies.size()));
    collider.proxy_ = proxies.back().get();
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderProxy* p = collider.proxy_;
    if (!p) return;
    impl_->TakeOut(*p);
    auto& proxies = impl_->proxies;
    const size_t at = p->index;
    std::swap(proxies[at], proxies.back());
    proxies[at]->index = at;
    proxies.pop_back();
    collider.proxy_ = nullptr;
}

void Body::OnAttach() { GetScene().Physics().Add(*this); }
void Body::OnDetach() { GetScene().Physics().Remove(*this); }
void Collider::OnAttach() { GetScene().Physics().Add(*this); }
void Collider::OnDetach() { GetScene().Physics().Remove(*this); }

namespace {
Collider& AddCollider(Entity& e, ColliderShape shape, bool trigger, Vec3 center) {
    Collider& made = e.Add<Collider>();
    made.shape = shape;
    made.isTrigger = trigger;
    made.center = center;
    return made;
}
}  // namespace

Collider& Collider::AddSphere(Entity& e, float radius, bool trigger, Vec3 center) {
    Collider& made = AddCollider(e, ColliderShape::Sphere, trigger, center);
    made.radius = radius;
    return made;
}

Collider& Collider::AddBox(Entity& e, Vec3 halfExtents, bool trigger, Vec3 center) {
    Collider& made = AddCollider(e, ColliderShape::Box, trigger, center);
    made.halfExtents = halfExtents;
    return made;
}

Collider& Collider::AddPlane(Entity& e, Vec3 normal, Vec3 center) {
    Collider& made = AddCollider(e, ColliderShape::Plane, false, center);
    made.normal = normal;
    return made;
}

Collider& Collider::AddRayPlane(Entity& e, Vec3 normal, Vec3 center) {
    Collider& made = AddPlane(e, normal, center);
    made.isRayOnly = true;
    return made;
}

}  // namespace sh
