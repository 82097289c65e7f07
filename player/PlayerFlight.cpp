// The ship's per-frame step: controls from three sources (on-screen virtual buttons, the named
// input buttons, and the mapped gamepad, which takes over every action it maps), then steering and
// motion. Every action has a key and an on-screen button as well as a gamepad control: mines
// ("DropMines"), pause ("Pause": Escape, P, gamepad Start) and turning ("TurnLeft"/"TurnRight").
// Operations: Update, Throttle, HandleMovement, FollowScreen, InDeadZone, WarpJump.
//
// Steering runs in this order each frame: the turn keys or else the gamepad's "Yaw" turn, then one
// pointer, either the mouse while it is the pointer in use (Input::MousePoints: it moved since a
// key, pad or touch was used; it steers without a press) or the first touch off the button strip,
// off every widget and outside the dead zone. Both pointers follow "InvertControls": normally the
// ship turns to face the pointed spot, inverted away from it; a touch by touch steering or swipe
// steering as stored in the settings. The ship then flies along its facing at its throttle speed.
// The steering geometry follows the screen's size. Nothing is read while the game is paused.
//
// Held keys act in game time, whatever the frame rate: the turn keys turn kKeyTurnSlow degrees a
// second for the first kKeyTurnRamp seconds, then kKeyTurnFast; a throttle key steps once when
// pressed and, held past kThrottleHoldDelay, moves the throttle kThrottleSweep of its range a
// second. Each frame takes the part of its length that falls past a threshold, so a frame that
// straddles one is split exactly. The gamepad's "Yaw" keeps its turn per frame.
#include <algorithm>
#include <optional>

#include "controls/ConfiguredJoystick.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "settings/SettingsTable.h"
#include "player/Player.h"
#include "ui/PauseCanvas.h"
#include "ui/UserInterface.h"

namespace sh {

namespace {

constexpr float kGamepadTurn = 12.0f;     // degrees per frame at axis value 1
constexpr float kSwipeTurn = 15.0f;       // degrees per pixel of finger movement per second
constexpr float kTouchRayLength = 1000.0f;
constexpr float kThrottleStep = 2.0f;
constexpr float kKeyTurnSlow = 150.0f;    // degrees a second while a turn key is newly held
constexpr float kKeyTurnRamp = 0.3f;      // seconds held at the slow rate
constexpr float kKeyTurnFast = 300.0f;    // degrees a second after that
constexpr float kThrottleHoldDelay = 0.3f;  // seconds a throttle key is held before it sweeps
constexpr float kThrottleSweep = 1.0f;      // of the throttle's full range a second
constexpr float kResumeWindow = 0.3f;       // seconds between two presses that resume after docking

// The seconds of a frame of length dt, held from `held` on, that fall past `threshold`.
float PastThreshold(float threshold, float held, float dt) {
    return std::max(held + dt - threshold, 0.0f) - std::max(held - threshold, 0.0f);
}

// Advances `held` by a frame while `down`, or back to 0, and returns the frame's seconds past
// `threshold` (0 when not down).
float HoldFrame(float& held, bool down, float threshold, float dt) {
    if (!down) {
        held = 0.0f;
        return 0.0f;
    }
    const float past = PastThreshold(threshold, held, dt);
    held += dt;
    return past;
}

// Where a ray from the main camera through `pixel` first hits a solid collider.
std::optional<Vec3> PointedAt(const Behaviour& b, Vec2 pixel, std::optional<float> maxDistance) {
    const Camera* camera = Camera::Main(b.GetScene());
    if (!camera) return std::nullopt;
    const auto hit = b.Physics().Raycast(camera->ScreenPointToRay(pixel, b.GetScreen()), maxDistance);
    if (!hit) return std::nullopt;
    return hit->point;
}

// Turns `ship` level along `direction`; a pointer right under the ship gives no direction, and the
// ship keeps its heading rather than snapping to the world's forward.
void FaceLevel(Entity& ship, Vec3 direction) {
    direction.y = 0.0f;
    if (direction.x == 0.0f && direction.z == 0.0f) return;
    ship.SetRotation(math::LookRotation(direction));
}

void Turn(Entity& ship, float degrees) { ship.SetLocalRotation(math::TurnAboutOwnUp(ship.LocalRotation(), degrees)); }

}  // namespace

void Player::Update() {
    FollowScreen();
    if (Time().TimeScale() == 0.0f) {
        SetCoordinates();  // stopped after frames nobody watched (a resumed match), it still shows where it is
        return;
    }
    const Input& in = GetInput();
    bool throttleUp = in.VirtualButtonDown("ThrottleUp") || in.GetButtonDown("ThrottleUp");
    bool throttleDown = in.VirtualButtonDown("ThrottleDown") || in.GetButtonDown("ThrottleDown");
    bool fire = in.VirtualButton("Fire") || (in.MousePresent() && in.GetButton("Fire"));
    bool change = in.VirtualButtonDown("ChangeWeapon") || in.GetButtonDown("ChangeWeapon");
    bool mines = in.VirtualButtonDown("DropMines") || in.GetButtonDown("DropMines");
    const bool pause = in.GetButtonDown("Pause");

    ConfiguredJoystick* pad = gamePad.Get();
    const bool padThrottlesUp = pad && pad->ButtonValid("ThrottleUp");
    const bool padThrottlesDown = pad && pad->ButtonValid("ThrottleDown");
    if (pad) {
        if (padThrottlesUp) throttleUp = pad->GetButtonDown("ThrottleUp");
        if (padThrottlesDown) throttleDown = pad->GetButtonDown("ThrottleDown");
        if (pad->ButtonValid("Fire")) fire = pad->GetButton("Fire");
        if (pad->ButtonValid("SwitchWeapons")) change = pad->GetButtonDown("SwitchWeapons");
        if (pad->ButtonValid("DropMines")) mines = pad->GetButtonDown("DropMines");
    }
    if (mines) DropMines();
    const bool padPause = pad && pad->ButtonValid("Pause") && pad->GetButtonDown("Pause");
    if ((pause || padPause) && pauseCanvas) pauseCanvas->PauseGame();

    // Held keys sweep the throttle; a mapped gamepad control leaves its keys out.
    const bool keysUp = !padThrottlesUp && in.GetButton("ThrottleUp");
    const bool keysDown = !padThrottlesDown && in.GetButton("ThrottleDown");
    Throttle(throttleUp, throttleDown, keysUp, keysDown);
    if (fire) FireShot();
    if (change) SwitchWeapon();
    HandleMovement();
}

// Up is not capped at the maximum (49 goes to 51); down stops at 0. A held key's sweep stops at
// the ends of the range.
void Player::Throttle(bool upPressed, bool downPressed, bool upHeld, bool downHeld) {
    const float dt = Time().DeltaTime();
    const float sweepUp = HoldFrame(throttleUpHeld_, upHeld, kThrottleHoldDelay, dt) * kThrottleSweep * maxSpeed;
    const float sweepDown = HoldFrame(throttleDownHeld_, downHeld, kThrottleHoldDelay, dt) * kThrottleSweep * maxSpeed;
    bool moved = false;
    if (upPressed && speed < maxSpeed) {
        const bool resume = ResumeAfterDocking();
        speed = resume ? speedBeforeDocking_ : speed + kThrottleStep;
        if (resume) speedBeforeDocking_ = 0.0f;
        moved = true;
    }
    if (downPressed && speed > -10.0f) {
        speed = std::max(speed - kThrottleStep, 0.0f);
        moved = true;
    }
    if (sweepUp > 0.0f && speed < maxSpeed) {
        speed = std::min(speed + sweepUp, maxSpeed);
        moved = true;
    }
    if (sweepDown > 0.0f && speed > 0.0f) {
        speed = std::max(speed - sweepDown, 0.0f);
        moved = true;
    }
    if (moved && playerHud) playerHud->SetThrottle(speed / maxSpeed);
}

// After a docking stopped the ship, the first throttle-up press steps as any and a second one
// within kResumeWindow brings back the speed from before the docking; either way the chance is
// used up by the second press.
bool Player::ResumeAfterDocking() {
    if (!(speedBeforeDocking_ > 0.0f)) return false;
    const float now = Time().Time();
    if (resumePressAt_ < 0.0f) {
        resumePressAt_ = now;
        return false;
    }
    const bool resume = now - resumePressAt_ <= kResumeWindow;
    if (!resume) speedBeforeDocking_ = 0.0f;
    return resume;
}

void Player::HandleMovement() {
    Entity& ship = GetEntity();
    const Input& in = GetInput();
    const int screenWidth = GetScreen().width;

    // The turn keys, while one of them is held, or else the stick.
    const float keyTurn = (in.GetButton("TurnRight") ? 1.0f : 0.0f) - (in.GetButton("TurnLeft") ? 1.0f : 0.0f);
    if (keyTurn != turnKeyDirection_) turnKeyHeld_ = 0.0f;  // a new hold, or the other way
    turnKeyDirection_ = keyTurn;
    ConfiguredJoystick* pad = gamePad.Get();
    if (keyTurn != 0.0f) {
        const float dt = Time().DeltaTime();
        const float fast = HoldFrame(turnKeyHeld_, true, kKeyTurnRamp, dt);
        yaw = keyTurn * (kKeyTurnSlow * (dt - fast) + kKeyTurnFast * fast);
        Turn(ship, yaw);
    } else if (pad && pad->AxisValid("Yaw")) {
        yaw = pad->GetAxis("Yaw") * kGamepadTurn;
        Turn(ship, yaw);
    }

    const bool inverted = setting::InvertControls.Read(StoredSettings()) == 1;
    // Faces the spot p level, or away from it when inverted.
    const auto face = [&](Vec3 p) { FaceLevel(ship, inverted ? ship.Position() - p : p - ship.Position()); };
    if (in.MousePoints()) {
        const Vec2 m = in.MousePosition();
        if (m.x < static_cast<float>(screenWidth - 2 * xSectionSize) && !InDeadZone(m) && !in.MouseOnWidget()) {
            if (const auto p = PointedAt(*this, m, std::nullopt)) face(*p);
        }
    } else {
        for (const Touch& t : in.Touches()) {
            if (t.position.x >= static_cast<float>(screenWidth - 3 * xSectionSize) || InDeadZone(t.position) || t.onWidget)
                continue;
            if (setting::Steering.Read(StoredSettings()) != 0) {
                if (const auto p = PointedAt(*this, t.position, kTouchRayLength)) face(*p);
            } else {
                yaw = Time().DeltaTime() * t.deltaPosition.x * (inverted ? -kSwipeTurn : kSwipeTurn);
                Turn(ship, yaw);
            }
            break;
        }
    }

    if (body_) body_->SetVelocity(ship.Forward() * speed);
    SetCoordinates();
}

void Player::FollowScreen() {
    const Screen& screen = GetScreen();
    if (xSectionSize == screen.width / 13 && ySectionSize == screen.height / 7) return;
    xSectionSize = screen.width / 13;
    ySectionSize = screen.height / 7;
    xBoundLeft = 6 * xSectionSize;
    xBoundRight = 7 * xSectionSize;
    yBoundUp = 3 * ySectionSize;
    yBoundDown = 4 * ySectionSize;
}

bool Player::InDeadZone(Vec2 p) const {
    return static_cast<float>(xBoundLeft) < p.x && p.x < static_cast<float>(xBoundRight) &&
           static_cast<float>(yBoundUp) < p.y && p.y < static_cast<float>(yBoundDown);
}

void Player::WarpJump() {}

}  // namespace sh
