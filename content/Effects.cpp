// Explosions, the ship's death sequence, sparks and gold pickups.
#include "combat/CreditPickup.h"
#include "combat/DestroyByTime.h"
#include "combat/Explosion.h"
#include "combat/ExplosionSequence.h"
#include "content/Authoring.h"
#include "engine/audio/WorldSound.h"
#include "engine/physics/Physics.h"

namespace content {

namespace {

// A glowing ball that fades out by removal, heard as `sound`, throwing sparks of its colour and
// (for a real explosion) dark debris; `damage` > 0 gives it a blast volume of `radius`.
sh::Template Blast(const std::string& name, const char* sound, sh::Color color, float size, float lifetime, int damage,
                   float radius) {
    // The build function runs after this call has returned, hence the capture by value. Only the
    // pointer of `sound` is copied, so it must point to text that outlives the template, as the
    // literals below do.
    return {name, {}, {}, [=](sh::Entity& e) {
                e.Add<sh::DestroyByTime>().time = lifetime;
                e.Add<sh::CueOnStart>().cue = sound;
                sh::ParticleBurst& sparks = e.Add<sh::ParticleBurst>();
                sparks.look = {sh::Color::Rgb(0xffe08a), 0.15f + 0.06f * size, 0.35f + lifetime * 0.5f, 9.0f * size, 2.5f};
                // The cast drops the fraction: size 1.6 gives 12.8, so 12 sparks; size 14 gives
                // 112.
                sparks.count = static_cast<int>(8.0f * size);
                // Of the effects below only "Spark", at 1.6, stays under this limit; the sizes 7,
                // 8 and 14 also get debris and glow.
                if (size >= 5.0f) {
                    sh::ParticleBurst& debris = e.Add<sh::ParticleBurst>();
                    debris.look = {sh::Color::Rgb(0x6b5a4e), 0.18f * size, 1.4f, 3.0f * size, 0.8f};
                    debris.count = static_cast<int>(2.5f * size);
                    sh::ParticleBurst& glow = e.Add<sh::ParticleBurst>();
                    glow.look = {color, 0.5f * size, lifetime, 2.0f * size, 2.0f};
                    glow.count = 12;
                }
                sh::MeshRenderer& ball = sh::MeshRenderer::Add(e, sh::Meshes::Sphere(), color, sh::Vec3(size));
                ball.material.emissive = color;
                // With no damage there is neither an Explosion nor a collider, and `radius` goes
                // unused, which is why the purely visual effects pass 0 for both.
                if (damage > 0) {
                    e.Add<sh::Explosion>().damage = damage;
                    sh::Collider::AddSphere(e, radius, true);
                }
            }};
}

}  // namespace

void RegisterEffects(sh::Engine& engine) {
    sh::TemplateRegistry& templates = engine.Templates();
    templates.Add(Blast("Spark", "Impact", sh::Color::Rgb(0xfff1a8), 1.6f, 0.25f, 0, 0));
    templates.Add(Blast("Fireball", "ExplosionSmall", sh::Color::Rgb(0xff7a1a), 7.0f, 0.8f, 0, 0));
    templates.Add(Blast("MissileExplosion", "ExplosionSmall", sh::Color::Rgb(0xff4d2e), 8.0f, 0.6f, 25, 6.0f));
    templates.Add(Blast("MineExplosion", "ExplosionSmall", sh::Color::Rgb(0xff2a6d), 14.0f, 0.7f, 40, 10.0f));

    // Must come after "Fireball" is added. The ship's template keeps this pointer, so the
    // registered template has to stay at the same address for as long as ships can explode.
    const sh::Template* fireball = &templates.Require("Fireball");
    templates.Add({"ShipExplosion", {}, {}, [fireball](sh::Entity& e) {
                       e.Add<sh::CueOnStart>().cue = "ExplosionLarge";
                       auto& sequence = e.Add<sh::ExplosionSequence>();
                       sequence.explosion = fireball;
                       // Offsets in the exploding entity's own space. Each becomes a child entity,
                       // so the points follow its position and rotation, and the sequence holds
                       // them by reference in this order.
                       const sh::Vec3 points[] = {{2.5f, 0, 1.5f}, {-2.0f, 0.5f, -1.0f}, {0.5f, 0, 3.0f}, {-1.0f, 0, -3.0f}};
                       for (const sh::Vec3& p : points) {
                           sh::Entity& point = e.CreateChild("ExplosionPoint");
                           point.SetLocalPosition(p);
                           sequence.explosionPoints.push_back(point.Ref());
                       }
                   }});

    templates.Add({"GoldPickup", {}, {}, [](sh::Entity& e) {
                       e.Add<sh::CreditPickup>().value = 10;
                       sh::MeshRenderer& nugget =
                           sh::MeshRenderer::Add(e, sh::Meshes::Box(), colors::kGold, sh::Vec3(1.4f));
                       // The tilt is given to the renderer alone; the entity keeps its own
                       // rotation.
                       nugget.rotation = sh::math::Euler(35.0f, 45.0f, 0.0f);
                       nugget.material.emissive = sh::Color::Rgb(0x805f10);
                       sh::Collider::AddSphere(e, 1.5f, true);
                   }});
}

}  // namespace content
