#include "engine/core/Entity.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerIndex.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

namespace sh {

Scene& Component::GetScene() const { return entity_->GetScene(); }

Entity::Entity(Scene& scene, EntityId id, uint64_t creationIndex, std::string name)
    : scene_(&scene), sceneId_(scene.Id()), id_(id), creationIndex_(creationIndex), name_(std::move(name)) {}

Entity::~Entity() {
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) (*it)->OnDetach();
}

void Entity::SetTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    scene_->Retag(*this, old);
}

void Entity::SetLayer(std::string layer) {
    layerIndex_ = sh::LayerIndex(layer);
    layer_ = std::move(layer);
}

void Entity::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    RefreshActiveInHierarchy();
    Stamp();
}

// A subtree whose flag does not change leaves its descendants as they are.
void Entity::RefreshActiveInHierarchy() {
    const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (Entity* child : children_) child->RefreshActiveInHierarchy();
}

// The parent's world pose, then this entity's local pose on it: one visit per ancestor (walking
// position and rotation separately visits them over and over), with the same arithmetic as
// TransformPoint and Rotation, so every caller sees the same figures.
void Entity::WorldPose(Vec3& position, Quat& rotation) const {
    if (!parent_) {
        position = localPosition_;
        rotation = localRotation_;
        return;
    }
    parent_->WorldPose(position, rotation);
    position = position + rotation * localPosition_;
    rotation = rotation * localRotation_;
}

// Kept with the newest change stamp on the chain up to the root: any change on the chain since
// (a pose, a parent) stamps a newer value, so an equal newest stamp means the same figures. A
// docking point or any part of a still station is then read with a walk of stamps, no arithmetic.
uint64_t Entity::PoseStamp() const {
    uint64_t newest = changeStamp_;
    for (const Entity* e = parent_; e; e = e->parent_) newest = std::max(newest, e->changeStamp_);
    return newest;
}

Vec3 Entity::PositionUnderParent() const {
    const uint64_t newest = PoseStamp();
    if (keptPositionStamp_ == newest + 1) return keptPosition_;
    Vec3 position;
    Quat rotation;
    parent_->WorldPose(position, rotation);
    keptPosition_ = position + rotation * localPosition_;
    keptPositionStamp_ = newest + 1;
    return keptPosition_;
}

// Never cleared: a stale flag costs the physics world a look, a missing one would hide a move
// from it.
void Entity::MarkCollidersBelow() {
    collidersBelow_ = true;
    for (Entity* e = parent_; e && !e->collidersInChildren_; e = e->parent_) e->collidersBelow_ = e->collidersInChildren_ = true;
}

void Entity::Stamp() {
    changeStamp_ = ++scene_->changeClock_;
    if (stamped_ || !collidersBelow_) return;
    stamped_ = true;
    scene_->stamped_.push_back(this);
}

void Entity::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Stamp();
}

void Entity::SetLocalRotation(Quat r) {
    localRotation_ = r;
    Stamp();
}

void Entity::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? glm::inverse(parent_->Rotation()) * (world - parent_->Position()) : world;
    Stamp();
}

void Entity::SetRotation(Quat world) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : world;
    Stamp();
}

Vec3 Entity::Up() const { return Rotation() * math::kUp; }
Vec3 Entity::Right() const { return Rotation() * math::kRight; }
Vec3 Entity::TransformPoint(Vec3 local) const { return Position() + Rotation() * local; }

void Entity::SetParent(Entity* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (collidersBelow_) MarkCollidersBelow();
    RefreshActiveInHierarchy();
    Stamp();
    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
}

Entity& Entity::CreateChild(std::string name) { return scene_->CreateEntity(std::move(name), this); }

Entity* Entity::FindChild(std::string_view name) const {
    for (Entity* child : children_) {
        if (child->name_ == name) return child;
        if (Entity* deeper = child->FindChild(name)) return deeper;
    }
    return nullptr;
}

void Entity::Attach(std::unique_ptr<Component> component) {
    component->entity_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    auto* behaviour = dynamic_cast<Behaviour*>(&c);
    if (behaviour) {
        scene_->OnBehaviourAttached(*behaviour);
        behaviour->ReportRefusedCalls();
    }
    c.OnAttach();
    if (behaviour) scene_->AwakeIfLoose(*behaviour);
}

}  // namespace sh
