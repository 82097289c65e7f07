// The battle's map generator: the "GameController" entity of "MainLevel" and what it places.
//   stations "TradeStation" and "TradeOutpost"; planets: the four of Asteroids.cpp; the beacon
//   "StationBeacon"; the field "AsteroidField"; the computer carrier "Carrier".
#include "content/Authoring.h"
#include "world/GameController.h"

namespace content {

namespace {

const char* const kStationTemplates[] = {"TradeStation", "TradeOutpost"};
const char* const kPlanetTemplates[] = {"PlanetRed", "PlanetIce", "PlanetGas", "PlanetRinged"};

}  // namespace

sh::Entity& BuildMapGenerator(sh::Scene& scene) {
    const sh::TemplateRegistry& templates = scene.GetEngine().Templates();
    sh::Entity& e = scene.CreateEntity("GameController");
    sh::GameController& map = e.Add<sh::GameController>();
    map.stationBeacon = templates.Find("StationBeacon");
    map.carrier = templates.Find("Carrier");
    map.asteroidDropper = templates.Find("AsteroidField");
    for (const char* name : kStationTemplates) map.stations.push_back(templates.Find(name));
    for (const char* name : kPlanetTemplates) map.planets.push_back(templates.Find(name));
    return e;
}

}  // namespace content
