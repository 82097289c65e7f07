// Scheduled calls in game time: order, phase, once a frame, pausing, unknown names, declared ids.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "support/Fixture.h"
#include "support/SceneProbe.h"

namespace sh::test {
namespace {

// Each call writes a string to a journal it doesn't own, so a test checks what ran, and in what
// order, by comparing one vector. The vector must outlive the behaviour.
class Caller : public Behaviour {
public:
    explicit Caller(std::vector<std::string>* journal) : journal(journal) {
        RegisterCall("A", &Caller::A);
        RegisterCall("B", &Caller::B);
        RegisterCall("Chain", &Caller::Chain);
        RegisterCall("Tick", &Caller::Tick);
    }
    void A() { Note("A"); }
    void B() { Note("B"); }
    // The delay of 0.01 s is shorter than a 1/60 s frame, so "A" is due by the next frame and a
    // longer wait can't explain its absence from this one.
    void Chain() {
        Note("Chain");
        SceneProbe::Invoke(*this, "A", 0.01f);
    }
    // Puts the frame number in the entry, so a test can check the exact frame of a run as well as
    // the number of runs.
    void Tick() { Note("Tick@" + std::to_string(Time().FrameCount())); }
    void Note(const std::string& what) { journal->push_back(what); }
    std::vector<std::string>* journal;
};

// Declares its calls by id; two registrations are faults the engine must refuse.
class Declared : public Behaviour {
public:
    // Members initialise in declaration order, so ping claims the name "Ping" before twice asks
    // for it. Moving twice above it would bind the name to Pong and change which id is valid.
    CallId ping = RegisterCall("Ping", &Declared::Ping);
    CallId twice = RegisterCall("Ping", &Declared::Pong);
    CallId spaced = RegisterCall("Ping Pong", &Declared::Pong);
    void Ping() { ++pings; }
    void Pong() { ++pongs; }
    int pings = 0;
    int pongs = 0;
};

class SchedulerTest : public EngineTest {
protected:
    // The scene is built anew for each test, and the lambda keeps the address of the behaviour
    // stored in it. That pointer is good only as long as the entity lives.
    void SetUp() override {
        LoadEmptyScene([this](Scene& s) { caller = &s.CreateEntity("caller").Add<Caller>(&journal); });
    }
    std::vector<std::string> journal;
    Caller* caller = nullptr;
};

TEST_F(SchedulerTest, DueTimeOrderThenSchedulingOrder) {
    // Two calls share each due time, scheduled in opposite orders: at 0.2 s A comes before B, at
    // 0.5 s B comes before A. Sorting by name, or by time without keeping ties in order, would
    // break the expected list.
    SceneProbe::Invoke(*caller, "B", 0.5f);
    SceneProbe::Invoke(*caller, "A", 0.2f);
    SceneProbe::Invoke(*caller, "A", 0.5f);
    SceneProbe::Invoke(*caller, "B", 0.2f);
    AdvanceSeconds(1.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "B", "A"}));
}

TEST_F(SchedulerTest, CallScheduledFromACallWaitsForALaterFrame) {
    SceneProbe::Invoke(*caller, "Chain", 0.0f);
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Chain"}));
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Chain", "A"}));
}

TEST_F(SchedulerTest, RepeatingCallKeepsPhaseAndRunsAtMostOnceAFrame) {
    SceneProbe::InvokeRepeating(*caller, "Tick", 0.05f, 0.1f);
    StepFrames(1, 0.5f);  // one long frame: five periods are due, only one runs
    ASSERT_EQ(journal.size(), 1u);
    // Four more long frames add one run each, 1 + 4 = 5; the periods missed within a frame are not
    // made up later.
    StepFrames(4, 0.5f);
    EXPECT_EQ(journal.size(), 5u);
    // With frames of 1/60 s the call keeps its phase: 0.05, 0.15, ... counted from the first due time.
    journal.clear();
    // The frame numbers expected below count from zero, 1.8 s * 60 = 108, so the five frames
    // already stepped must not be included. The restart also calls for a new scene and a new
    // caller pointer.
    RestartEngine();
    LoadEmptyScene([this](Scene& s) { caller = &s.CreateEntity("caller").Add<Caller>(&journal); });
    SceneProbe::InvokeRepeating(*caller, "Tick", 1.8f, 0.5f);
    AdvanceSeconds(3.0);
    // Due at 1.8, 2.3, 2.8 s: frames 108, 138, 168 (the clock passes a due time at the frame that reaches it).
    EXPECT_EQ(journal, (std::vector<std::string>{"Tick@108", "Tick@138", "Tick@168"}));
}

TEST_F(SchedulerTest, NothingRunsWhilePausedAndTheClockStandsStill) {
    SceneProbe::Invoke(*caller, "A", 0.1f);
    SceneProbe::InvokeRepeating(*caller, "B", 0.0f, 0.05f);
    // Runs B's first call, due at 0 s, and leaves A and the next B pending, so the pause is tested
    // with calls already waiting.
    StepFrames(1);
    journal.clear();
    engine().GetClock().SetTimeScale(0.0f);
    const float before = engine().GetClock().Time();
    SceneProbe::Invoke(*caller, "A", 0.0f);  // due at once, but time does not run
    AdvanceSeconds(2.0);
    EXPECT_TRUE(journal.empty());
    // Exact equality is intended: a time scale of zero must add nothing at all, not merely a small
    // amount.
    EXPECT_EQ(engine().GetClock().Time(), before);
    EXPECT_EQ(engine().GetClock().DeltaTime(), 0.0f);
    engine().GetClock().SetTimeScale(1.0f);
    StepFrames(1);
    EXPECT_FALSE(journal.empty());
}

TEST_F(SchedulerTest, UnregisteredNameIsLoggedNotRun) {
    SceneProbe::Invoke(*caller, "Nope", 0.1f);
    // The error is expected before any frame is stepped, so an unknown name is reported when it is
    // scheduled, not when it would have come due.
    EXPECT_TRUE(Logged(LogLevel::Error, "No operation named \"Nope\" to call on caller"));
    EXPECT_FALSE(caller->Call("Nope"));
    // Call runs the operation at once and reports whether the name was found. This direct run
    // gives the single "A" in the journal after the second has passed.
    EXPECT_TRUE(caller->Call("A"));
    AdvanceSeconds(1.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"A"}));
}

TEST_F(SchedulerTest, CallsEndWithTheirEntity) {
    SceneProbe::InvokeRepeating(*caller, "A", 0.1f, 0.1f);
    AdvanceSeconds(0.25);
    scene().Remove(caller->GetEntity());
    const size_t calls = journal.size();
    AdvanceSeconds(1.0);
    EXPECT_EQ(journal.size(), calls);
    // An unchanged journal could also mean the call is merely skipped; the zero count shows that
    // it has left the scheduler.
    EXPECT_EQ(SceneProbe::GetScheduler(scene()).PendingCount(), 0u);
}

TEST_F(SchedulerTest, DeclaredCallsRunByIdAndFaultyRegistrationsAreCaughtWhenAdded) {
    Declared& declared = scene().CreateEntity("declared").Add<Declared>();
    // One line for each refused registration, and none for the valid one.
    EXPECT_EQ(logLines().size(), 2u);
    EXPECT_TRUE(Logged(LogLevel::Error, "Call \"Ping\" is registered twice on declared"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Call name \"Ping Pong\" is not a plain name on declared"));
    EXPECT_TRUE(declared.ping.Valid());
    EXPECT_FALSE(declared.twice.Valid());
    EXPECT_FALSE(declared.spaced.Valid());
    ClearLog();

    declared.Invoke(declared.ping, 0.1f);
    // Due at 0.2 and 0.7 s; the next, at 1.2 s, falls beyond the second that is stepped.
    declared.InvokeRepeating(declared.ping, 0.2f, 0.5f);
    SceneProbe::Invoke(declared, "Ping", 0.3f);  // the first registration holds the name
    declared.Invoke(declared.twice, 0.1f);
    // An id is good only on the behaviour that registered it. The empty journal below shows it
    // wasn't taken for one of caller's own calls, and the count of four that it didn't reach Ping
    // either.
    caller->Invoke(declared.ping, 0.1f);
    EXPECT_TRUE(Logged(LogLevel::Error, "An unregistered call was scheduled on declared"));
    EXPECT_TRUE(Logged(LogLevel::Error, "A call of another behaviour was scheduled on caller"));
    AdvanceSeconds(1.0);
    EXPECT_EQ(declared.pings, 4);  // at 0.1, 0.2, 0.3 and 0.7
    EXPECT_EQ(declared.pongs, 0);
    EXPECT_TRUE(journal.empty());
}

TEST(RandomTest, RangesAndBothFloatEndsReachable) {
    SeededRandom r(7);
    bool low = false, high = false;
    for (int i = 0; i < 20000; ++i) {
        // Integer ranges leave out the upper end, so 3 to 6 gives 3, 4 or 5, while the float range
        // below may return both its ends.
        const int n = r.Range(3, 6);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 6);
        const float f = r.Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    // Both ends of a float range come up: on a lattice of two points, each end about half the time.
    for (int i = 0; i < 100 && !(low && high); ++i) {
        // Floats between 2 and 4 lie about 0.00000024 apart, so these two are neighbours with
        // nothing between them, and comparing with == is exact.
        const float f = r.Range(2.0f, 2.0000002f);
        low |= f == 2.0f;
        high |= f == 2.0000002f;
    }
    EXPECT_TRUE(low && high);
    // An empty integer range gives its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(RandomTest, SameSeedSameRunAndScriptedValues) {
    SeededRandom a(99), b(99);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    ScriptedRandom s;
    s.PushInt(2);
    s.PushInt(50);
    s.PushFloat(-3.0f);
    EXPECT_EQ(s.Range(0, 4), 2);
    // The scripted 50 is held to 3, the largest integer below 4; the float -3 is likewise raised
    // to the lower bound 1.
    EXPECT_EQ(s.Range(0, 4), 3);  // clamped into [a, b)
    EXPECT_EQ(s.Range(1.0f, 2.0f), 1.0f);
}

}  // namespace
}  // namespace sh::test
