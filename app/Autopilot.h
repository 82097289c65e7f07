// A built-in pilot for the player's ship, the yardstick of a player of middling skill in simulated
// matches. It presses only what a person has: the turn keys (A, D, held while the aim is off the
// nose, so they turn slowly at first and then fast), the throttle keys (W, S, tapped: one step a
// press; after a docking the second tap brings back the speed from before), fire (Space, with the mouse resting in the middle of the screen, where
// it does not steer; the fire key counts only with a mouse present), the weapon switch (Q), the
// mine drop (E), and the mouse's left button on the screens' buttons. It decides from what a person
// sees on the field, the HUD and the screens' price labels.
//
// Its plan, each frame; the first step that applies is what it does:
// 1. Shop. The first entry of kShoppingList that is wanted and on offer is bought once the credits
//    cover it, and nothing later in the list before it: the HUD's STORE or UPGRADES button, the
//    offer, then Done, a click (button down, then up a frame later) at a time. Game time stands
//    meanwhile, as it does for a person.
// 2. Retreat. With the hull under kRetreatBelow and the shield under kShieldDown (until the hull
//    is back over kRecoveredAbove or the shield over kShieldUp), it only trades, firing at nothing
//    but an enemy already on its nose; the list repairs the hull as soon as the credits allow.
// 3. Fight. An enemy unit within kFightRange: it turns on the nearest, leading it by how it moves,
//    fires once that is near the nose, and flies at half throttle. An enemy close behind it (being
//    chased) makes it drop mines, once they are bought.
// 4. Collect. Gold within kGoldReach: it flies through the nearest nugget (looked for every
//    kGoldLook game seconds).
// 5. Hunt. Armed (plasma or missiles bought), it flies to the nearest carrier (none left: the
//    nearest unit), where step 3 fights it. Against a carrier it fires missiles while it has
//    rounds, else plasma while the energy lasts, else the blaster; against fighters plasma or the
//    blaster.
// 6. Trade. Empty, it flies to the nearest station; loaded, to the nearest one of the crate's
//    colour, at full throttle. Flying into a station's docking sphere docks: the station stops the
//    ship (the throttle reads 0, which only a station does, as the pilot never throttles below
//    half) and it waits there for the crate the station sends, then opens the throttle again. A
//    station it is already inside without having docked (or where nothing came for kLongestWait)
//    is left and flown into again, since docking happens on the way in.
// Wherever it flies it passes the asteroids and station cores across its course on the side it is
// already on. While time stands for any other reason (pause, end screens) it lets go of every key
// and takes the mouse away, so it never presses a screen's buttons.
//
// It keeps a little state (the trip under way, the docking, the station it is leaving, the last
// taps, whether the missiles ran dry) and draws no random numbers.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/PilotView.h"
#include "engine/core/Handle.h"
#include "engine/core/Types.h"

namespace sh {

class Engine;
class Input;
class Player;
class Scene;
struct Screen;

class Autopilot {
public:
    static constexpr float kFightRange = 120.0f;    // enemies nearer than this are fought
    static constexpr float kChasedRange = 45.0f;    // an enemy this near behind it is chasing it
    static constexpr float kAimCone = 0.12f;        // radians either side of the nose held as "ahead" (a turn key's frame is at most 0.09)
    static constexpr float kDockingRadius = 70.0f;  // a station's docking sphere: nearer, the ship is inside
    static constexpr float kClearReach = 100.0f;    // far enough out to dock again on the way back in
    static constexpr float kLongestWait = 10.0f;    // game seconds docked with no crate before trying again
    static constexpr float kRetreatBelow = 0.4f;    // of the hull: trades and repairs
    static constexpr float kRecoveredAbove = 0.6f;  // of the hull: back to fighting
    static constexpr float kShieldDown = 0.25f;     // of the shield: under it, a low hull retreats
    static constexpr float kShieldUp = 0.6f;        // of the shield: over it, back to fighting
    static constexpr float kLowEnergy = 0.25f;      // of the energy: plasma waits for more
    static constexpr float kGoldReach = 150.0f;     // gold nearer than this is picked up
    static constexpr float kGoldLook = 0.25f;       // game seconds between two looks for gold

    // What the pilot is doing this frame.
    enum class Step { Idle, Shop, Retreat, Fight, Collect, Hunt, Trade };

    // Sets this frame's keys and mouse; call at the start of every frame, before the input is routed.
    void Fly(Engine& engine, Input& input);
    Step LastStep() const { return step_; }

private:
    struct Controls {
        bool left = false;
        bool right = false;
        bool throttleUp = false;
        bool throttleDown = false;
        bool fire = false;
        bool switchWeapon = false;
        bool dropMines = false;
    };
    // What a person reads off the HUD and the screens.
    struct Sight {
        float hull = 1.0f;    // fractions of the bars
        float shield = 1.0f;
        float energy = 1.0f;
        bool hasShield = false;
        bool plasma = false;  // bought
        bool missiles = false;
        bool mines = false;
        std::string weapon;   // the selected one's name, from the weapon label
    };
    // Finds the ship and the screens it reads once a match (a new scene has a new ship).
    bool FindShip(Scene& scene);
    Sight Look(const Player& player) const;
    Controls Decide(Scene& scene, Entity& ship, const Sight& sight, float now);
    // Starts a trip to the shops when the list says so; true when one is under way.
    bool PlanShopping(const Player& player, const Sight& sight, float now);
    // The next half of the trip's next click; false when the trip is over.
    bool Shop(const Scene& scene, const Screen& screen, float now, Vec2& mouse, bool& button);
    // The weapon to fire at `enemy`, from what is bought and left.
    std::string ChooseWeapon(const Sight& sight, bool carrier) const;
    // The point to head for on the way to `aim`: beside the first obstacle across the course.
    static Vec3 AroundObstacles(Scene& scene, Vec3 at, Vec3 aim);

    EntityRef ship_;                  // the player's ship, found once a match
    std::optional<content::PilotView> view_;  // and the screens it reads
    EntityRef leaving_;               // a station to get clear of before docking there
    EntityRef gold_;                  // the nugget it flies to
    float goldLookAt_ = 0.0f;         // game time of the next look for gold
    std::vector<std::string> trip_;   // the buttons still to click on the way through the shops
    bool buttonDown_ = false;         // the mouse button went down on trip_'s first last frame
    std::string passedOver_;          // an offer the last trip did not find on screen
    float passedOverUntil_ = 0.0f;    // game time until which it is not tried again
    float dockedSince_ = -1.0f;       // game time the ship was stopped at a station; below 0: not docked
    bool throttleTapped_ = false;     // W or S went down last frame: it comes up this one
    bool switchTapped_ = false;       // Q went down last frame
    float mineDropAt_ = -1.0f;        // game time of the last mine drop
    bool retreating_ = false;         // under kRetreatBelow, until kRecoveredAbove
    bool missilesOut_ = false;        // the weapon label read "Missiles: 0"; cleared by buying rounds
    Step step_ = Step::Idle;
};

}  // namespace sh
