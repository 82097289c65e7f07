/*
 * Copies a collider's shape and its entity's pose into the values the physics works with. Rebuild
 * reads the shape and has to come first, because ReadPose chooses by it what to store and compare.
 * Bounds, MeasureBoxPath and PlaneDistance then work from the stored shape and transforms, and
 * BulletShape makes the matching Bullet shape.
 */
#include "engine/physics/ColliderProxy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace sh {
namespace {

// Zero, negative, infinite and NaN sizes all fail, which marks the collider invalid in Rebuild.
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }

bool Valid(const ShapeKey& k) {
    switch (k.shape) {
        case ColliderShape::Sphere: return Positive(k.radius);
        case ColliderShape::Box: return Positive(k.halfExtents.x) && Positive(k.halfExtents.y) && Positive(k.halfExtents.z);
        case ColliderShape::Plane: return Positive(glm::length(k.normal));
    }
    return false;
}

}  // namespace

ColliderProxy::ColliderProxy(Collider& c) : collider(&c), entity(&c.GetEntity()) {}

void ColliderProxy::Rebuild(Log& log) {
    key = ShapeKey::Of(*collider);
    built = true;
    valid = Valid(key);
    posed = false;  // a box needs its rotation, which a sphere did not keep
    moved = false;
    settled = false;
    if (!valid) log.Warning("Collider on \"" + entity->Name() + "\" has no valid size and takes no part in physics");
}

bool ColliderProxy::ReadPose() {
    Vec3 origin = entity->LocalPosition();
    Quat turned = entity->LocalRotation();
    if (entity->Parent()) entity->WorldPose(origin, turned);
    center = collider->Center();
    // The centre is an offset in the entity's own frame, so it turns with the entity.
    const Vec3 at = center == Vec3(0.0f) ? origin : origin + turned * center;
    if (IsPlane()) {
        planePoint = at;
        planeNormal = glm::normalize(turned * key.normal);
        finite = Finite(planePoint) && Finite(planeNormal);
        // A plane keeps a point and a normal, leaves the end transform alone and reports a change
        // on every call.
        return true;
    }
    finite = Finite(at) && Finite(turned);
    // A sphere's turn counts only when it shifts an off-centre position. The first reading after
    // Rebuild counts as a change whatever the pose.
    const bool moved = !posed || at != position || (IsBox() && turned != rotation);
    position = at;
    rotation = turned;
    posed = true;
    if (!moved) return false;
    end.setOrigin(ToBt(at));
    if (IsBox()) end.setRotation(btQuaternion(turned.x, turned.y, turned.z, turned.w));
    return true;
}

void ColliderProxy::Bounds(const btTransform& pose, btVector3& lowOut, btVector3& highOut) const {
    btVector3 extent(key.radius, key.radius, key.radius);
    // Half extents 2, 1, 1 turned 45 degrees about y reach 0.707 * 2 + 0.707 * 1, about 2.12,
    // along x.
    if (IsBox()) extent = pose.getBasis().absolute() * ToBt(key.halfExtents);
    lowOut = pose.getOrigin() - extent;
    highOut = pose.getOrigin() + extent;
}

void ColliderProxy::MeasureBoxPath(float slack) {
    btVector3 endLow, endHigh;
    Bounds(start, pathLow, pathHigh);
    Bounds(end, endLow, endHigh);
    pathLow.setMin(endLow);
    pathHigh.setMax(endHigh);
    pathLow -= btVector3(slack, slack, slack);
    pathHigh += btVector3(slack, slack, slack);
}

float ColliderProxy::PlaneDistance(const ColliderProxy& other) const {
    const btVector3 n = ToBt(planeNormal);
    const float centre = n.dot(other.end.getOrigin() - ToBt(planePoint));
    if (other.IsSphere()) return centre - other.key.radius;
    const btMatrix3x3& axes = other.end.getBasis();
    float extent = 0.0f;
    // Adds up how far each half extent reaches along the normal. An upright box of half height 2
    // whose centre is 5 above a level plane is 3 away; a negative result means it dips below the
    // plane.
    for (int i = 0; i < 3; ++i) extent += std::abs(n.dot(axes.getColumn(i))) * other.key.halfExtents[i];
    return centre - extent;
}

BulletShape::BulletShape(const ColliderProxy& p) {
    if (p.IsSphere()) {
        sphere_.emplace(p.key.radius);
        return;
    }
    box_.emplace(ToBt(p.key.halfExtents));
    // Bullet rounds a box's corners by its margin, taken from inside the extents: keep it small
    // against thin boxes.
    const float thinnest = std::min({p.key.halfExtents.x, p.key.halfExtents.y, p.key.halfExtents.z});
    // A thinnest half extent of 0.2 caps the margin at 0.02; a margin already smaller is kept.
    box_->setMargin(std::min(box_->getMargin(), 0.1f * thinnest));
}

}  // namespace sh
