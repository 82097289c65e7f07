/*
 * Turns changes in a ship's gauges into sounds, screen tints, popups and camera shake. Update runs
 * Watch, which compares the gauges with the values of the frame before and raises effect levels to
 * 1, and then Animate, which lowers those levels and applies them to the camera and the glows.
 * OnGui draws from the same levels and popups without changing them. Start has to come first,
 * because it records the resting camera position, glows and bar colour that the effects are
 * computed from.
 */
#include "ui/ShipFeedback.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/WorldSound.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Texture.h"
#include "settings/SettingsTable.h"
#include "ui/Cockpit.h"
#include "ui/ScreenEdge.h"

namespace sh {

namespace {

constexpr float kFlashTime = 0.35f;    // seconds for a full flash or shake to die away
constexpr float kShimmerTime = 0.4f;
constexpr float kArcTime = 0.8f;
constexpr float kArcHalfAngle = 0.45f;  // radians either side of the hit's direction
constexpr float kShakeUnits = 1.2f;    // largest camera offset, world units
constexpr Color kFlashRed{1.0f, 0.12f, 0.1f, 1.0f};
constexpr Color kShimmerBlue{0.45f, 0.8f, 1.0f, 1.0f};
constexpr Color kWarningRed{1.0f, 0.25f, 0.25f, 1.0f};

// Alpha stays as it is, so scaling a glow changes its brightness but not its opacity.
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Mixed(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
float Fall(float level, float dt, float time) { return std::max(0.0f, level - dt / time); }

}  // namespace

void ShipFeedback::Start() {
    ship = GetEntity().Get<Cockpit>();
    reduceMotion = setting::ReduceMotion.Read(StoredSettings()) != 0;
    if (ship) {
        // Starting from the current gauges keeps the first Watch from showing the opening credits
        // as a payment.
        lastHealth = ship->Health();
        lastShield = ship->Shield();
        lastCredits = ship->credits();
    }
    if (camera) cameraHome = camera->LocalPosition();
    if (shieldShell) shellEmissive = shieldShell->material.emissive;
    if (engineGlow) engineEmissive = engineGlow->material.emissive;
    if (healthBar) barColor = healthBar->fillColor;
    blank = std::make_shared<Texture>(1, 1, Color{1, 1, 1, 1});
}

void ShipFeedback::Update() {
    if (!ship) return;
    Watch();
    Animate(Time().DeltaTime());
}

void ShipFeedback::Watch() {
    const float health = ship->Health();
    const float shield = ship->Shield();
    // The comparisons must come before the last values are renewed below. A hit that lowers both
    // gauges raises one arc but plays both cues.
    if (health < lastHealth || shield < lastShield) {
        arc = 1.0f;
        arcFrom = ship->LastHitFrom();
    }
    if (health < lastHealth) {
        PlayCueAt(*this, "HullHit");
        // Nothing else raises these two levels, so with reduced motion they stay at 0 and the code
        // that applies them needs no check of its own.
        if (!reduceMotion) flash = shake = 1.0f;
    }
    if (shield < lastShield) {
        PlayCueAt(*this, "ShieldHit");
        shimmer = 1.0f;
    }
    // The popup shows the net rise since the last frame, so 100 to 150 gives "+50" even if it came
    // in two payments. Its position is fixed here and does not follow the ship.
    if (ship->credits() > lastCredits)
        popups.push_back({fmt::format("+{}", ship->credits() - lastCredits), GetEntity().Position()});
    lastHealth = health;
    lastShield = shield;
    lastCredits = ship->credits();

    const bool low = health > 0.0f && health < ship->MaxHealth() * 0.2f;
    // The time scale test keeps a warning that is already due from sounding during a pause. A hull
    // that recovers does not reset `warningDue`, so falling low again soon still waits out the
    // period.
    if (low && Time().TimeScale() > 0.0f && Time().Time() >= warningDue) {
        PlayCueAt(*this, "LowHull");
        warningDue = Time().Time() + kWarningPeriod;
    }
    if (healthBar) {
        if (low) pulse += Time().DeltaTime();
        if (Watched()) healthBar->fillColor = low ? Mixed(barColor, kWarningRed, 0.5f + 0.5f * std::sin(pulse * 9.0f)) : barColor;
    }
}

void ShipFeedback::Animate(float dt) {
    flash = Fall(flash, dt, kFlashTime);
    shake = Fall(shake, dt, kFlashTime);
    shimmer = Fall(shimmer, dt, kShimmerTime);
    arc = Fall(arc, dt, kArcTime);
    if (camera) {
        const float t = Time().Time();
        // Squaring makes the shake drop off quickly and end softly: at level 0.5 the offset is at
        // most 0.3 units per axis, not 0.6.
        const float k = shake * shake * kShakeUnits;
        // Offsets are added to the resting position, not the current one, so they never build up
        // and the camera is exactly home once the level is 0.
        camera->SetLocalPosition(cameraHome + Vec3(std::sin(t * 71.0f), std::sin(t * 53.0f + 1.3f), std::sin(t * 61.0f + 2.1f)) * k);
    }
    for (Popup& p : popups) p.age += dt;
    popups.erase(std::remove_if(popups.begin(), popups.end(), [](const Popup& p) { return p.age >= kPopupLife; }),
                 popups.end());
    if (!Watched()) return;  // the glows only show, and each watched frame sets them afresh
    // The ripple is driven by the level itself, about six waves as it falls from 1 to 0, and ends
    // on the authored glow.
    if (shieldShell) shieldShell->material.emissive = Mixed(shellEmissive, kShimmerBlue, shimmer * (0.6f + 0.4f * std::sin(shimmer * 40.0f)));
    if (engineGlow) engineGlow->material.emissive = Scaled(engineEmissive, 0.25f + 1.1f * ship->Throttle());
}

void ShipFeedback::OnGui(Gui& gui) {
    const Screen& screen = GetScreen();
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    if (flash > 0.0f) {
        // Three bands, fainter inwards, along each edge.
        const float band = 0.025f * std::min(w, h);
        // On a 1920 by 1080 screen the bands are 27 pixels thick at insets 0, 27 and 54, with
        // full-flash alphas of 0.55, 0.275 and about 0.18.
        for (int i = 0; i < 3; ++i) {
            const float inset = band * static_cast<float>(i);
            Color tint = kFlashRed;
            tint.a = 0.55f * flash / static_cast<float>(i + 1);
            gui.DrawTexture({inset, inset, w - 2 * inset, band}, blank, tint);
            gui.DrawTexture({inset, h - inset - band, w - 2 * inset, band}, blank, tint);
            // The side strips leave out the rows already covered by the two strips above, so the
            // corners are not tinted twice.
            gui.DrawTexture({inset, inset + band, band, h - 2 * inset - 2 * band}, blank, tint);
            gui.DrawTexture({w - inset - band, inset + band, band, h - 2 * inset - 2 * band}, blank, tint);
        }
    }
    const Camera* view = camera ? camera->Get<Camera>() : nullptr;
    if (!view) return;
    if (arc > 0.0f) DrawHitArc(gui, *camera);
    for (const Popup& p : popups) {
        const Vec3 at = view->WorldToScreenPoint(p.at, screen);
        if (at.z <= 0.0f) continue;
        const float rise = p.age / kPopupLife;
        Color gold = Color::Rgb(0xffc933);
        gold.a = 1.0f - rise * rise;
        // Screen points count y from the bottom and the GUI from the top, hence the flip. The
        // label starts 60 pixels above the point and ends near 130.
        gui.Label({at.x + 20.0f, h - at.y - 60.0f - 70.0f * rise, 200.0f, 40.0f}, p.text, gold);
    }
}

// Dots along a circle through the screen's edge point toward the hit's source, brightest at the
// middle of the arc.
void ShipFeedback::DrawHitArc(Gui& gui, const Entity& eye) const {
    const Screen& screen = GetScreen();
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    const float dot = 0.018f * std::min(w, h);
    const Vec2 centre(w / 2, h / 2);
    const Rect frame{dot, dot, w - 2 * dot, h - 2 * dot};
    const Vec2 toward = ScreenAxes::Of(eye).Toward(GetEntity().Position(), arcFrom);
    // The radius depends on the direction: on a wide screen a hit from the side gets a larger
    // circle than one from above.
    const float radius = glm::length(EdgePoint(frame, centre, toward) - centre);
    const float heading = std::atan2(toward.y, toward.x);
    constexpr int kDots = 11;
    for (int i = 0; i < kDots; ++i) {
        const float k = static_cast<float>(i) / (kDots - 1) * 2.0f - 1.0f;  // -1..1 along the arc
        const float a = heading + k * kArcHalfAngle;
        const Vec2 at = centre + Vec2(std::cos(a), std::sin(a)) * radius;
        Color tint = kFlashRed;
        tint.a = 0.9f * arc * (1.0f - 0.6f * std::fabs(k));
        gui.DrawTexture({at.x - dot / 2, at.y - dot / 2, dot, dot}, blank, tint);
    }
}

}  // namespace sh
