#include "engine/core/Behaviour.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/ServiceSet.h"

namespace sh {

int Behaviour::FindCall(std::string_view name) const {
    for (size_t i = 0; i < calls_.size(); ++i)
        if (calls_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Behaviour::Invoke(std::string_view name, float delay) { InvokeRepeating(name, delay, 0.0f); }

void Behaviour::InvokeRepeating(std::string_view name, float first, float period) {
    const int index = FindCall(name);
    if (index < 0) {
        Logger().Error("No operation named \"" + std::string(name) + "\" to call on " + GetEntity().Name());
        return;
    }
    const double now = Time().PreciseTime();
    GetScene().GetScheduler().Schedule(*this, index, now + first, period);
}

bool Behaviour::Call(std::string_view name) {
    const int index = FindCall(name);
    if (index < 0) {
        Logger().Error("No operation named \"" + std::string(name) + "\" to call on " + GetEntity().Name());
        return false;
    }
    RunCall(index);
    return true;
}

Clock& Behaviour::Time() const { return GetScene().Services().GetClock(); }
Random& Behaviour::Rand() const { return GetScene().Services().GetRandom(); }
Log& Behaviour::Logger() const { return GetScene().Services().GetLog(); }
Settings& Behaviour::StoredSettings() const { return GetScene().Services().GetSettings(); }
DataFolder& Behaviour::Files() const { return GetScene().Services().GetFiles(); }
Input& Behaviour::GetInput() const { return GetScene().Services().GetInput(); }
Screen& Behaviour::GetScreen() const { return GetScene().Services().GetScreen(); }
PhysicsWorld& Behaviour::Physics() const { return GetScene().Physics(); }
Engine& Behaviour::GetEngine() const { return GetScene().GetEngine(); }

}  // namespace sh
