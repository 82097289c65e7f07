// The index behind the computer units' search for enemies: every entity in play tagged "Bot",
// "Player" or "Asteroid", with the side it fights on (its team, or an asteroid's), bucketed by its x
// and z on a uniform grid.
//
// Guarantees: Within gives exactly the indexed enemies of a team that are still in play and whose
// straight-line distance from the centre is below the range (strictly); Enemies gives them all,
// wherever they are. Both keep candidate order: every "Bot", then every "Player", then every
// "Asteroid", each in creation order, so a random pick among them replays with its seed. An enemy
// of a team is a unit or the ship of another team, or any asteroid. Nothing scans the scene: a
// rebuild walks the three tag lists, a query within a range only the cells the range reaches.
// Assumptions: the grid is rebuilt at most once a frame, by the first query of the frame (queries
// run in the scheduled calls, after physics has moved everything); an entity spawned later in the
// same frame is found from the next frame on. Distances are measured where entities are now.
// Algorithm: a counting sort of the entries into square cells over the entries' bounds (the cells
// widen when the bounds are vast, so there are never many more cells than entries); a query visits
// the cells that overlap the range's square and sorts its matches by candidate order. What kind of
// entity an entry is (combatant, asteroid or neither) is found once, when it first enters the grid:
// a rebuild walks each tag list beside the last rebuild's entries of that tag (both in creation
// order) and takes the kind from there; the team is read again at every rebuild.
// Random draws: none.
#pragma once
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Types.h"

namespace sh {

class Combatant;

class TargetGrid : public Behaviour {
public:
    static constexpr const char* kTag = "TargetGrid";
    static constexpr const char* kCandidateTags[] = {"Bot", "Player", "Asteroid"};  // in candidate order

    // Appends to `out` the enemies of `team` within `range` of `centre`, in candidate order.
    void Within(int team, Vec3 centre, float range, std::vector<Entity*>& out);
    // Appends to `out` every enemy of `team` on the field, in candidate order.
    void Enemies(int team, std::vector<Entity*>& out);

    int Rebuilds() const { return rebuilds_; }  // for tests and the benchmark

private:
    static constexpr int kAsteroid = -1000000;  // the side of every asteroid: anyone's enemy
    static constexpr int kNeutral = -1000001;   // tagged, but neither a combatant nor an asteroid

    struct Entry {
        EntityRef entity;
        uint32_t order;  // place in candidate order
        int side;        // the combatant's team, kAsteroid or kNeutral
    };
    // What an indexed entity is, found once: its Combatant role (null for an asteroid or a neutral).
    struct Kind {
        uint64_t creation;           // the entity's creation index, unique in its scene
        const Combatant* combatant;  // lives as long as the entity
        bool asteroid;
    };
    struct Placed {
        Entry entry;
        float x, z;
    };
    static bool Opposes(int side, int team) { return side == kAsteroid || (side != kNeutral && side != team); }

    void RebuildIfStale();
    void Rebuild();
    int CellOf(float x, float origin, int count) const;

    long long builtFrame_ = -1;   // the frame of the last rebuild
    float cellSize_ = 100.0f;     // world units; widened for vast bounds
    float minX_ = 0.0f, minZ_ = 0.0f;
    int columns_ = 0, rows_ = 0;
    std::vector<uint32_t> cellStart_;  // entries of cell c: [cellStart_[c], cellStart_[c + 1])
    std::vector<Entry> entries_;       // sorted by cell, in candidate order within a cell
    std::vector<Entry> ordered_;       // every entry, in candidate order
    std::vector<std::pair<uint32_t, Entity*>> matches_;  // a query's scratch
    std::vector<Kind> kinds_[std::size(kCandidateTags)];  // the last rebuild's entries by tag, creation order
    std::vector<Kind> nextKinds_;                        // a rebuild's scratch
    std::vector<Placed> placed_;                         // a rebuild's scratch
    std::vector<uint32_t> cellOf_, nextInCell_;          // a rebuild's scratch
    int rebuilds_ = 0;
};

}  // namespace sh
