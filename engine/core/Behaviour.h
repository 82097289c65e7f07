// Base of the game's behaviours: the hooks the frame loop calls, and declared calls.
//
// A behaviour declares the operations that may be scheduled once, usually as members initialised
// in its constructor, and schedules them in game time through the id it got back:
//     CallId rechargeShield_ = RegisterCall("RechargeShield", &Player::RechargeShield);
//     InvokeRepeating(rechargeShield_, 1.8f, 0.5f);
// so a misspelt call is a compile error. A registration whose name is not a plain name (letters,
// digits and '_', starting with a letter) or is already registered on the behaviour is refused
// and logged as an error as soon as the behaviour is added to its entity; its id runs nothing.
// The names stay the game's contract (logs, Call, tests), but game code schedules only by id:
// scheduling by name is private, reached by tests through SceneProbe, and a name the behaviour
// does not register is logged as an error and nothing is scheduled. Calls end with the
// behaviour's entity.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ServiceSet.h"

namespace sh {

class Gui;
class Engine;
class PhysicsWorld;
class Behaviour;

// A call registered on one behaviour. Only that behaviour's Invoke takes it; the default id, or one
// whose registration was refused, names no call.
class CallId {
public:
    CallId() = default;
    bool Valid() const { return owner_ != nullptr; }

private:
    friend class Behaviour;
    CallId(const Behaviour* owner, int index) : owner_(owner), index_(index) {}
    const Behaviour* owner_ = nullptr;  // compared, never followed
    int index_ = -1;
};

class Behaviour : public Component {
public:
    Behaviour* AsBehaviour() final { return this; }

    // Hooks, in the order the frame calls them.
    // Once, right after the template or scene that made it finished building (added on its own
    // later: right away).
    virtual void Awake() {}
    virtual void Start() {}  // once, before its first per-frame step
    // The per-frame step. A behaviour with none keeps this default, whose one effect is to tell
    // the scene so: it then leaves the behaviour out of the frame's steps (most behaviours of a
    // scene have no step). An override never calls it.
    virtual void Update() { stepless_ = true; }
    virtual void OnTriggerEnter(Entity& other) {}
    virtual void OnTriggerExit(Entity& other) {}
    virtual void OnCollisionEnter(Entity& other) {}
    virtual void OnGui(Gui& gui) {}

    // Scheduled calls in game time, by declared id.
    void Invoke(CallId call, float delay) { InvokeRepeating(call, delay, 0.0f); }
    void InvokeRepeating(CallId call, float first, float period);
    // Runs a registered operation now (tests, and the scheduler). False, and an error logged, when
    // the name is not registered.
    bool Call(std::string_view name);
    bool HasCall(std::string_view name) const { return FindCall(name) >= 0; }

    bool HasStarted() const { return started_; }

    // Services, through the scene.
    Clock& Time() const;
    Random& Rand() const;
    Log& Logger() const;
    Settings& StoredSettings() const;
    DataFolder& Files() const;
    Input& GetInput() const;
    Screen& GetScreen() const;
    bool Watched() const;       // see ServiceSet::Watched
    bool WatchResumed() const;  // see ServiceSet::WatchResumed
    PhysicsWorld& Physics() const;
    Engine& GetEngine() const;

protected:
    // For a behaviour whose step only shows something: frames nobody watches leave its Update out
    // (not even called), and the first watched one after them runs it with WatchResumed() true.
    void StepOnlyWhenWatched() { onlyWhenWatched_ = true; }

    template <class T>
    CallId RegisterCall(std::string name, void (T::*operation)()) {
        return AddCall(std::move(name), [this, operation] { (static_cast<T*>(this)->*operation)(); });
    }

private:
    friend class Entity;
    friend class Scene;
    friend class Scheduler;
    friend struct SceneProbe;  // tests schedule by name
    struct NamedCall {
        std::string name;
        std::function<void()> run;
    };
    CallId AddCall(std::string name, std::function<void()> run);
    int FindCall(std::string_view name) const;
    int FindCallOrReport(std::string_view name) const;  // logs a name that is not registered
    void Schedule(int index, float first, float period);
    void InvokeRepeating(std::string_view name, float first, float period);
    void RunCall(int index) { calls_[static_cast<size_t>(index)].run(); }
    void ReportRefusedCalls();  // once attached, when the log can be reached

    std::vector<NamedCall> calls_;
    std::vector<std::string> refusedCalls_;  // registrations refused, as their error lines
    bool awoken_ = false;
    bool started_ = false;
    bool stepless_ = false;  // the default Update ran: nothing to step
    bool onlyWhenWatched_ = false;  // see StepOnlyWhenWatched
    uint64_t attachOrder_ = 0;  // the scene's count of behaviours attached before it
};

}  // namespace sh
