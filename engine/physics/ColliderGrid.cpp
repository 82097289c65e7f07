/*
 * Files collider bounds into hashed square cells of the x and z plane and takes them out again.
 * Unlist does not recompute the range, so it needs exactly the one List wrote out. Offer stamps a
 * slot with the current query's number, which keeps a collider spanning several cells from being
 * offered twice.
 */
#include "engine/physics/ColliderGrid.h"

#include <algorithm>

namespace sh {

namespace {

// The cell of a coordinate, or false when it lies too far out for a cell index (or is not a number).
bool CellOf(float v, float cellsPerUnit, int& cell) {
    const float scaled = v * cellsPerUnit;
    if (!(scaled > -1e8f && scaled < 1e8f)) return false;
    cell = static_cast<int>(scaled);
    // -0.5 casts to 0, which is above it, so the cell becomes -1.
    if (static_cast<float>(cell) > scaled) --cell;  // rounded toward zero: floor it
    return true;
}

}  // namespace

void ColliderGrid::Range(const btVector3& boundsLow, const btVector3& boundsHigh, int low[2], int high[2]) const {
    constexpr float kPerUnit = 1.0f / kCell;
    const bool inGrid = CellOf(boundsLow.x(), kPerUnit, low[0]) && CellOf(boundsLow.z(), kPerUnit, low[1]) &&
                        CellOf(boundsHigh.x(), kPerUnit, high[0]) && CellOf(boundsHigh.z(), kPerUnit, high[1]);
    // Cells 0 to 7 differ by 7 and stay in the grid; 0 to 8 go aside. CellOf's limit keeps real
    // indices below kAside, so testing low[0] alone is enough.
    if (!inGrid || high[0] - low[0] >= kMostCells || high[1] - low[1] >= kMostCells) low[0] = low[1] = high[0] = high[1] = kAside;
}

void ColliderGrid::List(uint32_t slot, const btVector3& boundsLow, const btVector3& boundsHigh, int low[2], int high[2]) {
    // Offer indexes by slot without a check and relies on this growth.
    if (slot >= offeredIn_.size()) offeredIn_.resize(slot + 1, 0);
    Range(boundsLow, boundsHigh, low, high);
    const Listed listed{{boundsLow.x(), boundsLow.y(), boundsLow.z()}, {boundsHigh.x(), boundsHigh.y(), boundsHigh.z()}, slot};
    if (low[0] == kAside) {
        aside_.push_back(listed);
        return;
    }
    for (int x = low[0]; x <= high[0]; ++x)
        for (int z = low[1]; z <= high[1]; ++z) cells_[Key(x, z)].push_back(listed);
}

void ColliderGrid::Unlist(uint32_t slot, const int low[2], const int high[2]) {
    const auto isSlot = [slot](const Listed& l) { return l.slot == slot; };
    if (low[0] == kAside) {
        std::erase_if(aside_, isSlot);
        return;
    }
    for (int x = low[0]; x <= high[0]; ++x)
        for (int z = low[1]; z <= high[1]; ++z) std::erase_if(cells_[Key(x, z)], isSlot);
}

bool ColliderGrid::Offer(uint32_t slot) {
    if (offeredIn_[slot] == query_) return false;
    offeredIn_[slot] = query_;
    return true;
}

}  // namespace sh
