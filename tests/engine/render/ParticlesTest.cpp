// The particle pool: a fixed store whose slots are reused and never outgrown, particles that age,
// move and expire in game time, and the one translucent batch they are drawn with.
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/render/Particles.h"
#include "engine/runtime/Engine.h"
#include "support/Fixture.h"

namespace sh::test {
namespace {

Particle Lasting(float life, Vec3 velocity = Vec3(0.0f)) {
    Particle p;
    p.life = life;
    p.velocity = velocity;
    return p;
}

TEST(ParticlePool, ReusesItsSlotsAndNeverGrowsPastItsCapacity) {
    ParticlePool pool(64);
    const Particle* storage = pool.Slots();
    for (int i = 0; i < 200; ++i) pool.Emit(Lasting(1.0f + static_cast<float>(i)));
    EXPECT_EQ(pool.Live(), 64u);
    EXPECT_EQ(pool.Capacity(), 64u);
    EXPECT_EQ(pool.Slots(), storage);
    // Full, each new particle took the next slot in turn: the last 64 emitted are the ones alive.
    float shortest = 1e9f;
    for (size_t i = 0; i < pool.Live(); ++i) shortest = std::min(shortest, pool.Slots()[i].life);
    EXPECT_EQ(shortest, 137.0f);

    pool.Step(1000.0f);
    EXPECT_EQ(pool.Live(), 0u);
    for (int i = 0; i < 10; ++i) pool.Emit(Lasting(1.0f));
    EXPECT_EQ(pool.Live(), 10u);
    EXPECT_EQ(pool.Slots(), storage);
}

TEST(ParticlePool, ExpiredParticlesLeaveAndTheRestMoveOn) {
    ParticlePool pool(8);
    pool.Emit(Lasting(0.1f));
    pool.Emit(Lasting(1.0f, {10, 0, 0}));
    pool.Emit(Lasting(0.1f));
    pool.Step(0.0f);  // a paused game: nothing ages or moves
    EXPECT_EQ(pool.Live(), 3u);
    EXPECT_EQ(pool.Slots()[1].position.x, 0.0f);
    pool.Step(0.5f);
    ASSERT_EQ(pool.Live(), 1u);
    EXPECT_FLOAT_EQ(pool.Slots()[0].position.x, 5.0f);
    EXPECT_FLOAT_EQ(pool.Slots()[0].age, 0.5f);
}

class ParticleDrawTest : public EngineTest {
protected:
    ParticleDrawTest() {
        LoadEmptyScene([this](Scene& s) {
            main = &s.CreateEntity("main").Add<Camera>();
            main->AddLayer(Layers::Effects);
            inset = &s.CreateEntity("inset").Add<Camera>();
            MeshRenderer::Add(s.CreateEntity("piece"), Meshes::Sphere(), Color{1, 1, 1, 0.5f});
            Entity& holder = s.CreateEntity("Particles");
            holder.SetTag(ParticlePool::kTag);
            pool = &holder.Add<ParticlePool>();
        });
    }
    Camera* main = nullptr;
    Camera* inset = nullptr;
    ParticlePool* pool = nullptr;
    RenderQueue queue;
};

TEST_F(ParticleDrawTest, LiveParticlesAreOneTranslucentBatchLastForTheCamerasOfTheirLayer) {
    EXPECT_EQ(FindParticlePool(scene()), pool);
    for (int i = 0; i < 500; ++i) pool->Emit(Lasting(2.0f));
    StepFrames(30);  // half a second: shrunk to three quarters, still fully bright
    queue.Collect(scene());
    queue.Batch(*main);
    ASSERT_EQ(queue.Batches().size(), 2u);
    const RenderBatch& particles = queue.Batches().back();
    EXPECT_TRUE(particles.translucent);
    EXPECT_EQ(particles.count, 500u);
    const MeshInstance& first = queue.Instances()[particles.first];
    EXPECT_NEAR(first.model[0][0], 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(first.baseColor.w, 1.0f);
    queue.Batch(*inset);
    EXPECT_EQ(queue.Batches().size(), 1u);
}

// Particles only show, so a frame nobody watches (a headless match) does not move them.
TEST_F(ParticleDrawTest, AFrameNobodyWatchesLeavesTheParticlesAsTheyAre) {
    pool->Emit(Lasting(2.0f, {10, 0, 0}));
    StepFrames(1);
    const float x = pool->Slots()[0].position.x;
    engine().SimulateUnseen(kFrame);
    engine().EndFrame();
    EXPECT_EQ(pool->Slots()[0].position.x, x);
    StepFrames(1);
    EXPECT_GT(pool->Slots()[0].position.x, x);
}

}  // namespace
}  // namespace sh::test
