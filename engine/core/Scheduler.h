// Calls by registered name at game times, and removals after a delay.
//
// Guarantees: due calls run ordered by due time, then by the order they were scheduled; a call
// scheduled while the due calls of a frame run waits for a later frame; a repeating call runs at
// most once a frame and keeps its phase (next due = last due + period); a call whose entity is
// gone, or marked for removal, is dropped silently.
// Algorithm: a binary min-heap on (due, sequence). Each frame pops what is due; entries made in
// this pass, and repeating ones that just ran, are set aside and pushed back afterwards. O(log n) per due call.
#pragma once
#include <cstdint>
#include <cstddef>
#include <queue>
#include <vector>

#include "engine/core/Handle.h"

namespace sh {

class Behaviour;

class Scheduler {
public:
    void Schedule(Behaviour& target, int callIndex, double due, double period);
    void ScheduleRemoval(Entity& entity, double due);
    // Runs everything due at or before `now`, once a frame.
    void RunDue(double now);
    size_t PendingCount() const { return heap_.size(); }
    void Clear();

private:
    struct Entry {
        double due;
        uint64_t sequence;
        double period;       // <= 0: a one-off call
        EntityRef owner;
        Behaviour* target;   // null for a removal
        int callIndex;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
    std::priority_queue<Entry, std::vector<Entry>, Later> heap_;
    std::vector<Entry> setAside_;
    uint64_t nextSequence_ = 1;
};

}  // namespace sh
