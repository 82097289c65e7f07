// The battle scene "MainLevel": the ship, the camera rig that follows it from above (its boom sets
// the zoom), the mini-map camera with the battlefield's boundary drawn on it, a wide ray-only plane
// under the battlefield for the steering rays, a field of stars beneath it, and the HUD (with its
// battle overlay), pause overlay, store, upgrade menu and credits offer, wired to the ship and to
// each other.
#include <algorithm>

#include "combat/FollowPlayer.h"
#include "content/Authoring.h"
#include "content/Content.h"
#include "controls/ConfiguredJoystick.h"
#include "engine/physics/Physics.h"
#include "engine/render/Layers.h"
#include "player/Player.h"
#include "engine/render/Particles.h"
#include "ui/AudioControls.h"
#include "ui/BattleOverlay.h"
#include "ui/CameraBoom.h"
#include "ui/PauseCanvas.h"
#include "ui/ShipFeedback.h"
#include "ui/Tips.h"
#include "ui/UpgradeMenu.h"
#include "ui/UserInterface.h"
#include "ui/WeaponStore.h"
#include "world/GameController.h"

namespace content {

namespace {

constexpr float kBattlePlaneY = -4.0f;

void BuildBattlefield(sh::Scene& scene) {
    sh::Entity& plane = scene.CreateEntity("BattlePlane");
    plane.SetPosition({0, kBattlePlaneY, 0});
    sh::Collider::AddRayPlane(plane, {0, 1, 0});  // rocks below it must not ram it

    // Stars far below the plane: parallax makes the flight readable. A fixed generator keeps the
    // match's random sequence untouched.
    sh::Entity& stars = scene.CreateEntity("Stars");
    uint32_t seed = 0x9e3779b9u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 900; ++i) {
        sh::Entity& star = stars.GetScene().CreateEntity("Star", &stars);
        star.SetLocalPosition({(next() - 0.5f) * 3000.0f, -120.0f - next() * 200.0f, (next() - 0.5f) * 3000.0f});
        const float size = 0.6f + next() * 1.6f;
        const sh::Color c = next() < 0.2f ? sh::Color::Rgb(0x9ec9ff) : sh::Color::Rgb(0xf4f1e6);
        sh::MeshRenderer& dot = sh::MeshRenderer::Add(star, sh::Meshes::Box(), c, sh::Vec3(size));
        dot.material.emissive = c;
    }
}

// Returns the main camera's entity.
sh::Entity& BuildCameras(sh::Scene& scene) {
    sh::Entity& rig = scene.CreateEntity("CameraRig");
    rig.Add<sh::FollowPlayer>();
    sh::Entity& boom = scene.CreateEntity("CameraBoom", &rig);
    boom.SetLocalPosition(boom.Add<sh::CameraBoom>().line);
    sh::Entity& eye = scene.CreateEntity("MainCamera", &boom);
    eye.SetTag("MainCamera");
    eye.SetLocalRotation(sh::math::Euler(63.0f, 0.0f, 0.0f));
    sh::Camera& main = eye.Add<sh::Camera>();
    main.fieldOfView = 55.0f;
    main.AddLayer(sh::Layers::Effects);

    sh::Entity& map = scene.CreateEntity("MiniMapCamera");
    map.SetTag("MiniMap");
    map.SetPosition({0, 400, 0});
    map.SetRotation(sh::math::Euler(90.0f, 0.0f, 0.0f));
    map.Add<sh::FollowPlayer>();
    sh::Camera& inset = map.Add<sh::Camera>();
    inset.orthographic = true;
    inset.orthographicSize = 750.0f;  // 1,500 across: the map points around the ship (500 apart)
    inset.viewport = {0.795f, 0.64f, 0.19f, 0.34f};
    inset.viewportInSafeArea = true;  // clear of a notch, as the HUD's widgets are
    inset.depth = 1;
    inset.clearColor = sh::Color::Rgb(0x0a1a2e);
    inset.SetDrawnLayers({sh::Layers::MiniMap});  // markers only; stations join with the radar
    return eye;
}

// The battlefield's boundary as four long bars that only the mini-map draws.
void BuildBoundaryOutline(sh::Scene& scene, float boundary) {
    sh::Entity& outline = scene.CreateEntity("BoundaryOutline");
    constexpr float kWidth = 12.0f;
    const float side = 2.0f * boundary + kWidth;
    const sh::Vec3 bars[4][2] = {{{0, 0, boundary}, {side, 1, kWidth}},
                                 {{0, 0, -boundary}, {side, 1, kWidth}},
                                 {{boundary, 0, 0}, {kWidth, 1, side}},
                                 {{-boundary, 0, 0}, {kWidth, 1, side}}};
    for (const auto& [at, size] : bars) {
        sh::Entity& bar = scene.CreateEntity("BoundaryBar", &outline);
        bar.SetLayer(sh::Layers::MiniMap);
        bar.SetLocalPosition(at);
        sh::MeshRenderer::Add(bar, sh::Meshes::Box(), colors::kDanger, size).material.emissive = colors::kDanger;
    }
}

}  // namespace

void RegisterMainLevel(sh::Engine& engine) {
    const sh::Template& shipTemplate = engine.Templates().Require("PlayerShip");
    engine.RegisterScene("MainLevel", [&shipTemplate](sh::Scene& scene) {
        BuildBattlefield(scene);
        // Off the candidate grid, whose points include x = z = 0, the spot things overflow to.
        sh::Entity& ship = scene.Spawn(shipTemplate, {250, 0, 250}, sh::math::kIdentity);
        const sh::GameController& layout = *BuildMapGenerator(scene).Get<sh::GameController>();
        sh::Entity& eye = BuildCameras(scene);
        eye.Parent()->Get<sh::CameraBoom>()->player = ship.Ref();
        const float boundary = layout.FieldReach() + sh::BattleOverlay::kBoundaryMargin;
        BuildBoundaryOutline(scene, boundary);
        sh::Entity& particles = scene.CreateEntity("Particles");
        particles.SetTag(sh::ParticlePool::kTag);
        particles.Add<sh::ParticlePool>();
        sh::Entity& hudRoot = BuildHud(scene);
        sh::Entity& overlayRoot = BuildPauseOverlay(scene);
        sh::Entity& storeRoot = BuildStoreDialog(scene);
        sh::Entity& upgradesRoot = BuildUpgradeMenu(scene);

        sh::Player& player = *ship.Get<sh::Player>();
        sh::UserInterface& hud = *hudRoot.Get<sh::UserInterface>();
        sh::Ref<sh::PauseCanvas> overlay(overlayRoot.Get<sh::PauseCanvas>());
        sh::Ref<sh::WeaponStore> store(storeRoot.Get<sh::WeaponStore>());
        player.playerHud = &hud;
        player.pauseCanvas = overlay;
        overlay->account = [&scene] { return ReadAccount(scene); };
        player.weaponStore = storeRoot.Ref();
        hud.player = ship.Ref();
        store->player = ship.Ref();
        store->hud = &hud;
        sh::Ref<sh::UpgradeMenu> upgrades(upgradesRoot.Get<sh::UpgradeMenu>());
        upgrades->player = ship.Ref();
        sh::AudioControls& sound = scene.CreateEntity("Sound").Add<sh::AudioControls>();
        sound.music = "BattleMusic";
        sound.pauseCanvas = overlay;
        sh::BattleOverlay& marks = *hudRoot.Get<sh::BattleOverlay>();
        WatchBattle(marks, ship);
        marks.camera = eye.Ref();
        marks.miniMap = scene.FindWithTag("MiniMap")->Ref();
        marks.boundary = boundary;
        sh::ShipFeedback& feel = *ship.Get<sh::ShipFeedback>();
        feel.camera = eye.Ref();
        feel.healthBar = hud.healthBar;

        // The HUD's top row (kHudRow), 6 apart: PAUSE, STORE, UPGRADES, then the credits offer's
        // "+1000" (CreditsOffer.cpp, from 242, 64 x 64).
        sh::Button& pause = AddHudRowButton(hudRoot, "PauseButton", "PAUSE", 0, 64);
        pause.onClick = [overlay] {
            if (overlay) overlay->PauseGame();
        };
        sh::Button& shop = AddHudRowButton(hudRoot, "StoreButton", "STORE", 70, 64);
        shop.onClick = [store] {
            if (store) store->ActivateDialog();
        };
        sh::Button& upgrade = AddHudRowButton(hudRoot, "UpgradesButton", "UPGRADES", 140, 96);
        upgrade.onClick = [upgrades] {
            if (upgrades) upgrades->ActivateDialog();
        };
        BuildCreditsOffer(scene, ship, hudRoot);
        sh::Label& pad = AddLabel(hudRoot, "GamepadIcon", "GAMEPAD", {0, 0}, {26, 168}, {120, 22}, 18, colors::kHull);
        ship.Get<sh::ConfiguredJoystick>()->joystickIcon = pad.GetEntity().Ref();
        sh::TipCoach& tips = *scene.FindBehaviour<sh::TipCoach>();
        tips.player = ship.Ref();
        tips.gamePad = ship.Get<sh::ConfiguredJoystick>();
        tips.carrierMarked = [overlay = sh::Ref<sh::BattleOverlay>(&marks)] {
            if (!overlay) return false;
            const auto& markers = overlay->Markers();
            return std::any_of(markers.begin(), markers.end(), [](const sh::BattleOverlay::Marker& m) {
                return m.kind == sh::BattleOverlay::MarkerKind::Carrier;
            });
        };
    });
}

}  // namespace content
