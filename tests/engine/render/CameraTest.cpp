// Cameras: projection to screen pixels, rays back through them, viewports, layers, the main camera.
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/math/Math.h"
#include "engine/render/Layers.h"
#include "engine/render/Render.h"
#include "support/Fixture.h"

namespace sh::test {
namespace {

// Each test starts from an empty scene, so the cameras in it are the ones the test makes itself;
// the main camera test depends on that. The shared screen is 1280 by 720, which puts the centre of
// a full-screen view at pixel (640, 360).
class CameraTest : public EngineTest {
protected:
    CameraTest() { LoadEmptyScene(); }
    // The pose goes on the entity and the lens stays on the returned component, so tests reach the
    // pose again through GetEntity().
    Camera& MakeCamera(Vec3 at, Quat rotation, const char* name = "camera") {
        Entity& e = scene().CreateEntity(name);
        e.SetPosition(at);
        e.SetRotation(rotation);
        return e.Add<Camera>();
    }
    const Screen screen{1280, 720};
};

TEST_F(CameraTest, ProjectsAlongTheWorldsConventions) {
    Camera& cam = MakeCamera({0, 0, -10}, math::kIdentity);
    // An unturned camera looks along +z. From z = -10 the origin lies 10 ahead, so the result's z
    // is 10; the point at z = -20 lies 10 behind and must give a negative z.
    const Vec3 ahead = cam.WorldToScreenPoint({0, 0, 0}, screen);
    EXPECT_NEAR(ahead.x, 640, 1e-3);
    EXPECT_NEAR(ahead.y, 360, 1e-3);
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 0}, screen).x, 640);  // +x is right
    EXPECT_GT(cam.WorldToScreenPoint({0, 1, 0}, screen).y, 360);  // +y is up (bottom-left origin)
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -20}, screen).z, 0);  // behind
}

TEST_F(CameraTest, TurnedCameraSeesWhatIsOnItsForwardAxis) {
    // The target differs from the camera only in x, 25 - 5 = 20, so it must land on the screen
    // centre at depth 20.
    Camera& cam = MakeCamera({5, 3, 2}, math::Yaw(90));  // now looking along +x
    const Vec3 p = cam.WorldToScreenPoint({25, 3, 2}, screen);
    EXPECT_NEAR(p.x, 640, 1e-2);
    EXPECT_NEAR(p.y, 360, 1e-2);
    EXPECT_NEAR(p.z, 20, 1e-3);
}

// Projecting a point again after the camera, its parent, its lens or the screen changed gives
// what a camera made fresh in that state gives.
TEST_F(CameraTest, ProjectionFollowsEveryChangeOfPoseLensAndScreen) {
    Entity& rig = scene().CreateEntity("rig");
    Camera& cam = MakeCamera({0, 0, -10}, math::kIdentity);
    cam.GetEntity().SetParent(&rig);
    const Vec3 point{3, 2, 5};
    // The twin has no parent and takes the camera's world pose, so it checks the pose inherited
    // from the rig as well. It copies just the lens fields this test changes: a further field
    // varied below must be copied here too, or the two will differ.
    auto fresh = [&](const Screen& s) {
        Camera& twin = MakeCamera(cam.GetEntity().Position(), cam.GetEntity().Rotation(), "twin");
        twin.fieldOfView = cam.fieldOfView;
        twin.orthographic = cam.orthographic;
        twin.viewport = cam.viewport;
        const Vec3 p = twin.WorldToScreenPoint(point, s);
        scene().Remove(twin.GetEntity());
        return p;
    };
    auto same = [&](const Screen& s) {
        const Vec3 a = cam.WorldToScreenPoint(point, s);
        const Vec3 b = fresh(s);
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
        EXPECT_NEAR(a.z, b.z, 1e-3f);
    };
    // Projecting once before any change matters: a result kept from this call would show up as a
    // mismatch later. The changes below add up, each checked on top of the earlier ones.
    same(screen);
    rig.SetPosition({4, 0, 0});
    same(screen);
    // Turning the rig swings the camera about (4, 0, 0), from z = -10 to roughly (0.58, 0, -9.40),
    // so its place and its direction both change while its local pose stays as it was.
    rig.SetRotation(math::Yaw(20));
    same(screen);
    cam.fieldOfView = 30.0f;
    same(screen);
    cam.viewport = {0.5f, 0, 0.5f, 1};
    same(screen);
    cam.orthographic = true;
    same(screen);
    // Only the argument changes here, nothing on the camera: the half-width viewport goes from 640
    // by 720 pixels to 400 by 600.
    same(Screen{800, 600});
}

TEST_F(CameraTest, RayThroughAPixelProjectsBackOntoIt) {
    Camera& perspective = MakeCamera({3, 40, -60}, math::FacePoint({3, 40, -60}, {0, 0, 0}), "perspective");
    Camera& inset = MakeCamera({-7, 5, 12}, math::Euler(20, 135, 0), "inset");
    inset.viewport = {0.75f, 0.7f, 0.2f, 0.25f};
    inset.fieldOfView = 40;
    Camera& map = MakeCamera({0, 300, 0}, math::Euler(90, 0, 0), "map");
    map.orthographic = true;
    map.viewport = {0.05f, 0.6f, 0.3f, 0.35f};

    for (Camera* cam : {&perspective, &inset, &map}) {
        const Rect r = cam->PixelRect(screen);
        for (Vec2 f : {Vec2(0.5f, 0.5f), Vec2(0.01f, 0.02f), Vec2(0.97f, 0.9f), Vec2(0.3f, 0.8f)}) {
            // Pixels count from the screen's corner, not the viewport's. For the inset, x starts
            // at 0.75 * 1280 = 960 and is 256 wide, so its middle is at 1088.
            const Vec2 pixel(r.x + f.x * r.width, r.y + f.y * r.height);
            const Ray ray = cam->ScreenPointToRay(pixel, screen);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4);
            // Two points along one ray must return to the same pixel, which tests the origin and
            // the direction together.
            for (float distance : {5.0f, 250.0f}) {
                const Vec3 back = cam->WorldToScreenPoint(ray.origin + ray.direction * distance, screen);
                EXPECT_NEAR(back.x, pixel.x, 0.05f) << cam->GetEntity().Name();
                EXPECT_NEAR(back.y, pixel.y, 0.05f) << cam->GetEntity().Name();
                // A point behind a perspective camera can project onto the same pixel, so the
                // depth is checked too.
                EXPECT_GT(back.z, 0.0f);
            }
        }
    }
}

TEST_F(CameraTest, ViewportPlacesTheProjectionInItsRectangle) {
    Camera& cam = MakeCamera({0, 0, -10}, math::kIdentity);
    cam.viewport = {0.75f, 0.5f, 0.25f, 0.5f};
    const Rect r = cam.PixelRect(screen);
    EXPECT_FLOAT_EQ(r.x, 960);
    EXPECT_FLOAT_EQ(r.y, 360);
    EXPECT_FLOAT_EQ(r.width, 320);
    // The view's centre is now the rectangle's: 960 + 320 / 2 = 1120 and 360 + 360 / 2 = 540.
    const Vec3 centre = cam.WorldToScreenPoint({0, 0, 0}, screen);
    EXPECT_NEAR(centre.x, 1120, 1e-3);
    EXPECT_NEAR(centre.y, 540, 1e-3);

    // A share of the safe area: a notch of 80 on the right and a home bar of 40 at the bottom move
    // it in, and the projection follows the insets (they are part of what it is made from).
    cam.viewportInSafeArea = true;
    Screen notched = screen;
    notched.insetLeft = 80;
    notched.insetRight = 80;
    notched.insetBottom = 40;
    const Rect safe = cam.PixelRect(notched);
    // The insets leave 1280 - 160 = 1120 by 720 - 40 = 680, so the rectangle starts at (920, 380).
    EXPECT_FLOAT_EQ(safe.x, 80 + 0.75f * 1120);
    EXPECT_FLOAT_EQ(safe.y, 40 + 0.5f * 680);
    EXPECT_FLOAT_EQ(safe.x + safe.width, 1280 - 80);
    EXPECT_FLOAT_EQ(safe.height, 340);
    const Vec3 moved = cam.WorldToScreenPoint({0, 0, 0}, notched);
    EXPECT_NEAR(moved.x, safe.x + safe.width / 2, 1e-3);
    EXPECT_NEAR(moved.y, safe.y + safe.height / 2, 1e-3);
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 0, 0}, screen).x, 1120, 1e-3);  // no insets: as before
}

TEST_F(CameraTest, LayersAddedToTheSetAreDrawn) {
    Camera& cam = MakeCamera({0, 0, 0}, math::kIdentity);
    EXPECT_TRUE(cam.Draws(Layers::Default));
    EXPECT_FALSE(cam.Draws(Layers::SpaceStation));
    cam.AddLayer(Layers::SpaceStation);
    // Adding a layer twice must leave one entry, hence the count of 2 below.
    cam.AddLayer(Layers::SpaceStation);
    EXPECT_TRUE(cam.Draws(Layers::SpaceStation));
    EXPECT_TRUE(cam.Draws(Layers::Default));
    EXPECT_EQ(cam.DrawnLayers().size(), 2u);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheLowestDepth) {
    Camera& high = MakeCamera({0, 0, 0}, math::kIdentity, "high");
    high.depth = 3;
    Camera& low = MakeCamera({0, 0, 0}, math::kIdentity, "low");
    low.depth = -1;
    // The lower depth wins although that camera was made second; once inactive it no longer
    // counts.
    EXPECT_EQ(Camera::Main(scene()), &low);
    low.GetEntity().SetActive(false);
    EXPECT_EQ(Camera::Main(scene()), &high);
    Camera& tagged = MakeCamera({0, 0, 0}, math::kIdentity, "tagged");
    // By depth alone 10 would lose to 3, so only the tag can make this one the main camera.
    tagged.depth = 10;
    tagged.GetEntity().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(scene()), &tagged);
}

}  // namespace
}  // namespace sh::test
