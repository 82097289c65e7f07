#include "engine/core/Scheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

namespace sh {

void Scheduler::Schedule(Behaviour& target, int callIndex, double due, double period) {
    heap_.push({due, nextSequence_++, period, EntityRef(&target.GetEntity()), &target, callIndex});
}

void Scheduler::ScheduleRemoval(Entity& entity, double due) {
    heap_.push({due, nextSequence_++, 0.0, EntityRef(&entity), nullptr, -1});
}

void Scheduler::RunDue(double now) {
    const uint64_t firstOfThisPass = nextSequence_;
    while (!heap_.empty() && heap_.top().due <= now) {
        Entry entry = heap_.top();
        heap_.pop();
        Entity* owner = entry.owner.Get();
        if (!owner || owner->IsMarkedForRemoval()) continue;  // the call ended with its entity
        if (entry.sequence >= firstOfThisPass) {
            setAside_.push_back(entry);
            continue;
        }
        if (!entry.target) {
            owner->GetScene().Remove(*owner);
            continue;
        }
        if (entry.period > 0.0) {
            entry.due += entry.period;
            setAside_.push_back(entry);
        }
        entry.target->RunCall(entry.callIndex);
    }
    for (Entry& e : setAside_) heap_.push(e);
    setAside_.clear();
}

void Scheduler::Clear() {
    heap_ = {};
    setAside_.clear();
}

}  // namespace sh
