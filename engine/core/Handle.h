// Generation-checked handles to entities and to their behaviours.
//
// A handle never dangles, not even across a scene change: it stores its scene's id (a slot in the
// process-wide table of live scenes and that slot's generation) and the entity's slot index and
// generation, and resolves through both. When the entity is removed its slot's generation moves
// on; when the scene ends, its scene slot's generation moves on; either way every old handle tests
// as none and never touches the memory of what is gone. Nothing in the game holds a raw Entity*
// across frames.
//
// Handles compare, order and hash by that id, not by what they resolve to: two handles are equal
// exactly when they were made from the same entity, so a handle keys std::map, std::set and
// std::unordered_map, and stays the same key after its entity is gone (two different dead entities
// are two different keys). The null handle equals only itself.
//
// Scenes and handles belong to the main thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>  // std::hash

namespace sh {

class Entity;

struct EntityId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live entity
    bool operator==(const EntityId&) const = default;
};

struct SceneId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 never names a live scene
    bool operator==(const SceneId&) const = default;
};

// What a handle reads to resolve, kept by the scenes of this thread (Scene.cpp): for each scene
// slot its generation and the scene's entity slots. A plain pointer and count, constant-initialised
// and trivially destroyed, so that resolving is a thread-local load and four checks, inline.
namespace handles {
struct EntitySlot {
    Entity* entity = nullptr;  // owned by the scene
    uint32_t generation = 1;   // never 0: the null id matches none
};
struct LiveScene {
    uint32_t generation = 1;  // never 0: the null id matches none
    uint32_t entityCount = 0;
    const EntitySlot* entities = nullptr;
};
struct LiveView {
    const LiveScene* scenes = nullptr;
    uint32_t count = 0;
};
extern constinit thread_local LiveView tLive;
}  // namespace handles

class EntityRef {
public:
    EntityRef() = default;
    // A handle is made from any entity pointer, or nullptr (defined with Entity, inline: contacts
    // make handles by the million).
    inline EntityRef(const Entity* entity);  // NOLINT
    Entity* Get() const {
        const handles::LiveView view = handles::tLive;
        if (scene_.slot >= view.count) return nullptr;
        const handles::LiveScene& scene = view.scenes[scene_.slot];
        if (scene.generation != scene_.generation || id_.index >= scene.entityCount) return nullptr;
        const handles::EntitySlot& slot = scene.entities[id_.index];
        return slot.generation == id_.generation ? slot.entity : nullptr;
    }
    Entity* operator->() const { return Get(); }
    Entity& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    EntityId Id() const { return id_; }

    bool operator==(const EntityRef& other) const = default;
    bool operator<(const EntityRef& other) const { return Key() < other.Key(); }
    size_t Hash() const {
        const SortKey key = Key();
        uint64_t h = (key.high * 0x9E3779B97F4A7C15ull) ^ key.low;  // then a 64-bit finaliser
        h = (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }

private:
    struct SortKey {
        uint64_t high;  // scene slot, scene generation
        uint64_t low;   // entity index, entity generation
        bool operator<(const SortKey& o) const { return high != o.high ? high < o.high : low < o.low; }
    };
    SortKey Key() const {
        return {uint64_t{scene_.slot} << 32 | scene_.generation, uint64_t{id_.index} << 32 | id_.generation};
    }

    SceneId scene_;
    EntityId id_;
};

// Handle to a component (usually a behaviour) that is valid exactly as long as its entity.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);  // NOLINT: made from a component pointer, or nullptr
    T* Get() const { return entity_ ? component_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    EntityRef Owner() const { return entity_; }

private:
    EntityRef entity_;
    T* component_ = nullptr;  // read only while entity_ resolves
};

}  // namespace sh

template <>
struct std::hash<sh::EntityRef> {
    size_t operator()(const sh::EntityRef& ref) const { return ref.Hash(); }
};
