// The physics world's record of one Collider, kept by value in one dense array: what a step reads
// for every collider (its entity, owner, shape, flags, pose and the bounds of its path) sits
// together, and none of it is a Bullet object. Bullet shapes are made on the spot for the rare
// tests that need one (a pair with a box, a ray cast).
//
// A record is `changed` in a step when anything its contacts depend on differs from the step
// before: its pose (as the entity chain gives it, or as its body's velocity moves it), shape,
// flags, owner, or whether it takes part. A pair of two unchanged records touches exactly as it
// did, so only pairs with a changed record are tested again.
//
// Planes are not in the broadphase: an infinite plane's bounds would pair it with everything, while
// its half-space test and its ray hit are exact in closed form.
#pragma once
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Types.h"
#include "engine/physics/ColliderGrid.h"
#include "engine/physics/Physics.h"

namespace sh {

class Log;

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Whether all three are numbers and not infinite: a product with 0 is 0 for exactly those, and a
// sum of zeros is zero while one NaN makes it NaN (one test instead of three branches).
inline bool Finite(Vec3 v) { return v.x * 0.0f + v.y * 0.0f + v.z * 0.0f == 0.0f; }
inline bool Finite(Quat q) { return q.w * 0.0f + q.x * 0.0f + q.y * 0.0f + q.z * 0.0f == 0.0f; }

// The parameters a shape is built from: the kind and the one size it reads. Compared bit for bit,
// so a size that is not a number reads as unchanged rather than as new at every step.
struct ShapeKey {
    ColliderShape shape = ColliderShape::Sphere;
    float radius = 0.0f;
    Vec3 halfExtents{0.0f};
    Vec3 normal{0.0f};
    static ShapeKey Of(const Collider& c) { return {c.Shape(), c.Radius(), c.HalfExtents(), c.Normal()}; }
    bool Matches(const Collider& c) const {
        if (c.Shape() != shape) return false;
        switch (shape) {
            case ColliderShape::Sphere: return Same(c.Radius(), radius);
            case ColliderShape::Box: return Same(c.HalfExtents(), halfExtents);
            case ColliderShape::Plane: return Same(c.Normal(), normal);
        }
        return false;
    }
    template <class T>
    static bool Same(const T& x, const T& y) { return std::memcmp(&x, &y, sizeof x) == 0; }
};

struct ColliderProxy {
    Collider* collider = nullptr;   // null while the slot is free
    Entity* entity = nullptr;       // the collider's entity
    Entity* owner = nullptr;        // the entity its contacts count for, as of the last sync
    uint64_t ownerOrder = 0;        // the owner's creation index
    EntityRef ownerRef;
    Body* mover = nullptr;          // the one body above it (or on its entity) that carries it
    uintptr_t chain = 0;            // signature of the parent chain the owner was found on
    uint64_t checkedAt = 0;         // the scene's change clock when it was last brought up to date
    ShapeKey key;                   // what the shape was last checked from
    bool ownerStale = true;         // a body was added above it: find the owner again
    bool rigid = true;              // at most one body carries it: a step only translates it
    bool built = false;             // `key` has been checked at least once
    bool valid = false;             // `key` makes a shape
    bool live = false;              // takes part: a valid shape on an entity that takes part
    bool trigger = false;           // the collider's flags as of the last sync
    bool rayOnly = false;
    bool posed = false;             // a pose has been read
    bool moved = false;             // `end` is where the last step's velocity moved it
    bool settled = false;           // a sync may stop at the stamps and the collider's fields
    bool finite = false;            // the pose last read is made of numbers
    bool changed = true;            // see the file comment; for this step
    bool dirty = false;             // changed since the last step, seen by a ray cast's sync
    bool resting = false;           // listed in the grid of resting colliders
    bool inSweep = false;           // listed in the sweep of changed colliders
    bool bare = false;              // as of the last full look: no offset, on a root, whose own body alone carries it
    uint32_t firstRetest = UINT32_MAX;  // the first of its touches tested again in this step
    uint32_t nextOnEntity = UINT32_MAX; // the next record of a collider on the same entity
    ColliderGrid::Hint cellHint;    // the grid cell its last query fell in
    int gridLow[2] = {0, 0};        // the grid cells it is listed in (x, z), while resting
    int gridHigh[2] = {0, 0};
    Vec3 center{0.0f};              // the collider's offset the pose was last read with
    Vec3 position{0.0f};            // the pose last read from the entity chain (world centre)
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    btTransform start = btTransform::getIdentity();  // world pose at the start of the step
    btTransform end = btTransform::getIdentity();    // world pose at its end (a sphere's has no rotation)
    btVector3 pathLow{0, 0, 0};     // bounds of its path in this step, with the touching slack
    btVector3 pathHigh{0, 0, 0};
    Vec3 planePoint{0.0f};          // world, for a plane
    Vec3 planeNormal{0.0f};         // world, unit length, for a plane

    explicit ColliderProxy(Collider& c);

    bool IsPlane() const { return key.shape == ColliderShape::Plane; }
    bool IsBox() const { return key.shape == ColliderShape::Box; }
    bool IsSphere() const { return key.shape == ColliderShape::Sphere; }
    bool NeedsRebuild() const { return !built || !key.Matches(*collider); }
    // Checks the collider's current parameters; a warning when they make no shape.
    void Rebuild(Log& log);
    // Reads the world pose from the entity chain into `end` (and the plane fields) and whether it
    // is made of numbers; true when it differs from the pose read before (a sphere's rotation does
    // not count).
    bool ReadPose();
    // Moves `end` from `start` by `motion`, as a body's velocity does.
    void Translate(Vec3 motion) {
        end.setOrigin(start.getOrigin() + ToBt(motion));
        posed = false;  // `end` was not read: read the entity again, unless it is the same
        moved = true;
    }
    // World bounds of the shape at `pose` (not for a plane).
    void Bounds(const btTransform& pose, btVector3& low, btVector3& high) const;
    // Sets `pathLow`/`pathHigh` around the shape's path from `start` to `end`.
    void MeasurePath(float slack) {
        if (!IsSphere()) return MeasureBoxPath(slack);
        const btScalar reach = key.radius + slack;
        pathLow = start.getOrigin();
        pathLow.setMin(end.getOrigin());
        pathHigh = start.getOrigin();
        pathHigh.setMax(end.getOrigin());
        pathLow -= btVector3(reach, reach, reach);
        pathHigh += btVector3(reach, reach, reach);
    }
    void MeasureBoxPath(float slack);
    // Whether the two paths' bounds meet: if not, the two cannot have touched in this step.
    bool MayMeet(const ColliderProxy& other) const {
        return TestAabbAgainstAabb2(pathLow, pathHigh, other.pathLow, other.pathHigh);
    }
    // Signed distance of the convex collider `other` (at its `end` pose) from this plane; at or
    // below 0 it overlaps the half-space.
    float PlaneDistance(const ColliderProxy& other) const;
};

// A Bullet shape for one record, made on the spot (a sphere or a box; not for a plane).
class BulletShape {
public:
    explicit BulletShape(const ColliderProxy& p);
    btConvexShape* Get() { return sphere_ ? static_cast<btConvexShape*>(&*sphere_) : &*box_; }

private:
    std::optional<btSphereShape> sphere_;
    std::optional<btBoxShape> box_;
};

}  // namespace sh
