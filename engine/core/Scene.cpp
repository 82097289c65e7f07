#include "engine/core/Scene.h"

#include <algorithm>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/ServiceSet.h"

namespace sh {

namespace {

// The index of a free slot of `slots`: the last one freed, else a new one at the end.
template <class Slot>
uint32_t TakeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& free) {
    if (free.empty()) {
        slots.emplace_back();
        return static_cast<uint32_t>(slots.size() - 1);
    }
    const uint32_t index = free.back();
    free.pop_back();
    return index;
}

// Every scene alive on this thread, by slot. A slot's generation moves on when its scene ends, so
// the ids of ended scenes name nothing; freed slots are reused. One table per thread: an engine
// and its scenes live on the thread that made them (the match simulator runs whole matches on its
// workers), so engines on different threads share nothing here and no lock is needed. Handles
// read it through handles::tLive, which every change of the slots' vector points anew.
struct LiveScenes {
    std::vector<handles::LiveScene> slots;
    std::vector<uint32_t> free;

    ~LiveScenes() { handles::tLive = {}; }
    SceneId Enter() {
        const uint32_t index = TakeSlot(slots, free);
        handles::tLive = {slots.data(), static_cast<uint32_t>(slots.size())};
        return {index, slots[index].generation};
    }
    void Leave(SceneId id) {
        handles::LiveScene& slot = slots[id.slot];
        slot.entities = nullptr;
        slot.entityCount = 0;
        if (++slot.generation == 0) slot.generation = 1;
        free.push_back(id.slot);
    }
    // The scene's entity slots moved or grew.
    void Point(SceneId id, const std::vector<handles::EntitySlot>& entities) {
        handles::LiveScene& slot = slots[id.slot];
        slot.entities = entities.data();
        slot.entityCount = static_cast<uint32_t>(entities.size());
    }
};

LiveScenes& Table() {
    thread_local LiveScenes table;
    return table;
}

}  // namespace

namespace handles {
constinit thread_local LiveView tLive;
}  // namespace handles

Scene::Scene(Engine& engine, ServiceSet& services, std::string name)
    : engine_(engine), services_(services), id_(Table().Enter()), name_(std::move(name)) {}

Scene::~Scene() {
    // Children first, so that no entity outlives the components it refers to through its parent.
    for (auto it = ordered_.rbegin(); it != ordered_.rend(); ++it) {
        Slot& slot = slots_[(*it)->Id().index];
        delete std::exchange(slot.entity, nullptr);  // handles see none while it is torn down
    }
    ordered_.clear();
    Table().Leave(id_);
}

Entity& Scene::CreateEntity(std::string name, Entity* parent) {
    const size_t slotsBefore = slots_.size();
    const uint32_t index = TakeSlot(slots_, freeSlots_);
    if (slots_.size() != slotsBefore) Table().Point(id_, slots_);
    Slot& slot = slots_[index];
    slot.entity = new Entity(*this, EntityId{index, slot.generation}, nextCreation_++, std::move(name));
    Entity& e = *slot.entity;
    ordered_.push_back(&e);
    tagged_[e.Tag()].push_back(&e);
    if (parent) e.SetParent(parent, false);
    return e;
}

void Scene::OnBehaviourAttached(Behaviour& b) {
    b.attachOrder_ = nextBehaviour_++;
    behaviours_.push_back(&b);
    stepping_.push_back(&b);
    pendingStart_.push_back(&b);
}

void Scene::AwakeIfLoose(Behaviour& b) {
    if (building_ > 0 || b.awoken_) return;
    b.awoken_ = true;
    b.Awake();
}

void Scene::AwakeSince(size_t firstBehaviour) {
    // Index loop: an Awake may spawn more (they are awoken by their own spawn, or here).
    for (size_t i = firstBehaviour; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->awoken_) continue;
        b->awoken_ = true;
        b->Awake();
    }
}

Entity& Scene::Spawn(const Template& t) { return Spawn(t, t.position, t.rotation); }

Entity& Scene::Spawn(const Template& t, Vec3 position, Quat rotation, Entity* parent) {
    const size_t first = behaviours_.size();
    ++building_;
    Entity& root = CreateEntity(t.name);
    if (t.build) t.build(root);
    --building_;
    if (parent) root.SetParent(parent, false);
    root.SetPosition(position);
    root.SetRotation(rotation);
    AwakeSince(first);
    return root;
}

void Scene::Build(const std::function<void(Scene&)>& build) {
    const size_t first = behaviours_.size();
    ++building_;
    build(*this);
    --building_;
    AwakeSince(first);
}

void Scene::Remove(Entity& entity) {
    if (entity.markedForRemoval_) return;
    MarkTree(entity);
    removalPending_ = true;
}

void Scene::Remove(Entity& entity, float delay) {
    if (delay <= 0.0f) {
        Remove(entity);
        return;
    }
    scheduler_.ScheduleRemoval(entity, services_.GetClock().PreciseTime() + delay);
}

void Scene::MarkTree(Entity& e) {
    e.markedForRemoval_ = true;
    marked_.push_back(&e);
    e.Stamp();
    for (Entity* child : e.children_) MarkTree(*child);
}

namespace {
bool CreatedBefore(const Entity* a, const Entity* b) { return a->CreationIndex() < b->CreationIndex(); }
}  // namespace

void Scene::Retag(Entity& e, const std::string& oldTag) {
    if (auto old = tagged_.find(oldTag); old != tagged_.end()) {
        std::vector<Entity*>& list = old->second;
        auto at = std::lower_bound(list.begin(), list.end(), &e, CreatedBefore);
        if (at != list.end() && *at == &e) list.erase(at);
    }
    std::vector<Entity*>& list = tagged_[e.Tag()];
    list.insert(std::upper_bound(list.begin(), list.end(), &e, CreatedBefore), &e);
}

const std::vector<Entity*>* Scene::Tagged(std::string_view tag) const {
    auto it = tagged_.find(tag);
    return it == tagged_.end() ? nullptr : &it->second;
}

Entity* Scene::FindWithTag(std::string_view tag) const {
    if (const std::vector<Entity*>* list = Tagged(tag))
        for (Entity* e : *list)
            if (e->InPlay()) return e;
    return nullptr;
}

std::vector<Entity*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<Entity*> out;
    if (const std::vector<Entity*>* list = Tagged(tag))
        for (Entity* e : *list)
            if (e->InPlay()) out.push_back(e);
    return out;
}

Entity* Scene::FindByName(std::string_view name) const {
    for (Entity* e : ordered_)
        if (e->Name() == name && !e->IsMarkedForRemoval()) return e;
    return nullptr;
}

void Scene::RunStarts() {
    // Index loop over a growing list: behaviours made by a Start start in this same step. Those
    // still waiting for their entity to be active move to the front, in order, in place (a scene
    // keeps a few inactive screens' behaviours waiting every frame).
    size_t waiting = 0;
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i];
        if (b->GetEntity().IsMarkedForRemoval()) continue;
        if (!b->GetEntity().ActiveInHierarchy()) {
            pendingStart_[waiting++] = b;  // starts once its entity is first active
            continue;
        }
        b->started_ = true;
        b->Start();
    }
    pendingStart_.resize(waiting);
}

void Scene::RunUpdates() {
    const size_t count = stepping_.size();  // behaviours made during this step wait for their Start
    const bool watched = services_.Watched();
    bool stepless = false;
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = stepping_[i];
        if (!b->started_ || (b->onlyWhenWatched_ && !watched) || !b->GetEntity().InPlay()) continue;
        b->Update();
        stepless = stepless || b->stepless_;
    }
    if (stepless) std::erase_if(stepping_, [](const Behaviour* b) { return b->stepless_; });
}

void Scene::RunScheduled() {
    const Clock& clock = services_.GetClock();
    scheduler_.RunDue(clock.PreciseTime(), [&clock] { return clock.TimeScale() == 0.0f; });
}

void Scene::RunGui(Gui& gui) {
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->GetEntity().InPlay()) b->OnGui(gui);
    }
}

void Scene::DeliverContact(ContactKind kind, Entity& a, Entity& b) {
    if (a.IsMarkedForRemoval() || b.IsMarkedForRemoval()) return;
    // The components as they are now: a handler may add more (an entity's components are only ever
    // appended, and it lives until the frame ends), and those hear of the next contact.
    const auto& components = a.Components();
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = components[i]->AsBehaviour();
        if (!behaviour) continue;
        if (a.IsMarkedForRemoval() || b.IsMarkedForRemoval()) return;
        switch (kind) {
            case ContactKind::TriggerEnter: behaviour->OnTriggerEnter(b); break;
            case ContactKind::TriggerExit: behaviour->OnTriggerExit(b); break;
            case ContactKind::CollisionEnter: behaviour->OnCollisionEnter(b); break;
        }
    }
}

namespace {

// Takes `gone` out of `list`, both sorted by `key` (each of `gone` in `list` or not), keeping the
// order: only the stretches between the removed items move, so a removal early in a long list
// costs a copy of the rest rather than a test of every item.
template <class T, class Key>
void EraseSorted(std::vector<T*>& list, const std::vector<T*>& gone, Key key) {
    auto kept = list.end();  // where the next kept stretch goes, once something is removed
    auto from = list.begin();
    for (T* g : gone) {
        const auto at = std::lower_bound(from, list.end(), key(g), [&key](const T* t, uint64_t k) { return key(t) < k; });
        if (at == list.end() || *at != g) continue;
        kept = kept == list.end() ? at : std::move(from, at, kept);
        from = at + 1;
    }
    if (kept != list.end()) list.erase(std::move(from, list.end(), kept), list.end());
}

uint64_t CreationOf(const Entity* e) { return e->CreationIndex(); }

}  // namespace

void Scene::EndFrame() {
    if (!removalPending_) return;
    removalPending_ = false;
    // The marked entities in creation order (a tree marked over a part of it already marked holds
    // that part twice), and their behaviours in attach order: the orders of the lists they leave.
    std::vector<Entity*> doomed;
    doomed.swap(marked_);
    std::sort(doomed.begin(), doomed.end(), CreatedBefore);
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    std::vector<Behaviour*> doomedBehaviours;
    for (const Entity* e : doomed)
        for (const auto& c : e->components_)
            if (Behaviour* b = c->AsBehaviour()) doomedBehaviours.push_back(b);
    const auto attachOrder = [](const Behaviour* b) { return b->attachOrder_; };
    std::sort(doomedBehaviours.begin(), doomedBehaviours.end(),
              [&](const Behaviour* a, const Behaviour* b) { return attachOrder(a) < attachOrder(b); });
    EraseSorted(behaviours_, doomedBehaviours, attachOrder);
    EraseSorted(stepping_, doomedBehaviours, attachOrder);
    auto doomedBehaviour = [](Behaviour* b) { return b->GetEntity().IsMarkedForRemoval(); };
    std::erase_if(pendingStart_, doomedBehaviour);
    std::erase_if(stamped_, [](Entity* e) { return e->markedForRemoval_; });
    EraseSorted(ordered_, doomed, CreationOf);
    for (Entity* e : doomed)
        if (e->parent_ && !e->parent_->markedForRemoval_) std::erase(e->parent_->children_, e);
    std::vector<std::string_view> tags;  // each touched tag list is compacted once
    for (Entity* e : doomed)
        if (std::find(tags.begin(), tags.end(), e->Tag()) == tags.end()) tags.push_back(e->Tag());
    for (std::string_view tag : tags)
        if (auto it = tagged_.find(tag); it != tagged_.end()) EraseSorted(it->second, doomed, CreationOf);
    // Newest first, so children go before their parents.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        const EntityId id = (*it)->id_;
        Slot& slot = slots_[id.index];
        delete std::exchange(slot.entity, nullptr);  // handles see none while it is torn down
        if (++slot.generation == 0) slot.generation = 1;
        freeSlots_.push_back(id.index);
    }
}

}  // namespace sh
