// The components of one kind that a system visits every frame (widgets, mesh renderers, cameras,
// particle pools), kept by the components' own attach and detach, so that no frame searches the
// scene's entities or casts their components to find them.
//
// Guarantees: in creation order of the entities, attach order within one entity, whatever order a
// template attaches them in. Adding to the newest entity (spawning) appends; removal searches from
// the back, so a scene ending (newest entities first) and removals of young entities (shots,
// effects) cost little.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace sh {

template <class T>
class ComponentList {
public:
    const std::vector<T*>& Items() const { return items_; }

    // T must be complete here (a Component): these are instantiated where the kind is known.
    void Add(T& item) {
        const uint64_t created = item.GetEntity().CreationIndex();
        const auto at = std::upper_bound(items_.begin(), items_.end(), created, [](uint64_t c, const T* other) {
            return c < other->GetEntity().CreationIndex();
        });
        items_.insert(at, &item);
    }
    void Remove(T& item) {
        const auto at = std::find(items_.rbegin(), items_.rend(), &item);
        if (at != items_.rend()) items_.erase(std::next(at).base());
    }

private:
    std::vector<T*> items_;
};

}  // namespace sh
