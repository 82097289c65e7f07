// The trade's authored pieces: the crate that stations send and ships deliver.
//   "Crate"  boxType 0 with a neutral band (a station colours it when it sends one); a kinematic
//            body, a trigger of radius 1.5, and removal after 60 game seconds so strays end.
#include "combat/DestroyByTime.h"
#include "content/Authoring.h"
#include "engine/physics/Physics.h"
#include "stations/Crate.h"

namespace content {

namespace {

// The four trade colours, by station type (1 green, 2 blue, 3 red, 4 purple).
sh::Material TradeMaterial(sh::Color color) { return {color, {color.r * 0.35f, color.g * 0.35f, color.b * 0.35f, 1}}; }
const sh::Material kGreen = TradeMaterial(sh::Color::Rgb(0x3ee66b));
const sh::Material kBlue = TradeMaterial(sh::Color::Rgb(0x3f8cff));
const sh::Material kRed = TradeMaterial(sh::Color::Rgb(0xff4747));
const sh::Material kPurple = TradeMaterial(sh::Color::Rgb(0xb45cff));

void BuildCrate(sh::Entity& e) {
    sh::Crate& crate = e.Add<sh::Crate>();
    crate.greenMaterial = kGreen;
    crate.blueMaterial = kBlue;
    crate.redMaterial = kRed;
    crate.purpleMaterial = kPurple;
    e.Add<sh::Body>().kinematic = true;
    sh::Collider::AddSphere(e, 1.5f, true);
    e.Add<sh::DestroyByTime>().time = 60.0f;

    sh::MeshRenderer::Add(e, sh::Meshes::Box(), sh::Color::Rgb(0x59606b), sh::Vec3(2.0f));
    sh::Entity& marker = e.CreateChild("TeamMarker");
    sh::MeshRenderer& band = sh::MeshRenderer::Add(marker, sh::Meshes::Box(), sh::Color::Rgb(0xc9ced6), {2.2f, 0.7f, 2.2f});
    band.material.emissive = sh::Color::Rgb(0x303338);
    crate.teamMarker = marker.Ref();
}

}  // namespace

void RegisterStations(sh::Engine& engine) { engine.Templates().Add({"Crate", {}, {}, BuildCrate}); }

}  // namespace content
