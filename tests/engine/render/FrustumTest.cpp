// Leaving out what a camera cannot see: spheres against the view volume of a real camera.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Frustum.h"
#include "engine/render/Render.h"
#include "support/Fixture.h"

namespace sh::test {
namespace {

class FrustumTest : public EngineTest {};

TEST_F(FrustumTest, SpheresInsideTouchingAndOutsideTheView) {
    Camera* camera = nullptr;
    LoadEmptyScene([&camera](Scene& s) { camera = &s.CreateEntity("camera").Add<Camera>(); });
    camera->nearPlane = 1.0f;
    camera->farPlane = 100.0f;  // 60 degrees high, 16:9, looking down +z from the origin
    const Screen screen{1600, 900};
    const Frustum view(camera->Projection(screen) * camera->View());
    struct Case {
        const char* what;
        Vec3 centre;
        float radius;
        bool shows;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 50}, 1, true},
        {"behind", {0, 0, -10}, 1, false},
        {"behind, but reaching past the near plane", {0, 0, -1}, 3, true},
        {"beyond the far plane", {0, 0, 110}, 5, false},
        {"beyond it, overlapping it", {0, 0, 102}, 5, true},
        {"far to the right", {60, 0, 50}, 1, false},
        {"its edge just inside the right side", {50 * 0.5774f * 16 / 9 + 1.5f, 0, 50}, 3, true},
        {"above the top", {0, 40, 50}, 1, false},
        {"a big one whose middle is off to the left", {-60, 0, 50}, 40, true},
    };
    for (const Case& c : cases) EXPECT_EQ(view.MayShow(c.centre, c.radius), c.shows) << c.what;

    camera->GetEntity().SetRotation(math::Euler(0, 180, 0));  // turned round: what was behind is ahead
    const Frustum turned(camera->Projection(screen) * camera->View());
    EXPECT_TRUE(turned.MayShow({0, 0, -10}, 1));
    EXPECT_FALSE(turned.MayShow({0, 0, 50}, 1));
}

TEST_F(FrustumTest, APlacedMeshsSphereGrowsWithItsLongestAxis) {
    const std::shared_ptr<const Mesh> box = Meshes::Box();
    EXPECT_NEAR(MeshRadius(*box), 0.8660f, 1e-4);  // half the unit cube's diagonal
    Mat4 model = glm::scale(Mat4(1.0f), Vec3(2, 6, 3));
    EXPECT_NEAR(PlacedRadius(model, 1.0f), 6.0f, 1e-5);
    model = glm::rotate(Mat4(1.0f), 0.7f, Vec3(0, 1, 0)) * model;  // turning changes no length
    EXPECT_NEAR(PlacedRadius(model, 0.5f), 3.0f, 1e-5);
}

}  // namespace
}  // namespace sh::test
