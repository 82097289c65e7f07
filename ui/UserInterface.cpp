// The HUD's text formats: plain decimal integers, floats in their shortest general form that reads
// back to the same value ("300/300", "67.5", "1e+16"), and positions with two decimals rounded half
// away from zero ("Position: -12.50 -- 148.07"), never "-0.00".
#include "ui/UserInterface.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/audio/WorldSound.h"
#include "engine/core/Entity.h"
#include "engine/core/FloatText.h"
#include "ui/Cockpit.h"

namespace sh {

namespace {

constexpr float kHullAmber = 0.5f;
constexpr float kHullRed = 0.25f;
const Color kHullAmberColour = Color::Rgb(0xffb020);
const Color kHullRedColour = Color::Rgb(0xff3b30);

// Rounded half away from zero to hundredths, counted in hundredths.
double Hundredths(float v) { return std::round(static_cast<double>(v) * 100.0); }

// Appends hundredths as a decimal with two places: integer digits as the shown figure changes every
// frame while the ship moves; beyond what an integer holds (and for values not finite) the C
// library's fixed format, which gives the same text.
void AppendTwoDecimals(std::string& out, double hundredths) {
    constexpr double kIntegerReach = 1e18;
    if (!(std::abs(hundredths) < kIntegerReach)) {
        char buffer[400];  // the widest double in fixed form
        std::snprintf(buffer, sizeof buffer, "%.2f", hundredths / 100.0);
        out += buffer;
        return;
    }
    const long long whole = static_cast<long long>(hundredths);
    if (whole < 0) out += '-';  // a figure that rounds to 0 shows no sign
    const unsigned long long magnitude = static_cast<unsigned long long>(whole < 0 ? -whole : whole);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude / 100).ptr;
    out.append(digits, end);
    const unsigned cents = static_cast<unsigned>(magnitude % 100);
    out += '.';
    out += static_cast<char>('0' + cents / 10);
    out += static_cast<char>('0' + cents % 10);
}

void SetBar(const Ref<Slider>& bar, const Ref<Label>& label, float current, float maximum) {
    if (bar) bar->SetValue(maximum != 0.0f ? current / maximum : 0.0f);
    if (label) label->SetText(ShortestText(current) + "/" + ShortestText(maximum));
}

}  // namespace

void UserInterface::Start() {
    Show(crateImageObject, false);
    Show(shieldBarObject, false);
    Show(mineImageObject, false);
    Show(shieldTextObject, false);
    Show(mineButtonObject, false);
    if (healthBar) healthFill = healthBar->fillColor;
}

void UserInterface::SetMessageText(const std::string& message, float time) {
    if (messageText) messageText->SetText(message);
    PlayInterfaceCue(*this, "StationMessage");
    Invoke(clearMessageText_, time);
}

void UserInterface::ClearMessageText() {
    if (messageText) messageText->SetText("");
}

void UserInterface::SetCoinCount(int count) {
    if (coinCount) coinCount->SetText(std::to_string(count));
}

void UserInterface::SetDestroyedCount(int destroyed) {
    if (destroyedText) destroyedText->SetText(std::to_string(destroyed));
}

void UserInterface::SetMines(int inMines) {
    if (mineText) mineText->SetText(std::to_string(inMines));
}

void UserInterface::EnableMineObject() {
    Show(mineImageObject, true);
    Show(mineButtonObject, true);
}

void UserInterface::SetWeaponText(const std::string& inWeaponText) {
    if (weaponText) weaponText->SetText(inWeaponText);
}

// Called every frame: the text is formatted only when the shown figures change.
void UserInterface::SetCoordinates(float inX, float inY) {
    if (!Watched()) return;  // the next watched frame shows where the ship is then
    const double x = Hundredths(inX);
    const double y = Hundredths(inY);
    if (!coordinatesText || (x == shownX_ && y == shownY_)) return;
    shownX_ = x;
    shownY_ = y;
    std::string text = "Position: ";
    text.reserve(48);
    AppendTwoDecimals(text, x);
    text += " -- ";
    AppendTwoDecimals(text, y);
    coordinatesText->SetText(std::move(text));
}

void UserInterface::SetHealthBar(float health, float maxHealth) {
    // A hull past destruction reads 0, and the bar warns amber from half and red from a quarter.
    const float shown = std::max(health, 0.0f);
    SetBar(healthBar, healthText, shown, maxHealth);
    if (!healthBar) return;
    const float fraction = maxHealth > 0.0f ? shown / maxHealth : 0.0f;
    healthBar->fillColor = fraction <= kHullRed ? kHullRedColour : fraction <= kHullAmber ? kHullAmberColour : healthFill;
}

void UserInterface::SetShield(float shield, float maxShield) { SetBar(shieldBar, shieldText, shield, maxShield); }

void UserInterface::SetEnergyBar(float energy, float maxEnergy) { SetBar(energyBar, energyText, energy, maxEnergy); }

void UserInterface::EnableShieldText() {
    Show(shieldBarObject, true);
    Show(shieldTextObject, true);
    if (shieldBar) shieldBar->SetValue(1.0f);
}

void UserInterface::SetTargetType(int inType) {
    if (inType == 0) {
        if (crateText) crateText->SetText("Crate: None");
        Show(crateImageObject, false);
        return;
    }
    const Sprite& box = inType == 1 ? greenBox : inType == 2 ? blueBox : inType == 3 ? redBox : purpleBox;
    if (crateText) crateText->SetText("Crate: ");
    Show(crateImageObject, true);
    if (crateImage) crateImage->sprite = box;
    SetMessageText("Picked up crate", 3.0f);
}

void UserInterface::SetThrottle(float inValue) {
    if (throttleAdjusting) return;
    throttleAdjusting = true;
    if (throttleBar) throttleBar->SetValue(inValue);
    throttleAdjusting = false;
}

void UserInterface::HandleThrottleChange() {
    if (throttleAdjusting || !throttleBar) return;
    throttleAdjusting = true;
    if (Cockpit* ship = player ? player->Get<Cockpit>() : nullptr) ship->SetSpeed(throttleBar->Value());
    throttleAdjusting = false;
}

}  // namespace sh
