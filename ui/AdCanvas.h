// The credits offer: 1000 credits for watching a sponsor's rewarded advertisement during a match.
// The HUD's wildcard button stops game time and, unless the player chose never to see it again,
// asks first in a dialog; then the held advertisement plays, or the HUD says that none is ready
// and play resumes. One advertisement is kept loaded ahead of time; the next is loaded after each
// showing, dismissed or failed. A failed load is not retried until the battle is loaded again.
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

    void Start() override;  // dialog hidden, service initialised, the first load

    void WildcardBtnHandler();
    void ContinueBtnClick();
    void CancelBtnClick();
    void ActivateDeactivateContDialog(bool activate);
    // Drops the held advertisement and loads a new one.
    void LoadRewardedAd();

    bool HoldsAd() const { return ad_ != nullptr; }

private:
    void DecideAndPlayAd();
    void ShowAdsUnavailable();
    void Hold(std::shared_ptr<RewardedAd> ad);  // a completed load, with its handlers
    void AdClosed();
    void RememberDontShowAgain();  // the toggle's choice, stored and saved at once

    std::shared_ptr<RewardedAd> ad_;  // the held advertisement; none while nothing is loaded
    int loadsAsked_ = 0;              // numbers the loads, so a replaced one is known on completion
};

}  // namespace sh
