// The player's ship: a white-and-cyan fighter seen from above, its shield bubble, the trigger
// volume and solid hull that report contacts, a bright arrow that only the mini-map draws, and the
// arsenal.
#include "content/Authoring.h"
#include "controls/ConfiguredJoystick.h"
#include "engine/physics/Physics.h"
#include "engine/render/Layers.h"
#include "engine/audio/WorldSound.h"
#include "player/Player.h"
#include "ui/ShipFeedback.h"

namespace content {

namespace {

// Each part becomes its own child of the model, but its offset and rotation go on the renderer, so
// the child's transform is left alone. The renderer is returned so that a caller can still set its
// glow.
sh::MeshRenderer& Part(sh::Entity& model, std::shared_ptr<const sh::Mesh> mesh, sh::Color color, sh::Vec3 scale,
                       sh::Vec3 offset, sh::Quat rotation = sh::math::kIdentity) {
    sh::MeshRenderer& r = sh::MeshRenderer::Add(model.CreateChild("Part"), std::move(mesh), color, scale);
    r.offset = offset;
    r.rotation = rotation;
    return r;
}

// Returns the engine's renderer, whose glow follows the throttle.
sh::MeshRenderer& BuildModel(sh::Entity& model) {
    const sh::Color hull = sh::Color::Rgb(0xdfe8f5);
    const sh::Color trim = sh::Color::Rgb(0x2fd3ff);
    const sh::Color dark = sh::Color::Rgb(0x3a4658);
    Part(model, sh::Meshes::Box(), hull, {1.8f, 0.9f, 5.0f}, {0, 0, 0});
    // The offset 3.6 is half the hull's length plus half the nose's, 2.5 + 1.1, so changing either
    // scale means moving the nose.
    Part(model, sh::Meshes::Cone(), hull, {1.8f, 0.9f, 2.2f}, {0, 0, 3.6f});
    Part(model, sh::Meshes::Box(), dark, {7.5f, 0.25f, 2.0f}, {0, -0.1f, -0.6f});
    Part(model, sh::Meshes::Box(), trim, {0.5f, 0.5f, 2.4f}, {3.4f, 0, 0.0f}).material.emissive =
        sh::Color::Rgb(0x0b5f7a);
    Part(model, sh::Meshes::Box(), trim, {0.5f, 0.5f, 2.4f}, {-3.4f, 0, 0.0f}).material.emissive =
        sh::Color::Rgb(0x0b5f7a);
    Part(model, sh::Meshes::Sphere(), sh::Color::Rgb(0x1a6cff), {0.9f, 0.6f, 1.4f}, {0, 0.55f, 1.2f}).material.emissive =
        sh::Color::Rgb(0x0a2a66);
    // The quarter turn about x lays the upright cylinder along the ship's length, so the 0.6 in
    // its scale is its depth from front to back.
    sh::MeshRenderer& engine = Part(model, sh::Meshes::Cylinder(), sh::Color::Rgb(0xffb347), {1.1f, 0.6f, 1.1f},
                                    {0, 0, -2.7f}, sh::math::Euler(90.0f, 0.0f, 0.0f));
    engine.material.emissive = sh::Color::Rgb(0xff8c1a);
    return engine;
}

}  // namespace

// Both templates are looked up at registration, not when a ship is built, so "Crate" (see
// RegisterStations) and "ShipExplosion" must be registered first.
void RegisterPlayerShip(sh::Engine& engine) {
    const sh::Template* shipExplosion = &engine.Templates().Require("ShipExplosion");
    const sh::Template* crate = &engine.Templates().Require("Crate");
    engine.Templates().Add({"PlayerShip", {}, {}, [shipExplosion, crate](sh::Entity& ship) {
        ship.SetTag("Player");
        sh::Player& player = ship.Add<sh::Player>();
        ship.Add<sh::ConfiguredJoystick>();
        ship.Add<sh::AudioListener>();
        ship.Add<sh::Body>();
        // The trigger reaches 0.7 beyond the solid sphere, so an approaching object meets it
        // before the hull stops it.
        sh::Collider::AddSphere(ship, 3.5f, true);
        sh::Collider::AddSphere(ship, 2.8f, false);

        sh::Entity& model = ship.CreateChild("ShipModel");
        sh::MeshRenderer& engineGlow = BuildModel(model);
        player.shipModel = model.Ref();

        // A child of the ship, not of the model, so hiding or tilting the model leaves the bubble
        // as it is.
        sh::Entity& bubble = ship.CreateChild("Shield");
        sh::MeshRenderer& shell = sh::MeshRenderer::Add(bubble, sh::Meshes::Sphere(), sh::Color::Rgb(0x3fa7ff, 0.3f),
                                                        sh::Vec3(9.5f, 4.0f, 10.5f));
        shell.material.emissive = sh::Color::Rgb(0x0d3566);
        player.shield = bubble.Ref();
        sh::ShipFeedback& feel = ship.Add<sh::ShipFeedback>();
        // Player holds the bubble's entity and ShipFeedback its renderer; replace both together.
        feel.shieldShell = &shell;
        feel.engineGlow = &engineGlow;

        sh::Entity& marker = model.CreateChild("MiniMapMarker");
        marker.SetLayer(sh::Layers::MiniMap);
        sh::MeshRenderer& arrow = sh::MeshRenderer::Add(marker, sh::Meshes::Cone(), colors::kMessage, {56.0f, 2.0f, 84.0f});
        arrow.material.emissive = colors::kMessage;
        // At 8 the arrow sits above a station's map disc (6) and letter (7) when ship and station
        // are level, so neither covers it.
        arrow.offset = {0, 8.0f, 0};

        player.explosion = shipExplosion;
        player.crateModel = crate;
        BuildArsenal(ship);
    }});
}

}  // namespace content
