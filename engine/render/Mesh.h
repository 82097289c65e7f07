// Triangle meshes, and the procedural shapes the content builds its models from. Every shape is
// centred on the origin with unit size (a box of side 1, a sphere of radius 0.5 ...), and a
// renderer scales it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Types.h"

namespace sh {

struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

namespace Meshes {
std::shared_ptr<const Mesh> Box();
std::shared_ptr<const Mesh> Sphere();    // radius 0.5
std::shared_ptr<const Mesh> Cone();      // base radius 0.5 at z = -0.5, tip at z = +0.5 (points forward)
std::shared_ptr<const Mesh> Cylinder();  // radius 0.5, along y from -0.5 to 0.5
std::shared_ptr<const Mesh> Torus();     // ring radius 0.5, tube radius 0.1, in the x-z plane
std::shared_ptr<const Mesh> Plane();     // 1 x 1 in the x-z plane, facing +y
}  // namespace Meshes

}  // namespace sh
