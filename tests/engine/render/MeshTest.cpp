// The procedural shapes: sizes as documented, unit normals pointing out, and triangles that a
// camera outside sees counter-clockwise on screen (the renderer culls the others).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/math/Math.h"
#include "engine/render/Render.h"
#include "support/Fixture.h"

namespace sh::test {
namespace {

// Runs the same checks over a table of shapes, where a row holds a name, a function returning the
// mesh and the corners of its expected bounding box. The size and winding tests both loop over
// that table, so a new row is covered by both. The winding test looks at meshes through temporary
// camera entities and judges triangles by their projected corners, which is why the fixture loads
// a scene. The cone has one more check, for its direction, which a bounding box cannot show.
struct Shape {
    std::string name;
    std::function<std::shared_ptr<const Mesh>()> make;
    Vec3 min;
    Vec3 max;
};

const Shape kShapes[] = {
    {"box", Meshes::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"sphere", Meshes::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"cone", Meshes::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"cylinder", Meshes::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"torus", Meshes::Torus, {-0.6f, -0.1f, -0.6f}, {0.6f, 0.1f, 0.6f}},
    {"plane", Meshes::Plane, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
};

class MeshTest : public EngineTest {
protected:
    MeshTest() { LoadEmptyScene(); }
};

TEST_F(MeshTest, ShapesHaveTheirSizeAndUnitNormalsAndAreShared) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const auto mesh = shape.make();
        EXPECT_EQ(mesh, shape.make());  // one mesh per shape, so renderers batch
        ASSERT_EQ(mesh->positions.size(), mesh->normals.size());
        ASSERT_FALSE(mesh->indices.empty());
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        // Starts far outside any expected shape and inverted, so the first vertex replaces both
        // corners.
        Vec3 lo(1e9f), hi(-1e9f);
        for (size_t i = 0; i < mesh->positions.size(); ++i) {
            lo = glm::min(lo, mesh->positions[i]);
            hi = glm::max(hi, mesh->positions[i]);
            EXPECT_NEAR(glm::length(mesh->normals[i]), 1.0f, 1e-4);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], shape.min[axis], 1e-3);
            EXPECT_NEAR(hi[axis], shape.max[axis], 1e-3);
        }
        // An index equal to the vertex count would already read past the end.
        for (uint32_t index : mesh->indices) EXPECT_LT(index, mesh->positions.size());
    }
}

TEST_F(MeshTest, ConePointsForward) {
    const auto cone = Meshes::Cone();
    for (size_t i = 0; i < cone->positions.size(); ++i) {
        const Vec3 p = cone->positions[i];
        // The cone spans z from -0.5 to 0.5, so a vertex this far forward must lie on the axis; a
        // base ring at the front would fail here.
        if (p.z > 0.49f) {
            EXPECT_LT(glm::length(Vec2(p.x, p.y)), 1e-3);  // only the tip up front
        }
    }
}

TEST_F(MeshTest, TrianglesFacingACameraAreCounterClockwiseOnScreen) {
    const Screen screen{1280, 720};
    for (const Shape& shape : kShapes) {
        const auto mesh = shape.make();
        int facing = 0;
        // The 0.01 in z keeps the eyes above and below from looking exactly along the y axis.
        for (Vec3 from : {Vec3(0, 0, -3), Vec3(0, 0, 3), Vec3(3, 0, 0), Vec3(-3, 0, 0), Vec3(0, 3, 0.01f),
                          Vec3(0, -3, 0.01f), Vec3(2, 2, -2)}) {
            Entity& e = scene().CreateEntity("eye");
            e.SetPosition(from);
            e.SetRotation(math::FacePoint(from, Vec3(0.0f)));
            const Camera& cam = e.Add<Camera>();
            for (size_t t = 0; t < mesh->indices.size(); t += 3) {
                const Vec3 a = mesh->positions[mesh->indices[t]];
                const Vec3 b = mesh->positions[mesh->indices[t + 1]];
                const Vec3 c = mesh->positions[mesh->indices[t + 2]];
                const Vec3 normal = mesh->normals[mesh->indices[t]] + mesh->normals[mesh->indices[t + 1]] +
                                    mesh->normals[mesh->indices[t + 2]];
                // The face's own plane, turned outwards by the normals, decides which side the eye is on.
                Vec3 outward = glm::cross(b - a, c - a);
                // Turning the cross product by the normals keeps the choice of triangles
                // independent of their winding, which is the thing being tested.
                if (glm::dot(outward, normal) < 0.0f) outward = -outward;
                // With a unit vector the dot product is the eye's distance from the face's plane.
                // Near zero the triangle projects to almost no area, and its sign would be
                // rounding noise.
                if (glm::dot(glm::normalize(outward), from - a) < 1e-3f) continue;  // seen from behind or edge-on
                const Vec3 sa = cam.WorldToScreenPoint(a, screen);
                const Vec3 sb = cam.WorldToScreenPoint(b, screen);
                const Vec3 sc = cam.WorldToScreenPoint(c, screen);
                // Twice the signed area, positive for counter-clockwise because screen y points
                // up: (0,0), (1,0), (0,1) gives 1 * 1 - 0 * 0 = 1.
                const float area = (sb.x - sa.x) * (sc.y - sa.y) - (sc.x - sa.x) * (sb.y - sa.y);
                EXPECT_GT(area, 0.0f) << shape.name << " triangle " << t / 3;
                ++facing;
            }
            scene().Remove(e);
        }
        // Guards against passing with nothing checked. The four eyes at y = 0 see the plane
        // edge-on and skip it entirely, so the others must supply its triangles.
        EXPECT_GT(facing, 0) << shape.name;
    }
}

}  // namespace
}  // namespace sh::test
