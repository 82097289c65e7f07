/*
 * Keeps a behaviour's table of named calls and passes scheduling to the scene's scheduler.
 * Registration appends to the table and gives back an id holding the entry's index; scheduling by
 * id or by name comes down to that index, which RunCall later uses. The service getters go through
 * the scene, so they need a behaviour that is already attached.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/ServiceSet.h"

namespace sh {

namespace {

// The casts matter because isalpha and isalnum are undefined for negative char values.
bool IsPlainName(std::string_view name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front()))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

}  // namespace

// Registration usually runs while the behaviour is being constructed, before the log can be
// reached, so a refusal is stored as text and a default id returned. On a duplicate name the first
// registration stays.
CallId Behaviour::AddCall(std::string name, std::function<void()> run) {
    if (!IsPlainName(name)) {
        refusedCalls_.push_back("Call name \"" + name + "\" is not a plain name");
        return {};
    }
    if (FindCall(name) >= 0) {
        refusedCalls_.push_back("Call \"" + name + "\" is registered twice");
        return {};
    }
    calls_.push_back({std::move(name), std::move(run)});
    // The id stores a position in calls_, so entries must not be removed or reordered while ids or
    // scheduled calls exist.
    return {this, static_cast<int>(calls_.size()) - 1};
}

void Behaviour::ReportRefusedCalls() {
    for (const std::string& line : refusedCalls_) Logger().Error(line + " on " + GetEntity().Name());
    // Emptied so that a second report does not log the same lines again.
    refusedCalls_.clear();
}

int Behaviour::FindCall(std::string_view name) const {
    for (size_t i = 0; i < calls_.size(); ++i)
        if (calls_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Behaviour::Schedule(int index, float first, float period) {
    // The scheduler gets an absolute time: at game time 12, a `first` of 1.8 is due at 13.8.
    // Invoke passes a period of 0.
    GetScene().GetScheduler().Schedule(*this, index, Time().PreciseTime() + first, period);
}

void Behaviour::InvokeRepeating(CallId call, float first, float period) {
    // A default or refused id has a null owner, so it fails here too and its index of -1 never
    // reaches calls_.
    if (call.owner_ != this) {
        Logger().Error(std::string(call.Valid() ? "A call of another behaviour" : "An unregistered call") +
                       " was scheduled on " + GetEntity().Name());
        return;
    }
    Schedule(call.index_, first, period);
}

int Behaviour::FindCallOrReport(std::string_view name) const {
    const int index = FindCall(name);
    if (index < 0) Logger().Error("No operation named \"" + std::string(name) + "\" to call on " + GetEntity().Name());
    return index;
}

void Behaviour::InvokeRepeating(std::string_view name, float first, float period) {
    const int index = FindCallOrReport(name);
    if (index >= 0) Schedule(index, first, period);
}

// Runs the operation before returning, without going through the scheduler.
bool Behaviour::Call(std::string_view name) {
    const int index = FindCallOrReport(name);
    if (index >= 0) RunCall(index);
    return index >= 0;
}

Clock& Behaviour::Time() const { return GetScene().Services().GetClock(); }
Random& Behaviour::Rand() const { return GetScene().Services().GetRandom(); }
Log& Behaviour::Logger() const { return GetScene().Services().GetLog(); }
Settings& Behaviour::StoredSettings() const { return GetScene().Services().GetSettings(); }
DataFolder& Behaviour::Files() const { return GetScene().Services().GetFiles(); }
Input& Behaviour::GetInput() const { return GetScene().Services().GetInput(); }
Screen& Behaviour::GetScreen() const { return GetScene().Services().GetScreen(); }
bool Behaviour::Watched() const { return GetScene().Services().Watched(); }
bool Behaviour::WatchResumed() const { return GetScene().Services().WatchResumed(); }
PhysicsWorld& Behaviour::Physics() const { return GetScene().Physics(); }
Engine& Behaviour::GetEngine() const { return GetScene().GetEngine(); }

}  // namespace sh
