// The procedural shapes. Each is built once and shared, so that every renderer of one shape uses
// the same mesh and the desktop renderer can batch them into one instanced draw.
//
// Winding: the world is left-handed, so a triangle that looks counter-clockwise from outside has
// (b - a) x (c - a) pointing inwards. The builder takes corners in any order and orders them
// against the vertex normals, which keeps every shape right without hand-checking each strip.
#include "engine/render/Mesh.h"

#include <cmath>

namespace sh {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;  // around every round shape
constexpr int kRings = 16;     // sphere, pole to pole

struct Builder {
    Mesh mesh;

    uint32_t Vertex(Vec3 position, Vec3 normal) {
        mesh.positions.push_back(position);
        mesh.normals.push_back(glm::normalize(normal));
        return static_cast<uint32_t>(mesh.positions.size() - 1);
    }

    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const std::vector<Vec3>& p = mesh.positions;
        const Vec3 cross = glm::cross(p[b] - p[a], p[c] - p[a]);
        if (glm::dot(cross, cross) < 1e-12f) return;  // collapsed at a pole or tip
        const Vec3 outside = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        if (glm::dot(cross, outside) > 0.0f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }

    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // corners in order around the quad
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A grid of (columns + 1) x (rows + 1) vertices from `at(u, v)`, u and v in 0..1, joined by quads.
    template <class At>
    void Grid(int columns, int rows, At at) {
        const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                const auto [position, normal] = at(static_cast<float>(c) / columns, static_cast<float>(r) / rows);
                Vertex(position, normal);
            }
        const auto index = [&](int c, int r) { return first + static_cast<uint32_t>(r * (columns + 1) + c); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) Quad(index(c, r), index(c + 1, r), index(c + 1, r + 1), index(c, r + 1));
    }

    // A flat disc of radius 0.5 around `centre`, facing `normal`, spanned by `u` and `v`.
    void Disc(Vec3 centre, Vec3 normal, Vec3 u, Vec3 v) {
        const uint32_t middle = Vertex(centre, normal);
        const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
        for (int s = 0; s < kSegments; ++s) {
            const float angle = 2.0f * kPi * s / kSegments;
            Vertex(centre + 0.5f * (std::cos(angle) * u + std::sin(angle) * v), normal);
        }
        for (int s = 0; s < kSegments; ++s)
            Triangle(middle, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>((s + 1) % kSegments));
    }

    std::shared_ptr<const Mesh> Done() { return std::make_shared<const Mesh>(std::move(mesh)); }
};

struct Surface {
    Vec3 position;
    Vec3 normal;
};

Surface Around(float u, float radius, float y, Vec3 normalTilt) {
    const float angle = 2.0f * kPi * u;
    const Vec3 radial(std::cos(angle), 0.0f, std::sin(angle));
    return {radial * radius + Vec3(0.0f, y, 0.0f), radial + normalTilt};
}

std::shared_ptr<const Mesh> BuildBox() {
    Builder b;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 n = axes[axis] * side;
            const Vec3 u = axes[(axis + 1) % 3] * 0.5f;
            const Vec3 v = axes[(axis + 2) % 3] * 0.5f;
            const Vec3 c = n * 0.5f;
            b.Quad(b.Vertex(c - u - v, n), b.Vertex(c + u - v, n), b.Vertex(c + u + v, n), b.Vertex(c - u + v, n));
        }
    return b.Done();
}

std::shared_ptr<const Mesh> BuildSphere() {
    Builder b;
    b.Grid(kSegments, kRings, [](float u, float v) {
        const float polar = kPi * v;
        const Surface s = Around(u, 0.5f * std::sin(polar), 0.5f * std::cos(polar), Vec3(0.0f));
        return Surface{s.position, s.position};
    });
    return b.Done();
}

std::shared_ptr<const Mesh> BuildCone() {
    // Built along y (base at -0.5), then turned so that the tip points forward (+z).
    Builder b;
    b.Grid(kSegments, 1, [](float u, float v) {
        return Around(u, 0.5f * (1.0f - v), v - 0.5f, Vec3(0.0f, 0.5f, 0.0f));
    });
    b.Disc({0.0f, -0.5f, 0.0f}, {0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    const auto forward = [](Vec3 p) { return Vec3(p.x, -p.z, p.y); };
    for (Vec3& p : b.mesh.positions) p = forward(p);
    for (Vec3& n : b.mesh.normals) n = forward(n);
    return b.Done();
}

std::shared_ptr<const Mesh> BuildCylinder() {
    Builder b;
    b.Grid(kSegments, 1, [](float u, float v) { return Around(u, 0.5f, v - 0.5f, Vec3(0.0f)); });
    for (float side : {-1.0f, 1.0f})
        b.Disc({0.0f, 0.5f * side, 0.0f}, {0.0f, side, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    return b.Done();
}

std::shared_ptr<const Mesh> BuildTorus() {
    constexpr float kRing = 0.5f;
    constexpr float kTube = 0.1f;
    Builder b;
    b.Grid(kSegments * 2, kSegments / 2, [](float u, float v) {
        const float around = 2.0f * kPi * u;
        const float tube = 2.0f * kPi * v;
        const Vec3 radial(std::cos(around), 0.0f, std::sin(around));
        const Vec3 normal = radial * std::cos(tube) + Vec3(0.0f, std::sin(tube), 0.0f);
        return Surface{radial * kRing + normal * kTube, normal};
    });
    return b.Done();
}

std::shared_ptr<const Mesh> BuildPlane() {
    Builder b;
    const Vec3 up(0.0f, 1.0f, 0.0f);
    b.Quad(b.Vertex({-0.5f, 0.0f, -0.5f}, up), b.Vertex({0.5f, 0.0f, -0.5f}, up), b.Vertex({0.5f, 0.0f, 0.5f}, up),
           b.Vertex({-0.5f, 0.0f, 0.5f}, up));
    return b.Done();
}

}  // namespace

namespace Meshes {
std::shared_ptr<const Mesh> Box() {
    static const auto mesh = BuildBox();
    return mesh;
}
std::shared_ptr<const Mesh> Sphere() {
    static const auto mesh = BuildSphere();
    return mesh;
}
std::shared_ptr<const Mesh> Cone() {
    static const auto mesh = BuildCone();
    return mesh;
}
std::shared_ptr<const Mesh> Cylinder() {
    static const auto mesh = BuildCylinder();
    return mesh;
}
std::shared_ptr<const Mesh> Torus() {
    static const auto mesh = BuildTorus();
    return mesh;
}
std::shared_ptr<const Mesh> Plane() {
    static const auto mesh = BuildPlane();
    return mesh;
}
}  // namespace Meshes

}  // namespace sh
