// The physics world looks only at colliders that something changed: these tests hold it to what a
// world that read every collider afresh would see. A collider's record ends where a new record of
// the same tree reads it; contacts over a random scripted scene come in the order a brute-force
// recount gives; ray casts between frames change nothing a step sees.
#include <algorithm>
#include <map>
#include <random>
#include <set>

#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace sh::test {
namespace {


// A tree of one root and, optionally, one child that carries the collider.
struct Tree {
    Entity* root;
    Entity* holder;  // the entity with the collider
};

class ChangeListTest : public PhysicsTest {
protected:
    Tree Make(const std::string& name, bool child, Vec3 offset) {
        Tree t{&scene().CreateEntity(name), nullptr};
        t.holder = child ? &t.root->CreateChild(name + " part") : t.root;
        if (child) t.holder->SetLocalPosition(Vec3(0.5f, 0.0f, -0.25f));
        Collider::AddSphere(*t.holder, 1.0f, false, offset);
        return t;
    }
    // A fresh tree with the same local poses: its new record is read from the entities in full.
    Tree Twin(const Tree& t, Vec3 offset) {
        Tree twin = Make(t.root->Name() + " twin", t.holder != t.root, offset);
        twin.root->SetLocalPosition(t.root->LocalPosition());
        twin.root->SetLocalRotation(t.root->LocalRotation());
        if (t.holder != t.root) {
            twin.holder->SetLocalPosition(t.holder->LocalPosition());
            twin.holder->SetLocalRotation(t.holder->LocalRotation());
        }
        return twin;
    }
    std::optional<RayHit> Down(Vec3 over) { return physics().Raycast({over + Vec3(0.3f, 20.0f, 0.2f), Vec3(0, -1, 0)}); }
};

TEST_F(ChangeListTest, EveryKindOfColliderEndsWhereAFreshReadPutsIt) {
    const Vec3 offset(0.25f, 0.0f, 0.5f);
    const struct Case {
        const char* name;
        bool child;
        bool offset;
        bool body;                                    // moved by the step itself
        std::function<void(Tree&, int frame)> script;  // what game code does before each frame
    } cases[] = {
        {"resting", false, false, false, [](Tree&, int) {}},
        {"resting part", true, true, false, [](Tree&, int) {}},
        {"placed", false, false, false, [](Tree& t, int f) { t.root->SetPosition(Vec3(0.37f * f, 0, 0.11f * f)); }},
        {"turned part", true, true, false,
         [](Tree& t, int f) { t.root->SetRotation(glm::angleAxis(0.13f * f, Vec3(0, 1, 0))); }},
        {"self-moved", false, false, true, [](Tree&, int) {}},
        {"self-moved off centre", false, true, true, [](Tree&, int) {}},
        {"self-moved part", true, false, true, [](Tree&, int) {}},
        {"self-moved and placed", false, false, true,
         [](Tree& t, int f) {
             if (f == 3) t.root->SetPosition(t.root->Position() + Vec3(0.01f, 0, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t = Make(c.name, c.child, c.offset ? offset : Vec3(0.0f));
        t.root->SetPosition(Vec3(3.1f, 0.0f, -7.3f));
        if (c.body) t.root->Add<Body>().velocity = Vec3(3.3f, 0.0f, 1.7f);
        for (int f = 0; f < 6; ++f) {
            c.script(t, f);
            StepFrames(1);
        }
        if (Body* b = t.root->Get<Body>()) b->velocity = Vec3(0.0f);
        const Vec3 over = t.holder->Position();
        const auto seen = Down(over);
        t.root->SetActive(false);
        Tree twin = Twin(t, c.offset ? offset : Vec3(0.0f));
        const auto fresh = Down(over);
        ASSERT_TRUE(seen && fresh);
        EXPECT_EQ(seen->point, fresh->point);
        EXPECT_EQ(seen->distance, fresh->distance);
        EXPECT_EQ(seen->entity.Get(), t.root);
        EXPECT_EQ(fresh->entity.Get(), twin.root);
        scene().Remove(*t.root);
        scene().Remove(*twin.root);
        StepFrames(1);
    }
}

TEST_F(ChangeListTest, ASetterOnAMovingColliderCountsFromTheNextStep) {
    const struct Case {
        const char* name;
        std::function<void(Collider&)> set;
    } cases[] = {
        {"centre", [](Collider& c) { c.SetCenter(Vec3(0.0f, 0.0f, 5.0f)); }},
        {"radius", [](Collider& c) { c.SetRadius(5.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Entity& ship = Sphere("ship", Vec3(0.0f), 0.5f, false, Vec3(1.0f, 0.0f, 0.0f));
        Entity& mark = Sphere("mark", Vec3(0.0f, 0.0f, 5.0f), 0.5f, true);
        StepFrames(3);  // its body's moves alone, so the step takes each as read
        ASSERT_THAT(journal, testing::IsEmpty());
        c.set(*ship.Get<Collider>());
        StepFrames(1);
        EXPECT_THAT(journal, testing::Contains("ship enter mark"));
        scene().Remove(ship);
        scene().Remove(mark);
        StepFrames(1);
    }
}

// Trigger spheres that are placed, toggled and left alone at random; each frame the contacts that
// began and ended must be those of a recount of every overlapping pair.
class RandomScene {
public:
    static constexpr int kCount = 40;
    static constexpr float kTouch = 1e-3f;

    RandomScene(Scene& scene, std::vector<std::string>* journal, uint32_t seed) : rng_(seed) {
        std::uniform_real_distribution<float> radius(0.5f, 2.5f);
        for (int i = 0; i < kCount; ++i) {
            Entity& e = scene.CreateEntity(std::string("s").append(std::to_string(i)));
            e.SetPosition(Place());
            e.Add<Listener>(journal);
            Collider::AddSphere(e, radius(rng_), true);
            spheres_.push_back(&e);
        }
    }
    // Game code's moves for one frame: a few placed anew, a few switched on or off; a third never move.
    void Script() {
        std::uniform_int_distribution<int> pick(0, kCount - 1);
        for (int n = 0; n < 4; ++n) {
            Entity& e = *spheres_[static_cast<size_t>(pick(rng_))];
            if (e.CreationIndex() % 3 == 0) continue;
            e.SetPosition(Place());
        }
        Entity& flip = *spheres_[static_cast<size_t>(pick(rng_))];
        if (flip.CreationIndex() % 3 != 0) flip.SetActive(!flip.ActiveSelf());
    }
    // What a full recount says this frame's journal holds, given the pairs held before.
    std::vector<std::string> Expected() {
        std::set<std::pair<size_t, size_t>> now;
        for (size_t i = 0; i < spheres_.size(); ++i)
            for (size_t j = i + 1; j < spheres_.size(); ++j)
                if (Overlap(i, j)) now.insert({i, j});
        std::vector<std::string> lines;
        auto note = [&](const char* what, const std::pair<size_t, size_t>& p) {
            const std::string a = spheres_[p.first]->Name(), b = spheres_[p.second]->Name();
            lines.push_back(a + " " + what + " " + b);
            lines.push_back(b + " " + what + " " + a);
        };
        for (const auto& p : held_)
            if (!now.count(p) && spheres_[p.first]->InPlay() && spheres_[p.second]->InPlay()) note("exit", p);
        for (const auto& p : now)
            if (!held_.count(p)) note("enter", p);
        held_ = now;
        return lines;
    }

private:
    Vec3 Place() {
        std::uniform_real_distribution<float> across(-12.0f, 12.0f);
        return Vec3(across(rng_), 0.0f, across(rng_));
    }
    bool Overlap(size_t i, size_t j) const {
        const Entity& a = *spheres_[i];
        const Entity& b = *spheres_[j];
        if (!a.InPlay() || !b.InPlay()) return false;
        const float reach = a.Get<Collider>()->Radius() + b.Get<Collider>()->Radius();
        return glm::length(a.Position() - b.Position()) - reach <= kTouch;
    }
    std::mt19937 rng_;
    std::vector<Entity*> spheres_;  // creation order
    std::set<std::pair<size_t, size_t>> held_;
};

TEST_F(ChangeListTest, ContactsFollowAFullRecountOverARandomScene) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        LoadEmptyScene();
        StepFrames(1);
        journal.clear();
        RandomScene world(scene(), &journal, seed);
        for (int frame = 0; frame < 120; ++frame) {
            world.Script();
            StepFrames(1);
            ASSERT_EQ(journal, world.Expected()) << "frame " << frame;
            journal.clear();
        }
    }
}

// A ray cast brings records up to date between steps; the steps must not see any difference, and
// the rays must see what the steps see.
TEST_F(ChangeListTest, RayCastsBetweenFramesChangeNothingTheStepsSee) {
    auto play = [this](bool cast) {
        LoadEmptyScene();
        StepFrames(1);
        journal.clear();
        RandomScene world(scene(), &journal, 7);
        std::vector<std::string> heard;
        std::vector<float> hits;
        Entity& rock = Sphere("rock", Vec3(-14, 0, 0), 1.5f, false, Vec3(0.4f, 0, 0.05f));
        for (int frame = 0; frame < 90; ++frame) {
            world.Script();
            if (cast && frame % 3 == 0) physics().Raycast({rock.Position() + Vec3(0, 10, 0), Vec3(0, -1, 0)});
            StepFrames(1);
            const auto hit = physics().Raycast({rock.Position() + Vec3(0.2f, 10, 0), Vec3(0, -1, 0)});
            hits.push_back(hit ? hit->distance : -1.0f);
        }
        heard.swap(journal);
        return std::make_pair(heard, hits);
    };
    const auto quiet = play(false);
    const auto cast = play(true);
    EXPECT_EQ(quiet.first, cast.first);
    EXPECT_EQ(quiet.second, cast.second);
    EXPECT_FALSE(quiet.first.empty());
}

}  // namespace
}  // namespace sh::test
