// The trade's authored pieces:
//   "Crate"          boxType 0 with a neutral band and a blank lid (a station colours the band
//                    and letters the lid when it sends one); a kinematic body, a trigger of
//                    radius 1.5, removal after 60 game seconds.
//   "TradeStation"   a sphere core with a ring; "TradeOutpost" a block core with four arms. Both:
//                    tag "SpaceStation", a solid core (radius 12) around the cargo bay (10), the
//                    docking sphere (70) with four pylons on its edge as docking points, blinking
//                    lights and a mini-map disc on the layer "SpaceStation". Grey and blank until
//                    typed; then the colour's letter shows on the roof, over every pylon and on
//                    the disc.
//   "StationBeacon"  a mast with a light; a trigger of radius 110 that tells ships how to dock.
#include "combat/DestroyByTime.h"
#include "content/Authoring.h"
#include "engine/physics/Physics.h"
#include "engine/render/Layers.h"
#include "stations/CargoBay.h"
#include "stations/Crate.h"
#include "stations/SpaceStation.h"

namespace content {

namespace {

// The four trade colours as materials, by station type (1 green, 2 blue, 3 red, 4 purple).
sh::Material TradeMaterial(sh::Color color) { return {color, {color.r * 0.35f, color.g * 0.35f, color.b * 0.35f, 1}}; }
const sh::Material kGreen = TradeMaterial(colors::kTradeGreen);
const sh::Material kBlue = TradeMaterial(colors::kTradeBlue);
const sh::Material kRed = TradeMaterial(colors::kTradeRed);
const sh::Material kPurple = TradeMaterial(colors::kTradePurple);

const sh::Color kHullGrey = sh::Color::Rgb(0x8a94a3);
const sh::Color kDarkGrey = sh::Color::Rgb(0x444c58);
const sh::Color kUntyped = sh::Color::Rgb(0xd7dde6);
const sh::Color kInk = sh::Color::Rgb(0x161a20);  // a letter on a coloured plate, as on the HUD's cargo box

// A part of `color` that will show the trade letter, `size` tall, lying flat at `at` and reading
// north-up; it has no mesh until typed.
sh::Entity& Letter(sh::Entity& parent, const char* name, sh::Color color, float size, sh::Vec3 at) {
    sh::Entity& letter = parent.CreateChild(name);
    letter.SetLocalPosition(at);
    sh::MeshRenderer::Add(letter, nullptr, color, {size, 1.0f, size});
    return letter;
}

void BuildCrate(sh::Entity& e) {
    sh::Crate& crate = e.Add<sh::Crate>();
    crate.greenMaterial = kGreen;
    crate.blueMaterial = kBlue;
    crate.redMaterial = kRed;
    crate.purpleMaterial = kPurple;
    crate.letters = TradeLetterMeshes();
    e.Add<sh::Body>().kinematic = true;
    sh::Collider::AddSphere(e, 1.5f, true);
    e.Add<sh::DestroyByTime>().time = 60.0f;

    sh::MeshRenderer::Add(e, sh::Meshes::Box(), sh::Color::Rgb(0x59606b), sh::Vec3(2.6f));
    sh::Entity& marker = e.CreateChild("TeamMarker");
    sh::MeshRenderer& band = sh::MeshRenderer::Add(marker, sh::Meshes::Box(), sh::Color::Rgb(0xc9ced6), {2.9f, 0.9f, 2.9f});
    band.material.emissive = sh::Color::Rgb(0x303338);
    crate.teamMarker = marker.Ref();
    // Light on the dark lid, glowing a little, the whole crate tall so that it reads on a phone.
    sh::Entity& letter = Letter(e, "Letter", kUntyped, 3.6f, {0, 1.4f, 0});
    letter.Get<sh::MeshRenderer>()->material.emissive = sh::Color::Rgb(0x4a4f57);
    crate.sign = letter.Ref();
}

constexpr float kCoreRadius = 12.0f;     // solid: ships never reach the bay
constexpr float kBayRadius = 10.0f;      // a crate from the docking edge travels 60 to it: armed
constexpr float kDockingRadius = 70.0f;
constexpr float kBeaconRadius = 110.0f;


sh::Entity& Part(sh::Entity& parent, const char* name, std::shared_ptr<const sh::Mesh> mesh, sh::Color color,
                 sh::Vec3 scale, sh::Vec3 at) {
    sh::Entity& part = parent.CreateChild(name);
    part.SetLocalPosition(at);
    sh::MeshRenderer::Add(part, std::move(mesh), color, scale);
    return part;
}

// What the two station looks share: the behaviour, the volumes, the pylons, lights and mini-map disc.
sh::SpaceStation& BuildStationFrame(sh::Entity& e, const sh::Template* crate) {
    e.SetTag("SpaceStation");
    sh::SpaceStation& station = e.Add<sh::SpaceStation>();
    station.greenMaterial = kGreen;
    station.blueMaterial = kBlue;
    station.redMaterial = kRed;
    station.purpleMaterial = kPurple;
    station.letters = TradeLetterMeshes();
    station.crateObject = crate;
    sh::Collider::AddSphere(e, kCoreRadius, false);
    sh::Collider::AddSphere(e, kDockingRadius, true);

    sh::Entity& bay = e.CreateChild("CargoBay");
    bay.Add<sh::Body>().kinematic = true;
    sh::Collider::AddSphere(bay, kBayRadius, true);
    bay.Add<sh::CargoBay>().station = &station;

    for (int i = 0; i < 4; ++i) {
        const float angle = glm::radians(90.0f * static_cast<float>(i));
        const sh::Vec3 at{kDockingRadius * std::sin(angle), 0, kDockingRadius * std::cos(angle)};
        sh::Entity& pylon = Part(e, "Pylon", sh::Meshes::Cylinder(), kDarkGrey, {2.5f, 12.0f, 2.5f}, at);
        station.teamMarks.push_back(Part(pylon, "PylonBand", sh::Meshes::Cylinder(), kUntyped, {3.2f, 2.0f, 3.2f}, {0, 3, 0}).Ref());
        station.flashers.push_back(Part(pylon, "PylonLight", sh::Meshes::Sphere(), kUntyped, sh::Vec3(3.0f), {0, 7.5f, 0}).Ref());
        sh::Entity& letter = Letter(pylon, "PylonLetter", kUntyped, 6.0f, {0, 10.0f, 0});
        station.teamMarks.push_back(letter.Ref());
        station.signs.push_back(letter.Ref());
        station.dockingPoints.push_back(pylon.Ref());
    }
    sh::Entity& disc = Part(e, "MiniMapDisc", sh::Meshes::Cylinder(), kUntyped, {110.0f, 1.0f, 110.0f}, {0, 6, 0});
    disc.SetLayer(sh::Layers::SpaceStation);
    station.teamMarks.push_back(disc.Ref());
    sh::Entity& mapLetter = Letter(e, "MiniMapLetter", kInk, 90.0f, {0, 7, 0});
    mapLetter.SetLayer(sh::Layers::SpaceStation);
    station.signs.push_back(mapLetter.Ref());
    return station;
}

// A plate of the station's colour, `side` across, at `at`, carrying the letter in dark ink; south of
// the centre, so that the beacon's light above the centre does not hide it from the camera.
void AddRoofSign(sh::Entity& e, sh::SpaceStation& station, float side, sh::Vec3 at) {
    station.teamMarks.push_back(Part(e, "Plate", sh::Meshes::Box(), kUntyped, {side, 0.6f, side}, at).Ref());
    station.signs.push_back(Letter(e, "RoofLetter", kInk, side * 0.8f, at + sh::Vec3(0, 0.4f, 0)).Ref());
}

// Lights around a ring of `radius` at height `y`.
void AddRingLights(sh::Entity& e, sh::SpaceStation& station, float radius, float y, int count) {
    for (int i = 0; i < count; ++i) {
        const float angle = glm::radians(360.0f * static_cast<float>(i) / static_cast<float>(count) + 22.5f);
        const sh::Vec3 at{radius * std::sin(angle), y, radius * std::cos(angle)};
        station.flashers.push_back(Part(e, "RingLight", sh::Meshes::Sphere(), kUntyped, sh::Vec3(2.2f), at).Ref());
    }
}

sh::Template StationTemplate(const char* name, const sh::Template* crate, bool ringed) {
    return {name, {}, {}, [=](sh::Entity& e) {
                sh::SpaceStation& station = BuildStationFrame(e, crate);
                if (ringed) {
                    Part(e, "Core", sh::Meshes::Sphere(), kHullGrey, sh::Vec3(2 * kCoreRadius), {});
                    AddRoofSign(e, station, 17.0f, {0, kCoreRadius, -4});
                    station.teamMarks.push_back(
                        Part(e, "Ring", sh::Meshes::Torus(), kUntyped, {50.0f, 16.0f, 50.0f}, {}).Ref());
                    for (int i = 0; i < 4; ++i)
                        Part(e, "Spoke", sh::Meshes::Box(), kDarkGrey, {1.5f, 1.5f, 50.0f}, {})
                            .SetLocalRotation(sh::math::Yaw(45.0f * static_cast<float>(i)));
                    AddRingLights(e, station, 25.0f, 1.5f, 8);
                } else {
                    Part(e, "Core", sh::Meshes::Box(), kHullGrey, {20.0f, 14.0f, 20.0f}, {});
                    station.teamMarks.push_back(
                        Part(e, "Crown", sh::Meshes::Box(), kUntyped, {14.0f, 4.0f, 14.0f}, {0, 8, 0}).Ref());
                    AddRoofSign(e, station, 12.0f, {0, 10.1f, -3});
                    for (int i = 0; i < 4; ++i) {
                        const float angle = glm::radians(45.0f + 90.0f * static_cast<float>(i));
                        sh::Entity& arm = Part(e, "Arm", sh::Meshes::Box(), kDarkGrey, {4.0f, 3.0f, 30.0f},
                                               {21.0f * std::sin(angle), 0, 21.0f * std::cos(angle)});
                        arm.SetLocalRotation(sh::math::Yaw(45.0f + 90.0f * static_cast<float>(i)));
                        station.teamMarks.push_back(
                            Part(arm, "ArmTip", sh::Meshes::Box(), kUntyped, {5.0f, 4.0f, 5.0f}, {0, 0, 15}).Ref());
                    }
                    AddRingLights(e, station, 16.0f, 7.5f, 4);
                }
            }};
}

void BuildBeacon(sh::Entity& e) {
    e.SetTag("StationBeacon");
    sh::Collider::AddSphere(e, kBeaconRadius, true);
    Part(e, "Mast", sh::Meshes::Cylinder(), kDarkGrey, {1.2f, 36.0f, 1.2f}, {0, 0, 0});
    const sh::Color glow = sh::Color::Rgb(0xfff3b0);
    Part(e, "Light", sh::Meshes::Sphere(), glow, sh::Vec3(4.0f), {0, 19, 0}).Get<sh::MeshRenderer>()->material.emissive = glow;
}

}  // namespace

void RegisterStations(sh::Engine& engine) {
    sh::TemplateRegistry& templates = engine.Templates();
    const sh::Template* crate = &templates.Add({"Crate", {}, {}, BuildCrate});
    templates.Add(StationTemplate("TradeStation", crate, true));
    templates.Add(StationTemplate("TradeOutpost", crate, false));
    templates.Add({"StationBeacon", {}, {}, BuildBeacon});
}

}  // namespace content
