// Things tests place on the battlefield by hand: an asteroid and the player's ship of a team.
#pragma once
#include "combat/Asteroid.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/runtime/Engine.h"
#include "player/Player.h"

namespace sh::test {

// A bare asteroid (tag and behaviour, no body) at `at`.
inline Entity& PlaceRock(Scene& scene, Vec3 at) {
    Entity& e = scene.CreateEntity("Rock");
    e.SetTag("Asteroid");
    e.SetPosition(at);
    e.Add<Asteroid>();
    return e;
}

// The "PlayerShip" template (content must be registered) flying for `team` at `at`.
inline Entity& PlaceShip(Engine& engine, Scene& scene, int team, Vec3 at) {
    Entity& e = scene.Spawn(*engine.Templates().Find("PlayerShip"), at, math::kIdentity);
    e.Get<Player>()->team = team;
    return e;
}

}  // namespace sh::test
