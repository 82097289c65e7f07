// The player's four weapons and their shots, one template per shot level:
//   "Blaster"  rounds, available at the start, two wing guns; cyan bolts.
//   "Missiles" rounds, guided and shootable, one launcher under the nose; red-white darts.
//   "Plasma"   energy, two wing emitters; green orbs that hit hard.
//   "Mine"     rounds, dropped behind the ship from two points, never selected by switching.
#include <cmath>
#include <string>
#include <vector>

#include "combat/Shot.h"
#include "content/Authoring.h"
#include "engine/audio/WorldSound.h"
#include "engine/physics/Physics.h"
#include "player/Player.h"
#include "player/Weapon.h"

namespace content {

namespace {

// Creates a child entity named after the weapon and copies the definition into its Weapon
// component. Nothing here offsets the child from the ship, and the returned reference lets
// BuildArsenal add fire points and register the weapon.
sh::Weapon& AddWeapon(sh::Entity& ship, const WeaponDef& def, std::vector<const sh::Template*> shots) {
    sh::Entity& e = ship.CreateChild(std::string(def.name));
    sh::Weapon& w = e.Add<sh::Weapon>();
    w.weaponName = def.name;
    w.shots = std::move(shots);
    w.available = def.available;
    w.defaultAmmo = def.defaultAmmo;
    w.rateOfFire = def.rateOfFire;
    w.useEnergy = def.useEnergy;
    w.shotEnergy = def.shotEnergy;
    w.isNotSwitchable = def.isNotSwitchable;
    return w;
}

void AddFirePoint(sh::Weapon& weapon, sh::Vec3 at) {
    sh::Entity& point = weapon.GetEntity().CreateChild("FirePoint");
    point.SetLocalPosition(at);
    weapon.firePoints.push_back(point.Ref());
}

// Keeps the order of `levels`, so index 0 is the first shot level. The pointers refer to the
// registry's own templates, so AddShots must have registered these names before.
std::vector<const sh::Template*> ShotTemplates(sh::TemplateRegistry& templates, std::span<const ShotDef> levels) {
    std::vector<const sh::Template*> out;
    for (const ShotDef& level : levels) out.push_back(&templates.Require(level.name));
    return out;
}

}  // namespace

void AddShots(sh::TemplateRegistry& templates, const ShotLook& look, std::span<const ShotDef> levels,
              const char* explosion, ShotKind kind) {
    // Looked up once, at registration, so the explosion's template has to be registered before
    // this call.
    const sh::Template* blast = &templates.Require(explosion);
    for (const ShotDef& level : levels) {
        // The lambda runs later, for a spawned shot, and captures by value: it holds its own
        // copies of the level, look and kind, and does not depend on the caller's temporaries.
        templates.Add({std::string(level.name), {}, {}, [=](sh::Entity& e) {
                           sh::Shot& shot = e.Add<sh::Shot>();
                           shot.damage = level.damage;
                           if (kind.unitBolt) {
                               // The setting is read as the bolt is built, so a changed difficulty
                               // reaches bolts spawned afterwards. A 20-point bolt becomes 14 at
                               // factor 0.7 and 26 at 1.3.
                               const float factor = StoredDifficulty(e.GetScene().GetEngine().GetSettings()).damage;
                               shot.damage = static_cast<int>(std::lround(static_cast<float>(level.damage) * factor));
                           }
                           shot.explosion = blast;
                           shot.isGuided = kind.guided;
                           // One flag drives both: whatever homes can also be shot down.
                           shot.isShootable = kind.guided;
                           shot.isMine = kind.mine;
                           shot.velocity = 70.0f;
                           e.Add<sh::Body>().kinematic = true;
                           // The trigger radius follows the level's size alone, not the look's
                           // scale, so a long thin bolt is hit-tested as a ball: size 1.4 gives
                           // radius 1.26.
                           sh::Collider::AddSphere(e, 0.9f * level.size, true);
                           sh::MeshRenderer& model = sh::MeshRenderer::Add(e, look.mesh, look.color, look.scale * level.size);
                           model.material.emissive = look.color;
                           if (look.sound) e.Add<sh::CueOnStart>().cue = look.sound;
                           // Anything a mine needs too must be added above this return; what
                           // follows is for fired shots.
                           if (kind.mine) return;
                           sh::ParticleBurst& flash = e.Add<sh::ParticleBurst>();
                           flash.look = {look.color, 1.3f * level.size, 0.09f, 9.0f, 4.0f};
                           flash.count = 8;
                           sh::ParticleTrail& trail = e.Add<sh::ParticleTrail>();
                           // Trail width follows the model's width and the level: the third
                           // missile gets 1.2 * 0.7 * 1.3, about 1.09.
                           trail.look = {look.color, 1.2f * look.scale.x * level.size, look.trailLife, 1.5f, 2.0f};
                           trail.look.color.a = 0.8f;
                           trail.perSecond = look.trailRate;
                       }});
    }
}

// Must run after the explosion templates exist and before BuildArsenal, which looks up the shots
// added here. A faulty definition is only logged; its template is still registered.
void RegisterArsenal(sh::Engine& engine) {
    sh::TemplateRegistry& t = engine.Templates();
    for (const auto* levels : {&kBlasterShots, &kMissileShots, &kPlasmaShots})
        for (const ShotDef& def : *levels) CheckDef(engine.GetLog(), def);
    // Checked apart from the others because this array has two levels, not three, so its pointer
    // type cannot join the list above.
    for (const ShotDef& def : kMineShots) CheckDef(engine.GetLog(), def);
    for (const WeaponDef* def : {&kBlaster, &kMissiles, &kPlasma, &kMine}) CheckDef(engine.GetLog(), *def);
    AddShots(t, {sh::Meshes::Box(), sh::Color::Rgb(0x5ff3ff), {0.35f, 0.35f, 2.6f}, "BlasterShot"}, kBlasterShots, "Spark", {});
    // The last two values replace the default trail: 140 particles a second lasting 0.55 seconds
    // keep about 77 alive, against 9 for a default trail.
    AddShots(t, {sh::Meshes::Cone(), sh::Color::Rgb(0xff5c4d), {0.7f, 0.7f, 2.2f}, "MissileLaunch", 140.0f, 0.55f},
             kMissileShots, "MissileExplosion", {.guided = true});
    AddShots(t, {sh::Meshes::Sphere(), sh::Color::Rgb(0x7dff6a), {1.3f, 1.3f, 1.3f}, "PlasmaShot"}, kPlasmaShots, "Spark", {});
    AddShots(t, {sh::Meshes::Sphere(), sh::Color::Rgb(0xff2a6d), {1.6f, 1.6f, 1.6f}, "MineDrop"}, kMineShots,
             "MineExplosion", {.mine = true});
}

// Needs a Player component already on the ship, since the pointer is dereferenced at once.
void BuildArsenal(sh::Entity& ship) {
    sh::TemplateRegistry& t = ship.GetScene().GetEngine().Templates();
    sh::Player& player = *ship.Get<sh::Player>();

    sh::Weapon& blaster = AddWeapon(ship, kBlaster, ShotTemplates(t, kBlasterShots));
    AddFirePoint(blaster, {2.6f, 0.0f, 1.8f});
    AddFirePoint(blaster, {-2.6f, 0.0f, 1.8f});
    sh::Weapon& missiles = AddWeapon(ship, kMissiles, ShotTemplates(t, kMissileShots));
    AddFirePoint(missiles, {0.0f, -0.4f, 3.6f});
    sh::Weapon& plasma = AddWeapon(ship, kPlasma, ShotTemplates(t, kPlasmaShots));
    AddFirePoint(plasma, {1.6f, 0.2f, 2.8f});
    AddFirePoint(plasma, {-1.6f, 0.2f, 2.8f});
    // Gets no fire points: its drop points are made below and kept by the Player.
    sh::Weapon& mine = AddWeapon(ship, kMine, ShotTemplates(t, kMineShots));

    // The list order matters, as the first entry is the starting weapon. The mine is listed here
    // and also kept separately as mineWeapon.
    for (sh::Weapon* w : {&blaster, &missiles, &plasma, &mine}) player.weapons.push_back(w->GetEntity().Ref());
    player.mineWeapon = mine.GetEntity().Ref();
    for (float x : {1.2f, -1.2f}) {
        // A child of the ship itself, not of the mine weapon, at negative z, opposite to the guns'
        // side.
        sh::Entity& drop = ship.CreateChild("MineDropPoint");
        drop.SetLocalPosition({x, 0.0f, -4.5f});
        player.mineDropPoints.push_back(drop.Ref());
    }
}

}  // namespace content
