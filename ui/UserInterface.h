// The battle's heads-up display: labels, bars, the crate picture, the throttle slider and one
// message line. It keeps no game state: the ship pushes every change in, and the only value that
// flows back is the throttle when the player drags its slider.
// Random draws: none.
#pragma once
#include <cmath>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Widgets.h"

namespace sh {

class UserInterface : public Behaviour {
public:
    EntityRef player;            // the ship; its Cockpit receives throttle changes
    Ref<Label> coinCount;        // credits
    Ref<Label> destroyedText;    // enemies destroyed
    Ref<Label> weaponText;       // selected weapon and its ammunition
    Ref<Label> coordinatesText;  // ship position
    Ref<Label> messageText;      // the message line
    Ref<Label> crateText;        // carried-crate caption
    Ref<Label> mineText;         // mines left
    Ref<Label> shieldText;       // current/maximum
    Ref<Label> energyText;       // current/maximum
    Ref<Label> healthText;       // current/maximum
    Ref<Slider> healthBar;       // fractions 0 to 1
    Ref<Slider> shieldBar;
    Ref<Slider> energyBar;
    Ref<Slider> throttleBar;     // also an input
    Ref<Image> crateImage;       // colour of the carried crate
    EntityRef crateImageObject;  // shown only while a crate is carried
    EntityRef mineImageObject;   // shown once mines are unlocked
    EntityRef mineButtonObject;  // the on-screen mine button; shown with the mine counter
    EntityRef shieldBarObject;   // shown once the shield is bought
    EntityRef shieldTextObject;  // shown once the shield is bought
    Sprite redBox;               // station type 3
    Sprite blueBox;              // station type 2
    Sprite purpleBox;            // station type 4 and any other non-zero value
    Sprite greenBox;             // station type 1

    void Start() override;

    void SetMessageText(const std::string& message, float time);
    void SetCoinCount(int count);
    void SetDestroyedCount(int destroyed);
    void SetMines(int inMines);
    void EnableMineObject();
    void SetWeaponText(const std::string& inWeaponText);
    void SetCoordinates(float inX, float inY);
    void SetHealthBar(float health, float maxHealth);
    void SetShield(float shield, float maxShield);
    void SetEnergyBar(float energy, float maxEnergy);
    void EnableShieldText();
    void SetTargetType(int inType);
    void SetThrottle(float inValue);
    void HandleThrottleChange();

private:
    void ClearMessageText();

    bool throttleAdjusting = false;  // re-entry guard between the slider and the ship
    Color healthFill;                // the hull bar's authored colour, while the hull holds up
    double shownX_ = std::nan("");   // the position shown, in hundredths (none yet)
    double shownY_ = std::nan("");
    CallId clearMessageText_ = RegisterCall("ClearMessageText", &UserInterface::ClearMessageText);
};

}  // namespace sh
