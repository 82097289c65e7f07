// Lays out the battlefield at the start of a match. A square grid of candidate points spans the
// field; from 0.1 s on, one thing is placed per scheduled call, 0.01 s apart, each on a point drawn
// at random and taken off the grid: all stations (each with a planet below it and a beacon on it),
// then all asteroid fields, then all carriers. Station colours cycle 1..4 and carrier teams 1..5,
// both from random starts. How many of each comes from the stored settings, read afresh at every
// placement and clamped to 0..the table's highest (one warning per key and match), so a
// hand-edited store cannot pile thousands of things at the origin.
//
// A missing template or behaviour is a warning and that step's spawn or call is skipped; an empty
// station list or a missing field or carrier template places none of them. When the grid runs
// out, each further draw logs "Rand out of random points!" and the thing goes to the origin (a
// planet stays at the grid's depth, below the battle plane).
//
// Random draws, in order: at StartMapGen the first planet ([0, planets)), the first station colour
// ([1, 4)) and the first team ([1, 6)). Per station: the point ([0, points left)), the planet's x and
// z jitter (floats within 5), the station template ([0, stations)), the station's x and z jitter
// (floats within 5 of the planet). Per asteroid field and per carrier: the point.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/core/Types.h"

namespace sh {

struct StoredSetting;

class GameController : public Behaviour {
public:
    const Template* stationBeacon = nullptr;  // spawned on every station
    const Template* carrier = nullptr;        // the computer carrier (an AIUnit)
    const Template* asteroidDropper = nullptr;  // the asteroid field
    std::vector<const Template*> stations;    // one drawn at random per station
    std::vector<const Template*> planets;     // used in turn

    void Start() override;

    // Everything asked for has been placed: the match may be won from now on.
    bool LayoutComplete() const { return layoutComplete; }
    int StationsPlaced() const { return curNumStations; }
    int AsteroidFieldsPlaced() const { return curNumAsteroids; }
    int AsteroidsPlaced() const { return rocksPlaced; }  // the fields' rocks, counted once the layout is complete
    int CarriersPlaced() const { return curNumCarriers; }
    // How far from the origin the candidate grid reaches in x and in z: the laid-out map's extent.
    float FieldReach() const;

private:
    friend struct GameControllerProbe;  // tests read the grid and shrink it

    static constexpr float kGridHeight = -320.0f;  // candidate points lie below the battle plane

    struct Grid {
        float start;  // the first row's and column's coordinate
        int steps;    // rows and columns after the first, mapOffset apart
    };
    Grid PointGrid() const;  // the candidate grid, for its points and its reach alike
    void GeneratePoints();
    void StartMapGen();
    void GenerateMap();
    Vec3 GetRandomPoint();

    void PlaceStation();
    void PlaceAsteroidField();
    void PlaceCarrier();
    // The stored count, clamped to 0..highest with one warning per key and match.
    int StoredCount(const StoredSetting& key, bool& warned);
    // Spawns `t` at `at` with its own rotation; a warning naming `what` when it is missing.
    Entity* SpawnOrWarn(const Template* t, Vec3 at, const char* what);

    std::vector<Vec3> targetPoints;  // candidate points not used yet
    int planetIndex = 0;             // index in `planets` of the next planet
    int stationColor = 1;            // type of the next station, 1 to 4
    int curTeam = 1;                 // team of the next carrier, 1 to 5
    int curNumStations = 0;
    int curNumAsteroids = 0;
    int curNumCarriers = 0;
    int rocksPlaced = 0;             // rocks in play when the layout completed
    float mapOffset = 500.0f;        // spacing of the candidate grid
    bool layoutComplete = false;     // the chain has stopped
    bool clampedStations = false;    // the clamp's warning, once per key and match
    bool clampedAsteroids = false;
    bool clampedCarriers = false;
    CallId startMapGen_ = RegisterCall("StartMapGen", &GameController::StartMapGen);
    CallId generateMap_ = RegisterCall("GenerateMap", &GameController::GenerateMap);
};

// The layout lines of a headless run: stations by colour, asteroid fields, the asteroids they
// placed (while the layout is under way, those placed so far) and carriers. Empty when the scene
// has no map generator.
std::string DescribeLayout(const Scene& scene);

}  // namespace sh
