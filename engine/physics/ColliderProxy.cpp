#include "engine/physics/ColliderProxy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace sh {
namespace {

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

ColliderProxy::ColliderProxy(Collider& c, size_t at) : collider(&c), index(at) { object.setUserPointer(this); }

void ColliderProxy::Rebuild(Log& log) {
    key = ShapeKey::Of(*collider);
    built = true;
    valid = Valid(key);
    shape.reset();
    if (!valid) {
        log.Warning("Collider on \"" + collider->GetEntity().Name() + "\" has no valid size and takes no part in physics");
        return;
    }
    if (key.shape == ColliderShape::Sphere) {
        shape = std::make_unique<btSphereShape>(key.radius);
    } else if (key.shape == ColliderShape::Box) {
        auto box = std::make_unique<btBoxShape>(ToBt(key.halfExtents));
        // Bullet rounds a box's corners by its margin, taken from inside the extents: keep it
        // small against thin boxes.
        const float thinnest = std::min({key.halfExtents.x, key.halfExtents.y, key.halfExtents.z});
        box->setMargin(std::min(box->getMargin(), 0.1f * thinnest));
        shape = std::move(box);
    }
    object.setCollisionShape(shape.get());
}

bool ColliderProxy::ReadPose() {
    Vec3 origin;
    Quat rotation;
    collider->GetEntity().WorldPose(origin, rotation);
    const Vec3 at = origin + rotation * collider->center;
    if (IsPlane()) {
        planePoint = at;
        planeNormal = glm::normalize(rotation * key.normal);
        return true;
    }
    if (at == readPosition && rotation == readRotation) return false;
    readPosition = at;
    readRotation = rotation;
    end = btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBt(at));
    placed = false;
    return true;
}

void ColliderProxy::Bounds(const btTransform& pose, btVector3& lowOut, btVector3& highOut) const {
    btVector3 extent(key.radius, key.radius, key.radius);
    if (key.shape == ColliderShape::Box) extent = pose.getBasis().absolute() * ToBt(key.halfExtents);
    lowOut = pose.getOrigin() - extent;
    highOut = pose.getOrigin() + extent;
}

float ColliderProxy::PlaneDistance(const ColliderProxy& other) const {
    const btVector3 n = ToBt(planeNormal);
    const float centre = n.dot(other.end.getOrigin() - ToBt(planePoint));
    if (other.key.shape == ColliderShape::Sphere) return centre - other.key.radius;
    const btMatrix3x3& axes = other.end.getBasis();
    float extent = 0.0f;
    for (int i = 0; i < 3; ++i) extent += std::abs(n.dot(axes.getColumn(i))) * other.key.halfExtents[i];
    return centre - extent;
}

}  // namespace sh
