// The resting colliders of a physics world (those that did not change in a step) by the cells of a
// square grid over the battle plane (x and z) that their bounds cover, so that a moving collider
// finds the resting ones near its path without visiting the others. Colliders too big for the grid
// are kept aside and offered to every query.
//
// Guarantees: a query offers each listed collider whose bounds meet its own exactly once, in an
// order that depends only on the order of the calls (deterministic). A cell keeps the bounds of its
// colliders beside their slots, so a query rejects the far ones without reading their records.
// Memory is kept once a cell has been used: listing and unlisting allocate nothing in a steady state.
#pragma once
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace sh {

class ColliderGrid {
public:
    // A listed collider: its slot and the bounds it was listed with.
    struct Listed {
        float low[3];
        float high[3];
        uint32_t slot;
        // Whether the bounds meet (touching counts), as Bullet's `TestAabbAgainstAabb2` says.
        bool Meets(const btVector3& otherLow, const btVector3& otherHigh) const {
            return !(low[0] > otherHigh.x() || high[0] < otherLow.x() || low[1] > otherHigh.y() || high[1] < otherLow.y() ||
                     low[2] > otherHigh.z() || high[2] < otherLow.z());
        }
    };

    // What a querying collider remembers of the one cell its last query fell in, so that a query
    // inside that cell again needs no look-up.
    struct Hint {
        float lowX = 0.0f;  // the cell's edges
        float lowZ = 0.0f;
        float highX = 0.0f;
        float highZ = 0.0f;
        const std::vector<Listed>* listed = nullptr;  // the cell's list (cells are never dropped)
    };

    // Lists `slot` in the cells its bounds cover, which it writes to `low`/`high` for Unlist.
    void List(uint32_t slot, const btVector3& boundsLow, const btVector3& boundsHigh, int low[2], int high[2]);
    void Unlist(uint32_t slot, const int low[2], const int high[2]);
    // Calls `offer(slot)` for every listed collider whose bounds meet these, each once.
    template <class F>
    void Query(const btVector3& boundsLow, const btVector3& boundsHigh, Hint& hint, F&& offer);

private:
    static constexpr float kCell = 128.0f;  // a docking sphere spans two cells, a unit or a shot one
    static constexpr int kMostCells = 8;    // a collider that spans more on either axis is kept aside
    static constexpr int kAside = 1 << 30;  // the cell range of those
    static constexpr int kHintedCells = 1 << 16;  // hints only where a cell's edges are exact floats

    void Range(const btVector3& boundsLow, const btVector3& boundsHigh, int low[2], int high[2]) const;
    static uint64_t Key(int x, int z) { return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z); }
    bool Offer(uint32_t slot);

    std::unordered_map<uint64_t, std::vector<Listed>> cells_;
    std::vector<Listed> aside_;
    std::vector<uint32_t> offeredIn_;  // by slot: the query that last offered it
    uint32_t query_ = 0;
};

template <class F>
void ColliderGrid::Query(const btVector3& boundsLow, const btVector3& boundsHigh, Hint& hint, F&& offer) {
    if (hint.listed && boundsLow.x() >= hint.lowX && boundsHigh.x() < hint.highX && boundsLow.z() >= hint.lowZ &&
        boundsHigh.z() < hint.highZ) {
        // Within one cell: its list and the colliders kept aside hold no slot twice.
        for (const Listed& l : aside_)
            if (l.Meets(boundsLow, boundsHigh)) offer(l.slot);
        for (const Listed& l : *hint.listed)
            if (l.Meets(boundsLow, boundsHigh)) offer(l.slot);
        return;
    }
    hint.listed = nullptr;
    if (++query_ == 0) {  // wrapped: forget what the old queries offered
        std::fill(offeredIn_.begin(), offeredIn_.end(), 0);
        query_ = 1;
    }
    auto offerOnce = [&](const Listed& l) {
        if (l.Meets(boundsLow, boundsHigh) && Offer(l.slot)) offer(l.slot);
    };
    for (const Listed& l : aside_) offerOnce(l);
    int low[2], high[2];
    Range(boundsLow, boundsHigh, low, high);
    if (low[0] == kAside) {  // a query too big for the cells: every listed collider
        for (auto& [key, listed] : cells_)
            for (const Listed& l : listed) offerOnce(l);
        return;
    }
    if (low[0] == high[0] && low[1] == high[1] && std::abs(low[0]) < kHintedCells && std::abs(low[1]) < kHintedCells) {
        // One cell: remembered for the next query (an empty cell is kept for that as well).
        const int x = low[0];
        const int z = low[1];
        const std::vector<Listed>& listed = cells_[Key(x, z)];
        hint = {static_cast<float>(x) * kCell, static_cast<float>(z) * kCell, static_cast<float>(x + 1) * kCell,
                static_cast<float>(z + 1) * kCell, &listed};
        for (const Listed& l : listed) offerOnce(l);
        return;
    }
    for (int x = low[0]; x <= high[0]; ++x)
        for (int z = low[1]; z <= high[1]; ++z) {
            auto it = cells_.find(Key(x, z));
            if (it == cells_.end()) continue;
            for (const Listed& l : it->second) offerOnce(l);
        }
}

}  // namespace sh
