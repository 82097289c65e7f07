// Asteroid fields and the planets under the battlefield:
//   "AsteroidSmall"   health 5, one gold drop, radius 3
//   "AsteroidMedium"  health 15, two gold drops, radius 5
//   "AsteroidLarge"   health 30, three gold drops, radius 8
//                     each tagged "Asteroid", a solid sphere fitting the rock, no body (rocks stay
//                     put), "Fireball" where it breaks, "GoldPickup" as its gold.
//   "AsteroidField"   twelve drop positions on a spiral within 150 of the centre, at height 0,
//                     each turned about up only, spaced so no two rocks touch; the three rocks in
//                     turn; a visual-only "Fireball" on arrival.
//   "PlanetRed", "PlanetIce", "PlanetGas", "PlanetRinged"
//                     a slowly turning sphere (PlanetRotator), no collider.
#include <cmath>

#include "combat/Asteroid.h"
#include "combat/AsteroidDropper.h"
#include "combat/PlanetRotator.h"
#include "content/Authoring.h"
#include "engine/render/Layers.h"
#include "engine/physics/Physics.h"

namespace content {

namespace {

struct RockKind {
    const char* name;
    int health;
    float radius;
    int drops;
    sh::Color color;
};

const RockKind kRocks[] = {
    {"AsteroidSmall", 5, 3.0f, 1, sh::Color::Rgb(0x8a7f72)},
    {"AsteroidMedium", 15, 5.0f, 2, sh::Color::Rgb(0x6f655c)},
    {"AsteroidLarge", 30, 8.0f, 3, sh::Color::Rgb(0x5a524c)},
};

struct PlanetKind {
    const char* name;
    float diameter;
    sh::Color color;
    bool ringed;
};

const PlanetKind kPlanets[] = {
    {"PlanetRed", 90.0f, sh::Color::Rgb(0xb5553a), false},
    {"PlanetIce", 70.0f, sh::Color::Rgb(0x9fd3e6), false},
    {"PlanetGas", 130.0f, sh::Color::Rgb(0xd3a867), false},
    {"PlanetRinged", 100.0f, sh::Color::Rgb(0x7b8fc9), true},
};

constexpr int kFieldRocks = 12;
constexpr float kFieldRadius = 150.0f;

void BuildRock(sh::Entity& e, const RockKind& kind, const sh::Template* breakEffect, const sh::Template* gold) {
    e.SetTag("Asteroid");
    sh::Asteroid& rock = e.Add<sh::Asteroid>();
    rock.health = kind.health;
    rock.explosion = breakEffect;
    rock.drop = gold;
    sh::Collider::AddSphere(e, kind.radius, false);
    // A lumpy body: a squashed ball with two smaller ones pressed into it.
    const float d = 2.0f * kind.radius;
    sh::MeshRenderer::Add(e, sh::Meshes::Sphere(), kind.color, {d, d * 0.8f, d * 0.9f});
    sh::Entity& dot = e.CreateChild("MiniMapMarker");  // a field shows on the mini-map as its rocks
    dot.SetLayer(sh::Layers::MiniMap);
    sh::MeshRenderer::Add(dot, sh::Meshes::Sphere(), kind.color, {18.0f, 1.0f, 18.0f});
    sh::MeshRenderer& lump = sh::MeshRenderer::Add(e, sh::Meshes::Sphere(), kind.color, sh::Vec3(d * 0.55f));
    lump.offset = {kind.radius * 0.5f, kind.radius * 0.2f, kind.radius * 0.3f};
    sh::MeshRenderer& dent = sh::MeshRenderer::Add(e, sh::Meshes::Sphere(), kind.color, sh::Vec3(d * 0.45f));
    dent.offset = {-kind.radius * 0.45f, -kind.radius * 0.1f, -kind.radius * 0.4f};
    // Gold falls around the rock, outside its collider.
    for (int i = 0; i < kind.drops; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kind.drops);
        sh::Entity& point = e.CreateChild("DropPoint");
        point.SetLocalPosition({std::cos(angle) * (kind.radius + 2.0f), 0.0f, std::sin(angle) * (kind.radius + 2.0f)});
        rock.dropPoints.push_back(point.Ref());
    }
}

void BuildField(sh::Entity& e, const std::vector<const sh::Template*>& rocks, const sh::Template* arrival) {
    sh::AsteroidDropper& field = e.Add<sh::AsteroidDropper>();
    field.asteroids = rocks;
    field.explosion = arrival;
    // A sunflower spiral: even spacing (about 70 apart) inside the radius, whatever the count.
    for (int i = 0; i < kFieldRocks; ++i) {
        const float r = kFieldRadius * 0.92f * std::sqrt((static_cast<float>(i) + 0.5f) / kFieldRocks);
        const float angle = 2.3999632f * static_cast<float>(i);  // the golden angle
        sh::Entity& point = e.CreateChild("DropPosition");
        point.SetLocalPosition({r * std::cos(angle), 0.0f, r * std::sin(angle)});
        point.SetLocalRotation(sh::math::Euler(0.0f, 47.0f * static_cast<float>(i), 0.0f));
        field.dropPositions.push_back(point.Ref());
    }
}

void BuildPlanet(sh::Entity& e, const PlanetKind& kind) {
    e.Add<sh::PlanetRotator>();
    sh::MeshRenderer& ball = sh::MeshRenderer::Add(e, sh::Meshes::Sphere(), kind.color, sh::Vec3(kind.diameter));
    ball.material.emissive = {kind.color.r * 0.15f, kind.color.g * 0.15f, kind.color.b * 0.15f, 1};
    if (kind.ringed) {
        sh::MeshRenderer& ring = sh::MeshRenderer::Add(e, sh::Meshes::Torus(), sh::Color::Rgb(0xc9c1a8),
                                                       {kind.diameter * 1.8f, kind.diameter * 0.3f, kind.diameter * 1.8f});
        ring.rotation = sh::math::Euler(18.0f, 0.0f, 0.0f);
    }
}

}  // namespace

void RegisterAsteroids(sh::Engine& engine) {
    sh::TemplateRegistry& templates = engine.Templates();
    const sh::Template* fireball = templates.Find("Fireball");
    const sh::Template* gold = templates.Find("GoldPickup");
    std::vector<const sh::Template*> rocks;
    for (const RockKind& kind : kRocks)
        rocks.push_back(&templates.Add({kind.name, {}, {}, [=](sh::Entity& e) { BuildRock(e, kind, fireball, gold); }}));
    templates.Add({"AsteroidField", {}, {}, [=](sh::Entity& e) { BuildField(e, rocks, fireball); }});
    for (const PlanetKind& kind : kPlanets) templates.Add({kind.name, {}, {}, [=](sh::Entity& e) { BuildPlanet(e, kind); }});
}

}  // namespace content
