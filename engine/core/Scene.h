// A scene: the entities of one level or menu, its scheduler and its physics world, and the frame
// steps that run over them. A behaviour sees building, spawning, removal and the queries; the
// frame steps, contact delivery and the scheduler are private, run only by the engine's frame loop
// (see Engine::Frame for the order) and the physics world.
//
// Guarantees: per-frame steps and starts run in entity creation order (a behaviour found to have
// no per-frame step is left out of the steps from then on); a behaviour created during
// a step starts at the next start step; removals happen only in EndFrame, with the children and the
// pending calls of the removed entity; marked entities get no further steps, contacts or calls.
// Tag searches cost their matches, not the scene's size: each tag keeps its entities in creation
// order, updated when a tag is set and compacted with the removals at the end of the frame.
// Widget passes and drawing cost the widgets and renderers, not the scene's size: the scene lists
// its widgets, mesh renderers, cameras and particle pools in creation order of their entities
// (component order within one), kept by those components' own attach and detach.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/Entity.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Template.h"

namespace sh {

class Engine;
class ServiceSet;
class Behaviour;
class Gui;
class PhysicsWorld;
class Widget;
class MeshRenderer;
class Camera;
class ParticlePool;
class ModalLayer;

class Scene {
public:
    // Made by the engine, which also owns the scene's physics world and attaches it right after.
    Scene(Engine& engine, ServiceSet& services, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // This scene's place in the table of live scenes (see Handle.h).
    SceneId Id() const { return id_; }
    Engine& GetEngine() const { return engine_; }
    ServiceSet& Services() const { return services_; }
    PhysicsWorld& Physics() const { return *physics_; }

    // Building. CreateEntity is for template recipes and scene builders; game code spawns.
    Entity& CreateEntity(std::string name, Entity* parent = nullptr);
    Entity& Spawn(const Template& t);
    Entity& Spawn(const Template& t, Vec3 position, Quat rotation, Entity* parent = nullptr);
    // Runs `build` and then Awake of every behaviour it created (how a scene's content is laid).
    void Build(const std::function<void(Scene&)>& build);

    // Removal at the end of this frame, or after `delay` seconds of game time.
    void Remove(Entity& entity);
    void Remove(Entity& entity, float delay);

    // Queries. Tag searches skip inactive entities and return creation order.
    Entity* FindWithTag(std::string_view tag) const;
    std::vector<Entity*> FindAllWithTag(std::string_view tag) const;
    Entity* FindByName(std::string_view name) const;  // first active or inactive entity with the name
    template <class T>
    T* FindBehaviour() const {
        for (Entity* e : ordered_)
            if (T* t = e->Get<T>()) return t;
        return nullptr;
    }
    const std::vector<Entity*>& Entities() const { return ordered_; }  // creation order, all of them
    size_t EntityCount() const { return ordered_.size(); }
    // Every widget, mesh renderer, camera, particle pool and modal layer, active or not, entity
    // creation order.
    const std::vector<Widget*>& Widgets() const { return widgets_.Items(); }
    const std::vector<MeshRenderer*>& Renderers() const { return renderers_.Items(); }
    const std::vector<Camera*>& Cameras() const { return cameras_.Items(); }
    const std::vector<ParticlePool*>& ParticlePools() const { return particlePools_.Items(); }
    const std::vector<ModalLayer*>& Layers() const { return layers_.Items(); }

private:
    friend class Engine;        // the frame loop; attaches the physics world
    friend class PhysicsWorld;  // delivers contacts
    friend class Behaviour;     // schedules its calls
    friend class Entity;
    friend struct SceneProbe;   // tests and benchmarks
    friend class Widget;        // these five list themselves
    friend class MeshRenderer;
    friend class Camera;
    friend class ParticlePool;
    friend class ModalLayer;

    // Frame steps (called by Engine::Frame).
    void RunStarts();
    void RunUpdates();
    void RunScheduled();
    void RunGui(Gui& gui);
    void EndFrame();

    // Contact delivery, used by the physics world: each behaviour of `a` hears of `b`.
    enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter };
    void DeliverContact(ContactKind kind, Entity& a, Entity& b);

    void OnBehaviourAttached(Behaviour& b);
    void AwakeSince(size_t firstBehaviour);
    // A behaviour added outside any template or scene build is complete at once: it wakes now.
    void AwakeIfLoose(Behaviour& b);
    void MarkTree(Entity& e);
    Scheduler& GetScheduler() { return scheduler_; }
    void Retag(Entity& e, const std::string& oldTag);
    const std::vector<Entity*>* Tagged(std::string_view tag) const;

    Engine& engine_;
    ServiceSet& services_;
    SceneId id_;
    std::string name_;
    PhysicsWorld* physics_ = nullptr;  // owned by the engine, outlives every entity of the scene
    Scheduler scheduler_;

    using Slot = handles::EntitySlot;  // the entity is deleted with its slot's generation moving on
    std::vector<Slot> slots_;             // by entity index; handles read them (see Handle.h)
    std::vector<uint32_t> freeSlots_;
    std::vector<Entity*> ordered_;         // every entity, creation order
    std::map<std::string, std::vector<Entity*>, std::less<>> tagged_;  // by tag, creation order
    std::vector<Behaviour*> behaviours_;   // every behaviour, creation order
    std::vector<Behaviour*> stepping_;     // those not known to be stepless, creation order
    ComponentList<Widget> widgets_;
    ComponentList<MeshRenderer> renderers_;
    ComponentList<Camera> cameras_;
    ComponentList<ParticlePool> particlePools_;
    ComponentList<ModalLayer> layers_;
    std::vector<Behaviour*> pendingStart_; // created, not yet started
    bool removalPending_ = false;          // something was marked since the last EndFrame
    std::vector<Entity*> marked_;          // marked for removal since the last EndFrame
    uint64_t nextBehaviour_ = 0;           // attach order of the next behaviour
    uint64_t nextCreation_ = 0;
    uint64_t changeClock_ = 0;             // counts the changes that Entity::ChangeStamp marks
    std::vector<Entity*> stamped_;         // stamped since the physics world last took them, once each
    int building_ = 0;                     // depth of template and scene builds under way
};

}  // namespace sh
