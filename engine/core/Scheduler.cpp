/*
 * Keeps timed calls and removals as small heap keys that point into a pool of reusable payload
 * slots. RunDue pops the due keys, frees or keeps each slot, then acts on the owner.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

namespace sh {

void Scheduler::Push(double due, Payload payload) {
    uint32_t slot;
    if (!freePayloads_.empty()) {
        slot = freePayloads_.back();
        freePayloads_.pop_back();
        payloads_[slot] = payload;
    } else {
        slot = static_cast<uint32_t>(payloads_.size());
        payloads_.push_back(payload);
    }
    heap_.push({due, nextSequence_++, slot});
}

void Scheduler::Schedule(Behaviour& target, int callIndex, double due, double period) {
    Push(due, {period, EntityRef(&target.GetEntity()), &target, callIndex});
}

void Scheduler::ScheduleRemoval(Entity& entity, double due) { Push(due, {0.0, EntityRef(&entity), nullptr, -1}); }

void Scheduler::RunDue(double now, const std::function<bool()>& stopped) {
    // Keys numbered from here on were pushed during this pass; setting them aside keeps a
    // zero-delay call that reschedules itself from looping forever.
    const uint64_t firstOfThisPass = nextSequence_;
    while (!heap_.empty() && heap_.top().due <= now) {
        if (stopped && stopped()) break;
        Key key = heap_.top();
        heap_.pop();
        if (key.sequence >= firstOfThisPass) {
            setAside_.push_back(key);
            continue;
        }
        // Copied, because the call below may schedule more, which can reallocate the table or
        // reuse the slot just released.
        const Payload payload = payloads_[key.payload];
        Entity* owner = payload.owner.Get();
        if (!owner || owner->IsMarkedForRemoval()) {  // the call ended with its entity
            Release(key.payload);
            continue;
        }
        if (!payload.target) {
            Release(key.payload);
            owner->GetScene().Remove(*owner);
            continue;
        }
        if (payload.period > 0.0) {
            // With due 1.0, period 0.25 and now 1.6, it runs once and is next due at 1.25, so it
            // catches up one call per pass.
            key.due += payload.period;
            setAside_.push_back(key);
        } else {
            Release(key.payload);
        }
        payload.target->RunCall(payload.callIndex);
    }
    // Also reached when time stops midway, so repeating calls already popped are not lost.
    for (const Key& key : setAside_) heap_.push(key);
    setAside_.clear();
}

void Scheduler::Clear() {
    heap_ = {};
    payloads_.clear();
    freePayloads_.clear();
    setAside_.clear();
}

}  // namespace sh
