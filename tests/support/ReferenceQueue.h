// The render queue's result worked out the plain way, for tests to compare it with: every in-play
// entity in creation order, every component cast, every world matrix made afresh, layers compared
// by name, then a stable sort (opaque first, then by mesh address) and the particle pools last.
// With a view volume, only the instances whose bounding sphere may show in it, and no empty batch.
#pragma once
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Frustum.h"
#include "engine/render/Particles.h"
#include "engine/render/RenderQueue.h"

namespace sh::test {

struct ReferenceQueue {
    std::vector<MeshInstance> instances;
    std::vector<RenderBatch> batches;
};

inline ReferenceQueue ReferenceBatches(const Scene& scene, const Camera& camera, const Frustum* view = nullptr) {
    struct Item {
        const MeshRenderer* renderer;
        bool translucent;
    };
    std::vector<Item> items;
    std::vector<const ParticlePool*> pools;
    for (const Entity* e : scene.Entities()) {
        if (!e->InPlay()) continue;
        for (const auto& c : e->Components()) {
            if (const auto* pool = dynamic_cast<const ParticlePool*>(c.get())) {
                if (pool->mesh && pool->Live() > 0 && camera.Draws(pool->layer)) pools.push_back(pool);
                continue;
            }
            const auto* r = dynamic_cast<const MeshRenderer*>(c.get());
            if (r && r->visible && r->mesh && !r->mesh->indices.empty() && camera.Draws(e->Layer()))
                items.push_back({r, r->material.baseColor.a < 1.0f});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.translucent != b.translucent) return b.translucent;
        return std::less<const Mesh*>()(a.renderer->mesh.get(), b.renderer->mesh.get());
    });
    ReferenceQueue out;
    for (const Item& item : items) {
        const MeshRenderer& r = *item.renderer;
        const Entity& e = r.GetEntity();
        Mat4 m = glm::translate(Mat4(1.0f), e.Position()) * glm::mat4_cast(e.Rotation());
        m = glm::translate(m, r.offset) * glm::mat4_cast(r.rotation);
        const Color b = r.material.baseColor;
        const Color g = r.material.emissive;
        const Mat4 model = glm::scale(m, r.scale);
        if (view && !view->MayShow(Vec3(model[3]), PlacedRadius(model, MeshRadius(*r.mesh)))) continue;
        if (out.batches.empty() || out.batches.back().mesh != r.mesh || out.batches.back().translucent != item.translucent)
            out.batches.push_back({r.mesh, item.translucent, out.instances.size(), 0});
        ++out.batches.back().count;
        out.instances.push_back({model, {b.r, b.g, b.b, b.a}, {g.r, g.g, g.b, g.a}});
    }
    for (const ParticlePool* pool : pools) {
        std::vector<MeshInstance> all;
        pool->AppendInstances(all);
        const size_t first = out.instances.size();
        for (const MeshInstance& m : all)
            if (!view || view->MayShow(Vec3(m.model[3]), PlacedRadius(m.model, MeshRadius(*pool->mesh))))
                out.instances.push_back(m);
        if (out.instances.size() > first) out.batches.push_back({pool->mesh, true, first, out.instances.size() - first});
    }
    return out;
}

// Empty when the queue, batched for `camera` (and `view`), holds exactly the reference's batches and instances;
// else the first difference.
inline std::string QueueDifference(const RenderQueue& queue, const Scene& scene, const Camera& camera,
                                   const Frustum* view = nullptr) {
    const ReferenceQueue want = ReferenceBatches(scene, camera, view);
    const auto& got = queue.Batches();
    if (got.size() != want.batches.size())
        return std::to_string(got.size()) + " batches, not " + std::to_string(want.batches.size());
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i].mesh != want.batches[i].mesh || got[i].translucent != want.batches[i].translucent ||
            got[i].first != want.batches[i].first || got[i].count != want.batches[i].count)
            return "batch " + std::to_string(i) + " differs";
    if (queue.Instances().size() != want.instances.size()) return "instance count differs";
    for (size_t i = 0; i < want.instances.size(); ++i) {
        const MeshInstance& a = queue.Instances()[i];
        const MeshInstance& b = want.instances[i];
        if (a.model != b.model || a.baseColor != b.baseColor || a.emissive != b.emissive)
            return "instance " + std::to_string(i) + " differs";
    }
    return {};
}

}  // namespace sh::test
