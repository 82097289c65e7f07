// The contacts of one kind (trigger or collision) that held after the last physics step, as pairs of
// owning entities, and the events that the next step's pairs make of them.
//
// Guarantees: one begin per pair while its entities overlap and one end when they part; a pair
// whose entity has been removed, marked for removal or deactivated is dropped without an event.
// Pairs are kept sorted by the creation order of their two entities, which is the order in which
// their events are delivered.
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
    // Drops pairs whose entities no longer take part, silently.
    void Prune();
    bool Contains(const ContactPair& pair) const;
    // Makes `next` (any order, duplicates allowed) the held set; `begun` and `ended` receive the
    // difference, sorted.
    void Replace(std::vector<ContactPair> next, std::vector<ContactPair>& begun, std::vector<ContactPair>& ended);
    void Clear() { pairs_.clear(); }

private:
    std::vector<ContactPair> pairs_;  // sorted, unique
};

}  // namespace sh
