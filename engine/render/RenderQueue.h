// A frame's mesh renderers, batched per camera for instanced drawing. Collect gathers every
// visible renderer of the active entities once a frame (world matrix and material); Batch then
// picks those on the layers one camera draws and groups them by mesh, opaque batches before the
// translucent ones (base alpha below 1), each group in creation order. A platform draws every
// batch with one instanced call, so the cost follows the number of distinct meshes, not renderers.
// Particle pools add one translucent batch each, last, straight from their dense storage (they
// skip the per-renderer sort, which is what lets thousands of particles cost little).
//
// What a frame reads is kept, not searched: the scene lists its renderers, cameras and pools
// (no cast per component), a renderer keeps its world matrix while its entity does not move, and
// layers are bits of a camera's mask. Batch orders by counting, not sorting: Collect gives every
// item its group (mesh, opaque or translucent), and the groups are put in order once a frame
// (opaque first, then by the mesh's address, as the batches always were).
//
// Kept free of any graphics API so that batching is tested and timed headless.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Render.h"

namespace sh {

struct MeshInstance {
    Mat4 model;
    Vec4 baseColor;
    Vec4 emissive;
};

struct RenderBatch {
    std::shared_ptr<const Mesh> mesh;
    bool translucent = false;
    size_t first = 0;  // into Instances()
    size_t count = 0;
};

class ParticlePool;

class RenderQueue {
public:
    void Collect(const Scene& scene);
    void Batch(const Camera& camera);
    const std::vector<MeshInstance>& Instances() const { return instances_; }
    const std::vector<RenderBatch>& Batches() const { return batches_; }

    // The cameras of active entities in drawing order: increasing depth, creation order among equals.
    static std::vector<const Camera*> Cameras(const Scene& scene);

private:
    // What Batch picks an item by, apart from its instance, so the picking passes read little.
    struct Item {
        uint32_t group;        // into groups_
        int layer;             // the entity's layer index
        const Entity* entity;  // for the layer's name, past the mask's layers
    };
    struct Group {
        std::shared_ptr<const Mesh> mesh;
        bool translucent;
        size_t count;  // picked by the camera being batched
        size_t next;   // where its next instance goes
    };
    struct Pool {
        const ParticlePool* pool;
        int layer;
    };
    uint32_t GroupOf(const std::shared_ptr<const Mesh>& mesh, bool translucent);
    bool Picks(const Camera& camera, const Item& item) const;

    std::vector<Item> items_;
    std::vector<MeshInstance> itemInstances_;  // beside items_
    std::vector<Group> groups_;         // in first-seen order; items_ index these
    std::vector<uint32_t> groupOrder_;  // groups_ indices, opaque first, then by mesh address
    std::vector<Pool> pools_;
    std::vector<MeshInstance> instances_;
    std::vector<RenderBatch> batches_;
};

}  // namespace sh
