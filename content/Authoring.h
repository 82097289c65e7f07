// Shared pieces of the authored battle: the palette, widget helpers and the registration functions
// of each content file. Content code builds entities; it holds no game rules.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "combat/ParticleEmitters.h"
#include "content/Balance.h"
#include "engine/core/Entity.h"
#include "engine/math/Math.h"
#include "engine/render/Render.h"
#include "engine/ui/Modal.h"
#include "engine/ui/Widgets.h"
#include "stations/TradeColours.h"

namespace sh {
class BattleOverlay;
}

namespace content {

// Palette: one hue per meaning, so the HUD and the battlefield read at a glance.
namespace colors {
inline const sh::Color kText = sh::Color::Rgb(0xe8f1ff);
inline const sh::Color kMuted = sh::Color::Rgb(0x8fa3bf);
inline const sh::Color kGold = sh::Color::Rgb(0xffc933);
inline const sh::Color kHull = sh::Color::Rgb(0x4cd964);
inline const sh::Color kShield = sh::Color::Rgb(0x3fa7ff);
inline const sh::Color kEnergy = sh::Color::Rgb(0xffa62b);
inline const sh::Color kMessage = sh::Color::Rgb(0x7ff7ff);
inline const sh::Color kPanel = sh::Color::Rgb(0x0b1220, 0.82f);
inline const sh::Color kDialog = sh::Color::Rgb(0x0d1628, 0.97f);  // a dialog's panel hides what is under it
inline const sh::Color kDim = sh::Color::Rgb(0x000000, 0.62f);      // the backdrop behind a dialog
inline const sh::Color kButton = sh::Color::Rgb(0x24406b, 0.92f);
inline const sh::Color kDanger = sh::Color::Rgb(0xff5a5a);
// The trade colours, by station type: stations, crates and their signs.
inline const sh::Color kTradeGreen = sh::Color::Rgb(0x3ee66b);   // 1
inline const sh::Color kTradeBlue = sh::Color::Rgb(0x3f8cff);    // 2
inline const sh::Color kTradeRed = sh::Color::Rgb(0xff4747);     // 3
inline const sh::Color kTradePurple = sh::Color::Rgb(0xb45cff);  // 4
}  // namespace colors

// The HUD's top row of buttons and its message line: from kHudRowLeft to kHudRowLeft + kHudRowWidth
// of the anchor kHudRow, which centres the row between the status panel (278 wide) and the
// mini-map (from 0.795 of the safe area's width) at every width down to the compact frame.
constexpr sh::Vec2 kHudRow{0.3975f, 0.0f};
constexpr float kHudRowLeft = -14.0f;
constexpr float kHudRowWidth = 306.0f;

// A widget child of `parent`, laid out in the 1280 x 720 reference frame.
template <class W>
W& AddWidget(sh::Entity& parent, const std::string& name, sh::Vec2 anchor, sh::Vec2 offset, sh::Vec2 size,
             sh::Vec2 pivot) {
    sh::Entity& e = parent.CreateChild(name);
    W& w = e.Add<W>();
    w.Place(anchor, offset, size, pivot);
    return w;
}

sh::Label& AddLabel(sh::Entity& parent, const std::string& name, const std::string& text, sh::Vec2 anchor,
                    sh::Vec2 offset, sh::Vec2 size, float fontSize, sh::Color color,
                    sh::TextAlign align = sh::TextAlign::Left);
sh::Button& AddButton(sh::Entity& parent, const std::string& name, const std::string& text, sh::Vec2 anchor,
                      sh::Vec2 offset, sh::Vec2 size);
// A 64-tall button of the HUD's top row, `x` from the row's left end.
sh::Button& AddHudRowButton(sh::Entity& hudRoot, const std::string& name, const std::string& text, float x, float width);
// Makes `root` a modal layer (engine/ui/Modal.h; set its cancelButton once the buttons exist) and
// gives it the dimmed full-screen backdrop that takes every click off the panel. Returns the backdrop.
sh::Image& MakeDialog(sh::Entity& root);
// A dialog that asks one question: MakeDialog's backdrop, a centred panel of `size` and the question
// across the panel's top in a box of `textSize`. Its answers go on the panel (AddAnswers).
struct Question {
    sh::Image& backdrop;
    sh::Entity& panel;
};
Question MakeQuestion(sh::Entity& root, sh::Vec2 size, const std::string& name, const std::string& text,
                      sh::Vec2 textSize, float fontSize);
// A dialog's two answers side by side under its question, 200 x 64 and 12 apart, `y` from the
// panel's top; the first takes the keys' focus, the second is the layer's cancel button (Escape, B
// and Start).
struct Answer {
    const char* name;
    const char* text;
    std::function<void()> onClick;
};
void AddAnswers(sh::Entity& panel, float y, Answer first, Answer second);
// A small run-time texture of one colour with a darker rim, for pictures on the HUD.
sh::Sprite BoxSprite(sh::Color color);
// The letters of the trade colours (G, B, R, P), so the colour is never the only sign of a crate's
// kind. Both are made once from one glyph table: boxes of each colour carrying its letter for the
// HUD's cargo box, and the letters as meshes (5 x 7 cubes of side 1/7, 1 along z) for crates and
// stations.
struct TradeBoxes {
    sh::Sprite green;
    sh::Sprite blue;
    sh::Sprite red;
    sh::Sprite purple;
};
const TradeBoxes& TradeBoxSprites();
const sh::TradeLetters& TradeLetterMeshes();

// Shot templates, one per level: a look scaled by each level's size, a kinematic body and a
// trigger sphere, the named explosion; a fired shot (not a mine) flashes at its gun and leaves a
// trail of its colour.
struct ShotLook {
    std::shared_ptr<const sh::Mesh> mesh;
    sh::Color color;
    sh::Vec3 scale;
    const char* sound = nullptr;  // cue heard where the shot is fired or the mine dropped
    float trailRate = 50.0f;      // trail particles a second
    float trailLife = 0.18f;      // seconds a trail particle lasts
};
struct ShotKind {
    bool guided = false;        // homes on a target and can be shot down
    bool mine = false;          // dropped, not fired: no flash, no trail
    bool unitBolt = false;      // fired by computer units: its damage follows the difficulty
};
void AddShots(sh::TemplateRegistry& templates, const ShotLook& look, std::span<const ShotDef> levels,
              const char* explosion, ShotKind kind);

// Registration by content file.
void RegisterSounds(sh::Engine& engine);    // every cue and the two music loops
void RegisterEffects(sh::Engine& engine);   // explosions and gold pickups
void RegisterArsenal(sh::Engine& engine);   // shot and mine templates
void RegisterStations(sh::Engine& engine);  // crates, stations and beacons
void RegisterUnits(sh::Engine& engine);     // carriers, fighters and their bolts
void RegisterAsteroids(sh::Engine& engine);  // asteroid fields, rocks and planets
void RegisterPlayerShip(sh::Engine& engine);
void RegisterMainLevel(sh::Engine& engine);
void RegisterMainMenu(sh::Engine& engine);   // the menu's pages

// The ship's four weapons as children of `ship`, with their fire points and mine drop points,
// entered into the ship's Player.
void BuildArsenal(sh::Entity& ship);

// The battle's screens, built into `scene`; each returns its root entity.
sh::Entity& BuildHud(sh::Scene& scene);
// Tells the HUD's battle overlay what it shows of the field, as seen from `ship` (BattleWatch.cpp).
void WatchBattle(sh::BattleOverlay& overlay, sh::Entity& ship);
sh::Entity& BuildPauseOverlay(sh::Scene& scene);
sh::Entity& BuildStoreDialog(sh::Scene& scene);
// The menu's volume sliders and reduce-motion toggle, a panel at the top right of `parent`, 296 tall.
sh::Entity& BuildSoundSettings(sh::Entity& parent);
sh::Entity& BuildUpgradeMenu(sh::Scene& scene);
// The credits offer for `ship`: its button in the HUD row of `hudRoot`, and its dialog.
sh::Entity& BuildCreditsOffer(sh::Scene& scene, sh::Entity& ship, sh::Entity& hudRoot);
// The map generator of the battle, with the templates it places.
sh::Entity& BuildMapGenerator(sh::Scene& scene);

}  // namespace content
