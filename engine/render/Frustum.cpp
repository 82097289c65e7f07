/*
 * Turns a clip matrix into six inward-facing planes, tests spheres against them, and measures the
 * mesh radius and axis length from which such spheres are sized.
 */
#include "engine/render/Frustum.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace sh {

Frustum::Frustum(const Mat4& m) {
    // The matrix is indexed column first, so a row takes component i of each column.
    const auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[axis * 2] = w + row(axis);
        planes_[axis * 2 + 1] = w - row(axis);
    }
    for (Vec4& p : planes_) {
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Dividing w along with the normal makes the plane's value a true distance, which MayShow
        // can compare with a radius.
        if (length > 0.0f) p /= length;
    }
}

bool Frustum::MayShow(Vec3 centre, float radius) const {
    for (const Vec4& p : planes_)
        if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) return false;
    return true;
}

float MeshRadius(const Mesh& mesh) {
    float squared = 0.0f;
    for (const Vec3& v : mesh.positions) squared = std::max(squared, v.x * v.x + v.y * v.y + v.z * v.z);
    return std::sqrt(squared);
}

float LongestAxis(const Mat4& model) {
    float longest = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const Vec4& c = model[axis];
        longest = std::max(longest, c.x * c.x + c.y * c.y + c.z * c.z);
    }
    return std::sqrt(longest);
}

}  // namespace sh
