// The render queue on the authored scenes: frame after frame of the Demo and of a busy battle
// (units flying, shots and effects coming and going), each camera's batches and instances are
// exactly what the plain collection gives.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/DemoScene.h"
#include "engine/core/Screen.h"
#include "engine/render/Frustum.h"
#include "tests/support/Fixture.h"
#include "tests/support/ReferenceQueue.h"
#include "settings/SettingsTable.h"

namespace sh {
namespace {

class RenderQueueScenesTest : public test::EngineTest {
protected:
    // Steps `frames` frames, comparing every camera's batches after each, whole and as the
    // camera's view volume on a desktop window leaves them.
    void CompareFor(int frames) {
        RenderQueue queue;
        Screen screen;
        screen.width = 1600;
        screen.height = 900;
        size_t instances = 0, inView = 0;
        for (int f = 0; f < frames; ++f) {
            StepFrames(1);
            queue.Collect(scene());
            for (const Camera* camera : RenderQueue::Cameras(scene())) {
                queue.Batch(*camera);
                ASSERT_EQ(test::QueueDifference(queue, scene(), *camera), "") << "frame " << f;
                instances += queue.Instances().size();
                const Frustum view(camera->Projection(screen) * camera->View());
                queue.Batch(*camera, &view);
                ASSERT_EQ(test::QueueDifference(queue, scene(), *camera, &view), "") << "frame " << f << ", in view";
                inView += queue.Instances().size();
            }
        }
        EXPECT_GT(inView, 0u);
        EXPECT_LT(inView, instances);
    }
};

TEST_F(RenderQueueScenesTest, TheDemoDrawsWhatThePlainCollectionDraws) {
    content::RegisterDemoScene(engine());
    engine().LoadScene("Demo");
    CompareFor(30);
}

TEST_F(RenderQueueScenesTest, ABusyBattleDrawsWhatThePlainCollectionDraws) {
    setting::NumStations.Write(engine().GetSettings(), 30);
    setting::NumCarriers.Write(engine().GetSettings(), 10);
    setting::AIUnitCap.Write(engine().GetSettings(), 20);
    content::Register(engine());
    engine().LoadScene("MainLevel");
    CompareFor(600);
}

}  // namespace
}  // namespace sh
