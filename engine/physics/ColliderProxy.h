// The physics world's record of one Collider: the Bullet object and shape built from its
// parameters, the entity its contacts count for, and its world pose at the start and the end of a
// step.
//
// Spheres and boxes are Bullet objects. Planes are not: an infinite plane's bounds would pair it
// with every object in the broadphase, while its half-space test and its ray hit are exact in
// closed form, so the world tests planes itself.
#pragma once
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Types.h"
#include "engine/physics/Physics.h"

namespace sh {

class Log;

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The parameters a shape is built from.
struct ShapeKey {
    ColliderShape shape = ColliderShape::Sphere;
    float radius = 0.0f;
    Vec3 halfExtents{0.0f};
    Vec3 normal{0.0f};
    bool operator==(const ShapeKey&) const = default;
    static ShapeKey Of(const Collider& c) { return {c.shape, c.radius, c.halfExtents, c.normal}; }
};

struct ColliderProxy {
    ColliderProxy(Collider& collider, size_t index);

    Collider* collider;
    size_t index;                   // place in the world's list
    Entity* owner = nullptr;        // the entity its contacts count for, as of the last sync
    bool ownerStale = true;         // a body was added above it: find the owner again
    uintptr_t chain = 0;            // signature of the parent chain the owner was found on
    Body* mover = nullptr;          // the one body above it (or on its entity) that carries it
    bool rigid = true;              // at most one body carries it: a step only translates it
    bool live = false;              // takes part: a valid shape on an entity that takes part
    bool inWorld = false;           // its object is in the Bullet world
    bool built = false;             // `key` has been built at least once
    bool valid = false;             // `key` makes a shape
    ShapeKey key;                   // what the shape was built from
    std::unique_ptr<btConvexShape> shape;  // sphere or box; none for a plane
    btBroadphaseProxy* handle = nullptr;  // the object's broadphase entry while in the world
    int flags = -1;                 // collision flags last given to the object
    bool placed = false;            // the object's transform is `end`
    btVector3 low{0, 0, 0};         // broadphase bounds last given
    btVector3 high{0, 0, 0};
    btVector3 pathLow{0, 0, 0};     // bounds of its last path (or pose), with the touching slack
    btVector3 pathHigh{0, 0, 0};
    btTransform start = btTransform::getIdentity();  // world transform at the start of the step
    btTransform end = btTransform::getIdentity();    // world transform now
    Vec3 readPosition{NAN};         // the entity-chain pose `end` was last read from
    Quat readRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 planePoint{0.0f};          // world, for a plane
    Vec3 planeNormal{0.0f};         // world, unit length, for a plane
    btCollisionObject object;       // last: the fields above are the ones every step reads

    bool IsPlane() const { return key.shape == ColliderShape::Plane; }
    bool IsTrigger() const { return collider->isTrigger; }
    bool IsRayOnly() const { return collider->isRayOnly; }
    bool NeedsRebuild() const { return !built || !(key == ShapeKey::Of(*collider)); }
    // Builds the shape from the collider's current parameters; a warning when they make none.
    void Rebuild(Log& log);
    // Reads the world pose from the entity chain into `end` (and the plane fields); true when it
    // changed.
    bool ReadPose();
    // Whether the pose last read is made of numbers.
    bool PoseFinite() const {
        if (IsPlane()) return Finite(planePoint) && Finite(planeNormal);
        return Finite(readPosition) && std::isfinite(readRotation.w) && Finite(Vec3(readRotation.x, readRotation.y, readRotation.z));
    }
    // Moves `end` from `start` by `motion`, as a body's velocity does.
    void Translate(Vec3 motion) {
        end.setOrigin(start.getOrigin() + ToBt(motion));
        readPosition = Vec3(NAN);  // `end` no longer matches the pose it was read from
        placed = false;
    }
    // World bounds of the shape at `pose` (not for a plane).
    void Bounds(const btTransform& pose, btVector3& low, btVector3& high) const;
    // Sets `pathLow`/`pathHigh` around the shape's path from `start` to `end`.
    void MeasurePath(float slack) {
        btVector3 endLow, endHigh;
        Bounds(start, pathLow, pathHigh);
        Bounds(end, endLow, endHigh);
        pathLow.setMin(endLow);
        pathHigh.setMax(endHigh);
        pathLow -= btVector3(slack, slack, slack);
        pathHigh += btVector3(slack, slack, slack);
    }
    // Whether the two paths' bounds meet: if not, the two cannot have touched in this step.
    bool MayMeet(const ColliderProxy& other) const {
        return TestAabbAgainstAabb2(pathLow, pathHigh, other.pathLow, other.pathHigh);
    }
    // Gives the Bullet object the `end` pose.
    void Place() {
        object.setWorldTransform(end);
        placed = true;
    }
    // Signed distance of the convex collider `other` (at its `end` pose) from this plane; at or
    // below 0 it overlaps the half-space.
    float PlaneDistance(const ColliderProxy& other) const;
};

}  // namespace sh
