// A scene object: a name, a tag, a layer, an active flag, a local pose under an optional parent,
// child entities and attached components. The scene owns every entity; entities are made only by
// the scene (directly while a template or scene is built, or by spawning a template) and end only
// by removal at the end of a frame.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Types.h"
#include "engine/math/Math.h"

namespace sh {

class Entity {
public:
    Entity(Scene& scene, EntityId id, uint64_t creationIndex, std::string name);
    ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    Scene& GetScene() const { return *scene_; }
    EntityId Id() const { return id_; }
    EntityRef Ref() const { return EntityRef(this); }
    uint64_t CreationIndex() const { return creationIndex_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);  // keeps the scene's tag index in step
    const std::string& Layer() const { return layer_; }
    int LayerIndex() const { return layerIndex_; }  // the layer's small integer (engine/core/LayerIndex.h)
    void SetLayer(std::string layer);

    // The entity's own flag, and whether it and all its ancestors are active. Only the latter
    // decides steps, contacts, drawing and tag searches; it is kept up to date by SetActive and
    // SetParent (a change visits the subtree below), so reading it costs no walk up the parents.
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsMarkedForRemoval() const { return markedForRemoval_; }
    // Active in the hierarchy and not marked for removal: it steps, is drawn, is found by tag
    // searches and takes part in physics.
    bool InPlay() const { return !markedForRemoval_ && ActiveInHierarchy(); }

    // Pose. Local values are relative to the parent; world values follow the parent chain.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat r);
    // The world pose's readers answer a root (what moves, mostly) inline.
    Vec3 Position() const { return parent_ ? PositionUnderParent() : localPosition_; }
    void SetPosition(Vec3 world);
    Quat Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }
    // Both in one walk up the parent chain, to the bit the same as Position() and Rotation().
    void WorldPose(Vec3& position, Quat& rotation) const;
    void SetRotation(Quat world);
    Vec3 Forward() const { return Rotation() * math::kForward; }  // world +z of the entity
    Vec3 Up() const;       // world +y of the entity
    Vec3 Right() const;    // world +x of the entity
    Vec3 TransformPoint(Vec3 local) const;  // entity space to world space
    // The scene's change clock when this entity's local pose, parent, active flag or removal mark
    // last changed (0: never since it was made). Its world pose and whether it is in play can only
    // have changed since a moment T if its or an ancestor's stamp is above the clock's value at T:
    // a reader of world poses skips what did not move.
    uint64_t ChangeStamp() const { return changeStamp_; }
    // The newest ChangeStamp on the chain from this entity up to its root: while it stays the same,
    // so do the world pose and whether the entity is in play.
    uint64_t PoseStamp() const;

    // Hierarchy.
    Entity* Parent() const { return parent_; }
    void SetParent(Entity* parent, bool keepWorldPose = true);
    const std::vector<Entity*>& Children() const { return children_; }
    Entity& CreateChild(std::string name);      // only while building a template or a scene
    Entity* FindChild(std::string_view name) const;  // depth-first, this entity's descendants

    // Components.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This entity first, then its descendants depth-first.
    template <class T>
    T* GetInChildren() const {
        if (T* t = Get<T>()) return t;
        for (Entity* child : children_)
            if (T* t = child->GetInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetAllInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Entity* child : children_) child->GetAllInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class PhysicsWorld;  // keeps its records of this entity's colliders here
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    Vec3 PositionUnderParent() const;
    void Stamp();  // marks a change (see ChangeStamp) and lists the entity for the physics world
    void MarkCollidersBelow();  // a collider came onto this entity or below it

    friend class EntityRef;
    // First, together: what the render queue reads of every drawn entity each frame (whether it is
    // in play, its layer, its pose stamp up the chain) and what a physics step reads and writes of
    // every moving one (its pose, stamp and colliders), so that it is one cache line to fetch.
    Entity* parent_ = nullptr;
    uint64_t changeStamp_ = 0;  // see ChangeStamp
    int layerIndex_ = 0;  // of layer_
    bool active_ = true;
    bool activeInHierarchy_ = true;  // active_ here and in every ancestor
    bool markedForRemoval_ = false;
    bool stamped_ = false;      // listed among the scene's stamped entities
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool collidersBelow_ = false;  // a collider was ever on it or below it: only then is it listed
    bool collidersInChildren_ = false;  // a collider was ever below it: only then are its children looked at
    uint32_t firstCollider_ = UINT32_MAX;  // the physics world's first record of a collider on it
    Scene* scene_;
    SceneId sceneId_;  // the scene's id, which handles to this entity carry
    EntityId id_;
    uint64_t creationIndex_;  // global creation order, for deterministic iteration
    std::string name_;
    std::string tag_ = "Untagged";
    std::string layer_ = "Default";
    mutable Vec3 keptPosition_{0.0f};         // a child's world position, as last worked out
    mutable uint64_t keptPositionStamp_ = 0;  // 1 + the chain's newest stamp then; 0: none kept
    std::vector<Entity*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides the entity behind a handle; nothing when it is gone (screens hold many optional
// parts).
inline void Show(const EntityRef& e, bool shown) {
    if (Entity* entity = e.Get()) entity->SetActive(shown);
}

inline EntityRef::EntityRef(const Entity* entity)
    : scene_(entity ? entity->sceneId_ : SceneId{}), id_(entity ? entity->id_ : EntityId{}) {}

template <class T>
Ref<T>::Ref(T* component) : entity_(component ? &component->GetEntity() : nullptr), component_(component) {}

}  // namespace sh
