/*
 * Builds the map as a chain of scheduled calls: Start fills the point list, StartMapGen draws the
 * random starts, and GenerateMap places one thing and books itself again until every count is met.
 * The placers share targetPoints, which GetRandomPoint shrinks, and each raises its own counter,
 * which is what moves the chain on. DescribeLayout reads the result through the scene.
 */
#include "world/GameController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "ai/AIUnit.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "settings/SettingsTable.h"
#include "stations/SpaceStation.h"

namespace sh {

void GameController::Start() {
    GeneratePoints();
    Invoke(startMapGen_, 0.1f);
}

GameController::Grid GameController::PointGrid() const {
    // With the spacing of 500 this gives start -2000 and 8 steps. The spacing is cut to a whole
    // number before the division, so it must be at least 1.
    return {mapOffset - 2500.0f, 4000 / static_cast<int>(mapOffset)};
}

// Both ends are compared because the grid need not be centred: a spacing of 1000 runs from -1500
// in 4 steps to 2500, so the reach is 2500.
float GameController::FieldReach() const {
    const Grid grid = PointGrid();
    const float last = grid.start + static_cast<float>(grid.steps) * mapOffset;
    return std::max(std::fabs(grid.start), std::fabs(last));
}

void GameController::GeneratePoints() {
    const auto [start, n] = PointGrid();
    float x = start;
    // The bound is inclusive, as n counts steps rather than points: 8 steps make 9 rows of 9, 81
    // points.
    for (int i = 0; i <= n; ++i) {
        float z = start;
        for (int j = 0; j <= n; ++j) {
            targetPoints.push_back({x, kGridHeight, z});
            z += mapOffset;
        }
        x += mapOffset;
    }
}

void GameController::StartMapGen() {
    planetIndex = Rand().Range(0, static_cast<int>(planets.size()));
    // The upper bound is exclusive, so the first station is type 1 to 3; type 4 comes up through
    // the cycle in PlaceStation.
    stationColor = Rand().Range(1, 4);
    curTeam = Rand().Range(1, 6);
    // Warned once here, because GenerateMap passes over a missing kind silently.
    if (stations.empty()) Logger().Warning("GameController has no station templates; no stations are placed");
    if (!asteroidDropper) Logger().Warning("GameController has no asteroid field template; no fields are placed");
    if (!carrier) Logger().Warning("GameController has no carrier template; no carriers are placed");
    GenerateMap();
}

// A kind is tried only when those before it are done or have no template. The template test comes
// first in each condition, so the placers may dereference theirs and a kind without one never has
// its count read.
void GameController::GenerateMap() {
    if (!stations.empty() && curNumStations < StoredCount(setting::NumStations, clampedStations))
        PlaceStation();
    else if (asteroidDropper && curNumAsteroids < StoredCount(setting::NumAsteroids, clampedAsteroids))
        PlaceAsteroidField();
    else if (carrier && curNumCarriers < StoredCount(setting::NumCarriers, clampedCarriers))
        PlaceCarrier();
    else {
        // Returning without another Invoke ends the chain.
        layoutComplete = true;
        // Every field placed has set its rocks down by now (a field does at its start, the frame
        // after it arrives), and no unit has been out long enough to break one.
        rocksPlaced = static_cast<int>(GetScene().FindAllWithTag("Asteroid").size());
        return;
    }
    Invoke(generateMap_, 0.01f);
}

void GameController::PlaceStation() {
    const Vec3 p = GetRandomPoint();
    // The jittered planet position is also the centre of the station's own jitter, so a station
    // can lie up to 10 from its grid point on each axis. It is drawn even without planets.
    const float px = Rand().Range(p.x - 5.0f, p.x + 5.0f);
    const float pz = Rand().Range(p.z - 5.0f, p.z + 5.0f);
    // Planets lie at the grid's depth even at the overflow spot, never in the battle plane.
    if (!planets.empty()) SpawnOrWarn(planets[static_cast<size_t>(planetIndex)], {px, kGridHeight, pz}, "planet");

    const Template* station = stations[static_cast<size_t>(Rand().Range(0, static_cast<int>(stations.size())))];
    const float sx = Rand().Range(px - 5.0f, px + 5.0f);
    const float sz = Rand().Range(pz - 5.0f, pz + 5.0f);
    if (Entity* placed = SpawnOrWarn(station, {sx, 0.0f, sz}, "station")) {
        if (SpaceStation* typed = placed->Get<SpaceStation>())
            typed->SetStationType(stationColor);
        else
            Logger().Warning("Station \"" + placed->Name() + "\" has no SpaceStation; it is not typed");
    }
    SpawnOrWarn(stationBeacon, {sx, 0.0f, sz}, "station beacon");

    // Planet, colour and count advance even when a spawn was skipped; otherwise a missing station
    // template would keep the chain on stations forever. Colour 3 goes to 4, and 4 back to 1.
    if (!planets.empty()) planetIndex = (planetIndex + 1) % static_cast<int>(planets.size());
    stationColor = stationColor % 4 + 1;
    ++curNumStations;
}

void GameController::PlaceAsteroidField() {
    const Vec3 p = GetRandomPoint();
    // Only x and z come from the grid point; the height is the template's own.
    GetScene().Spawn(*asteroidDropper, {p.x, asteroidDropper->position.y, p.z}, asteroidDropper->rotation);
    ++curNumAsteroids;
}

void GameController::PlaceCarrier() {
    const Vec3 p = GetRandomPoint();
    Entity& placed = GetScene().Spawn(*carrier, {p.x, carrier->position.y, p.z}, carrier->rotation);
    if (AIUnit* unit = placed.Get<AIUnit>())
        unit->SetTeam(curTeam);
    else
        Logger().Warning("Carrier \"" + placed.Name() + "\" has no AIUnit; it takes no team");
    // Team 4 goes to 5, and 5 back to 1.
    curTeam = curTeam % 5 + 1;
    ++curNumCarriers;
}

Vec3 GameController::GetRandomPoint() {
    if (targetPoints.empty()) {
        Logger().Warning("Rand out of random points!");
        return Vec3(0.0f);
    }
    const size_t i = static_cast<size_t>(Rand().Range(0, static_cast<int>(targetPoints.size())));
    const Vec3 point = targetPoints[i];
    // Erasing the drawn point keeps two things from sharing one; the copy above is taken first
    // because erasing shifts the later points down.
    targetPoints.erase(targetPoints.begin() + static_cast<std::ptrdiff_t>(i));
    return point;
}

// `warned` is the caller's flag for this key, which keeps the re-reading at each placement from
// repeating the message. With a highest of 20, a stored 500 gives 20 and a stored -3 gives 0.
int GameController::StoredCount(const StoredSetting& key, bool& warned) {
    const int stored = key.Read(StoredSettings());
    const int count = std::clamp(stored, 0, key.highest);
    if (count != stored && !warned) {
        warned = true;
        Logger().Warning(fmt::format("Stored {} of {} is out of range; {} are placed", key.name, stored, count));
    }
    return count;
}

Entity* GameController::SpawnOrWarn(const Template* t, Vec3 at, const char* what) {
    if (t) return &GetScene().Spawn(*t, at, t->rotation);
    Logger().Warning(fmt::format("GameController has a missing {} template; one is not placed", what));
    return nullptr;
}

std::string DescribeLayout(const Scene& scene) {
    const GameController* map = scene.FindBehaviour<GameController>();
    if (!map) return {};
    std::array<int, 4> types{};  // green, blue, red, purple (and any other type)
    for (Entity* e : scene.FindAllWithTag("SpaceStation"))
        if (const SpaceStation* station = e->Get<SpaceStation>())
            ++types[static_cast<size_t>(std::clamp(station->stationType(), 1, 4) - 1)];
    // Until the layout completes, AsteroidsPlaced is still 0, so the tagged rocks are counted
    // directly; afterwards the stored figure is used, which does not fall as rocks are broken.
    return fmt::format("stations: {} (green {}, blue {}, red {}, purple {})\nasteroid fields: {}\nasteroids placed: {}\ncarriers: {}\n",
                       types[0] + types[1] + types[2] + types[3], types[0], types[1], types[2], types[3],
                       map->AsteroidFieldsPlaced(),
                       map->LayoutComplete() ? map->AsteroidsPlaced() : static_cast<int>(scene.FindAllWithTag("Asteroid").size()),
                       map->CarriersPlaced());
}

}  // namespace sh
