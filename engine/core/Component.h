// Base of everything attached to an entity: behaviours, bodies, colliders, renderers, cameras and
// widgets. A component is owned by its entity and lives exactly as long as it.
#pragma once

namespace sh {

class Behaviour;
class Entity;
class Scene;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Entity& GetEntity() const { return *entity_; }
    Scene& GetScene() const;

    // Called once the component is attached to its entity, and just before it is destroyed with it.
    // Systems (physics, rendering) use them to keep their own lists.
    virtual void OnAttach() {}
    virtual void OnDetach() {}

    // This component as a behaviour, or null (what contact delivery asks of every component,
    // cheaper than a cast).
    virtual Behaviour* AsBehaviour() { return nullptr; }

private:
    friend class Entity;
    Entity* entity_ = nullptr;
};

}  // namespace sh
