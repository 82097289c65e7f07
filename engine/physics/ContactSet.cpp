#include "engine/physics/ContactSet.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Entity.h"

namespace sh {

ContactPair ContactPair::Of(const Entity& x, const Entity& y) {
    const bool xFirst = x.CreationIndex() < y.CreationIndex();
    const Entity& older = xFirst ? x : y;
    const Entity& newer = xFirst ? y : x;
    return {older.CreationIndex(), newer.CreationIndex(), older.Ref(), newer.Ref()};
}

bool TakesPart(const Entity* e) { return e && e->InPlay(); }

void ContactSet::Prune() {
    std::erase_if(pairs_, [](const ContactPair& p) { return !TakesPart(p.a.Get()) || !TakesPart(p.b.Get()); });
}

bool ContactSet::Contains(const ContactPair& pair) const { return std::binary_search(pairs_.begin(), pairs_.end(), pair); }

void ContactSet::Replace(std::vector<ContactPair> next, std::vector<ContactPair>& begun, std::vector<ContactPair>& ended) {
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    begun.clear();
    ended.clear();
    std::set_difference(next.begin(), next.end(), pairs_.begin(), pairs_.end(), std::back_inserter(begun));
    std::set_difference(pairs_.begin(), pairs_.end(), next.begin(), next.end(), std::back_inserter(ended));
    pairs_ = std::move(next);
}

}  // namespace sh
