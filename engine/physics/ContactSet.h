// The contacts of one kind (trigger or collision) that hold between pairs of owning entities, kept
// up to date from the collider pairs that start or stop touching, and the events a step makes of
// them.
//
// Guarantees: one begin per pair while its entities overlap and one end when they part; a pair
// whose entity has been removed, marked for removal or deactivated is dropped without an event.
// Begins and ends come out sorted by the creation order of the two entities, which is the order in
// which they are delivered.
// Algorithm: each held pair counts the collider pairs of its two owners that touch. A step only
// reports the changes (+1 for a collider pair that touches anew, -1 for one that no longer does, or
// whose result is tested again); `Settle` sorts those few and merges them into the sorted pairs in
// one pass, so the pairs that nothing changed cost no sorting and no allocation.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"

namespace sh {

class Entity;

struct ContactPair {
    uint64_t first = 0;   // creation index of the older entity
    uint64_t second = 0;  // creation index of the newer entity
    EntityRef a;          // the older entity
    EntityRef b;          // the newer entity

    static ContactPair Of(const Entity& x, const Entity& y);
    bool operator<(const ContactPair& other) const {
        return first != other.first ? first < other.first : second < other.second;
    }
    bool operator==(const ContactPair& other) const { return first == other.first && second == other.second; }
};

// An entity takes part in contacts while it is active in its hierarchy and not marked for removal.
bool TakesPart(const Entity* e);

class ContactSet {
public:
    // Whether the pair held after the last step.
    bool Contains(const ContactPair& pair) const;
    // One more collider pair of these owners touches (`delta` 1), or one fewer (-1).
    void Change(const ContactPair& pair, int delta) { changes_.push_back({pair, delta}); }
    // Applies the step's changes: pairs that gained their first touch go to `begun`, pairs left
    // with none to `ended` (unless an entity no longer takes part: then silently), both sorted.
    void Settle(std::vector<ContactPair>& begun, std::vector<ContactPair>& ended);
    size_t Size() const { return held_.size(); }

private:
    struct Counted {
        ContactPair pair;
        int touches;  // collider pairs of the two owners that touch
        bool operator<(const Counted& other) const { return pair < other.pair; }
    };
    std::vector<Counted> held_;     // sorted, unique, every count above 0
    std::vector<Counted> changes_;  // this step's, in any order
    std::vector<Counted> merged_;   // scratch of Settle
};

}  // namespace sh
