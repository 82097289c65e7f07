// Handles across scene changes and engine restarts, and handles as table keys.
#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "support/Fixture.h"

namespace sh::test {
namespace {

class Marker : public Behaviour {
public:
    int value = 7;
};

class HandleTest : public EngineTest {
protected:
    Entity& MakeMarked() {
        Entity& e = scene().CreateEntity("marked");
        e.Add<Marker>();
        return e;
    }
};

TEST_F(HandleTest, HandlesFromAnEndedSceneResolveToNone) {
    LoadEmptyScene();
    Entity& before = MakeMarked();
    const EntityRef oldEntity = before.Ref();
    const Ref<Marker> oldMarker = before.Get<Marker>();
    bool seenFromCallback = true;

    engine().LoadScene("Test");  // the same scene again: its first entity takes the same slot
    StepFrames(1);
    engine().Post([&] { seenFromCallback = static_cast<bool>(oldEntity); });  // a service callback
    Entity& after = MakeMarked();
    StepFrames(1);

    EXPECT_EQ(after.Id(), oldEntity.Id());
    EXPECT_FALSE(oldEntity);
    EXPECT_EQ(oldEntity.Get(), nullptr);
    EXPECT_FALSE(oldMarker);
    EXPECT_FALSE(seenFromCallback);
    EXPECT_NE(after.Ref(), oldEntity);
    EXPECT_TRUE(after.Ref());

    RestartEngine();  // the scene ends with its engine
    EXPECT_FALSE(oldEntity);
}

TEST_F(HandleTest, HandlesKeyTablesByIdentityAliveOrNot) {
    LoadEmptyScene();
    Entity& a = scene().CreateEntity("a");
    Entity& b = scene().CreateEntity("b");
    const EntityRef deadA = a.Ref();
    const EntityRef deadB = b.Ref();
    scene().Remove(a);
    scene().Remove(b);
    StepFrames(1);
    const EntityRef live = scene().CreateEntity("c").Ref();  // reuses a freed slot

    EXPECT_NE(deadA, deadB);  // two gone entities stay two keys
    EXPECT_NE(deadA, EntityRef());
    EXPECT_EQ(EntityRef(), EntityRef(nullptr));
    EXPECT_EQ(live, EntityRef(live.Get()));

    std::unordered_map<EntityRef, int> byHash{{deadA, 1}, {deadB, 2}, {live, 3}, {EntityRef(), 4}};
    std::map<EntityRef, int> byOrder(byHash.begin(), byHash.end());
    std::set<EntityRef> keys{deadA, deadB, live, EntityRef(), live};
    EXPECT_EQ(byHash.size(), 4u);
    EXPECT_EQ(byOrder.size(), 4u);
    EXPECT_EQ(keys.size(), 4u);
    EXPECT_EQ(byHash.at(deadB), 2);
    EXPECT_EQ(byOrder.at(live), 3);
    EXPECT_EQ(byHash.count(EntityRef(live.Get())), 1u);
}

}  // namespace
}  // namespace sh::test
