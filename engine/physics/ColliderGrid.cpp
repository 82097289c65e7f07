#include "engine/physics/ColliderGrid.h"

#include <algorithm>
#include <cmath>

namespace sh {

void ColliderGrid::Range(const btVector3& boundsLow, const btVector3& boundsHigh, int low[2], int high[2]) const {
    const float edges[4] = {boundsLow.x(), boundsLow.z(), boundsHigh.x(), boundsHigh.z()};
    int cells[4];
    for (int i = 0; i < 4; ++i) {
        const float cell = edges[i] * (1.0f / kCell);
        // Far beyond any battlefield (or not a number): kept aside rather than overflow a cell index.
        if (!(std::abs(cell) < 1e8f)) {
            low[0] = low[1] = high[0] = high[1] = kAside;
            return;
        }
        cells[i] = static_cast<int>(cell);
        if (static_cast<float>(cells[i]) > cell) --cells[i];  // rounded toward zero: floor it
    }
    if (cells[2] - cells[0] >= kMostCells || cells[3] - cells[1] >= kMostCells) {
        low[0] = low[1] = high[0] = high[1] = kAside;
        return;
    }
    low[0] = cells[0];
    low[1] = cells[1];
    high[0] = cells[2];
    high[1] = cells[3];
}

void ColliderGrid::List(uint32_t slot, const btVector3& boundsLow, const btVector3& boundsHigh, int low[2], int high[2]) {
    if (slot >= offeredIn_.size()) offeredIn_.resize(slot + 1, 0);
    Range(boundsLow, boundsHigh, low, high);
    if (low[0] == kAside) {
        aside_.push_back(slot);
        return;
    }
    for (int x = low[0]; x <= high[0]; ++x)
        for (int z = low[1]; z <= high[1]; ++z) cells_[Key(x, z)].push_back(slot);
}

void ColliderGrid::Unlist(uint32_t slot, const int low[2], const int high[2]) {
    if (low[0] == kAside) {
        std::erase(aside_, slot);
        return;
    }
    for (int x = low[0]; x <= high[0]; ++x)
        for (int z = low[1]; z <= high[1]; ++z) std::erase(cells_[Key(x, z)], slot);
}

bool ColliderGrid::Offer(uint32_t slot) {
    if (offeredIn_[slot] == query_) return false;
    offeredIn_[slot] = query_;
    return true;
}

}  // namespace sh
