#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Frustum.h"
#include "engine/render/Particles.h"

namespace sh {

namespace {
Vec4 ToVec4(Color c) { return {c.r, c.g, c.b, c.a}; }

// Collect has brought the renderer's matrix up to date this frame.
MeshInstance InstanceOf(const MeshRenderer& r) {
    return {r.KeptWorldMatrix(), ToVec4(r.material.baseColor), ToVec4(r.material.emissive)};
}

// Asks for every cache line the first `bytes` of an object lie on (a hint: nothing waits for it).
void Prefetch(const void* object, size_t bytes) {
    constexpr uintptr_t kLine = 64;
    const uintptr_t start = reinterpret_cast<uintptr_t>(object);
    for (uintptr_t line = start & ~(kLine - 1); line < start + bytes; line += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}
}  // namespace

// A scene has a few distinct meshes and consecutive renderers mostly share one (a ship's parts,
// a field of rocks), so a look at the last group and then a short scan beat any map.
uint32_t RenderQueue::GroupOf(const std::shared_ptr<const Mesh>& mesh, bool translucent) {
    const auto same = [&](const Group& g) { return g.mesh == mesh && g.translucent == translucent; };
    if (!items_.empty() && same(groups_[items_.back().group])) return items_.back().group;
    for (uint32_t i = 0; i < groups_.size(); ++i)
        if (same(groups_[i])) return i;
    groups_.push_back({mesh, translucent, RadiusOf(mesh), 0, 0});
    return static_cast<uint32_t>(groups_.size() - 1);
}

float RenderQueue::RadiusOf(const std::shared_ptr<const Mesh>& mesh) {
    for (const KnownMesh& known : knownMeshes_)
        if (known.address == mesh.get() && !known.alive.expired()) return known.radius;
    std::erase_if(knownMeshes_, [](const KnownMesh& known) { return known.alive.expired(); });
    knownMeshes_.push_back({mesh.get(), mesh, MeshRadius(*mesh)});
    return knownMeshes_.back().radius;
}

bool RenderQueue::Picks(const Camera& camera, const Item& item) const {
    return item.layer < kMaskedLayers ? (camera.Mask() & LayerBit(item.layer)) != 0
                                      : camera.Draws(item.renderer->GetEntity().Layer());
}

void RenderQueue::Collect(const Scene& scene) {
    items_.clear();
    groups_.clear();
    pools_.clear();
    // Renderers and entities lie all over the heap, and a frame's simulation has pushed them out of
    // the caches: reading each as the loop reaches it waits on memory every time. So the loop asks
    // for them ahead, the renderer first and its entity once the renderer has arrived.
    const std::vector<MeshRenderer*>& renderers = scene.Renderers();
    constexpr size_t kRendererAhead = 32, kEntityAhead = 16;
    constexpr size_t kRendererRead = sizeof(MeshRenderer) - sizeof(Mat4);  // all but the matrix, its last field
    constexpr size_t kEntityRead = 24;  // its first fields, what the loop reads (engine/core/Entity.h)
    for (size_t i = 0; i < renderers.size(); ++i) {
        if (i + kRendererAhead < renderers.size()) Prefetch(renderers[i + kRendererAhead], kRendererRead);
        if (i + kEntityAhead < renderers.size()) Prefetch(&renderers[i + kEntityAhead]->GetEntity(), kEntityRead);
        const MeshRenderer* r = renderers[i];
        if (!r->visible || !r->mesh || r->mesh->indices.empty()) continue;
        const Entity& e = r->GetEntity();
        if (!e.InPlay()) continue;
        const Material& m = r->material;
        const uint32_t group = GroupOf(r->mesh, m.baseColor.a < 1.0f);
        const Vec4 reach = r->WorldReach();
        items_.push_back({Vec3(reach), reach.w * groups_[group].meshRadius, group, e.LayerIndex(), r});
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

void RenderQueue::Batch(const Camera& camera, const Frustum* view) {
    for (Group& g : groups_) g.count = 0;
    picked_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (!Picks(camera, item) || (view && !view->MayShow(item.centre, item.radius))) continue;
        ++groups_[item.group].count;
        picked_.push_back(i);
    }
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
    for (uint32_t i : picked_) {
        const Item& item = items_[i];
        instances_[groups_[item.group].next++] = InstanceOf(*item.renderer);
    }
    for (const Pool& p : pools_) {
        if (!camera.DrawsLayer(p.layer, p.pool->layer)) continue;
        const size_t first = instances_.size();
        p.pool->AppendInstances(instances_);
        if (view) {
            const float radius = RadiusOf(p.pool->mesh);
            const auto hidden = [&](const MeshInstance& m) { return !view->MayShow(Vec3(m.model[3]), PlacedRadius(m.model, radius)); };
            instances_.erase(std::remove_if(instances_.begin() + static_cast<long>(first), instances_.end(), hidden), instances_.end());
        }
        if (instances_.size() > first) batches_.push_back({p.pool->mesh, true, first, instances_.size() - first});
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
