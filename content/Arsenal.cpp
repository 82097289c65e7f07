// The player's four weapons and their shots, one template per shot level:
//   "Blaster"  rounds, available at the start, two wing guns; cyan bolts.
//   "Missiles" rounds, guided and shootable, one launcher under the nose; red-white darts.
//   "Plasma"   energy, two wing emitters; green orbs that hit hard.
//   "Mine"     rounds, dropped behind the ship from two points, never selected by switching.
#include <vector>

#include "combat/Shot.h"
#include "content/Authoring.h"
#include "engine/audio/WorldSound.h"
#include "engine/physics/Physics.h"
#include "player/Player.h"
#include "player/Weapon.h"

namespace content {

namespace {

// Makes a child of the ship named after the weapon and puts the Weapon on it. The order of `shots`
// is the order of levels, lowest first. The caller sets fire points, ammunition or energy through
// the returned reference.
sh::Weapon& AddWeapon(sh::Entity& ship, const char* name, std::vector<const sh::Template*> shots) {
    sh::Entity& e = ship.CreateChild(name);
    sh::Weapon& w = e.Add<sh::Weapon>();
    w.weaponName = name;
    w.shots = std::move(shots);
    return w;
}

void AddFirePoint(sh::Weapon& weapon, sh::Vec3 at) {
    sh::Entity& point = weapon.GetEntity().CreateChild("FirePoint");
    point.SetLocalPosition(at);
    weapon.firePoints.push_back(point.Ref());
}

// Keeps the order of the names, which AddWeapon relies on for the levels. The result holds
// addresses of the registry's templates, so RegisterArsenal has to run before BuildArsenal.
std::vector<const sh::Template*> Require(sh::TemplateRegistry& templates, std::initializer_list<const char*> names) {
    std::vector<const sh::Template*> out;
    for (const char* n : names) out.push_back(&templates.Require(n));
    return out;
}

}  // namespace

void AddShots(sh::TemplateRegistry& templates, const ShotLook& look, const std::vector<ShotLevel>& levels,
              const char* explosion, bool guided, bool mine) {
    // Looked up once at registration and shared by all levels, so the explosion's template must
    // already be registered; Register runs RegisterEffects first for this.
    const sh::Template* blast = &templates.Require(explosion);
    for (const ShotLevel& level : levels) {
        // The builder runs long after this call returns, so it captures by value: `level` and
        // `look` are copied from the caller's temporaries, and the copied look keeps its mesh
        // alive.
        templates.Add({level.name, {}, {}, [=](sh::Entity& e) {
                           sh::Shot& shot = e.Add<sh::Shot>();
                           shot.damage = level.damage;
                           shot.explosion = blast;
                           shot.isGuided = guided;
                           // One flag drives both settings, so a guided shot can also be shot
                           // down.
                           shot.isShootable = guided;
                           shot.isMine = mine;
                           shot.velocity = 70.0f;
                           e.Add<sh::Body>().kinematic = true;
                           // The trigger follows the level's size but not the look's scale, so
                           // reshaping a mesh leaves its reach alone: Missile3 gets 0.9 x 1.3 =
                           // 1.17.
                           sh::Collider::AddSphere(e, 0.9f * level.size, true);
                           sh::MeshRenderer& model = sh::MeshRenderer::Add(e, look.mesh, look.color, look.scale * level.size);
                           model.material.emissive = look.color;
                           if (look.sound) e.Add<sh::CueOnStart>().cue = look.sound;
                           // Mines stop here, without flash or trail. Anything that mines need too
                           // has to be added above this line.
                           if (mine) return;
                           sh::ParticleBurst& flash = e.Add<sh::ParticleBurst>();
                           flash.look = {look.color, 1.3f * level.size, 0.09f, 9.0f, 4.0f};
                           flash.count = 8;
                           sh::ParticleTrail& trail = e.Add<sh::ParticleTrail>();
                           // The trail takes its size from the model's width, not its length:
                           // BlasterShot1 gives 1.2 x 0.35 x 1.0 = 0.42.
                           trail.look = {look.color, 1.2f * look.scale.x * level.size, look.trailLife, 1.5f, 2.0f};
                           // Must follow the assignment above, which would overwrite the alpha
                           // with the look's own.
                           trail.look.color.a = 0.8f;
                           trail.perSecond = look.trailRate;
                       }});
    }
}

void RegisterArsenal(sh::Engine& engine) {
    sh::TemplateRegistry& t = engine.Templates();
    AddShots(t, {sh::Meshes::Box(), sh::Color::Rgb(0x5ff3ff), {0.35f, 0.35f, 2.6f}, "BlasterShot"},
             {{"BlasterShot1", 10, 1.0f}, {"BlasterShot2", 15, 1.2f}, {"BlasterShot3", 20, 1.4f}}, "Spark", false, false);
    // Missiles replace the default trail: 140 particles a second lasting 0.55 s keep about 77
    // alive, against 9 with the defaults of 50 and 0.18 s.
    AddShots(t, {sh::Meshes::Cone(), sh::Color::Rgb(0xff5c4d), {0.7f, 0.7f, 2.2f}, "MissileLaunch", 140.0f, 0.55f},
             {{"Missile1", 25, 1.0f}, {"Missile2", 32, 1.15f}, {"Missile3", 40, 1.3f}}, "MissileExplosion", true, false);
    AddShots(t, {sh::Meshes::Sphere(), sh::Color::Rgb(0x7dff6a), {1.3f, 1.3f, 1.3f}, "PlasmaShot"},
             {{"PlasmaShot1", 20, 1.0f}, {"PlasmaShot2", 28, 1.2f}, {"PlasmaShot3", 36, 1.4f}}, "Spark", false, false);
    // Mines have two levels, not three, and both carry 0 as the shot's own damage, so the levels
    // differ here by size alone.
    AddShots(t, {sh::Meshes::Sphere(), sh::Color::Rgb(0xff2a6d), {1.6f, 1.6f, 1.6f}, "MineDrop"},
             {{"Mine1", 0, 1.0f}, {"Mine2", 0, 1.3f}}, "MineExplosion", false, true);
}

void BuildArsenal(sh::Entity& ship) {
    sh::TemplateRegistry& t = ship.GetScene().GetEngine().Templates();
    // The ship must already have its Player, which is dereferenced at once.
    sh::Player& player = *ship.Get<sh::Player>();

    sh::Weapon& blaster = AddWeapon(ship, "Blaster", Require(t, {"BlasterShot1", "BlasterShot2", "BlasterShot3"}));
    blaster.available = true;
    blaster.defaultAmmo = 2000;
    blaster.rateOfFire = 0.18f;
    // Positive z points forward, and paired guns mirror each other in x.
    AddFirePoint(blaster, {2.6f, 0.0f, 1.8f});
    AddFirePoint(blaster, {-2.6f, 0.0f, 1.8f});

    sh::Weapon& missiles = AddWeapon(ship, "Missiles", Require(t, {"Missile1", "Missile2", "Missile3"}));
    missiles.defaultAmmo = 20;
    missiles.rateOfFire = 0.8f;
    AddFirePoint(missiles, {0.0f, -0.4f, 3.6f});

    sh::Weapon& plasma = AddWeapon(ship, "Plasma", Require(t, {"PlasmaShot1", "PlasmaShot2", "PlasmaShot3"}));
    // Plasma draws on energy, so it sets a cost in shotEnergy where the others set defaultAmmo.
    plasma.useEnergy = true;
    plasma.shotEnergy = 15.0f;
    plasma.rateOfFire = 0.35f;
    AddFirePoint(plasma, {1.6f, 0.2f, 2.8f});
    AddFirePoint(plasma, {-1.6f, 0.2f, 2.8f});

    sh::Weapon& mine = AddWeapon(ship, "Mine", Require(t, {"Mine1", "Mine2"}));
    mine.isNotSwitchable = true;
    mine.defaultAmmo = 10;
    mine.rateOfFire = 1.0f;

    // The mine goes into the list as well, in last place, although switching passes over it.
    for (sh::Weapon* w : {&blaster, &missiles, &plasma, &mine}) player.weapons.push_back(w->GetEntity().Ref());
    player.mineWeapon = mine.GetEntity().Ref();
    // Drop points hang on the ship itself and are listed in the Player; the mine's Weapon gets no
    // fire points.
    for (float x : {1.2f, -1.2f}) {
        sh::Entity& drop = ship.CreateChild("MineDropPoint");
        drop.SetLocalPosition({x, 0.0f, -4.5f});
        player.mineDropPoints.push_back(drop.Ref());
    }
}

}  // namespace content
