// Map generation: the candidate grid, one placement per frame from 0.1 s (stations with their
// planets and beacons, then fields, then carriers), each on a point of its own, the cycling of
// colours, the rocks the fields placed, clamps of the stored counts, missing templates and running
// out of points.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "ai/AIUnit.h"
#include "combat/AsteroidDropper.h"
#include "engine/storage/Settings.h"
#include "settings/SettingsTable.h"
#include "stations/SpaceStation.h"
#include "tests/support/Fixture.h"
#include "world/GameController.h"

namespace sh {

// Reaches the map's candidate points and spacing. Points returns a reference, so a test that keeps
// it sees points leave the list as things are placed: 81 at first, 51 after the default layout.
// SetSpacing has to come before the first frame, which builds the grid.
struct GameControllerProbe {
    static const std::vector<Vec3>& Points(const GameController& map) { return map.targetPoints; }
    static void SetSpacing(GameController& map, float spacing) { map.mapOffset = spacing; }
};

namespace {

using ::testing::ElementsAre;

constexpr float kFrame = 1.0f / 60.0f;

class GameControllerTest : public test::EngineTest {
protected:
    // Field and Carrier have heights of their own, 7 and 12, so a test can tell that placement
    // sets x and z but keeps the template's y. The two planets share a tag and differ only by
    // name.
    void SetUp() override {
        TemplateRegistry& t = engine().Templates();
        t.Add({"Station", {}, {}, [](Entity& e) {
                   e.SetTag("SpaceStation");
                   e.Add<SpaceStation>();
               }});
        t.Add({"Beacon", {}, {}, [](Entity& e) { e.SetTag("StationBeacon"); }});
        t.Add({"PlanetA", {}, {}, [](Entity& e) { e.SetTag("Planet"); }});
        t.Add({"PlanetB", {}, {}, [](Entity& e) { e.SetTag("Planet"); }});
        t.Add({"Field", {0, 7, 0}, {}, [](Entity& e) { e.SetTag("Field"); }});
        t.Add({"Carrier", {0, 12, 0}, {}, [](Entity& e) {
                   e.SetTag("Bot");
                   e.Add<AIUnit>().teamMaterials.resize(6);
               }});
        LoadEmptyScene();
    }

    GameController& Controller(bool withTemplates = true) {
        GameController& map = scene().CreateEntity("GameController").Add<GameController>();
        if (!withTemplates) return map;
        const TemplateRegistry& t = engine().Templates();
        map.stationBeacon = t.Find("Beacon");
        map.carrier = t.Find("Carrier");
        map.asteroidDropper = t.Find("Field");
        map.stations = {t.Find("Station")};
        map.planets = {t.Find("PlanetA"), t.Find("PlanetB")};
        return map;
    }
    // Called before the controller's first frame; a test that skips it gets the defaults of 15
    // stations, 10 fields and 5 carriers.
    void Store(int stations, int fields, int carriers) {
        Settings& s = engine().GetSettings();
        s.SetInt(setting::NumStations.name, stations);
        s.SetInt(setting::NumAsteroids.name, fields);
        s.SetInt(setting::NumCarriers.name, carriers);
    }
    // Planets and beacons are left out because they arrive in the same placement as their station,
    // so the sum rises by one per placement.
    size_t Placed() {
        return scene().FindAllWithTag("SpaceStation").size() + scene().FindAllWithTag("Field").size() +
               scene().FindAllWithTag("Bot").size();
    }
    std::vector<std::string> Warnings() {
        std::vector<std::string> out;
        for (const LogLine& line : logLines())
            if (line.level == LogLevel::Warning) out.push_back(line.text);
        return out;
    }
};

// Adding 2000 moves the lowest grid value to 0, so grid values leave no remainder: -1500 becomes
// 500 and passes, -1496 becomes 504 and leaves 4. The exact comparison suits fields and carriers,
// which get no jitter.
bool OnGrid(float v) { return std::fmod(v + 2000.0f, 500.0f) == 0.0f && v >= -2000.0f && v <= 2000.0f; }

TEST_F(GameControllerTest, DefaultsPlaceThirtyThingsOnePerFrameEachOnAPointOfItsOwn) {
    GameController& map = Controller();
    StepFrames(1);
    const std::vector<Vec3>& points = GameControllerProbe::Points(map);
    // The grid runs from -2000 to 2000 in steps of 500 on both axes, 9 * 9 = 81 points. z changes
    // fastest, so point 9 is the first with the second x value.
    ASSERT_EQ(points.size(), 81u);
    EXPECT_EQ(points[0], Vec3(-2000, -320, -2000));
    EXPECT_EQ(points[1], Vec3(-2000, -320, -1500));
    EXPECT_EQ(points[9], Vec3(-1500, -320, -2000));
    EXPECT_EQ(points[80], Vec3(2000, -320, 2000));

    // One frame has already passed, so this brings the time to 0.1 s with nothing placed. From
    // then on each frame places one thing until 15 + 10 + 5 = 30.
    AdvanceSeconds(0.1 - kFrame);
    EXPECT_EQ(Placed(), 0u);
    for (size_t i = 1; i <= 30; ++i) {
        StepFrames(1);
        EXPECT_EQ(Placed(), i);
    }
    StepFrames(5);
    EXPECT_EQ(Placed(), 30u);
    EXPECT_TRUE(map.LayoutComplete());
    EXPECT_EQ(points.size(), 51u);
    EXPECT_TRUE(Warnings().empty());

    // Each station's grid point is the one its planet was jittered from; fields and carriers sit
    // exactly on theirs, at their templates' heights.
    std::set<std::pair<float, float>> used;
    const std::vector<Entity*> planets = scene().FindAllWithTag("Planet");
    const std::vector<Entity*> stations = scene().FindAllWithTag("SpaceStation");
    const std::vector<Entity*> beacons = scene().FindAllWithTag("StationBeacon");
    ASSERT_EQ(planets.size(), 15u);
    ASSERT_EQ(stations.size(), 15u);
    ASSERT_EQ(beacons.size(), 15u);
    for (size_t i = 0; i < 15; ++i) {
        const Vec3 planet = planets[i]->Position();
        const Vec3 station = stations[i]->Position();
        // The jitter is far smaller than half the spacing, so rounding recovers the grid point: a
        // planet at x -1497 gives -2.994, which rounds to -3 and yields -1500. A station strays up
        // to 5 from its planet, which itself strays up to 5 from the point, hence the limit of 10
        // below.
        const Vec3 grid{std::round(planet.x / 500.0f) * 500.0f, -320, std::round(planet.z / 500.0f) * 500.0f};
        EXPECT_LE(std::abs(planet.x - grid.x), 5.0f);
        EXPECT_LE(std::abs(planet.z - grid.z), 5.0f);
        EXPECT_EQ(planet.y, -320.0f);
        EXPECT_LE(std::abs(station.x - grid.x), 10.0f);
        EXPECT_LE(std::abs(station.z - grid.z), 10.0f);
        EXPECT_EQ(station.y, 0.0f);
        EXPECT_EQ(beacons[i]->Position(), station);
        used.insert({grid.x, grid.z});
    }
    for (const char* tag : {"Field", "Bot"}) {
        for (Entity* e : scene().FindAllWithTag(tag)) {
            const Vec3 p = e->Position();
            EXPECT_TRUE(OnGrid(p.x) && OnGrid(p.z)) << tag;
            EXPECT_EQ(p.y, std::string(tag) == "Field" ? 7.0f : 12.0f);
            used.insert({p.x, p.z});
        }
    }
    // 15 station points, 15 for fields and carriers and 51 left over make 81. A set merges equal
    // entries, so one repeated point would give 80.
    for (const Vec3& left : points) used.insert({left.x, left.z});
    EXPECT_EQ(used.size(), 81u);  // no point used twice, none used and still left
}

// The starts are drawn once and then counted on: planet index 1 gives B, A, B, and colour 3 gives
// 3, 4, then wraps to 1, not 0.
TEST_F(GameControllerTest, ColoursAndPlanetsCycleFromTheirRandomStarts) {
    Store(4, 0, 0);
    Controller();
    random().PushInt(1);  // first planet: B
    random().PushInt(3);  // first colour: red
    StepFrames(1);
    AdvanceSeconds(0.2);
    const std::vector<Entity*> planets = scene().FindAllWithTag("Planet");
    ASSERT_EQ(planets.size(), 4u);
    EXPECT_EQ(planets[0]->Name(), "PlanetB");
    EXPECT_EQ(planets[1]->Name(), "PlanetA");
    EXPECT_EQ(planets[2]->Name(), "PlanetB");
    std::vector<int> types;
    for (Entity* e : scene().FindAllWithTag("SpaceStation")) types.push_back(e->Get<SpaceStation>()->stationType());
    EXPECT_THAT(types, ElementsAre(3, 4, 1, 2));
    EXPECT_EQ(DescribeLayout(scene()), "stations: 4 (green 1, blue 1, red 1, purple 1)\nasteroid fields: 0\n"
                                       "asteroids placed: 0\ncarriers: 0\n");
}

// The planet and colour starts are drawn even without stations, so the team's start is the third
// value pushed. Team 5 is followed by 1.
TEST_F(GameControllerTest, TeamsCycleFromTheirRandomStart) {
    Store(0, 0, 6);
    Controller();
    random().PushInt(0);  // first planet
    random().PushInt(1);  // first colour
    random().PushInt(5);  // first team
    StepFrames(1);
    AdvanceSeconds(0.2);
    std::vector<int> teams;
    for (Entity* e : scene().FindAllWithTag("Bot")) teams.push_back(e->Get<AIUnit>()->team);
    EXPECT_THAT(teams, ElementsAre(5, 1, 2, 3, 4, 5));
}

// A kind with a count of 0 uses up no frame: the first placement is already a field, and the next
// two frames bring the second field and the carrier.
TEST_F(GameControllerTest, WithoutStationsTheFieldsComeAtOnce) {
    Store(0, 2, 1);
    Controller();
    StepFrames(1);
    AdvanceSeconds(0.1);
    EXPECT_EQ(scene().FindAllWithTag("Field").size(), 1u);
    EXPECT_TRUE(scene().FindAllWithTag("Planet").empty());
    StepFrames(2);
    EXPECT_EQ(scene().FindAllWithTag("Field").size(), 2u);
    EXPECT_EQ(scene().FindAllWithTag("Bot").size(), 1u);
}

TEST_F(GameControllerTest, TheLayoutCountsTheRocksTheFieldsPlacedNotThoseLeft) {
    TemplateRegistry& t = engine().Templates();
    t.Add({"Rock", {}, {}, [](Entity& e) { e.SetTag("Asteroid"); }});
    // Each field has three drop points and one rock template, so two fields place 6 rocks.
    // Removing one leaves 5 in the scene, while the description still says 6.
    t.Add({"RockField", {}, {}, [&t](Entity& e) {
               AsteroidDropper& dropper = e.Add<AsteroidDropper>();
               dropper.asteroids = {t.Find("Rock")};
               for (int i = 0; i < 3; ++i) dropper.dropPositions.push_back(e.CreateChild("Drop").Ref());
           }});
    Store(0, 2, 0);  // the layout completes right after the last field
    Controller().asteroidDropper = t.Find("RockField");
    StepFrames(1);
    AdvanceSeconds(0.2);
    const std::string placed = "asteroids placed: 6\n";
    EXPECT_THAT(DescribeLayout(scene()), ::testing::HasSubstr(placed));
    scene().Remove(*scene().FindAllWithTag("Asteroid")[0]);
    StepFrames(1);
    EXPECT_EQ(scene().FindAllWithTag("Asteroid").size(), 5u);
    EXPECT_THAT(DescribeLayout(scene()), ::testing::HasSubstr(placed));
}

// -2 is raised to 0 and 99 lowered to 25, so 26 things are placed in 26 frames, well within the
// second. The carrier count of 1 is in range and adds no warning.
TEST_F(GameControllerTest, StoredCountsAreClampedWithOneWarningPerKey) {
    Store(-2, 99, 1);
    GameController& map = Controller();
    StepFrames(1);
    AdvanceSeconds(1.0);
    EXPECT_TRUE(map.LayoutComplete());
    EXPECT_EQ(map.StationsPlaced(), 0);
    EXPECT_EQ(map.AsteroidFieldsPlaced(), 25);
    EXPECT_EQ(map.CarriersPlaced(), 1);
    EXPECT_THAT(Warnings(), ElementsAre("Stored NumStations of -2 is out of range; 0 are placed",
                                        "Stored NumAsteroids of 99 is out of range; 25 are placed"));
}

// Three warnings stand for the three kinds, not one for each of the 30 things asked for. No point
// is taken for a kind that cannot be placed, so the grid keeps all 81.
TEST_F(GameControllerTest, MissingListsAndTemplatesWarnAndPlaceNone) {
    GameController& map = Controller(false);
    StepFrames(1);
    AdvanceSeconds(0.2);
    EXPECT_TRUE(map.LayoutComplete());
    EXPECT_EQ(Placed(), 0u);
    EXPECT_EQ(GameControllerProbe::Points(map).size(), 81u);
    EXPECT_EQ(Warnings().size(), 3u);
}

// The planet's spot is drawn although no planet is placed, since the station's jitter is taken
// around it: -1996 + 5 = -1991 and -2004 - 5 = -2009. Without those two draws the station would
// take the planet's values from the queue.
TEST_F(GameControllerTest, StationsWithoutPlanetsStillDrawTheJitter) {
    Store(4, 0, 0);
    GameController& map = Controller();
    map.planets.clear();
    map.stationBeacon = nullptr;
    StepFrames(1);
    random().PushInt(0);  // planet index, of none
    random().PushInt(1);  // colour
    random().PushInt(0);  // team
    random().PushInt(0);  // point: (-2000, -2000)
    random().PushFloat(-1996.0f);  // planet x, z
    random().PushFloat(-2004.0f);
    random().PushInt(0);           // station template
    random().PushFloat(-1991.0f);  // station x, z, within 5 of the planet
    random().PushFloat(-2009.0f);
    AdvanceSeconds(0.1);
    const std::vector<Entity*> stations = scene().FindAllWithTag("SpaceStation");
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_EQ(stations[0]->Position(), Vec3(-1991, 0, -2009));
    EXPECT_TRUE(scene().FindAllWithTag("Planet").empty());
    AdvanceSeconds(0.2);
    EXPECT_EQ(scene().FindAllWithTag("SpaceStation").size(), 4u);
    EXPECT_EQ(Warnings().size(), 4u);  // the missing beacon, once per station
}

// A spacing of 2000 gives x and z the values -2000, 0 and 2000, so nine points. Nine of the ten
// stations use them up; the tenth, the field and the carrier then each draw from an empty list,
// which makes the three warnings.
TEST_F(GameControllerTest, PastTheLastPointEachDrawWarnsAndPlacesAtTheOrigin) {
    Store(10, 1, 1);  // twelve things on a grid of nine
    GameController& map = Controller();
    GameControllerProbe::SetSpacing(map, 2000.0f);
    StepFrames(1);
    ASSERT_EQ(GameControllerProbe::Points(map).size(), 9u);
    AdvanceSeconds(1.0);
    EXPECT_THAT(Warnings(), ElementsAre("Rand out of random points!", "Rand out of random points!",
                                        "Rand out of random points!"));
    const Entity* lastStation = scene().FindAllWithTag("SpaceStation").back();
    const Entity* lastPlanet = scene().FindAllWithTag("Planet").back();
    EXPECT_LE(std::abs(lastStation->Position().x), 10.0f);
    EXPECT_EQ(lastStation->Position().y, 0.0f);
    EXPECT_EQ(lastPlanet->Position().y, -320.0f);  // not in the battle plane
    EXPECT_EQ(scene().FindWithTag("Field")->Position(), Vec3(0, 7, 0));
    EXPECT_EQ(scene().FindWithTag("Bot")->Position(), Vec3(0, 12, 0));
}

}  // namespace
}  // namespace sh
