// Base of the game's behaviours: the hooks the frame loop calls, and calls by registered name.
//
// A behaviour registers the operations that may be scheduled by name, usually in its constructor:
//     RegisterCall("RechargeShield", &Player::RechargeShield);
// and schedules them in game time with Invoke / InvokeRepeating. An unregistered name is logged
// as an error and nothing is scheduled. Calls end with the behaviour's entity.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace sh {

class Gui;
class Clock;
class Random;
class Log;
class Settings;
class DataFolder;
class Input;
class Screen;
class Engine;
class PhysicsWorld;

class Behaviour : public Component {
public:
    // Hooks, in the order the frame calls them.
    // Once, right after the template or scene that made it finished building (added on its own
    // later: right away).
    virtual void Awake() {}
    virtual void Start() {}  // once, before its first per-frame step
    virtual void Update() {}
    virtual void OnTriggerEnter(Entity& other) {}
    virtual void OnTriggerExit(Entity& other) {}
    virtual void OnCollisionEnter(Entity& other) {}
    virtual void OnGui(Gui& gui) {}

    // Scheduled calls in game time.
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float first, float period);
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
    PhysicsWorld& Physics() const;
    Engine& GetEngine() const;

protected:
    template <class T>
    void RegisterCall(std::string name, void (T::*operation)()) {
        calls_.push_back({std::move(name), [this, operation] { (static_cast<T*>(this)->*operation)(); }});
    }

private:
    friend class Scene;
    friend class Scheduler;
    struct NamedCall {
        std::string name;
        std::function<void()> run;
    };
    int FindCall(std::string_view name) const;
    void RunCall(int index) { calls_[static_cast<size_t>(index)].run(); }

    std::vector<NamedCall> calls_;
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace sh
