// A scene with helpers to place bodies and colliders, and a behaviour that writes every contact it
// hears into one journal shared by all entities ("ship enter rock").
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "support/Fixture.h"

namespace sh::test {

class Listener : public Behaviour {
public:
    explicit Listener(std::vector<std::string>* journal) : journal(journal) {}
    void OnTriggerEnter(Entity& other) override { Note("enter", other); }
    void OnTriggerExit(Entity& other) override { Note("exit", other); }
    void OnCollisionEnter(Entity& other) override { Note("collide", other); }

    std::vector<std::string>* journal;
    std::function<void(Entity& other)> onContact;  // runs after each note

private:
    void Note(const char* what, Entity& other) {
        journal->push_back(GetEntity().Name() + " " + what + " " + other.Name());
        if (onContact) onContact(other);
    }
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() { LoadEmptyScene(); }

    // An entity with a listener, a sphere collider and, when `velocity` is given, a body.
    Entity& Sphere(const std::string& name, Vec3 at, float radius, bool trigger, std::optional<Vec3> velocity = std::nullopt) {
        Entity& e = Listening(name, at);
        Collider::AddSphere(e, radius, trigger);
        if (velocity) e.Add<Body>().velocity = *velocity;
        return e;
    }
    Entity& Listening(const std::string& name, Vec3 at) {
        Entity& e = scene().CreateEntity(name);
        e.SetPosition(at);
        e.Add<Listener>(&journal);
        return e;
    }
    PhysicsWorld& physics() { return scene().Physics(); }

    std::vector<std::string> journal;
};

}  // namespace sh::test
