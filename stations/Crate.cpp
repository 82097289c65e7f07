/*
 * Spawns crates, arms them on a timer and dresses them for a station type. LaunchCrate sets only
 * parent, heading and speed; a station then adds value and type to the crate it gets back. Start
 * clears the armed flag and schedules SetActive.
 */
#include "stations/Crate.h"

#include "engine/core/Log.h"
#include "engine/core/ServiceSet.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "stations/TradeColours.h"

namespace sh {

void Crate::Start() {
    isActive_ = false;
    Invoke(setActive_, kArmingDelay);
}

void Crate::SetActive() { isActive_ = true; }

void Crate::SetStationType(int inType) {
    boxType = inType;
    Paint(teamMarker, ByStationType(inType, greenMaterial, blueMaterial, redMaterial, purpleMaterial));
    ShowLetter(sign, letters.Of(inType));
}

void Crate::AddCreditValue(int inCreditsToAdd) { creditValue += inCreditsToAdd; }

Crate* LaunchCrate(const Template& crateTemplate, Entity& sender, Vec3 target) {
    Scene& scene = sender.GetScene();
    Entity& entity = scene.Spawn(crateTemplate, sender.Position(), sender.Rotation());
    Crate* crate = entity.Get<Crate>();
    if (!crate) {
        scene.Services().GetLog().Warning("Crate template \"" + crateTemplate.name + "\" has no Crate");
        // The entity is already in the scene here, so it is removed before giving up.
        scene.Remove(entity);
        return nullptr;
    }
    crate->parent = sender.Ref();
    entity.SetRotation(math::FacePoint(entity.Position(), target));
    // Set after the entity's turn, which would otherwise carry the sign round with it.
    if (Entity* sign = crate->sign.Get()) sign->SetRotation(math::kIdentity);
    if (Body* body = entity.Get<Body>()) body->SetVelocity(entity.Forward() * Crate::kSpeed);
    return crate;
}

}  // namespace sh
