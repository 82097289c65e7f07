// The spatial index behind the computer units' search for enemies within range: every entity in
// play tagged "Bot", "Player" or "Asteroid", bucketed by its x and z on a uniform grid.
//
// Guarantees: Within gives exactly the indexed entities still in play whose straight-line distance
// from the centre is below the range (strictly), in candidate order: every "Bot", then every
// "Player", then every "Asteroid", each in creation order, so a random pick among them replays
// with its seed. Nothing scans the scene: a rebuild walks the three tag lists, a query only the
// cells the range reaches.
// Assumptions: the grid is rebuilt at most once a frame, by the first query of the frame (queries
// run in the scheduled calls, after physics has moved everything); an entity spawned later in the
// same frame is found from the next frame on. Distances are measured where entities are now.
// Algorithm: a counting sort of the entries into square cells over the entries' bounds (the cells
// widen when the bounds are vast, so there are never many more cells than entries); a query visits
// the cells that overlap the range's square and sorts its matches by candidate order.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Types.h"

namespace sh {

class TargetGrid : public Behaviour {
public:
    static constexpr const char* kTag = "TargetGrid";
    static constexpr const char* kCandidateTags[] = {"Bot", "Player", "Asteroid"};  // in candidate order

    // Appends to `out` the entities within `range` of `centre`, in candidate order.
    void Within(Vec3 centre, float range, std::vector<Entity*>& out);

    int Rebuilds() const { return rebuilds_; }  // for tests and the benchmark

private:
    struct Entry {
        EntityRef entity;
        uint32_t order;  // place in candidate order
    };

    void Rebuild();
    int CellOf(float x, float origin, int count) const;

    long long builtFrame_ = -1;   // the frame of the last rebuild
    float cellSize_ = 100.0f;     // world units; widened for vast bounds
    float minX_ = 0.0f, minZ_ = 0.0f;
    int columns_ = 0, rows_ = 0;
    std::vector<uint32_t> cellStart_;  // entries of cell c: [cellStart_[c], cellStart_[c + 1])
    std::vector<Entry> entries_;       // sorted by cell, in candidate order within a cell
    std::vector<std::pair<uint32_t, Entity*>> matches_;  // a query's scratch
    int rebuilds_ = 0;
};

}  // namespace sh
