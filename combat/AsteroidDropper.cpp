/*
 * Works once, at start-up: walks the drop positions while cycling through the templates, then
 * spawns the effect and removes itself even when no rock was placed.
 */
#include "combat/AsteroidDropper.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace sh {

void AsteroidDropper::Start() {
    randIndex = Rand().Range(0, static_cast<int>(asteroids.size()));
    Deploy();
}

void AsteroidDropper::Deploy() {
    Entity& self = GetEntity();
    Scene& scene = GetScene();
    if (asteroids.empty() && !dropPositions.empty())
        Logger().Warning("Asteroid field \"" + self.Name() + "\" has no asteroid templates; it places none");
    for (const EntityRef& position : dropPositions) {
        // Leaving here keeps the index and the modulo below from running on an empty list.
        if (asteroids.empty()) break;
        const Template* rock = asteroids[static_cast<size_t>(randIndex)];
        // Advances before the null check, so a missing template or position still uses up a turn;
        // 3 templates started at 2 go 2, 0, 1.
        randIndex = (randIndex + 1) % static_cast<int>(asteroids.size());
        const Entity* at = position.Get();
        if (!rock || !at) {
            Logger().Warning("Asteroid field \"" + self.Name() + "\" has a missing drop position or template");
            continue;
        }
        scene.Spawn(*rock, at->Position(), at->Rotation());
    }
    if (explosion) scene.Spawn(*explosion, self.Position(), self.Rotation());
    scene.Remove(self);
}

}  // namespace sh
