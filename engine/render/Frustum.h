// A camera's view volume as six planes taken from its view-projection matrix (Gribb and
// Hartmann, OpenGL's clip space: -w <= x, y, z <= w), and whether a sphere may show in it. Used to
// leave out the instances a camera cannot see before they reach the GPU, whose vertex work is the
// cost on phones and software rasterisers. Conservative: a sphere reported outside touches no
// pixel of the view; one reported inside may still touch none.
#pragma once
#include <array>

#include "engine/core/Types.h"

namespace sh {

struct Mesh;

class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    bool MayShow(Vec3 centre, float radius) const;

private:
    std::array<Vec4, 6> planes_;  // xyz: unit normal pointing inside; w: offset
};

// The radius about its origin of the smallest sphere round every vertex.
float MeshRadius(const Mesh& mesh);
// The length of the longest of the axes `model` places a mesh with.
float LongestAxis(const Mat4& model);
// The radius of that sphere once `model` places the mesh (its centre goes to model[3]): scaled by
// the longest axis.
inline float PlacedRadius(const Mat4& model, float meshRadius) { return LongestAxis(model) * meshRadius; }

}  // namespace sh
