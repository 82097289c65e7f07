// The battle's heads-up display: labels, bars, the crate picture, the throttle slider and one
// message line. It keeps no game state: the ship pushes every change in, and the only value that
// flows back is the throttle when the player drags its slider.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Widgets.h"

class UserInterface : public sh::Behaviour {
public:
    sh::EntityRef player;               // the ship; its Player receives throttle changes
    sh::Ref<sh::Label> coinCount;       // credits
    sh::Ref<sh::Label> destroyedText;   // enemies destroyed
    sh::Ref<sh::Label> weaponText;      // selected weapon and its ammunition
    sh::Ref<sh::Label> coordinatesText; // ship position
    sh::Ref<sh::Label> messageText;     // the message line
    sh::Ref<sh::Label> crateText;       // carried-crate caption
    sh::Ref<sh::Label> mineText;        // mines left
    sh::Ref<sh::Label> shieldText;      // current/maximum
    sh::Ref<sh::Label> energyText;      // current/maximum
    sh::Ref<sh::Label> healthText;      // current/maximum
    sh::Ref<sh::Slider> healthBar;      // fractions 0 to 1
    sh::Ref<sh::Slider> shieldBar;
    sh::Ref<sh::Slider> energyBar;
    sh::Ref<sh::Slider> throttleBar;    // also an input
    sh::Ref<sh::Image> crateImage;      // colour of the carried crate
    sh::EntityRef crateImageObject;     // shown only while a crate is carried
    sh::EntityRef mineImageObject;      // shown once mines are unlocked
    sh::EntityRef shieldBarObject;      // shown once the shield is bought
    sh::EntityRef shieldTextObject;     // shown once the shield is bought
    sh::Sprite redBox;                  // station type 3
    sh::Sprite blueBox;                 // station type 2
    sh::Sprite purpleBox;               // station type 4 and any other non-zero value
    sh::Sprite greenBox;                // station type 1

    UserInterface();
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
};
