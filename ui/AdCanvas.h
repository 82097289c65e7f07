// The credits offer: 1000 credits for watching a sponsor's rewarded advertisement during a match.
// The HUD's wildcard button stops game time and, unless the player chose never to see it again,
// asks first in a dialog; then the held advertisement plays, or the HUD says that none is ready
// and play resumes. One advertisement is kept loaded ahead of time; the next is loaded after each
// showing, dismissed or failed. A failed load is not retried until the battle is loaded again.
//
// The advertising network's frequency cap (Advertising::FrequencyCap): after a card watched to its
// reward, the next load is asked for only once that much game time has passed. Until then the
// wildcard button reads "+1000 in M:SS" and a press goes straight to the no-advertisement path
// (the HUD's message, play resumes), without the dialog. A card dismissed early reloads at once.
//
// Every advertisement callback reaches this behaviour through a handle, so one arriving after the
// offer is gone does nothing. A load completion for a load that a newer one replaced, or arriving
// when the offer is gone, destroys its advertisement and is otherwise ignored, so one advertisement
// at most is ever held.
//
// Random draws: none.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Widgets.h"

namespace sh {

class RewardedAd;

class AdCanvas : public Behaviour {
public:
    static constexpr const char* kAdUnitId = "starhaul-credits";
    static constexpr int kReward = 1000;  // credits per earned reward

    EntityRef player;                        // the ship; its Cockpit is paid
    EntityRef userInterface;                 // the HUD; its UserInterface shows the messages
    std::vector<EntityRef> continueDialog;   // the dialog's widgets, shown and hidden together
    Ref<Toggle> dontShowAgain;               // on: never show the dialog again
    EntityRef pauseImage;                    // the backdrop shown and hidden with the dialog
    Ref<Button> wildcardButton;              // the "+1000" button; its text shows the cap's wait

    void Start() override;  // dialog hidden, service initialised, the first load
    void Update() override; // the wildcard button's text

    void WildcardBtnHandler();
    void ContinueBtnClick();
    void CancelBtnClick();
    void ActivateDeactivateContDialog(bool activate);
    // Drops the held advertisement and loads a new one.
    void LoadRewardedAd();

    bool HoldsAd() const { return ad_ != nullptr; }
    // Game seconds left before the next load under the frequency cap; 0 when none is waited for.
    float CapWait() const;
    // The wildcard button's text: "+1000", or "+1000 in 3:12" while the cap holds the next load.
    static std::string WildcardText(float capWait);

private:
    void DecideAndPlayAd();
    void ShowAdsUnavailable();
    void Hold(std::shared_ptr<RewardedAd> ad);  // a completed load, with its handlers
    void AdClosed();
    void RememberDontShowAgain();  // the toggle's choice, stored and saved at once

    std::shared_ptr<RewardedAd> ad_;  // the held advertisement; none while nothing is loaded
    int loadsAsked_ = 0;              // numbers the loads, so a replaced one is known on completion
    bool rewarded_ = false;           // the card on screen has paid its reward
    float nextLoadAt_ = 0.0f;         // game time the cap lets the next load be asked for
    CallId loadRewardedAd_ = RegisterCall("LoadRewardedAd", &AdCanvas::LoadRewardedAd);
};

}  // namespace sh
