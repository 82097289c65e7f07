// The computer teams' ships, all flying on the battle plane (every point at height 0):
//   "Carrier"       map generation places it and gives it its team; a long dark hull with team
//                   stripes, four guns, two hangars that launch "Fighter" and "HeavyFighter" in
//                   turn and scatter its gold, and a shield bubble.
//   "Fighter"       quick and light, two guns.
//   "HeavyFighter"  slower, tougher, one heavy gun.
// Every unit is tagged "Bot", has a kinematic body and one trigger sphere on its origin (no solid
// collider), fires "UnitBolt1" to "UnitBolt3" (orange, a visual-only "Spark" on a hit), explodes
// visually only, drops "GoldPickup" and hands over the stations' "Crate". Teams 1 to 5 colour the
// stripes orange, yellow, pink, copper and olive, none of them a station's colour or the ship's.
#include <algorithm>
#include <vector>

#include "ai/AIUnit.h"
#include "content/Authoring.h"
#include "engine/render/Layers.h"
#include "engine/physics/Physics.h"
#include "settings/SettingsTable.h"

namespace content {

namespace {

sh::Material TeamMaterial(uint32_t hex) {
    const sh::Color c = sh::Color::Rgb(hex);
    return {c, {c.r * 0.4f, c.g * 0.4f, c.b * 0.4f, 1}};
}

// One entry per team number, and the unused last entry.
const std::vector<sh::Material>& TeamMaterials() {
    static const std::vector<sh::Material> materials = {
        TeamMaterial(0xff8a1f), TeamMaterial(0xffe14d), TeamMaterial(0xff4fa3),
        TeamMaterial(0xb86b3a), TeamMaterial(0x8a9a2b), TeamMaterial(0x7c8591)};
    return materials;
}

const sh::Color kHull = sh::Color::Rgb(0x4a5363);
const sh::Color kDeck = sh::Color::Rgb(0x2c323d);
const sh::Color kGlow = sh::Color::Rgb(0xffb05c);

struct Piece {
    std::shared_ptr<const sh::Mesh> mesh;
    sh::Vec3 scale;
    sh::Vec3 offset;
};

struct UnitShape {
    float triggerRadius;
    std::vector<Piece> hull;      // in the hull colour
    std::vector<Piece> stripes;   // in the team's colour
    std::vector<sh::Vec3> guns;   // fire points
    std::vector<sh::Vec3> drops;  // drop points
    sh::Vec3 shieldSize;
};

sh::Entity& AddPiece(sh::Entity& model, const Piece& piece, sh::Color color) {
    sh::Entity& part = model.CreateChild("Part");
    sh::MeshRenderer& r = sh::MeshRenderer::Add(part, piece.mesh, color, piece.scale);
    r.offset = piece.offset;
    return part;
}

std::vector<sh::EntityRef> AddPoints(sh::Entity& unit, const char* name, const std::vector<sh::Vec3>& at) {
    std::vector<sh::EntityRef> points;
    for (const sh::Vec3& p : at) {
        sh::Entity& point = unit.CreateChild(name);
        point.SetLocalPosition({p.x, 0.0f, p.z});
        points.push_back(point.Ref());
    }
    return points;
}

sh::AIUnit& BuildUnit(sh::Entity& e, const UnitDef& def, const UnitShape& shape) {
    sh::Engine& engine = e.GetScene().GetEngine();
    sh::TemplateRegistry& templates = engine.Templates();
    e.SetTag("Bot");
    sh::AIUnit& unit = e.Add<sh::AIUnit>();
    const DifficultyDef& difficulty = StoredDifficulty(engine.GetSettings());
    unit.isCarrier = def.carrier;
    unit.curHealth = def.hull * difficulty.hull;
    unit.attackRange = def.attackRange;
    unit.RateOfFire = def.fireInterval * difficulty.fireInterval;
    unit.speed = def.cruiseSpeed;
    unit.maxSpeed = def.cruiseSpeed;
    e.Add<sh::Body>().kinematic = true;
    sh::Collider::AddSphere(e, shape.triggerRadius, true);

    sh::Entity& model = e.CreateChild("Model");
    for (const Piece& piece : shape.hull) AddPiece(model, piece, kHull);
    for (const Piece& piece : shape.stripes) {
        sh::Entity& mark = AddPiece(model, piece, TeamMaterials()[0].baseColor);
        mark.Get<sh::MeshRenderer>()->material = TeamMaterials()[0];
        unit.teamMarks.push_back(mark.Ref());
    }
    // A dot in the team's colour on the mini-map, big enough to see at its range.
    sh::Entity& dot = e.CreateChild("MiniMapMarker");
    dot.SetLayer(sh::Layers::MiniMap);
    const float side = std::max(24.0f, shape.triggerRadius * 4.0f);
    sh::MeshRenderer::Add(dot, sh::Meshes::Box(), TeamMaterials()[0].baseColor, {side, 1.0f, side}).offset = {0, 10, 0};
    dot.Get<sh::MeshRenderer>()->material = TeamMaterials()[0];
    unit.teamMarks.push_back(dot.Ref());
    sh::MeshRenderer& thruster = sh::MeshRenderer::Add(model.CreateChild("Engine"), sh::Meshes::Sphere(), kGlow,
                                                       {shape.triggerRadius * 0.5f, 0.5f, 0.8f});
    thruster.offset = {0, 0, -shape.triggerRadius * 0.9f};
    thruster.material.emissive = kGlow;

    sh::Entity& bubble = e.CreateChild("Shield");
    sh::MeshRenderer& shell = sh::MeshRenderer::Add(bubble, sh::Meshes::Sphere(), sh::Color::Rgb(0xffd9a0, 0.25f),
                                                    shape.shieldSize);
    shell.material.emissive = sh::Color::Rgb(0x4d3310);
    unit.shield = bubble.Ref();

    unit.teamMaterials = TeamMaterials();
    unit.firePoints = AddPoints(e, "FirePoint", shape.guns);
    unit.dropPoints = AddPoints(e, "DropPoint", shape.drops);
    for (const ShotDef& bolt : kUnitBolts) unit.mainWeaponShots.push_back(&templates.Require(bolt.name));
    unit.goldDrop = &templates.Require("GoldPickup");
    unit.crateModel = &templates.Require("Crate");
    return unit;
}

}  // namespace

void RegisterUnits(sh::Engine& engine) {
    sh::TemplateRegistry& templates = engine.Templates();
    sh::Log& log = engine.GetLog();
    for (const UnitDef* def : {&kFighter, &kHeavyFighter, &kCarrier}) CheckDef(log, *def);
    for (const ShotDef& def : kUnitBolts) CheckDef(log, def);
    for (size_t i = 0; i < kDifficulties.size(); ++i) CheckDef(log, sh::setting::kDifficultyNames[i], kDifficulties[i]);
    AddShots(templates, {sh::Meshes::Box(), sh::Color::Rgb(0xff7a2e), {0.4f, 0.4f, 2.2f}, "BlasterShot"}, kUnitBolts,
             "Spark", {.unitBolt = true});
    const sh::Template* fireball = &templates.Require("Fireball");
    const sh::Template* bigExplosion = &templates.Require("ShipExplosion");

    const sh::Template& fighter = templates.Add({std::string(kFighter.name), {}, {}, [fireball](sh::Entity& e) {
        sh::AIUnit& unit = BuildUnit(e, kFighter, {3.0f,
                                         {{sh::Meshes::Cone(), {1.6f, 0.8f, 4.4f}, {0, 0, 0.6f}},
                                          {sh::Meshes::Box(), {5.2f, 0.2f, 1.6f}, {0, 0, -0.8f}}},
                                         {{sh::Meshes::Box(), {0.5f, 0.35f, 1.8f}, {2.5f, 0, -0.8f}},
                                          {sh::Meshes::Box(), {0.5f, 0.35f, 1.8f}, {-2.5f, 0, -0.8f}}},
                                         {{1.4f, 0, 2.2f}, {-1.4f, 0, 2.2f}},
                                         {{0, 0, -2.0f}},
                                         {6.5f, 2.5f, 7.0f}});
        unit.explosion = fireball;
    }});
    const sh::Template& heavy = templates.Add({std::string(kHeavyFighter.name), {}, {}, [fireball](sh::Entity& e) {
        sh::AIUnit& unit = BuildUnit(e, kHeavyFighter, {3.5f,
                                         {{sh::Meshes::Box(), {2.4f, 1.1f, 4.6f}, {0, 0, 0}},
                                          {sh::Meshes::Box(), {6.0f, 0.3f, 2.2f}, {0, 0, -0.6f}}},
                                         {{sh::Meshes::Box(), {2.5f, 0.4f, 0.6f}, {0, 0.45f, 1.4f}},
                                          {sh::Meshes::Box(), {0.7f, 0.5f, 2.4f}, {3.0f, 0, -0.6f}},
                                          {sh::Meshes::Box(), {0.7f, 0.5f, 2.4f}, {-3.0f, 0, -0.6f}}},
                                         {{0, 0, 3.0f}},
                                         {{0, 0, -2.6f}},
                                         {8.0f, 3.0f, 8.5f}});
        unit.explosion = fireball;
    }});
    templates.Add({std::string(kCarrier.name), {}, {}, [bigExplosion, &fighter, &heavy](sh::Entity& e) {
        sh::AIUnit& unit = BuildUnit(e, kCarrier, {12.0f,
                                         {{sh::Meshes::Box(), {7.0f, 2.6f, 22.0f}, {0, 0, 0}},
                                          {sh::Meshes::Cone(), {7.0f, 2.6f, 5.0f}, {0, 0, 13.5f}},
                                          {sh::Meshes::Box(), {3.0f, 2.4f, 5.0f}, {0, 2.2f, -5.0f}},
                                          {sh::Meshes::Box(), {12.0f, 1.0f, 6.0f}, {0, -0.6f, -2.0f}}},
                                         {{sh::Meshes::Box(), {7.2f, 0.4f, 1.2f}, {0, 1.2f, 6.0f}},
                                          {sh::Meshes::Box(), {7.2f, 0.4f, 1.2f}, {0, 1.2f, 3.0f}},
                                          {sh::Meshes::Box(), {3.2f, 0.6f, 1.0f}, {0, 3.5f, -5.0f}},
                                          {sh::Meshes::Box(), {1.2f, 1.2f, 6.2f}, {6.0f, -0.6f, -2.0f}},
                                          {sh::Meshes::Box(), {1.2f, 1.2f, 6.2f}, {-6.0f, -0.6f, -2.0f}}},
                                         {{3.0f, 0, 10.0f}, {-3.0f, 0, 10.0f}, {3.5f, 0, -8.0f}, {-3.5f, 0, -8.0f}},
                                         {{8.5f, 0, -2.0f}, {-8.5f, 0, -2.0f}},
                                         {20.0f, 7.0f, 34.0f}});
        unit.drops = {&fighter, &heavy};
        unit.explosion = bigExplosion;
    }});
}

}  // namespace content
