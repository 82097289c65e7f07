// The tips: TipDue (the triggers), TipText (the wording for the input in use) and TipCoach (one
// tip at a time on the HUD's tip line, remembered in the stored settings).
#include "ui/Tips.h"


#include "controls/ConfiguredJoystick.h"
#include "controls/ControlMap.h"
#include "controls/PadNames.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/Modal.h"
#include "settings/SettingsTable.h"
#include "ui/Cockpit.h"
#include "ui/KeyHelp.h"

namespace sh {

namespace {

bool Triggered(Tip tip, const TipFacts& f) {
    switch (tip) {
    // TipDue has already turned away earlier times, so this holds whenever it is asked. Being
    // first in the order, it holds back the other tips until it has been seen.
    case Tip::SteerAndFire: return f.seconds >= TipCoach::kFirstAt;
    case Tip::TakeCrate: return f.nearStation && f.cargo == 0;
    case Tip::Deliver: return f.cargo != 0;
    case Tip::DestroyCarriers: return f.carrierMarked;
    case Tip::SpendCredits: return f.creditsEarned >= TipCoach::kEarnedCredits;
    case Tip::LowHull: return f.hull < TipCoach::kLowHull;
    }
    return false;
}

// The keyboard and mouse keys of an input button ("A / Left"), leaving out the pad's.
std::string Keys(const InputBindings* bindings, std::string_view button) {
    return bindings ? bindings->KeysOf(button, false) : std::string();
}

std::string PadName(const ControlMap* pad, std::string_view control, const char* otherwise) {
    const ButtonInfo* info = pad ? pad->Find(control) : nullptr;
    const std::string name = info ? gamepad::MappedName(*info) : "not mapped";
    // The text "not mapped" doubles as the marker for a missing name, so a null map, an unknown
    // control and an unmapped one all end in the same fallback.
    return name == "not mapped" ? otherwise : name;
}

// " (U)" after a button the input in use reaches by a key, else nothing.
std::string KeyHint(const TipWording& w, std::string_view button, const char* padButton) {
    if (w.device == InputDevice::Touch) return "";
    if (w.device == InputDevice::Gamepad) return std::string(" (") + padButton + ")";
    const std::string keys = Keys(w.keys, button);
    // A button without keys adds nothing, rather than an empty pair of brackets.
    return keys.empty() ? "" : " (" + keys + ")";
}

}  // namespace

std::optional<Tip> TipDue(const TipFacts& facts, int seen) {
    if (facts.seconds < TipCoach::kFirstAt) return std::nullopt;  // then the controls come first
    // Relies on the Tip values running from 0 to kTipCount - 1 without gaps. With `seen` at 5,
    // bits 0 and 2 are set, so TakeCrate is tried first, then DestroyCarriers. A new tip needs
    // kTipCount raised, and reordering the enum would change what stored bits mean.
    for (int i = 0; i < kTipCount; ++i) {
        const Tip tip = static_cast<Tip>(i);
        if (!(seen & TipBit(tip)) && Triggered(tip, facts)) return tip;
    }
    return std::nullopt;
}

std::string TipText(Tip tip, const TipWording& w) {
    switch (tip) {
    case Tip::SteerAndFire:
        if (w.device == InputDevice::Touch)
            return w.steering == 0 ? "Swipe left or right to steer, hold FIRE to shoot"
                                   : "Touch where you want to fly, hold FIRE to shoot";
        if (w.device == InputDevice::Gamepad)
            return "Steer with " + PadName(w.pad, "Yaw", "the stick") + ", fire with " + PadName(w.pad, "Fire", "A");
        return "Steer with " + Keys(w.keys, "TurnLeft") + " and " + Keys(w.keys, "TurnRight") +
               " or the mouse, fire with " + Keys(w.keys, "Fire");
    case Tip::TakeCrate: return "Fly into a station's ring to take a crate";
    case Tip::Deliver: return "Deliver it to a station of its colour: G B R P";
    case Tip::DestroyCarriers: return "Destroy every carrier to win";
    case Tip::SpendCredits:
        return "Credits buy repairs in STORE and weapons in UPGRADES" + KeyHint(w, "Upgrades", "Back");
    case Tip::LowHull: return "Low hull: repair in STORE";
    }
    return {};
}

void TipCoach::Start() {
    enabled_ = setting::Tips.Read(StoredSettings()) != 0;
    seen_ = setting::TipsSeen.Read(StoredSettings());
    startedAt_ = Time().Time();
    // No delay is added here, because TipDue itself holds everything back until kFirstAt.
    nextAt_ = startedAt_;
    ShowLine(false);
}

TipFacts TipCoach::Gather(const Cockpit& ship) const {
    TipFacts f;
    f.seconds = static_cast<float>(Time().Time() - startedAt_);
    f.cargo = ship.crateType();
    f.creditsEarned = ship.CreditsEarned();
    // A ship with no full value counts as undamaged, which avoids a division by zero and a false
    // low-hull tip.
    f.hull = ship.MaxHealth() > 0.0f ? ship.Health() / ship.MaxHealth() : 1.0f;
    f.carrierMarked = carrierMarked && carrierMarked();
    // Reads `player` without a check: Update calls Gather only after testing it.
    const Vec3 at = player->Position();
    for (const Entity* station : GetScene().FindAllWithTag("SpaceStation")) {
        const Vec3 d = station->Position() - at;
        // Height is ignored, so a station far above or below still counts as near. Comparing
        // squares saves the root.
        if (d.x * d.x + d.z * d.z < kNearStation * kNearStation) f.nearStation = true;
    }
    return f;
}

void TipCoach::Update() {
    if (!enabled_) return;
    const double now = Time().Time();
    // A tip that has run out is cleared before anything else, so the checks below see the line as
    // free. One shown at 10 s goes at 15 s, and the next can come from 16.5 s.
    if (showingUntil_ >= 0.0 && now >= showingUntil_) {
        showingUntil_ = -1.0;
        nextAt_ = now + kGapSeconds;
        ShowLine(false);
    }
    // With six tips the mask is 63. Masking makes any higher bits in the stored number irrelevant
    // to the comparison.
    const bool allSeen = (seen_ & ((1 << kTipCount) - 1)) == (1 << kTipCount) - 1;
    // Leaving here also spares the station search in Gather on frames that could not show a tip.
    if (showingUntil_ < 0.0 && (now < nextAt_ || allSeen)) return;  // nothing up, nothing due
    // Under a dialog or overlay the line hides; its time stands still with the battle's.
    const bool dialogUp = WidgetStack::AnyLayerShown(GetScene());
    // Run on each frame that a tip is up, so the line returns by itself once the dialog closes.
    ShowLine(showingUntil_ >= 0.0 && !dialogUp);
    if (showingUntil_ >= 0.0 || dialogUp || !player) return;
    const Cockpit* ship = player->Get<Cockpit>();
    if (!ship) return;
    const std::optional<Tip> due = TipDue(Gather(*ship), seen_);
    if (!due) {
        nextAt_ = now + kCheckSeconds;  // the triggers need no frame's precision
        return;
    }
    seen_ |= TipBit(*due);
    setting::TipsSeen.Write(StoredSettings(), seen_);  // at once: a restart must not show it again
    // The wording is settled once, when the tip appears. Changing the input device or the steering
    // while it is up does not reword it.
    const std::string text = TipText(*due, {GetInput().LastDevice(), setting::Steering.Read(StoredSettings()),
                                            &GetInput().Bindings(), gamePad ? &gamePad->controls : nullptr});
    // Recorded even when there is no label to show it on, so Shown() does not depend on the HUD.
    shown_.push_back(text);
    if (tipText) tipText->SetText(text);
    showingUntil_ = now + kShowSeconds;
    ShowLine(true);
}

void TipCoach::ShowLine(bool visible) {
    if (tipText) tipText->GetEntity().SetActive(visible);
    Show(tipPanel, visible);
}

}  // namespace sh
