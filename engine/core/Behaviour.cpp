#include "engine/core/Behaviour.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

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

Clock& Behaviour::Time() const { return GetEngine().GetClock(); }
Random& Behaviour::Rand() const { return GetEngine().GetRandom(); }
Log& Behaviour::Logger() const { return GetEngine().GetLog(); }
Settings& Behaviour::StoredSettings() const { return GetEngine().GetSettings(); }
DataFolder& Behaviour::Files() const { return GetEngine().GetFiles(); }
Input& Behaviour::GetInput() const { return GetEngine().GetInput(); }
Screen& Behaviour::GetScreen() const { return GetEngine().GetScreen(); }
PhysicsWorld& Behaviour::Physics() const { return GetScene().Physics(); }
Engine& Behaviour::GetEngine() const { return GetScene().GetEngine(); }

}  // namespace sh
