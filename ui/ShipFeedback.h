// What a hit, a payment or a failing hull feels like to the player. It watches the ship's gauges
// every frame instead of being told, so every source of harm or money counts alike: a drop of the
// hull is a hull hit, a drop of the shield a shield hit, a rise of the credits a payment.
//   hull hit     "HullHit", a red flash at the screen's edges and a short shake of the camera
//   shield hit   "ShieldHit" and a blue shimmer over the bubble
//   any hit      an arc on the screen's edge toward where the hit came from
//   credits      a "+N" popup rising from the ship
//   low hull     below a fifth (and not destroyed) the health bar pulses and "LowHull" sounds
//                every kWarningPeriod seconds
//   engine       the engine's glow follows the throttle
// Everything runs on game time, so a paused battle holds still. With the stored ReduceMotion
// setting there is no shake and no flash; sounds, shimmer, pulse, popups and the hit arc stay. A
// frame nobody watches keeps the sounds, the levels, the popups and the camera's shake (pointer rays
// start at the camera, so a watched and an unwatched run must place it alike) and skips setting the
// glows and the hull bar's colour, which each watched frame sets afresh from the levels.
// Random draws: none.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Render.h"
#include "engine/ui/Widgets.h"

namespace sh {

class Cockpit;
class Texture;

class ShipFeedback : public Behaviour {
public:
    static constexpr float kWarningPeriod = 1.5f;  // game seconds between low-hull warnings
    static constexpr float kPopupLife = 1.2f;      // game seconds a credit popup shows

    EntityRef camera;               // the main camera, shaken on hull hits (its local position)
    Ref<MeshRenderer> shieldShell;  // the bubble's renderer, shimmering on shield hits
    Ref<MeshRenderer> engineGlow;   // the engine's renderer, as bright as the throttle
    Ref<Slider> healthBar;          // the HUD's hull bar, pulsing when low

    void Start() override;
    void Update() override;
    void OnGui(Gui& gui) override;

private:
    friend struct ShipFeedbackProbe;  // tests read the effects' levels

    struct Popup {
        std::string text;
        Vec3 at;          // world position it rises from
        float age = 0.0f;
    };

    void Watch();
    void Animate(float dt);
    void DrawHitArc(Gui& gui, const Entity& eye) const;

    Cockpit* ship = nullptr;         // on the same entity, which outlives this behaviour
    bool reduceMotion = false;
    float lastHealth = 0.0f;
    float lastShield = 0.0f;
    int lastCredits = 0;
    float flash = 0.0f;              // 1 right after a hull hit, falling to 0
    float shake = 0.0f;              // the same for the camera's shake
    float shimmer = 0.0f;            // the same for the bubble's shimmer
    float arc = 0.0f;                // the same for the hit arc
    Vec3 arcFrom{0.0f};              // where the last hit came from
    float warningDue = 0.0f;         // game time of the next low-hull warning
    float pulse = 0.0f;              // phase of the hull bar's pulse, seconds
    std::vector<Popup> popups;
    Vec3 cameraHome{0.0f};           // the camera's local position at rest
    Color shellEmissive;             // the authored glows, which the effects scale
    Color engineEmissive;
    Color barColor;
    std::shared_ptr<Texture> blank;  // white, tinted for the edge flash
};

}  // namespace sh
