#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Particles.h"

namespace sh {

namespace {
Vec4 ToVec4(Color c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

// A scene has a few distinct meshes and consecutive renderers mostly share one (a ship's parts,
// a field of rocks), so a look at the last group and then a short scan beat any map.
uint32_t RenderQueue::GroupOf(const std::shared_ptr<const Mesh>& mesh, bool translucent) {
    const auto same = [&](const Group& g) { return g.mesh == mesh && g.translucent == translucent; };
    if (!items_.empty() && same(groups_[items_.back().group])) return items_.back().group;
    for (uint32_t i = 0; i < groups_.size(); ++i)
        if (same(groups_[i])) return i;
    groups_.push_back({mesh, translucent, 0, 0});
    return static_cast<uint32_t>(groups_.size() - 1);
}

void RenderQueue::Collect(const Scene& scene) {
    items_.clear();
    groups_.clear();
    pools_.clear();
    for (const MeshRenderer* r : scene.Renderers()) {
        if (!r->visible || !r->mesh || r->mesh->indices.empty()) continue;
        const Entity& e = r->GetEntity();
        if (!e.InPlay()) continue;
        const Material& m = r->material;
        const uint32_t group = GroupOf(r->mesh, m.baseColor.a < 1.0f);
        items_.push_back({&e, group, {r->WorldMatrix(), ToVec4(m.baseColor), ToVec4(m.emissive)}});
    }
    groupOrder_.resize(groups_.size());
    for (uint32_t i = 0; i < groups_.size(); ++i) groupOrder_[i] = i;
    std::sort(groupOrder_.begin(), groupOrder_.end(), [this](uint32_t a, uint32_t b) {
        const Group& ga = groups_[a];
        const Group& gb = groups_[b];
        if (ga.translucent != gb.translucent) return gb.translucent;
        return std::less<const Mesh*>()(ga.mesh.get(), gb.mesh.get());
    });
    for (const ParticlePool* pool : scene.ParticlePools())
        if (pool->GetEntity().InPlay() && pool->mesh && pool->Live() > 0)
            pools_.push_back({pool, LayerIndex(pool->layer)});
}

void RenderQueue::Batch(const Camera& camera) {
    for (Group& g : groups_) g.count = 0;
    for (const Item& item : items_)
        if (camera.DrawsLayer(item.entity->LayerIndex(), item.entity->Layer())) ++groups_[item.group].count;
    batches_.clear();
    size_t placed = 0;
    for (uint32_t index : groupOrder_) {
        Group& g = groups_[index];
        g.next = placed;
        if (g.count == 0) continue;
        batches_.push_back({g.mesh, g.translucent, placed, g.count});
        placed += g.count;
    }
    instances_.resize(placed);
    for (const Item& item : items_)
        if (camera.DrawsLayer(item.entity->LayerIndex(), item.entity->Layer()))
            instances_[groups_[item.group].next++] = item.instance;
    for (const Pool& p : pools_) {
        if (!camera.DrawsLayer(p.layer, p.pool->layer)) continue;
        const size_t first = instances_.size();
        p.pool->AppendInstances(instances_);
        batches_.push_back({p.pool->mesh, true, first, instances_.size() - first});
    }
}

std::vector<const Camera*> RenderQueue::Cameras(const Scene& scene) {
    std::vector<const Camera*> cameras;
    for (const Camera* c : scene.Cameras())
        if (c->GetEntity().InPlay()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

}  // namespace sh
