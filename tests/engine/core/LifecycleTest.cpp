// Start, Awake, per-frame steps, spawning and removal as the frame loop promises them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "support/Fixture.h"
#include "support/SceneProbe.h"

namespace sh::test {
namespace {

// Writes every hook it runs into a shared journal, tagged with its name.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::vector<std::string>* journal, std::string label = "r") : journal(journal), label(std::move(label)) {}
    CallId ping = RegisterCall("Ping", &Recorder::Ping);
    void Awake() override { Note("awake"); }
    void Start() override { Note("start:" + std::to_string(value)); }
    void Update() override {
        Note("update");
        if (onUpdate) onUpdate(*this);
    }
    void Ping() { Note("ping"); }
    void Note(const std::string& what) { journal->push_back(label + ":" + what); }

    std::vector<std::string>* journal;
    std::string label;
    int value = 0;                              // set by a spawner right after spawning
    std::function<void(Recorder&)> onUpdate;
};

class LifecycleTest : public EngineTest {
protected:
    std::vector<std::string> journal;
    Template RecorderTemplate(std::string label) {
        return {label, Vec3(0.0f), Quat(1, 0, 0, 0), [this, label](Entity& root) {
                    root.Add<Recorder>(&journal, label);
                    root.CreateChild("child").Add<Recorder>(&journal, label + ".child");
                }};
    }
    // A root with a child and a grandchild, and a second root to move them under.
    struct Chain {
        Entity& top;
        Entity& middle;
        Entity& leaf;
        Entity& other;
    };
    Chain MakeChain() {
        LoadEmptyScene();
        Entity& top = scene().CreateEntity("top");
        Entity& middle = top.CreateChild("middle");
        return {top, middle, middle.CreateChild("leaf"), scene().CreateEntity("other")};
    }
    int Count(const std::string& entry) const { return static_cast<int>(std::count(journal.begin(), journal.end(), entry)); }
};

TEST_F(LifecycleTest, AwakeAfterBuildStartOnceBeforeFirstUpdate) {
    LoadEmptyScene([this](Scene& s) { s.CreateEntity("a").Add<Recorder>(&journal, "a"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"a:awake"}));
    StepFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:start:0", "a:update", "a:update", "a:update"}));
}

TEST_F(LifecycleTest, ABehaviourAddedOnItsOwnWakesAtOnce) {
    LoadEmptyScene();
    Entity& e = scene().CreateEntity("late");
    e.Add<Recorder>(&journal, "late");
    EXPECT_EQ(journal, (std::vector<std::string>{"late:awake"}));
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:awake", "late:start:0", "late:update"}));
}

TEST_F(LifecycleTest, SpawnedDuringFrameStartsNextFrameAndSeesSpawnerFields) {
    const Template t = RecorderTemplate("s");
    bool spawned = false;
    LoadEmptyScene([&](Scene& s) {
        auto& spawner = s.CreateEntity("spawner").Add<Recorder>(&journal, "p");
        spawner.onUpdate = [&](Recorder& self) {
            if (spawned) return;
            spawned = true;
            Entity& e = self.GetScene().Spawn(t, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
            e.Get<Recorder>()->value = 42;
            self.Note("spawned");
        };
    });
    StepFrames(1);
    // The spawn's Awake ran inside the spawn, before the spawner set its field; no Start or step yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:awake", "p:start:0", "p:update", "s:awake", "s.child:awake", "p:spawned"}));
    journal.clear();
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"s:start:42", "s.child:start:0", "p:update", "s:update", "s.child:update"}));
}

TEST_F(LifecycleTest, InactiveEntitiesGetNoStepsAndAreNotFoundByTag) {
    Entity* parent = nullptr;
    LoadEmptyScene([&](Scene& s) {
        parent = &s.CreateEntity("parent");
        Entity& child = parent->CreateChild("child");
        child.SetTag("Bot");
        child.Add<Recorder>(&journal, "c");
    });
    parent->SetActive(false);
    StepFrames(2);
    EXPECT_EQ(Count("c:update"), 0);
    EXPECT_EQ(scene().FindWithTag("Bot"), nullptr);
    parent->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(Count("c:start:0"), 1);
    EXPECT_EQ(Count("c:update"), 1);
    ASSERT_NE(scene().FindWithTag("Bot"), nullptr);
}

// A behaviour without a step of its own; the scene stops visiting it after its first frame.
class Passive : public Behaviour {};

TEST_F(LifecycleTest, BehavioursWithoutAStepLeaveTheStepsAndTheOthersKeepTheirOrder) {
    LoadEmptyScene([this](Scene& s) {
        s.CreateEntity("p1").Add<Passive>();
        s.CreateEntity("a").Add<Recorder>(&journal, "a");
        Entity& both = s.CreateEntity("both");
        both.Add<Passive>();
        both.Add<Recorder>(&journal, "b");
    });
    StepFrames(1);
    EXPECT_EQ(SceneProbe::SteppingCount(scene()), 2u);
    scene().CreateEntity("late").Add<Passive>();
    scene().CreateEntity("c").Add<Recorder>(&journal, "c");
    journal.clear();
    StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:start:0", "a:update", "b:update", "c:update", "a:update", "b:update", "c:update"}));
    EXPECT_EQ(SceneProbe::SteppingCount(scene()), 3u);
}

// The flag is kept as flags and parents change; it must always equal the walk up the parents.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryFlagAndParentChange) {
    const Chain chain = MakeChain();  // named references: the web build's compiler captures no bindings
    Entity &top = chain.top, &middle = chain.middle, &leaf = chain.leaf, &other = chain.other;
    const std::vector<Entity*> all{&top, &middle, &leaf, &other};
    auto walked = [](const Entity* e) {
        for (; e; e = e->Parent())
            if (!e->ActiveSelf()) return false;
        return true;
    };
    const std::vector<std::function<void()>> steps{
        [&] { middle.SetActive(false); },
        [&] { top.SetActive(false); },
        [&] { middle.SetActive(true); },     // still under an inactive top
        [&] { leaf.SetParent(&other); },     // out from under it
        [&] { other.SetActive(false); },
        [&] { leaf.SetParent(&middle); },    // back under the inactive top
        [&] { top.SetActive(true); },
        [&] { leaf.SetActive(false); },
        [&] { leaf.SetParent(nullptr); },
        [&] { leaf.SetActive(true); },
        [&] { middle.SetParent(&other); },   // a whole subtree under an inactive root
        [&] { other.SetActive(true); },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        for (const Entity* e : all) EXPECT_EQ(e->ActiveInHierarchy(), walked(e)) << "step " << i << ", " << e->Name();
    }
}

TEST_F(LifecycleTest, RemovalAtEndOfFrameTakesChildrenAndCallsAlong) {
    const Template t = RecorderTemplate("s");
    LoadEmptyScene();
    Entity& e = scene().Spawn(t);
    EntityRef root = e.Ref();
    EntityRef child = e.Children().front()->Ref();
    auto* recorder = e.Get<Recorder>();
    recorder->InvokeRepeating(recorder->ping, 0.0f, 0.1f);
    StepFrames(1);
    EXPECT_EQ(Count("s:ping"), 1);

    // Marked in the middle of a frame: still resolvable until the frame ends, but no more steps.
    recorder->onUpdate = [](Recorder& self) { self.GetScene().Remove(self.GetEntity()); };
    journal.clear();
    StepFrames(1);
    EXPECT_FALSE(root);
    EXPECT_FALSE(child);
    EXPECT_EQ(Count("s.child:update"), 0);  // the child steps after its parent was marked
    EXPECT_EQ(Count("s:ping"), 0);
    journal.clear();
    StepFrames(20);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(scene().EntityCount(), 0u);
}

// The end of a frame compacts its lists from the oldest removed entity on: an old entity whose
// behaviour came after the younger ones' goes with all of it, and the rest step on in order.
TEST_F(LifecycleTest, RemovalsOfOldAndYoungEntitiesLeaveTheOthersInOrder) {
    LoadEmptyScene();
    Entity& old = scene().CreateEntity("old");
    Entity& kept = scene().CreateEntity("kept");
    Entity& young = scene().CreateEntity("young");
    kept.Add<Recorder>(&journal, "kept");
    young.Add<Recorder>(&journal, "young");
    old.Add<Recorder>(&journal, "old");  // attached after the younger entities' behaviours
    for (Entity* e : {&old, &kept, &young}) e->SetTag("Bot");
    auto bots = [this] {
        std::string names;
        for (Entity* e : scene().FindAllWithTag("Bot")) names += e->Name() + " ";
        return names;
    };
    StepFrames(1);
    scene().Remove(old);
    StepFrames(1);
    journal.clear();
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"kept:update", "young:update"}));
    EXPECT_EQ(bots(), "kept young ");

    Entity& newest = scene().CreateEntity("newest");
    newest.Add<Recorder>(&journal, "newest");
    newest.SetTag("Bot");
    scene().Remove(kept);
    scene().Remove(newest);
    StepFrames(1);
    journal.clear();
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"young:update"}));
    EXPECT_EQ(bots(), "young ");
    EXPECT_EQ(scene().EntityCount(), 1u);
}

// Scattered removals in one frame, one of them a tree over a child already removed: the kept
// stretches between them close up in order, and the child goes once.
TEST_F(LifecycleTest, ScatteredRemovalsAndATreeOverARemovedChildLeaveTheRestInOrder) {
    LoadEmptyScene();
    std::vector<Entity*> made;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) {
        Entity& e = scene().CreateEntity(name);
        e.Add<Recorder>(&journal, name);
        e.SetTag("Bot");
        made.push_back(&e);
    }
    made[2]->SetParent(made[1]);  // c under b
    StepFrames(1);
    scene().Remove(*made[2]);
    scene().Remove(*made[1]);
    scene().Remove(*made[4]);
    scene().Remove(*made[6]);
    StepFrames(1);
    journal.clear();
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:update", "d:update", "f:update"}));
    std::string entities, bots;
    for (const Entity* e : scene().Entities()) entities += e->Name();
    for (const Entity* e : scene().FindAllWithTag("Bot")) bots += e->Name();
    EXPECT_EQ(entities, "adf");
    EXPECT_EQ(bots, "adf");
}

TEST_F(LifecycleTest, HandlesOfReusedSlotsStayNone) {
    LoadEmptyScene();
    Entity& first = scene().CreateEntity("first");
    EntityRef old = first.Ref();
    scene().Remove(first);
    StepFrames(1);
    Entity& second = scene().CreateEntity("second");
    EXPECT_EQ(second.Id().index, old.Id().index);  // the slot came back ...
    EXPECT_FALSE(old);                              // ... with a new generation
    EXPECT_TRUE(second.Ref());
}

TEST_F(LifecycleTest, DelayedRemovalCountsGameTimeAndStandsStillWhilePaused) {
    LoadEmptyScene();
    EntityRef e = scene().CreateEntity("e").Ref();
    scene().Remove(*e, 1.0f);
    AdvanceSeconds(0.5);
    engine().GetClock().SetTimeScale(0.0f);
    AdvanceSeconds(5.0);
    EXPECT_TRUE(e);
    engine().GetClock().SetTimeScale(1.0f);
    AdvanceSeconds(0.45);
    EXPECT_TRUE(e);
    AdvanceSeconds(0.1);
    EXPECT_FALSE(e);
}

TEST_F(LifecycleTest, TagSearchesReturnCreationOrder) {
    LoadEmptyScene([](Scene& s) {
        for (const char* name : {"a", "b", "c"}) s.CreateEntity(name).SetTag("Bot");
        s.CreateEntity("x").SetTag("Player");
    });
    std::vector<std::string> names;
    for (Entity* e : scene().FindAllWithTag("Bot")) names.push_back(e->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
}

// The tag index keeps creation order through retags, removals and reused slots.
TEST_F(LifecycleTest, TagSearchesFollowRetagsAndRemovals) {
    LoadEmptyScene([](Scene& s) {
        for (const char* name : {"a", "b", "c", "d"}) s.CreateEntity(name).SetTag("Bot");
    });
    auto bots = [this] {
        std::string names;
        for (Entity* e : scene().FindAllWithTag("Bot")) names += e->Name();
        return names;
    };
    Entity& a = *scene().FindByName("a");
    Entity& c = *scene().FindByName("c");
    c.SetTag("Asteroid");
    EXPECT_EQ(bots(), "abd");
    EXPECT_EQ(scene().FindWithTag("Asteroid"), &c);
    c.SetTag("Bot");  // back in its creation place, not at the end
    EXPECT_EQ(bots(), "abcd");

    scene().Remove(a);
    EXPECT_EQ(bots(), "bcd");  // marked entities are not found
    StepFrames(1);
    scene().CreateEntity("e").SetTag("Bot");  // takes a's freed slot, found last
    EXPECT_EQ(bots(), "bcde");
    EXPECT_EQ(scene().FindWithTag("Bot")->Name(), "b");
    EXPECT_EQ(scene().FindWithTag("Nothing"), nullptr);
    EXPECT_TRUE(scene().FindAllWithTag("Nothing").empty());
}

TEST_F(LifecycleTest, WorldPoseFollowsParentChain) {
    LoadEmptyScene();
    Entity& ship = scene().CreateEntity("ship");
    Entity& point = ship.CreateChild("firePoint");
    point.SetLocalPosition(Vec3(0, 0, 2));
    ship.SetPosition(Vec3(10, 0, 0));
    ship.SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
    const Vec3 p = point.Position();
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);  // facing +x, the point two ahead is at x + 2
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    point.SetPosition(Vec3(0, 0, 0));
    EXPECT_NEAR(point.LocalPosition().z, -10.0f, 1e-4f);  // the origin lies ten behind the ship
}

// A child's world position is kept between reads; every change anywhere on its chain must show.
TEST_F(LifecycleTest, AKeptWorldPositionFollowsEveryChangeOnTheChain) {
    const Chain chain = MakeChain();
    Entity &root = chain.top, &middle = chain.middle, &leaf = chain.leaf, &other = chain.other;
    leaf.SetLocalPosition({0, 0, 2});
    middle.SetLocalPosition({1, 0, 0});
    const Quat quarter = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
    const std::vector<std::function<void()>> steps{
        [] {},
        [&] { root.SetPosition({10, 0, 0}); },
        [&] { root.SetRotation(quarter); },
        [&] { middle.SetLocalRotation(quarter); },
        [&] { leaf.SetLocalPosition({0, 3, 2}); },
        [&] { middle.SetParent(&other); },       // keeps its world pose: the leaf stays put
        [&] { middle.SetParent(&root, false); }, // keeps its local pose: the leaf moves
        [&] { other.SetPosition({0, 0, -5}); },  // no longer on the chain
        [&] { leaf.SetParent(&other, false); },
        [&] { other.SetLocalRotation(quarter); },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        Vec3 fresh;
        Quat rotation;
        leaf.WorldPose(fresh, rotation);
        EXPECT_EQ(leaf.Position(), fresh) << "step " << i;
        EXPECT_EQ(leaf.Position(), fresh) << "step " << i << ", read again";
    }
}

}  // namespace
}  // namespace sh::test
