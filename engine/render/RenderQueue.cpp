/*
 * Flattens the scene into drawable items once, then sorts and groups them for one camera at a
 * time. Collect must run before Batch, and each Batch overwrites the instances and batches of the
 * one before, so they have to be drawn or copied first. The items keep plain pointers to
 * renderers, pools and layer names, so these must stay alive and in place until the last Batch of
 * the frame.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Particles.h"

namespace sh {

namespace {
Vec4 ToVec4(Color c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

void RenderQueue::Collect(const Scene& scene) {
    items_.clear();
    pools_.clear();
    for (const Entity* e : scene.Entities()) {
        if (!e->InPlay()) continue;
        for (const auto& component : e->Components()) {
            if (const auto* pool = dynamic_cast<const ParticlePool*>(component.get())) {
                // Pools with nothing alive are left out, so they never produce an empty batch.
                if (pool->mesh && pool->Live() > 0) pools_.push_back({pool, &pool->layer});
                continue;
            }
            const auto* r = dynamic_cast<const MeshRenderer*>(component.get());
            if (!r || !r->visible || !r->mesh || r->mesh->indices.empty()) continue;
            const Material& m = r->material;
            items_.push_back({r, &e->Layer(), m.baseColor.a < 1.0f,
                              {r->WorldMatrix(), ToVec4(m.baseColor), ToVec4(m.emissive)}});
        }
    }
}

void RenderQueue::Batch(const Camera& camera) {
    picked_.clear();
    // The pointers into items_ stay valid because only Collect changes that list.
    for (const Item& item : items_)
        if (camera.Draws(*item.layer)) picked_.push_back(&item);
    std::stable_sort(picked_.begin(), picked_.end(), [](const Item* a, const Item* b) {
        // When the two differ, a goes first exactly when b is the translucent one.
        if (a->translucent != b->translucent) return b->translucent;
        return std::less<const Mesh*>()(a->renderer->mesh.get(), b->renderer->mesh.get());
    });
    instances_.clear();
    batches_.clear();
    for (const Item* item : picked_) {
        const auto& mesh = item->renderer->mesh;
        // Comparing with the last batch is enough because sorting made equal items neighbours.
        // Opaque meshes A, A, B and a translucent A give three batches, starting at 0, 2 and 3.
        if (batches_.empty() || batches_.back().mesh != mesh || batches_.back().translucent != item->translucent)
            batches_.push_back({mesh, item->translucent, instances_.size(), 0});
        ++batches_.back().count;
        instances_.push_back(item->instance);
    }
    for (const Pool& p : pools_) {
        if (!camera.Draws(*p.layer)) continue;
        const size_t first = instances_.size();
        p.pool->AppendInstances(instances_);
        // The pool appends straight to instances_, so the count is how far the list grew.
        batches_.push_back({p.pool->mesh, true, first, instances_.size() - first});
    }
}

std::vector<const Camera*> RenderQueue::Cameras(const Scene& scene) {
    std::vector<const Camera*> cameras;
    for (const Entity* e : scene.Entities()) {
        if (!e->InPlay()) continue;
        for (const Camera* c : e->GetAll<Camera>()) cameras.push_back(c);
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

}  // namespace sh
