// A frame's mesh renderers, batched per camera for instanced drawing. Collect gathers every
// visible renderer of the active entities once a frame (its world matrix kept up to date and its
// bounding sphere); Batch then picks those on the layers one camera draws, and when given the
// camera's view volume only those that may show in it, and groups them by mesh, opaque batches
// before the translucent ones (base alpha below 1), each group in creation order. A platform
// draws every batch with one instanced call, so the cost follows the number of distinct meshes,
// not renderers. Particle pools add one translucent batch each, last, straight from their dense
// storage (they skip the per-renderer sort, which is what lets thousands of particles cost little).
//
// What a frame reads is kept, not searched: the scene lists its renderers, cameras and pools
// (no cast per component), a renderer keeps its world matrix while its entity does not move, and
// layers are bits of a camera's mask. Batch orders by counting, not sorting: Collect gives every
// item its group (mesh, opaque or translucent), and the groups are put in order once a frame
// (opaque first, then by the mesh's address, as the batches always were).
//
// Collect keeps a small record per renderer (sphere, group, layer); Batch reads a renderer's
// matrix and colours only for the instances it places, which in a wide field are a few of many.
// So between Collect and the last Batch of a frame no renderer may change or go (in a frame they
// go only at its end).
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

class Frustum;
class ParticlePool;

class RenderQueue {
public:
    void Collect(const Scene& scene);
    // With `view`, only the instances whose bounding sphere may show in it (engine/render/Frustum.h).
    void Batch(const Camera& camera, const Frustum* view = nullptr);
    const std::vector<MeshInstance>& Instances() const { return instances_; }
    const std::vector<RenderBatch>& Batches() const { return batches_; }

    // The cameras of active entities in drawing order: increasing depth, creation order among equals.
    static std::vector<const Camera*> Cameras(const Scene& scene);

private:
    // What Batch picks an item by, apart from its instance, so the picking passes read little.
    struct Item {
        Vec3 centre;                    // of the bounding sphere, in the world
        float radius;                   // of the bounding sphere
        uint32_t group;                 // into groups_
        int layer;                      // the entity's layer index
        const MeshRenderer* renderer;   // for the instance, and the layer's name past the mask's layers
    };
    struct Group {
        std::shared_ptr<const Mesh> mesh;
        bool translucent;
        float meshRadius;  // of the mesh about its origin
        size_t count;      // picked by the camera being batched
        size_t next;       // where its next instance goes
    };
    // A mesh's radius, worked out once while the mesh lives (a sphere's hundreds of vertices).
    struct KnownMesh {
        const Mesh* address;
        std::weak_ptr<const Mesh> alive;  // expired: another mesh may now have the address
        float radius;
    };
    struct Pool {
        const ParticlePool* pool;
        int layer;
    };
    uint32_t GroupOf(const std::shared_ptr<const Mesh>& mesh, bool translucent);
    float RadiusOf(const std::shared_ptr<const Mesh>& mesh);
    bool Picks(const Camera& camera, const Item& item) const;

    std::vector<Item> items_;
    std::vector<uint32_t> picked_;      // items_ indices the camera being batched draws
    std::vector<Group> groups_;         // in first-seen order; items_ index these
    std::vector<KnownMesh> knownMeshes_;
    std::vector<uint32_t> groupOrder_;  // groups_ indices, opaque first, then by mesh address
    std::vector<Pool> pools_;
    std::vector<MeshInstance> instances_;
    std::vector<RenderBatch> batches_;
};

}  // namespace sh
