/*
 * Merges a step's touch-count changes into the sorted held pairs and picks out those that begin or
 * end. Sorting, searching and merging all rely on one key per pair, so the older entity comes
 * first whichever way round the two are given.
 */
#include "engine/physics/ContactSet.h"

#include <algorithm>

#include "engine/core/Entity.h"

namespace sh {

ContactPair ContactPair::Of(const Entity& x, const Entity& y) {
    const bool xFirst = x.CreationIndex() < y.CreationIndex();
    const Entity& older = xFirst ? x : y;
    const Entity& newer = xFirst ? y : x;
    return {older.CreationIndex(), newer.CreationIndex(), older.Ref(), newer.Ref()};
}

bool TakesPart(const Entity* e) { return e && e->InPlay(); }

bool ContactSet::Contains(const ContactPair& pair) const {
    // The 0 is a filler, as ordering ignores the count; changes not yet settled are not seen.
    return std::binary_search(held_.begin(), held_.end(), Counted{pair, 0});
}

void ContactSet::Settle(std::vector<ContactPair>& begun, std::vector<ContactPair>& ended) {
    begun.clear();
    ended.clear();
    if (changes_.empty()) return;
    std::sort(changes_.begin(), changes_.end());
    merged_.clear();
    auto held = held_.begin();
    for (auto change = changes_.begin(); change != changes_.end();) {
        while (held != held_.end() && *held < *change) merged_.push_back(*held++);
        const bool wasHeld = held != held_.end() && held->pair == change->pair;
        Counted now = wasHeld ? *held++ : Counted{change->pair, 0};
        // Sums every change before judging: 1 held, +1 and -1 stays 1, with no event.
        for (; change != changes_.end() && change->pair == now.pair; ++change) now.touches += change->touches;
        if (now.touches > 0) {
            merged_.push_back(now);
            if (!wasHeld) begun.push_back(now.pair);
        } else if (wasHeld && TakesPart(now.pair.a.Get()) && TakesPart(now.pair.b.Get())) {
            ended.push_back(now.pair);
        }
    }
    merged_.insert(merged_.end(), held, held_.end());
    // Swapping keeps both buffers' memory for the next step.
    held_.swap(merged_);
    changes_.clear();
}

}  // namespace sh
