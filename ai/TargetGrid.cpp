#include "ai/TargetGrid.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "combat/Asteroid.h"
#include "combat/Combatant.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"

namespace sh {

namespace {
constexpr float kCellSize = 100.0f;  // about the units' attack ranges: a search visits a few cells
}  // namespace

// The cell's index, clamped to the grid: below it the first, beyond it the last. Within it the
// quotient is not negative, so truncating it is its floor (no call to floor per entry).
int TargetGrid::CellOf(float v, float origin, int count) const {
    const double cell = (static_cast<double>(v) - origin) / cellSize_;
    if (!(cell >= 0.0)) return 0;
    if (cell >= static_cast<double>(count - 1)) return count - 1;
    return static_cast<int>(cell);
}

void TargetGrid::Rebuild() {
    ++rebuilds_;
    builtFrame_ = Time().FrameCount();
    std::vector<Placed>& placed = placed_;  // kept between rebuilds for its storage
    placed.clear();
    ordered_.clear();
    for (size_t group = 0; group < std::size(kCandidateTags); ++group) {
        const std::vector<Kind>& known = kinds_[group];
        auto next = known.begin();
        nextKinds_.clear();
        for (Entity* e : GetScene().FindAllWithTag(kCandidateTags[group])) {
            const uint64_t creation = e->CreationIndex();
            while (next != known.end() && next->creation < creation) ++next;
            Kind kind;
            if (next != known.end() && next->creation == creation) {
                kind = *next;
            } else {  // among "Asteroid" the asteroid test comes first: it is cheaper
                const bool rock = group == 2 && e->Get<Asteroid>();
                const Combatant* fighter = rock ? nullptr : e->Get<Combatant>();
                kind = {creation, fighter, rock || (!fighter && e->Get<Asteroid>())};
            }
            nextKinds_.push_back(kind);
            const int side = kind.combatant ? kind.combatant->Team() : kind.asteroid ? kAsteroid : kNeutral;
            const Entry entry{e->Ref(), static_cast<uint32_t>(ordered_.size()), side};
            ordered_.push_back(entry);
            const Vec3 p = e->Position();
            if (std::isfinite(p.x) && std::isfinite(p.z)) placed.push_back({entry, p.x, p.z});
        }
        kinds_[group].swap(nextKinds_);
    }

    entries_.clear();
    columns_ = rows_ = 0;
    cellStart_.assign(1, 0);
    if (placed.empty()) return;
    float maxX = placed[0].x, maxZ = placed[0].z;
    minX_ = maxX;
    minZ_ = maxZ;
    for (const Placed& p : placed) {
        minX_ = std::min(minX_, p.x);
        minZ_ = std::min(minZ_, p.z);
        maxX = std::max(maxX, p.x);
        maxZ = std::max(maxZ, p.z);
    }
    // Square cells of kCellSize, widened until the cell count stays within four per entry.
    const double most = 4.0 * static_cast<double>(placed.size()) + 16.0;
    cellSize_ = kCellSize;
    auto span = [this](float lo, float hi) { return (static_cast<double>(hi) - lo) / cellSize_ + 1.0; };
    while (span(minX_, maxX) * span(minZ_, maxZ) > most) cellSize_ *= 2.0f;
    columns_ = static_cast<int>(span(minX_, maxX));
    rows_ = static_cast<int>(span(minZ_, maxZ));

    // Counting sort by cell; entries keep candidate order within their cell.
    const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    cellStart_.assign(cells + 1, 0);
    cellOf_.resize(placed.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        const int cell = CellOf(placed[i].z, minZ_, rows_) * columns_ + CellOf(placed[i].x, minX_, columns_);
        cellOf_[i] = static_cast<uint32_t>(cell);
        ++cellStart_[static_cast<size_t>(cell) + 1];
    }
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    nextInCell_.assign(cellStart_.begin(), cellStart_.end() - 1);
    entries_.resize(placed.size());
    for (size_t i = 0; i < placed.size(); ++i) entries_[nextInCell_[cellOf_[i]]++] = placed[i].entry;
}

void TargetGrid::RebuildIfStale() {
    if (builtFrame_ != Time().FrameCount()) Rebuild();
}

void TargetGrid::Enemies(int team, std::vector<Entity*>& out) {
    RebuildIfStale();
    for (const Entry& entry : ordered_)
        if (Entity* e = Opposes(entry.side, team) ? entry.entity.Get() : nullptr; e && e->InPlay()) out.push_back(e);
}

void TargetGrid::Within(int team, Vec3 centre, float range, std::vector<Entity*>& out) {
    RebuildIfStale();
    if (entries_.empty() || !(range > 0.0f) || !std::isfinite(centre.x) || !std::isfinite(centre.z)) return;
    // The cells that the square around the range overlaps (a range beyond the bounds is clamped).
    const float reach = std::min(range, 1e9f);
    const int x0 = CellOf(centre.x - reach, minX_, columns_), x1 = CellOf(centre.x + reach, minX_, columns_);
    const int z0 = CellOf(centre.z - reach, minZ_, rows_), z1 = CellOf(centre.z + reach, minZ_, rows_);
    matches_.clear();
    for (int row = z0; row <= z1; ++row)
        for (int column = x0; column <= x1; ++column) {
            const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
            for (uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                if (!Opposes(entries_[i].side, team)) continue;
                Entity* e = entries_[i].entity.Get();
                if (!e || !e->InPlay()) continue;
                if (glm::distance(e->Position(), centre) < range) matches_.emplace_back(entries_[i].order, e);
            }
        }
    std::sort(matches_.begin(), matches_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& match : matches_) out.push_back(match.second);
}

}  // namespace sh
