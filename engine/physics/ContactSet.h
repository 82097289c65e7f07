// The contacts of one kind (trigger or collision) that hold between pairs of owning entities, kept
// up to date from the collider pairs that start or stop touching, and the events a step makes of
// them.
//
// Guarantees: one begin per pair while its entities overlap and one end when they part; a pair
// whose entity has been removed, marked for removal or deactivated is dropped without an event.
// Begins and ends come out sorted by the creation order of the two entities, which is the order in
// which they are delivered.
// Algorithm: each held pair counts the collider pairs of its two owners that touch, in a hash map
// keyed by the pair. A step only reports the changes (+1 for a collider pair that touches anew, -1
// for one that no longer does); `Settle` sorts those few and looks each changed pair up, so the
// pairs that nothing changed cost nothing at all, however many are held.
#pragma once
#include <cstdint>
#include <unordered_map>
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
    struct PairHash {
        size_t operator()(const ContactPair& p) const { return std::hash<uint64_t>()(p.first * 0x9e3779b97f4a7c15ull ^ p.second); }
    };
    struct SameOwners {
        bool operator()(const ContactPair& x, const ContactPair& y) const { return x == y; }
    };
    std::unordered_map<ContactPair, int, PairHash, SameOwners> held_;  // touch counts, every one above 0
    std::vector<Counted> changes_;  // this step's, in any order
};

}  // namespace sh
