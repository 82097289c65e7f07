/*
 * Nets the step's queued touch changes per owner pair and folds them into the held counts, listing
 * an event only when a count leaves or reaches zero.
 */
#include "engine/physics/ContactSet.h"

#include <algorithm>

#include "engine/core/Entity.h"

namespace sh {

// Swapping `x` and `y` gives the same key, so a pair has one entry whichever way round it is
// named.
ContactPair ContactPair::Of(const Entity& x, const Entity& y) {
    const bool xFirst = x.CreationIndex() < y.CreationIndex();
    const Entity& older = xFirst ? x : y;
    const Entity& newer = xFirst ? y : x;
    return {older.CreationIndex(), newer.CreationIndex(), older.Ref(), newer.Ref()};
}

bool TakesPart(const Entity* e) { return e && e->InPlay(); }

bool ContactSet::Contains(const ContactPair& pair) const { return held_.count(pair) > 0; }

void ContactSet::Settle(std::vector<ContactPair>& begun, std::vector<ContactPair>& ended) {
    // Cleared before the early return, or a step without changes would hand back the last step's
    // events.
    begun.clear();
    ended.clear();
    if (changes_.empty()) return;
    std::sort(changes_.begin(), changes_.end());
    for (auto change = changes_.begin(); change != changes_.end();) {
        const ContactPair& pair = change->pair;
        int delta = 0;
        // A pair held at 1 that gets -1 and +1 nets 0 and stays at 1, without an event.
        for (; change != changes_.end() && change->pair == pair; ++change) delta += change->touches;
        const auto held = held_.find(pair);
        const bool wasHeld = held != held_.end();
        const int touches = (wasHeld ? held->second : 0) + delta;
        if (touches > 0) {
            if (wasHeld) {
                held->second = touches;
            } else {
                held_.emplace(pair, touches);
                begun.push_back(pair);
            }
        } else if (wasHeld) {
            // Refers into the map, so it must be copied out before the erase.
            const ContactPair& ending = held->first;
            if (TakesPart(ending.a.Get()) && TakesPart(ending.b.Get())) ended.push_back(ending);
            held_.erase(held);
        }
    }
    changes_.clear();
}

}  // namespace sh
