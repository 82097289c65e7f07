// The ship's per-frame step: controls from three sources (on-screen virtual buttons, the named
// input buttons, and the mapped gamepad, which takes over every action it maps), then steering and
// motion. Every action has a key and an on-screen button as well as a gamepad control: mines
// ("DropMines"), pause ("Pause": Escape, P, gamepad Start) and turning ("TurnLeft"/"TurnRight",
// the same turn as the gamepad's "Yaw" at full tilt). Operations: Update, HandleMovement, FollowScreen,
// InDeadZone, WarpJump.
//
// Steering runs in this order each frame: the gamepad's "Yaw" turn or the turn keys, then one
// pointer, either the mouse (when present; it steers without a press) or the first touch off the
// button strip, off every widget and outside the dead zone, by touch steering or swipe steering as
// stored in the settings. The ship then flies along its facing at its throttle speed. The steering
// geometry follows the screen's size. Nothing is read while the game is paused.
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
    if (Time().TimeScale() == 0.0f) return;
    const Input& in = GetInput();
    bool throttleUp = in.VirtualButtonDown("ThrottleUp") || in.GetButtonDown("ThrottleUp");
    bool throttleDown = in.VirtualButtonDown("ThrottleDown") || in.GetButtonDown("ThrottleDown");
    bool fire = in.VirtualButton("Fire") || (in.MousePresent() && in.GetButton("Fire"));
    bool change = in.VirtualButtonDown("ChangeWeapon") || in.GetButtonDown("ChangeWeapon");
    bool mines = in.VirtualButtonDown("DropMines") || in.GetButtonDown("DropMines");
    const bool pause = in.GetButtonDown("Pause");

    ConfiguredJoystick* pad = gamePad.Get();
    if (pad) {
        if (pad->ButtonValid("ThrottleUp")) throttleUp = pad->GetButtonDown("ThrottleUp");
        if (pad->ButtonValid("ThrottleDown")) throttleDown = pad->GetButtonDown("ThrottleDown");
        if (pad->ButtonValid("Fire")) fire = pad->GetButton("Fire");
        if (pad->ButtonValid("SwitchWeapons")) change = pad->GetButtonDown("SwitchWeapons");
        if (pad->ButtonValid("DropMines")) mines = pad->GetButtonDown("DropMines");
    }
    if (mines) DropMines();
    const bool padPause = pad && pad->ButtonValid("Pause") && pad->GetButtonDown("Pause");
    if ((pause || padPause) && pauseCanvas) pauseCanvas->PauseGame();

    // Up is not capped at the maximum (49 goes to 51); down stops at 0.
    if (throttleUp && speed < maxSpeed) {
        speed += kThrottleStep;
        if (playerHud) playerHud->SetThrottle(speed / maxSpeed);
    }
    if (throttleDown && speed > -10.0f) {
        speed = std::max(speed - kThrottleStep, 0.0f);
        if (playerHud) playerHud->SetThrottle(speed / maxSpeed);
    }
    if (fire) FireShot();
    if (change) SwitchWeapon();
    HandleMovement();
}

void Player::HandleMovement() {
    Entity& ship = GetEntity();
    const Input& in = GetInput();
    const int screenWidth = GetScreen().width;

    // The turn keys stand in for the stick at full tilt while either is held.
    const float keyTurn = (in.GetButton("TurnRight") ? 1.0f : 0.0f) - (in.GetButton("TurnLeft") ? 1.0f : 0.0f);
    ConfiguredJoystick* pad = gamePad.Get();
    if (keyTurn != 0.0f || (pad && pad->AxisValid("Yaw"))) {
        yaw = (keyTurn != 0.0f ? keyTurn : pad->GetAxis("Yaw")) * kGamepadTurn;
        Turn(ship, yaw);
    }

    if (in.MousePresent()) {
        const Vec2 m = in.MousePosition();
        if (m.x < static_cast<float>(screenWidth - 2 * xSectionSize) && !InDeadZone(m) && !in.MouseOnWidget()) {
            if (const auto p = PointedAt(*this, m, std::nullopt)) FaceLevel(ship, ship.Position() - *p);
        }
    } else {
        for (const Touch& t : in.Touches()) {
            if (t.position.x >= static_cast<float>(screenWidth - 3 * xSectionSize) || InDeadZone(t.position) || t.onWidget)
                continue;
            const bool inverted = setting::InvertControls.Read(StoredSettings()) == 1;
            if (setting::Steering.Read(StoredSettings()) != 0) {
                if (const auto p = PointedAt(*this, t.position, kTouchRayLength))
                    FaceLevel(ship, inverted ? ship.Position() - *p : *p - ship.Position());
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
