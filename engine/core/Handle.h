// Generation-checked handles to entities and to their behaviours.
//
// A handle never dangles: it stores the entity's slot index and the slot's generation, and
// resolves through the scene. Once the entity is removed its slot's generation moves on and
// every old handle tests as none. Nothing in the game holds a raw Entity* across frames.
#pragma once
#include <cstdint>

namespace sh {

class Entity;
class Scene;

struct EntityId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live entity
    bool operator==(const EntityId&) const = default;
};

class EntityRef {
public:
    EntityRef() = default;
    EntityRef(const Entity* entity);  // NOLINT: a handle is made from any entity pointer, or nullptr
    Entity* Get() const;
    Entity* operator->() const { return Get(); }
    Entity& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const EntityRef& other) const { return Get() == other.Get(); }
    EntityId Id() const { return id_; }

private:
    Scene* scene_ = nullptr;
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
    T* component_ = nullptr;
};

}  // namespace sh
