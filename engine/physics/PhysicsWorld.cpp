// One scene's physics: contacts, push-out and ray casts (bodies move by the velocity the game sets,
// and nothing here rotates them), with Bullet for the tests that have no closed form.
//
// A step, run only for a frame time above 0:
//  1. Sync: only the records on the change list are visited, in slot order: those of the
//     colliders on or below the entities stamped since (pose, parent, active flag, removal mark),
//     those a setter or a new body touched, those of bodies with a velocity, those changed in the
//     last step, and the few every sync looks at. Each is checked against its collider and the
//     stamps on its chain and, where something may have changed, brought up to date: whether it
//     takes part, its owner, and its pose, read from the entity chain (or, for a pose this world's
//     own move gave a root, taken as read). So resting colliders (stations, their volumes, rocks,
//     pickups) cost nothing. `start` is the pose and `end` where its body's velocity takes it. A
//     record whose pose, shape, flags, owner or part changed is `changed` for the step.
//  2. Every body's entity moves by velocity x dt; the rare collider carried by more than one body
//     (or a plane on one) has its end pose read from the entities again.
//  3. Last step's touching collider pairs are kept where neither record changed (and the touch
//     was at the end poses, not a sweep); the rest are tested again (a retest found touching
//     again changes no count). Touches of two resting records are looked at only after a resting
//     record woke (changed, left or went). Unchanged records
//     are listed in a grid; each changed one queries the grid around its path, and the changed
//     ones meet each other in a sweep along x over their paths' bounds. Two spheres are tested in
//     closed form, planes too, a pair with a box by Bullet's collision algorithm. Fast movers are
//     swept, not sub-stepped: a pair whose owners held no contact of that kind and that does not
//     touch now, but whose paths' bounds meet, gets a sweep (two spheres in closed form, any pair
//     with a box Bullet's continuous convex test). A shot that crosses a volume between two steps
//     thus begins the contact in this step and ends it in the next, like any other pass.
//  4. Dynamic bodies are pushed out of the solid colliders they overlap along the contact normal
//     (minimum translation; half each when both are dynamic), in one pass over the new touches. A
//     kept touch has nobody to push: a push moves an entity, which changes its records.
//  5. The owner pairs' counts of touching collider pairs take the step's changes. Trigger ends,
//     then trigger begins, then collision begins are delivered, each in the creation order of the
//     pairs, to the behaviours of both entities (older entity first).
// Ray casts run the sync (without motion) of the queued records first, so they see every collider
// where it is now, and scan bounds measured again only after a record changed.
// Nothing allocates in a steady state: records, touches, the grid's cells and the scratch lists
// keep their memory, and a freed record's slot is reused once its touches are gone.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/ServiceSet.h"
#include "engine/physics/ColliderGrid.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/ContactSet.h"
#include "engine/physics/Physics.h"

namespace sh {
namespace {

constexpr float kTouch = 1e-3f;  // colliders this close or closer touch

// A body moves by its velocity; a velocity that is not a number moves nothing.
Vec3 Motion(const Body& b, float dt) { return Finite(b.velocity) ? b.velocity * dt : Vec3(0.0f); }

// Whether two colliders may make a contact: never two of one owner, never a ray-only one.
bool MayTouch(const ColliderProxy& a, const ColliderProxy& b) { return a.owner != b.owner && !a.rayOnly && !b.rayOnly; }

// Whether the record takes part in the broadphase (planes and ray-only colliders touch in other ways or not at all).
bool InBroadphase(const ColliderProxy& p) { return p.live && !p.IsPlane() && !p.rayOnly; }

ContactPair PairOf(const ColliderProxy& x, const ColliderProxy& y) {
    const bool xFirst = x.ownerOrder < y.ownerOrder;
    const ColliderProxy& older = xFirst ? x : y;
    const ColliderProxy& newer = xFirst ? y : x;
    return {older.ownerOrder, newer.ownerOrder, older.ownerRef, newer.ownerRef};
}

// A collider pair that touches at the end of the step, or met on the way.
struct Touch {
    uint32_t a;       // records, by slot
    uint32_t b;
    Vec3 normal;      // moves `a` out of `b`
    float depth;      // overlap along `normal`; 0 when they only touch or met on the way
    ContactPair pair;
    bool trigger;     // either collider is a trigger
    bool swept;       // met on the way, apart at the end
};

constexpr uint32_t kNone = UINT32_MAX;

// A touch of the last step that is tested again, listed under both its records, so that finding
// the same touch again changes no owner pair's count (and costs the contact sets no sorting).
struct Retest {
    Touch touch;
    uint32_t nextOfA;  // the next retest listed under `touch.a`'s record, or kNone
    uint32_t nextOfB;
    bool found;        // touching again in this step
    uint32_t NextOf(uint32_t slot) const { return touch.a == slot ? nextOfA : nextOfB; }
    bool Renews(const Touch& t) const {
        return !found && touch.trigger == t.trigger && touch.pair == t.pair &&
               ((touch.a == t.a && touch.b == t.b) || (touch.a == t.b && touch.b == t.a));
    }
};

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Scene& s) : scene(s) {}

    // Brings the records up to date with the colliders and reads the poses that moved (`start`),
    // and where a step of `dt` will take them (`end`; colliders that are not merely translated by
    // one body are read again after the move).
    void Sync(float dt);
    // Whether nothing the record depends on can have changed since its last sync: no stamp on its
    // entity chain is newer, its collider's parameters are as they were, and no velocity moves it.
    bool Unchanged(const ColliderProxy& p) const {
        if (!p.settled) return false;
        const Collider& c = *p.collider;
        if (c.IsTrigger() != p.trigger || c.IsRayOnly() != p.rayOnly || !p.key.Matches(c) || !ShapeKey::Same(c.Center(), p.center))
            return false;
        for (const Entity* x = p.entity; x; x = x->Parent())
            if (x->ChangeStamp() > p.checkedAt) return false;
        // Only now is the body known to be the one found on this chain (a new parent stamps it).
        if (p.mover && p.live) {
            const Vec3 v = p.mover->velocity;
            if (v.x != 0.0f || v.y != 0.0f || v.z != 0.0f) return false;
        }
        return true;
    }
    // Brings one record up to date, as Sync does for every record it visits, and says what the
    // next sync keeps of it: whether it looks at the record again unasked, and whether the next
    // step must list it anew (changed in this step, or seen changed by a ray cast's sync).
    struct Kept {
        bool unsettled;
        bool carried;
    };
    Kept Visit(uint32_t slot, float dt);
    bool SyncOne(ColliderProxy& p, uint32_t slot, float dt);  // whether the record changed
    // Whether all that happened to the record since the last step is that step's move by its own
    // body (and, for a sphere, turns): a root collider without an offset, no setter called on it,
    // nothing re-parented, taken out of play or moved otherwise. A visit then needs none of
    // SyncOne's other checks, which would all find nothing, nor Place, where it stays listed.
    bool OnlyMoved(const ColliderProxy& p, uint32_t slot) const {
        const Entity& e = *p.entity;
        return p.moved && p.live && p.bare && !IsMarked(reset, slot) && e.InPlay() && StillWhereMoved(p, e);
    }
    // SyncOne's work for such a record, which changed (it moved). Where the record is the only one
    // on its entity and none is below it, nothing else in the sync reads the entity, so its body's
    // move of this step is made at once rather than by MoveBodies (the same figures).
    void TakeMove(ColliderProxy& p, uint32_t slot, float dt) {
        TakeMovedPose(p);
        p.moved = false;
        p.live = p.finite;
        p.checkedAt = scene.changeClock_;
        if (p.live) {
            const Vec3 motion = Motion(*p.mover, dt);
            if (motion != Vec3(0.0f)) {
                p.Translate(motion);
                Entity& e = *p.entity;
                if (e.firstCollider_ == slot && p.nextOnEntity == kNone && !e.collidersInChildren_) {
                    // As SetLocalPosition, but not listed among the stamped entities: a record
                    // that moved is visited by the next sync anyway (it is unsettled).
                    e.localPosition_ = e.localPosition_ + motion;
                    e.changeStamp_ = ++scene.changeClock_;
                    p.mover->movedAt_ = e.ChangeStamp();
                }
            }
            p.MeasurePath(gContactBreakingThreshold);
        }
        p.settled = p.posed;
    }
    // Lists the records of the colliders on `e` and below it for the next sync.
    void QueueTree(const Entity& e) {
        for (uint32_t slot = e.firstCollider_; slot != kNone; slot = proxies[slot].nextOnEntity) Mark(queued, slot, true);
        if (!e.collidersInChildren_) return;
        for (const Entity* child : e.Children())
            if (child->collidersBelow_) QueueTree(*child);
    }
    static bool IsMarked(const std::vector<uint64_t>& bits, uint32_t slot) { return (bits[slot / 64] >> (slot % 64)) & 1; }
    static void Mark(std::vector<uint64_t>& bits, uint32_t slot, bool on) {
        const uint64_t bit = uint64_t{1} << (slot % 64);
        if (on)
            bits[slot / 64] |= bit;
        else
            bits[slot / 64] &= ~bit;
    }
    // Whether the pose the last step moved the record to is the entity's pose to the bit, so that
    // it need not be read back: the collider sat without an offset (the caller sees that it still
    // does) on a root whose own body moved it there, and, for a box, nothing has stamped the
    // entity since (a sphere's turns do not count, and its position is compared).
    static bool MovedAsRead(const ColliderProxy& p) {
        const Entity& e = *p.entity;
        return p.moved && p.mover && &p.mover->GetEntity() == &e && p.center == Vec3(0.0f) && StillWhereMoved(p, e);
    }
    // The entity of a record its own body moved is still a root where the move left it, and, for
    // a box, nothing has stamped it since (a sphere's turns do not count).
    static bool StillWhereMoved(const ColliderProxy& p, const Entity& e) {
        return !e.Parent() && (p.IsSphere() || e.ChangeStamp() == p.mover->movedAt_) &&
               ToVec3(p.end.getOrigin()) == e.LocalPosition();
    }
    // Takes such a pose as read: the step starts where the last one ended.
    static void TakeMovedPose(ColliderProxy& p) {
        const Quat turned = p.entity->LocalRotation();  // a sphere's may have turned since
        p.position = ToVec3(p.end.getOrigin());
        p.rotation = turned;
        p.finite = Finite(p.position) && Finite(turned);
        p.posed = true;
        p.start = p.end;
    }
    // Lists an unchanged record in the grid, a changed one in the sweep.
    void Place(ColliderProxy& p, uint32_t slot);
    void MoveBodies(float dt);
    void ReadEndPoses();
    void KeepUnchangedTouches();
    // Keeps the touches whose records did not change and lists the others for a retest; with
    // `settle`, kept touches of two resting records move to `restingTouches`.
    void Sift(std::vector<Touch>& touches, bool settle);
    void SortSweep();
    void FindTouches();
    void Test(uint32_t a, uint32_t b);
    // The nearest distance of a pair with a box at their end poses and the normal that moves `a`
    // out, by Bullet's collision algorithm for the two shapes.
    float NearestWithBox(const ColliderProxy& a, const ColliderProxy& b, btVector3& normal);
    bool MetOnTheWay(const ColliderProxy& a, const ColliderProxy& b, const ContactPair& pair);
    void AddTouch(const Touch& t);
    // Counts the retests that did not touch again as ended touches, and forgets them.
    void SettleRetests();
    void PushOut(size_t firstNew);
    void Deliver();
    void Send(Scene::ContactKind kind, const std::vector<ContactPair>& pairs);
    float Reach(Vec3 origin) const;
    // Brings `rayBoxes` and the bounds of everything up to date, when a record changed since.
    void MeasureForRays();

    // Finds the owner (nearest ancestor-or-self with a body, else the root) and the bodies that
    // carry the collider.
    void Carriers(ColliderProxy& p) {
        Entity* owner = nullptr;
        Entity* root = nullptr;
        int carriers = 0;
        p.mover = nullptr;
        for (Entity* x = p.entity; x; x = x->Parent()) {
            root = x;
            Body* body = x->Get<Body>();  // rare: only when the chain or the bodies on it changed
            if (!body) continue;
            if (++carriers == 1) {
                owner = x;
                p.mover = body;
            }
        }
        if (!owner) owner = root;
        p.rigid = carriers <= 1;
        p.owner = owner;
        p.ownerOrder = owner->CreationIndex();
        p.ownerRef = owner->Ref();
    }
    // Whether the record's owner has a body that contacts push (its mover is the owner's body).
    static bool Dynamic(const ColliderProxy& p) { return p.mover && !p.mover->kinematic; }

    Scene& scene;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDispatcherInfo dispatchInfo;
    btCollisionObject standInA;  // a record in Bullet's tests, which want collision objects
    btCollisionObject standInB;
    btVoronoiSimplexSolver simplex;  // for the sweeps
    btGjkEpaPenetrationDepthSolver penetration;
    std::vector<ColliderProxy> proxies;  // by slot; a free slot has no collider
    std::vector<uint32_t> freeSlots;     // reusable
    std::vector<uint32_t> retiring;      // freed since the last step: reusable once its touches are dropped
    std::vector<Body*> bodies;
    // The records the next sync visits, a bit a slot, so it visits them in the order of their slots
    // as a sync of every record would. Any other record would find nothing changed.
    std::vector<uint64_t> queued;     // touched since their last visit: stamped, set, new, a body added above
    std::vector<uint64_t> carried;    // changed in the last step (to be listed at rest), or seen changed by a ray cast
    std::vector<uint64_t> unsettled;  // looked at in every sync: planes, colliders on several bodies, unread poses
    std::vector<uint64_t> reset;      // a setter was called on the collider since its last visit
    ColliderGrid grid;                   // unchanged records
    std::vector<uint32_t> sweep;         // changed records, by their paths' low x (nearly sorted from step to step)
    std::vector<Touch> touching;         // collider pairs touching after the last step, with a moving record
    std::vector<Touch> restingTouches;   // the others: looked at only in a step after a resting record woke
    bool woke = false;                   // a resting record changed or went since the last step
    uint64_t stepFrom = 0;               // the change clock when the last step's sync began: a body moved since was moved by it
    // What ray casts look at, measured again only after a record changed (a step, a change a ray
    // cast's sync found, a removal): the bounds of the solid shapes by slot, compact so that a scan
    // stays in the cache, and the bounds of every shape, which set a ray's reach.
    struct RayBox {
        btVector3 low;
        btVector3 high;
        uint32_t slot;
    };
    std::vector<RayBox> rayBoxes;
    btVector3 everythingLow{0, 0, 0};
    btVector3 everythingHigh{0, 0, 0};
    bool raysStale = true;
    std::vector<Retest> retests;         // of this step
    ContactSet triggers;
    ContactSet collisions;
    // Scratch of one step.
    std::vector<uint32_t> planes;
    std::vector<uint32_t> reread;  // poses to read after the bodies moved
    std::unordered_map<Entity*, Vec3> pushed;  // push-out applied to each entity so far
    btManifoldArray manifolds;
    std::vector<ContactPair> begun, ended, collided, parted;
};

void PhysicsWorld::Impl::Sync(float dt) {
    planes.clear();
    reread.clear();
    if (dt > 0.0f) {
        const uint64_t lastStepFrom = stepFrom;
        stepFrom = scene.changeClock_;
        for (const Body* b : bodies) {
            // A body the last step moved was stamped then, or its one record moved with it (and a
            // moved record is visited anyway); one that has only just started is listed here.
            const Vec3 v = b->velocity;
            if ((v.x != 0.0f || v.y != 0.0f || v.z != 0.0f) && b->movedAt_ <= lastStepFrom && !b->GetEntity().stamped_)
                QueueTree(b->GetEntity());
        }
    }
    for (Entity* e : scene.stamped_) {
        e->stamped_ = false;
        QueueTree(*e);
    }
    scene.stamped_.clear();
    const size_t words = queued.size();  // a sync adds no colliders
    for (size_t w = 0; w < words; ++w) {
        uint64_t visit = queued[w] | unsettled[w];
        queued[w] = 0;
        if (dt > 0.0f) {
            visit |= carried[w];
            carried[w] = 0;
        }
        // A visit touches the bits of its own record only: they are gathered and written once a word.
        uint64_t stillUnsettled = 0;
        uint64_t carriedOn = 0;
        for (uint64_t left = visit; left; left &= left - 1) {
            const int bit = std::countr_zero(left);
            const Kept kept = Visit(static_cast<uint32_t>(w * 64 + bit), dt);
            stillUnsettled |= uint64_t{kept.unsettled} << bit;
            carriedOn |= uint64_t{kept.carried} << bit;
        }
        unsettled[w] = (unsettled[w] & ~visit) | stillUnsettled;
        carried[w] |= carriedOn;
        reset[w] &= ~visit;
    }
}

PhysicsWorld::Impl::Kept PhysicsWorld::Impl::Visit(uint32_t slot, float dt) {
    ColliderProxy& p = proxies[slot];
    if (!p.collider) return {false, false};
    if (dt > 0.0f && OnlyMoved(p, slot)) {
        TakeMove(p, slot, dt);
        p.changed = true;
        p.dirty = false;
        if (!p.inSweep || p.resting || !InBroadphase(p)) Place(p, slot);  // otherwise it stays listed as it is
        return {!p.settled, true};
    }
    const bool change = !Unchanged(p) && SyncOne(p, slot, dt);
    if (dt <= 0.0f) {
        raysStale = raysStale || change;
        p.dirty = p.dirty || change;
        return {!p.settled, p.dirty};
    }
    p.changed = change || p.dirty;
    p.dirty = false;
    if (p.changed || !p.resting) Place(p, slot);  // an unchanged resting record stays listed
    return {!p.settled, p.changed};
}

bool PhysicsWorld::Impl::SyncOne(ColliderProxy& p, uint32_t slot, float dt) {
    bool change = false;
    if (p.NeedsRebuild()) {
        p.Rebuild(scene.Services().GetLog());
        change = true;
    }
    // One walk up the chain for the newest stamp on it and the chain itself.
    uint64_t newest = p.entity->ChangeStamp();
    uintptr_t chain = 0;  // changes whenever the chain of parents does
    for (const Entity* x = p.entity->Parent(); x; x = x->Parent()) {
        newest = std::max(newest, x->ChangeStamp());
        chain = chain * 31 + reinterpret_cast<uintptr_t>(x);
    }
    const bool wasLive = p.live;
    p.live = p.valid && p.entity->InPlay();
    if (p.live) {
        if (p.ownerStale || chain != p.chain) {
            Carriers(p);
            p.chain = chain;
            p.ownerStale = false;
            change = true;
        }
        if (p.collider->Center() == p.center && MovedAsRead(p)) {
            TakeMovedPose(p);
            change = true;  // as a read of a moved pose says
        } else if (!p.posed || newest > p.checkedAt || p.collider->Center() != p.center || p.IsPlane() || !p.rigid) {
            change = p.ReadPose() || change;
            p.start = p.end;  // otherwise `end` is where the last step left it, as `start` is
        }
        p.moved = false;
        p.live = p.finite;  // an entity placed at no number takes no part
    }
    p.checkedAt = scene.changeClock_;
    if (!p.live) {
        // Out of play it waits for a stamp or a setter, which bring it back; its pose is read then.
        p.settled = !p.ownerStale && !p.IsPlane();
        return change || wasLive;
    }
    if (!wasLive || p.collider->IsTrigger() != p.trigger || p.collider->IsRayOnly() != p.rayOnly) change = true;
    p.trigger = p.collider->IsTrigger();
    p.rayOnly = p.collider->IsRayOnly();
    p.bare = p.rigid && !p.ownerStale && p.chain == 0 && !p.IsPlane() && p.center == Vec3(0.0f) && p.mover &&
             &p.mover->GetEntity() == p.entity;
    if (p.IsPlane() || !p.rigid) {
        // Read again once the bodies have moved.
        if (dt > 0.0f) reread.push_back(slot);
        if (p.IsPlane()) {
            planes.push_back(slot);
            return true;
        }
    }
    // Where its one body's velocity takes it, without walking the entity chain again.
    const Vec3 motion = p.rigid && p.mover ? Motion(*p.mover, dt) : Vec3(0.0f);
    if (motion != Vec3(0.0f)) {
        p.Translate(motion);
        change = true;
    }
    if (change) p.MeasurePath(gContactBreakingThreshold);
    p.settled = p.posed && p.rigid && !p.ownerStale;
    return change;
}

void PhysicsWorld::Impl::Place(ColliderProxy& p, uint32_t slot) {
    const bool listed = InBroadphase(p);
    const bool rests = listed && !p.changed;
    if (p.resting && !rests) {
        grid.Unlist(slot, p.gridLow, p.gridHigh);
        woke = true;
    }
    if (!p.resting && rests) grid.List(slot, p.pathLow, p.pathHigh, p.gridLow, p.gridHigh);
    p.resting = rests;
    if (listed && p.changed && !p.inSweep) {
        sweep.push_back(slot);
        p.inSweep = true;
    }
}

void PhysicsWorld::Impl::MoveBodies(float dt) {
    for (Body* b : bodies) {
        Entity& e = b->GetEntity();
        if (b->movedAt_ > stepFrom) continue;  // moved by the sync
        const Vec3 motion = Motion(*b, dt);
        if (motion == Vec3(0.0f) || !e.InPlay()) continue;
        if (e.Parent())
            e.SetPosition(e.Position() + motion);
        else
            e.SetLocalPosition(e.LocalPosition() + motion);  // the same figures, without the parent's pose
        b->movedAt_ = e.ChangeStamp();
    }
}

void PhysicsWorld::Impl::ReadEndPoses() {
    for (uint32_t slot : reread) {
        ColliderProxy& p = proxies[slot];
        const bool moved = p.ReadPose();
        p.checkedAt = scene.changeClock_;
        if (!moved || p.IsPlane()) continue;
        p.MeasurePath(gContactBreakingThreshold);
        p.changed = true;
        Place(p, slot);
    }
}

void PhysicsWorld::Impl::KeepUnchangedTouches() {
    // Touches of two resting records stay as they are until one of them wakes.
    if (woke) Sift(restingTouches, false);
    woke = false;
    Sift(touching, true);
    // Nothing refers to the slots freed before this step any more.
    freeSlots.insert(freeSlots.end(), retiring.begin(), retiring.end());
    retiring.clear();
}

void PhysicsWorld::Impl::Sift(std::vector<Touch>& touches, bool settle) {
    size_t kept = 0;
    for (size_t i = 0; i < touches.size(); ++i) {
        const Touch& t = touches[i];
        ColliderProxy& a = proxies[t.a];
        ColliderProxy& b = proxies[t.b];
        if (t.swept || a.changed || b.changed) {
            const uint32_t at = static_cast<uint32_t>(retests.size());
            retests.push_back({t, a.firstRetest, b.firstRetest, false});
            a.firstRetest = at;
            b.firstRetest = at;
        } else if (settle && a.resting && b.resting) {
            restingTouches.push_back(t);
        } else {
            if (kept != i) touches[kept] = t;
            ++kept;
        }
    }
    touches.resize(kept);
}

void PhysicsWorld::Impl::SortSweep() {
    size_t kept = 0;
    for (uint32_t slot : sweep) {
        ColliderProxy& p = proxies[slot];
        if (p.collider && p.changed && InBroadphase(p))
            sweep[kept++] = slot;
        else
            p.inSweep = false;
    }
    sweep.resize(kept);
    // Insertion sort: the order of the last step is nearly right.
    for (size_t i = 1; i < sweep.size(); ++i) {
        const uint32_t slot = sweep[i];
        const float x = proxies[slot].pathLow.x();
        size_t j = i;
        for (; j > 0 && proxies[sweep[j - 1]].pathLow.x() > x; --j) sweep[j] = sweep[j - 1];
        sweep[j] = slot;
    }
}

void PhysicsWorld::Impl::FindTouches() {
    // Changed records against the resting ones near their paths, then among themselves.
    for (uint32_t slot : sweep) {
        ColliderProxy& p = proxies[slot];
        grid.Query(p.pathLow, p.pathHigh, p.cellHint, [&](uint32_t other) { Test(slot, other); });
    }
    for (size_t i = 0; i < sweep.size(); ++i) {
        const float reach = proxies[sweep[i]].pathHigh.x();
        for (size_t j = i + 1; j < sweep.size() && proxies[sweep[j]].pathLow.x() <= reach; ++j) Test(sweep[i], sweep[j]);
    }
    for (uint32_t planeSlot : planes) {
        const ColliderProxy& plane = proxies[planeSlot];
        if (plane.rayOnly) continue;
        for (uint32_t slot = 0; slot < proxies.size(); ++slot) {
            const ColliderProxy& q = proxies[slot];
            if (!q.collider || !q.live || q.IsPlane() || !MayTouch(q, plane)) continue;
            const float distance = plane.PlaneDistance(q);
            if (distance <= kTouch)
                AddTouch({slot, planeSlot, plane.planeNormal, std::max(0.0f, -distance), PairOf(q, plane), q.trigger, false});
        }
    }
}

void PhysicsWorld::Impl::Test(uint32_t slotA, uint32_t slotB) {
    const ColliderProxy& a = proxies[slotA];
    const ColliderProxy& b = proxies[slotB];
    if (!MayTouch(a, b) || !a.MayMeet(b)) return;
    const bool trigger = a.trigger || b.trigger;
    float nearest;
    btVector3 normal(0, 0, 0);
    if (a.IsSphere() && b.IsSphere()) {
        const btVector3 apart = a.end.getOrigin() - b.end.getOrigin();
        const float length = apart.length();
        // A solid pair's distance as Bullet's sphere test gives it.
        nearest = trigger ? length - a.key.radius - b.key.radius : length - (a.key.radius + b.key.radius);
        normal = length > SIMD_EPSILON ? apart / length : btVector3(1, 0, 0);
    } else {
        nearest = NearestWithBox(a, b, normal);
    }
    const ContactPair pair = PairOf(a, b);
    if (nearest <= kTouch)
        AddTouch({slotA, slotB, ToVec3(normal), std::max(0.0f, -nearest), pair, trigger, false});
    else if (MetOnTheWay(a, b, pair))
        AddTouch({slotA, slotB, Vec3(0.0f), 0.0f, pair, trigger, true});
}

float PhysicsWorld::Impl::NearestWithBox(const ColliderProxy& a, const ColliderProxy& b, btVector3& normal) {
    float nearest = std::numeric_limits<float>::max();
    BulletShape shapeA(a);
    BulletShape shapeB(b);
    standInA.setCollisionShape(shapeA.Get());
    standInA.setWorldTransform(a.end);
    standInB.setCollisionShape(shapeB.Get());
    standInB.setWorldTransform(b.end);
    const btCollisionObjectWrapper wrapA(nullptr, shapeA.Get(), &standInA, a.end, -1, -1);
    const btCollisionObjectWrapper wrapB(nullptr, shapeB.Get(), &standInB, b.end, -1, -1);
    btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!algorithm) return nearest;
    btManifoldResult result(&wrapA, &wrapB);
    algorithm->processCollision(&wrapA, &wrapB, dispatchInfo, &result);
    manifolds.resize(0);
    algorithm->getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m) {
        const btPersistentManifold* manifold = manifolds[m];
        const bool flipped = manifold->getBody0() != &standInA;  // its normal moves body 0 out
        for (int c = 0; c < manifold->getNumContacts(); ++c) {
            const btManifoldPoint& point = manifold->getContactPoint(c);
            if (point.getDistance() >= nearest) continue;
            nearest = point.getDistance();
            normal = flipped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
        }
    }
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return nearest;
}

bool PhysicsWorld::Impl::MetOnTheWay(const ColliderProxy& a, const ColliderProxy& b, const ContactPair& pair) {
    const ContactSet& held = (a.trigger || b.trigger) ? triggers : collisions;
    if (held.Contains(pair)) return false;  // a held contact goes on only while they touch
    const btVector3 motion = (a.end.getOrigin() - a.start.getOrigin()) - (b.end.getOrigin() - b.start.getOrigin());
    if (motion.length2() == 0.0f) return false;
    if (a.IsSphere() && b.IsSphere()) {
        // In closed form: the nearest approach of the centres along their straight relative path.
        const btVector3 apart = a.start.getOrigin() - b.start.getOrigin();
        const float t = std::clamp(-apart.dot(motion) / motion.length2(), 0.0f, 1.0f);
        const float reach = a.key.radius + b.key.radius + kTouch;
        return (apart + motion * t).length2() <= reach * reach;
    }
    BulletShape shapeA(a);
    BulletShape shapeB(b);
    btContinuousConvexCollision sweepTest(shapeA.Get(), shapeB.Get(), &simplex, &penetration);
    btConvexCast::CastResult result;
    return sweepTest.calcTimeOfImpact(a.start, a.end, b.start, b.end, result);
}

void PhysicsWorld::Impl::AddTouch(const Touch& t) {
    touching.push_back(t);
    for (uint32_t i = proxies[t.a].firstRetest; i != kNone; i = retests[i].NextOf(t.a))
        if (retests[i].Renews(t)) {
            retests[i].found = true;
            return;
        }
    (t.trigger ? triggers : collisions).Change(t.pair, 1);
}

void PhysicsWorld::Impl::SettleRetests() {
    for (const Retest& r : retests) {
        if (!r.found) (r.touch.trigger ? triggers : collisions).Change(r.touch.pair, -1);
        proxies[r.touch.a].firstRetest = kNone;
        proxies[r.touch.b].firstRetest = kNone;
    }
    retests.clear();
}

void PhysicsWorld::Impl::PushOut(size_t firstNew) {
    pushed.clear();
    auto push = [this](Entity& e, Vec3 normal, float depth) {
        Vec3& done = pushed[&e];
        const float remaining = depth - glm::dot(done, normal);  // an earlier push may cover this one
        if (remaining <= 0.0f) return;
        e.SetPosition(e.Position() + normal * remaining);
        done += normal * remaining;
    };
    for (size_t i = firstNew; i < touching.size(); ++i) {
        const Touch& t = touching[i];
        if (t.depth <= 0.0f || t.trigger) continue;
        Entity& a = *proxies[t.a].owner;
        Entity& b = *proxies[t.b].owner;
        const bool dynamicA = Dynamic(proxies[t.a]);
        const bool dynamicB = Dynamic(proxies[t.b]);
        const float share = dynamicA && dynamicB ? 0.5f : 1.0f;
        if (dynamicA) push(a, t.normal, t.depth * share);
        if (dynamicB) push(b, -t.normal, t.depth * share);
    }
}

void PhysicsWorld::Impl::Deliver() {
    triggers.Settle(begun, ended);
    collisions.Settle(collided, parted);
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

void PhysicsWorld::Impl::MeasureForRays() {
    if (!raysStale) return;
    raysStale = false;
    rayBoxes.clear();
    everythingLow.setValue(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    everythingHigh = -everythingLow;
    for (uint32_t slot = 0; slot < proxies.size(); ++slot) {
        const ColliderProxy& p = proxies[slot];
        if (!p.collider || !p.live || p.IsPlane()) continue;
        btVector3 low, high;
        p.Bounds(p.end, low, high);
        everythingLow.setMin(low);
        everythingHigh.setMax(high);
        if (!p.trigger) rayBoxes.push_back({low, high, slot});  // rays hit solids only
    }
}

float PhysicsWorld::Impl::Reach(Vec3 origin) const {
    // As far as the farthest corner of the bounds of everything.
    const btVector3& low = everythingLow;
    const btVector3& high = everythingHigh;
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
    w.raysStale = true;
    w.Sync(dt);
    w.MoveBodies(dt);
    w.ReadEndPoses();
    w.KeepUnchangedTouches();
    w.SortSweep();
    const size_t firstNew = w.touching.size();
    w.FindTouches();
    w.SettleRetests();
    w.PushOut(firstNew);
    w.Deliver();
}

std::optional<RayHit> PhysicsWorld::Raycast(const Ray& ray, std::optional<float> maxDistance) const {
    const float length = glm::length(ray.direction);
    if (!std::isfinite(length) || length <= 0.0f) return std::nullopt;
    if (maxDistance && !(std::isfinite(*maxDistance) && *maxDistance >= 0.0f)) return std::nullopt;
    Impl& w = *impl_;
    w.Sync(0.0f);
    w.MeasureForRays();
    const Vec3 direction = ray.direction / length;
    const float reach = maxDistance ? *maxDistance : w.Reach(ray.origin);
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + direction * reach);
    const btTransform fromPose(btQuaternion::getIdentity(), from);
    const btTransform toPose(btQuaternion::getIdentity(), to);
    btCollisionWorld::ClosestRayResultCallback hit(from, to);
    const ColliderProxy* hitOwner = nullptr;
    for (const Impl::RayBox& box : w.rayBoxes) {
        btScalar fraction = hit.m_closestHitFraction;
        btVector3 boundsNormal;
        if (!btRayAabb(from, to, box.low, box.high, fraction, boundsNormal)) continue;
        const ColliderProxy& p = w.proxies[box.slot];
        BulletShape shape(p);
        w.standInA.setCollisionShape(shape.Get());
        w.standInA.setWorldTransform(p.end);
        const btScalar before = hit.m_closestHitFraction;
        btCollisionWorld::rayTestSingle(fromPose, toPose, &w.standInA, shape.Get(), p.end, hit);
        if (hit.m_closestHitFraction < before) hitOwner = &p;
    }
    std::optional<RayHit> best;
    if (hitOwner)
        best = RayHit{ToVec3(hit.m_hitPointWorld), ToVec3(hit.m_hitNormalWorld), hit.m_closestHitFraction * reach, hitOwner->ownerRef};
    const float limit = maxDistance.value_or(std::numeric_limits<float>::infinity());
    for (uint32_t slot : w.planes) {
        const ColliderProxy& plane = w.proxies[slot];
        if (plane.trigger) continue;
        const float facing = glm::dot(plane.planeNormal, direction);
        if (facing == 0.0f) continue;
        const float distance = glm::dot(plane.planeNormal, plane.planePoint - ray.origin) / facing;
        if (distance < 0.0f || distance > limit || (best && distance >= best->distance)) continue;
        best = RayHit{ray.origin + direction * distance, facing < 0.0f ? plane.planeNormal : -plane.planeNormal, distance,
                      plane.ownerRef};
    }
    return best;
}

void PhysicsWorld::Add(Body& body) {
    Impl& w = *impl_;
    w.bodies.push_back(&body);
    std::vector<Collider*> below;
    body.GetEntity().GetAllInChildren(below);
    for (Collider* c : below)
        if (c->slot_ != Collider::kNoSlot) {
            w.proxies[c->slot_].ownerStale = true;
            w.proxies[c->slot_].settled = false;
            w.proxies[c->slot_].bare = false;
            Impl::Mark(w.queued, c->slot_, true);
        }
}

void PhysicsWorld::Remove(Body& body) {
    std::erase(impl_->bodies, &body);
}

void PhysicsWorld::Add(Collider& collider) {
    Impl& w = *impl_;
    if (w.freeSlots.empty()) {
        collider.slot_ = static_cast<uint32_t>(w.proxies.size());
        w.proxies.emplace_back(collider);
        const size_t words = (w.proxies.size() + 63) / 64;
        w.queued.resize(words, 0);
        w.carried.resize(words, 0);
        w.unsettled.resize(words, 0);
        w.reset.resize(words, 0);
    } else {
        collider.slot_ = w.freeSlots.back();
        w.freeSlots.pop_back();
        w.proxies[collider.slot_] = ColliderProxy(collider);
    }
    Entity& e = collider.GetEntity();
    w.proxies[collider.slot_].nextOnEntity = e.firstCollider_;
    e.firstCollider_ = collider.slot_;
    e.MarkCollidersBelow();
    Impl::Mark(w.queued, collider.slot_, true);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.slot_ == Collider::kNoSlot) return;
    Impl& w = *impl_;
    const uint32_t slot = collider.slot_;
    ColliderProxy& p = w.proxies[slot];
    if (p.resting) {
        w.grid.Unlist(slot, p.gridLow, p.gridHigh);
        w.woke = true;
    }
    uint32_t* link = &p.entity->firstCollider_;
    while (*link != slot) link = &w.proxies[*link].nextOnEntity;
    *link = p.nextOnEntity;
    p.nextOnEntity = kNone;
    p.resting = false;
    p.collider = nullptr;
    p.live = false;
    p.changed = true;  // its touches are dropped at the next step
    w.raysStale = true;
    w.retiring.push_back(slot);
    collider.slot_ = Collider::kNoSlot;
}

void PhysicsWorld::Changed(Collider& collider) {
    if (collider.slot_ == Collider::kNoSlot) return;
    Impl::Mark(impl_->queued, collider.slot_, true);
    Impl::Mark(impl_->reset, collider.slot_, true);
}

void Body::OnAttach() { GetScene().Physics().Add(*this); }
void Body::OnDetach() { GetScene().Physics().Remove(*this); }
void Collider::OnAttach() { GetScene().Physics().Add(*this); }
void Collider::OnDetach() { GetScene().Physics().Remove(*this); }
void Collider::Changed() {
    if (slot_ != kNoSlot) GetScene().Physics().Changed(*this);
}

Collider& Collider::Make(Entity& e, ColliderShape shape, bool trigger, Vec3 center) {
    Collider& made = e.Add<Collider>();
    made.shape_ = shape;
    made.trigger_ = trigger;
    made.center_ = center;
    return made;
}

Collider& Collider::AddSphere(Entity& e, float radius, bool trigger, Vec3 center) {
    Collider& made = Make(e, ColliderShape::Sphere, trigger, center);
    made.radius_ = radius;
    return made;
}

Collider& Collider::AddBox(Entity& e, Vec3 halfExtents, bool trigger, Vec3 center) {
    Collider& made = Make(e, ColliderShape::Box, trigger, center);
    made.halfExtents_ = halfExtents;
    return made;
}

Collider& Collider::AddPlane(Entity& e, Vec3 normal, Vec3 center) {
    Collider& made = Make(e, ColliderShape::Plane, false, center);
    made.normal_ = normal;
    return made;
}

Collider& Collider::AddRayPlane(Entity& e, Vec3 normal, Vec3 center) {
    Collider& made = AddPlane(e, normal, center);
    made.rayOnly_ = true;
    return made;
}

}  // namespace sh
