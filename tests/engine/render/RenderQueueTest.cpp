// Batching: one batch per mesh and per opaque/translucent, only what the camera's layers show.
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Frustum.h"
#include "engine/render/Layers.h"
#include "engine/render/RenderQueue.h"
#include "support/Fixture.h"
#include "support/ReferenceQueue.h"

namespace sh::test {
namespace {

// Checks how a queue turns a scene's renderers into batches for a camera. Collect gathers from the
// scene, then Batch builds the instances and batches for one camera and replaces those of the call
// before, so one Collect can serve several cameras. A batch is a run of `count` entries starting
// at `first` in the shared instance array.
class RenderQueueTest : public EngineTest {
protected:
    RenderQueueTest() {
        LoadEmptyScene([this](Scene& s) { camera = &s.CreateEntity("camera").Add<Camera>(); });
    }
    MeshRenderer& Piece(std::shared_ptr<const Mesh> mesh, Color color = {}, const char* layer = Layers::Default) {
        Entity& e = scene().CreateEntity("piece");
        e.SetLayer(layer);
        return MeshRenderer::Add(e, std::move(mesh), color);
    }
    Camera* camera = nullptr;
    RenderQueue queue;
};

TEST_F(RenderQueueTest, ThousandsOfRenderersMakeOneBatchPerMesh) {
    const std::shared_ptr<const Mesh> shapes[] = {Meshes::Box(), Meshes::Sphere(), Meshes::Cone(), Meshes::Torus()};
    // The shapes alternate, 500 of each, so a batch has to bring together renderers that were not
    // created next to each other.
    for (int i = 0; i < 2000; ++i) Piece(shapes[i % 4]);
    queue.Collect(scene());
    queue.Batch(*camera);
    ASSERT_EQ(queue.Batches().size(), 4u);
    // The runs must follow one another without gaps or overlap: they start at 0, 500, 1000 and
    // 1500.
    size_t next = 0;
    for (const RenderBatch& b : queue.Batches()) {
        EXPECT_EQ(b.first, next);
        EXPECT_EQ(b.count, 500u);
        EXPECT_FALSE(b.translucent);
        next += b.count;
    }
    EXPECT_EQ(queue.Instances().size(), 2000u);
}

TEST_F(RenderQueueTest, TranslucentBatchesComeLastAndHiddenRenderersAreLeftOut) {
    // Created before the solid one and with the same mesh, so only translucency can split the two
    // and put this one last.
    MeshRenderer& glass = Piece(Meshes::Sphere(), Color{1, 1, 1, 0.4f});
    MeshRenderer& solid = Piece(Meshes::Sphere(), Color{0.2f, 0.3f, 0.4f, 1});
    solid.GetEntity().SetPosition({7, 8, 9});
    Piece(Meshes::Box()).visible = false;
    Piece(Meshes::Box()).GetEntity().SetActive(false);
    Piece(Meshes::Box(), {}, Layers::SpaceStation);
    queue.Collect(scene());
    queue.Batch(*camera);
    ASSERT_EQ(queue.Batches().size(), 2u);
    EXPECT_FALSE(queue.Batches()[0].translucent);
    EXPECT_TRUE(queue.Batches()[1].translucent);
    // Column 3 of the matrix holds the translation, which identifies the first instance as the
    // solid sphere.
    EXPECT_EQ(queue.Instances()[0].model[3], Vec4(7, 8, 9, 1));
    EXPECT_EQ(queue.Instances()[0].baseColor, Vec4(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(queue.Instances()[1].baseColor.w, glass.material.baseColor.a);

    camera->AddLayer(Layers::SpaceStation);  // the radar upgrade's effect on the mini-map
    queue.Batch(*camera);
    // Two spheres and the box on the added layer, without a new Collect; the invisible and the
    // inactive box stay out.
    EXPECT_EQ(queue.Instances().size(), 3u);
}

// The queue keeps world matrices and lists renderers between frames; what it draws must still be
// what a fresh look at the scene gives after each kind of change.
TEST_F(RenderQueueTest, ChangesBetweenFramesShowInTheNextCollect) {
    Entity& hull = Piece(Meshes::Box()).GetEntity();
    MeshRenderer& turret = MeshRenderer::Add(hull.CreateChild("turret"), Meshes::Cone(), {});
    turret.offset = {0, 1, 0};
    MeshRenderer& doomed = Piece(Meshes::Sphere());
    Entity& late = Piece(Meshes::Sphere(), {}, "NeverListedBefore").GetEntity();
    const auto same = [&] {
        queue.Collect(scene());
        queue.Batch(*camera);
        return test::QueueDifference(queue, scene(), *camera);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"the parent moves", [&] { hull.SetPosition({5, 0, 0}); }},
        {"the parent turns", [&] { hull.SetRotation(math::Euler(0, 90, 0)); }},
        {"the child's renderer is placed anew", [&] { turret.offset = {0, 2, 0}; turret.scale = Vec3(3); }},
        {"the child is moved under another parent", [&] { turret.GetEntity().SetParent(&late); }},
        {"a renderer is added mid-frame", [&] { Piece(Meshes::Torus(), {1, 1, 1, 0.5f}); }},
        {"a renderer's entity is marked for removal", [&] { scene().Remove(doomed.GetEntity()); }},
        {"the removal is carried out", [&] { StepFrames(1); }},
        {"a layer is added to the camera", [&] { camera->AddLayer("NeverListedBefore"); }},
        {"an entity changes layer", [&] { hull.SetLayer(Layers::MiniMap); }},
        {"a colour changes", [&] { turret.material.baseColor = {0.5f, 0.5f, 0.5f, 0.2f}; }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(same(), "") << what;
    }
    EXPECT_EQ(scene().Renderers().size(), 4u);  // the box, the cone, the late sphere and the torus
    EXPECT_EQ(queue.Batches().size(), 3u);  // the late sphere; the see-through cone and torus (the box left the layer)
}

// The spheres the view is tested with are made at Collect and kept with the renderer's matrix:
// a piece that moves, grows or is placed anew on its entity is judged where it is now.
TEST_F(RenderQueueTest, TheViewVolumeLeavesOutWhatTheCameraCannotSee) {
    const Frustum view(camera->Projection(Screen{}) * camera->View());  // at the origin, looking along +z
    MeshRenderer& ahead = Piece(Meshes::Sphere());
    ahead.GetEntity().SetPosition({0, 0, 20});
    MeshRenderer& behind = Piece(Meshes::Box());
    behind.GetEntity().SetPosition({0, 0, -20});
    MeshRenderer& beside = Piece(Meshes::Box());
    beside.GetEntity().SetPosition({40, 0, 20});
    const auto drawn = [&] {
        queue.Collect(scene());
        queue.Batch(*camera, &view);
        EXPECT_EQ(test::QueueDifference(queue, scene(), *camera, &view), "");
        return queue.Instances().size();
    };
    EXPECT_EQ(drawn(), 1u);
    EXPECT_EQ(queue.Batches().size(), 1u);  // the boxes' batch is left out, not left empty
    behind.GetEntity().SetPosition({0, 0, 30});
    EXPECT_EQ(drawn(), 2u);
    beside.scale = Vec3(60.0f);  // reaches into the view from outside it
    EXPECT_EQ(drawn(), 3u);
    ahead.offset = {0, 0, -40};
    EXPECT_EQ(drawn(), 2u);
    queue.Batch(*camera);  // without a view, everything the layers draw
    EXPECT_EQ(queue.Instances().size(), 3u);
}

TEST_F(RenderQueueTest, CamerasDrawInIncreasingDepthThenCreationOrder) {
    Camera& inset = scene().CreateEntity("inset").Add<Camera>();
    inset.depth = 1;
    Camera& background = scene().CreateEntity("background").Add<Camera>();
    background.depth = -1;
    Camera& second = scene().CreateEntity("second").Add<Camera>();
    EXPECT_EQ(RenderQueue::Cameras(scene()), (std::vector<const Camera*>{&background, camera, &second, &inset}));
    second.GetEntity().SetActive(false);
    EXPECT_EQ(RenderQueue::Cameras(scene()).size(), 3u);
}

}  // namespace
}  // namespace sh::test
