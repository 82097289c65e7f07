// Calls by registered name at game times, and removals after a delay.
//
// Guarantees: due calls run ordered by due time, then by the order they were scheduled; a call
// scheduled while the due calls of a frame run waits for a later frame; a repeating call runs at
// most once a frame and keeps its phase (next due = last due + period); a call whose entity is
// gone, or marked for removal, is dropped silently; once time has stopped during a pass (the time
// scale became 0), the calls still due wait for time to run again.
// Algorithm: a binary min-heap of small keys (due, sequence, payload slot); what a call does sits in
// a pooled payload table so the heap stays compact. Each frame pops what is due; keys made in this
// pass, and repeating ones that just ran, are set aside and pushed back afterwards.
// O(log n) per due call.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "engine/core/Handle.h"

namespace sh {

class Behaviour;

class Scheduler {
public:
    void Schedule(Behaviour& target, int callIndex, double due, double period);
    void ScheduleRemoval(Entity& entity, double due);
    // Runs everything due at or before `now`, once a frame, until `stopped` returns true.
    void RunDue(double now, const std::function<bool()>& stopped = {});
    size_t PendingCount() const { return heap_.size(); }
    void Clear();

private:
    struct Key {
        double due;
        uint64_t sequence;
        uint32_t payload;  // slot in payloads_
    };
    struct Later {
        bool operator()(const Key& a, const Key& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
    struct Payload {
        double period;      // <= 0: a one-off call
        EntityRef owner;
        Behaviour* target;  // null for a removal
        int callIndex;
    };
    void Push(double due, Payload payload);
    void Release(uint32_t slot) { freePayloads_.push_back(slot); }

    std::priority_queue<Key, std::vector<Key>, Later> heap_;
    std::vector<Payload> payloads_;
    std::vector<uint32_t> freePayloads_;
    std::vector<Key> setAside_;
    uint64_t nextSequence_ = 1;
};

}  // namespace sh
