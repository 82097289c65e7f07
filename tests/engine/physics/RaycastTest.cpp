// Ray casts: the first solid hit with its point, normal, distance and owning entity; length limits;
// triggers and inactive colliders are not hit; colliders are seen where their entities are now.
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace sh::test {
namespace {

class RaycastTest : public PhysicsTest {
protected:
    RaycastTest() {
        Entity& ground = scene().CreateEntity("ground");
        Collider::AddPlane(ground, Vec3(0, 1, 0));
    }
    static Ray Down45() { return {Vec3(0, 10, 0), glm::normalize(Vec3(1, -1, 0))}; }
};

TEST_F(RaycastTest, HitsAPlaneAtItsSurface) {
    const auto hit = physics().Raycast(Down45());
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 10.0f, 1e-4f);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->distance, 10.0f * std::sqrt(2.0f), 1e-3f);
    EXPECT_EQ(hit->normal, Vec3(0, 1, 0));
    EXPECT_EQ(hit->entity->Name(), "ground");
}

TEST_F(RaycastTest, LengthLimitAndBadRays) {
    EXPECT_FALSE(physics().Raycast(Down45(), 14.0f));
    EXPECT_TRUE(physics().Raycast(Down45(), 15.0f));
    EXPECT_FALSE(physics().Raycast(Down45(), -1.0f));
    EXPECT_FALSE(physics().Raycast(Down45(), NAN));
    EXPECT_FALSE(physics().Raycast({Vec3(0, 10, 0), Vec3(0.0f)}));
    EXPECT_FALSE(physics().Raycast({Vec3(0, 10, 0), Vec3(0, 1, 0)}));  // away from the plane
}

TEST_F(RaycastTest, FirstSolidHitSkipsTriggersAndInactiveColliders) {
    Entity& beacon = scene().CreateEntity("beacon");
    beacon.SetPosition(Vec3(0, 7, 0));
    Collider::AddSphere(beacon, 1.0f, true);  // in front of everything, but a trigger
    Entity& hidden = scene().CreateEntity("hidden");
    hidden.SetPosition(Vec3(0, 5, 0));
    Collider::AddSphere(hidden, 1.0f, false);
    hidden.SetActive(false);
    Entity& ship = scene().CreateEntity("ship");
    ship.Add<Body>();
    Entity& hull = ship.CreateChild("hull");
    hull.SetLocalPosition(Vec3(0, 2, 0));
    Collider::AddBox(hull, Vec3(1.0f), false);

    const auto hit = physics().Raycast({Vec3(0, 10, 0), Vec3(0, -1, 0)});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->entity->Name(), "ship");  // the owner of the hull's collider
    EXPECT_NEAR(hit->point.y, 3.0f, 1e-3f);
    EXPECT_NEAR(hit->distance, 7.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);

    ship.SetPosition(Vec3(50, 0, 0));  // moved by game code, no step since
    hidden.SetActive(true);
    const auto next = physics().Raycast({Vec3(0, 10, 0), Vec3(0, -1, 0)});
    ASSERT_TRUE(next);
    EXPECT_EQ(next->entity->Name(), "hidden");
    EXPECT_NEAR(next->point.y, 6.0f, 1e-3f);
}

TEST_F(RaycastTest, UnlimitedRayReachesFarColliders) {
    Entity& rock = scene().CreateEntity("rock");
    rock.SetPosition(Vec3(3000, 20, -3000));
    Collider::AddSphere(rock, 2.0f, false);
    const Vec3 from(-3000, 20, 3000);
    const auto hit = physics().Raycast({from, glm::normalize(rock.Position() - from)});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->entity->Name(), "rock");
    EXPECT_NEAR(hit->distance, glm::length(rock.Position() - from) - 2.0f, 0.05f);
}

}  // namespace
}  // namespace sh::test
