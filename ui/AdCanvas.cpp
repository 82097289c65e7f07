/*
 * Trades a watched advertisement for credits while game time is stopped. WildcardBtnHandler stops
 * the clock and leads to the dialog, the advertisement or the HUD's message; cancelling, closing
 * the advertisement and the message each start the clock again. Loads complete by callback into
 * Hold, which fills ad_ for DecideAndPlayAd to show. The reward callback sets rewarded_, and
 * AdClosed reads it to choose between loading at once and waiting out the cap, which nextLoadAt_
 * records.
 */
#include "ui/AdCanvas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/services/Services.h"
#include "engine/ui/Modal.h"
#include "settings/SettingsTable.h"
#include "ui/Cockpit.h"
#include "ui/UserInterface.h"

namespace sh {

void AdCanvas::Start() {
    ActivateDeactivateContDialog(false);
    GetEngine().GetAdvertising().Initialise([] {});
    LoadRewardedAd();
}

void AdCanvas::Update() {
    if (!wildcardButton || nextLoadAt_ <= 0.0f) return;
    const float wait = CapWait();
    wildcardButton->text = WildcardText(wait);
    // The text for a wait of 0 is written before this. Later frames return early, so nothing else
    // would replace a last "+1000 in 0:01".
    if (wait <= 0.0f) nextLoadAt_ = 0.0f;  // the button reads "+1000" again
}

float AdCanvas::CapWait() const { return std::max(0.0f, nextLoadAt_ - Time().Time()); }

std::string AdCanvas::WildcardText(float capWait) {
    if (capWait <= 0.0f) return fmt::format("+{}", kReward);
    // Rounding up keeps a running wait from reading 0:00: 0.3 s shows as 0:01, and 191.2 s becomes
    // 192, shown as 3:12.
    const int seconds = static_cast<int>(std::ceil(capWait));
    return fmt::format("+{} in {}:{:02}", kReward, seconds / 60, seconds % 60);
}

void AdCanvas::WildcardBtnHandler() {
    Time().SetTimeScale(0.0f);
    if (CapWait() > 0.0f)  // nothing may be loaded yet: the no-advertisement path, no dialog
        ShowAdsUnavailable();
    else if (setting::DontShowContDialog.Read(StoredSettings()) == 1)
        DecideAndPlayAd();
    else
        ActivateDeactivateContDialog(true);
}

void AdCanvas::ContinueBtnClick() {
    RememberDontShowAgain();
    Time().SetTimeScale(0.0f);
    ActivateDeactivateContDialog(false);
    DecideAndPlayAd();
}

void AdCanvas::CancelBtnClick() {
    RememberDontShowAgain();
    Time().SetTimeScale(1.0f);
    ActivateDeactivateContDialog(false);
}

void AdCanvas::RememberDontShowAgain() {
    if (dontShowAgain && dontShowAgain->IsOn()) setting::DontShowContDialog.Write(StoredSettings(), 1);
}

void AdCanvas::ActivateDeactivateContDialog(bool activate) {
    for (const EntityRef& e : continueDialog) Show(e, activate);
    Show(pauseImage, activate);
    // Keys start from the top of the dialog each time it opens, not where they last rested.
    if (Entity* first = continueDialog.empty() ? nullptr : continueDialog.front().Get(); activate && first)
        if (ModalLayer* layer = LayerOf(*first)) layer->SetFocus(nullptr);
}

void AdCanvas::LoadRewardedAd() {
    if (ad_) {
        ad_->Destroy();
        ad_.reset();
    }
    Advertising& ads = GetEngine().GetAdvertising();
    const int load = ++loadsAsked_;
    ads.Load(kAdUnitId, ads.DefaultRequest(),
             [self = Ref<AdCanvas>(this), load](std::shared_ptr<RewardedAd> ad, const std::string& error) {
                 if (!ad) return;  // a failed load: nothing until the battle is loaded again
                 if (!error.empty() || !self || self->loadsAsked_ != load) {
                     ad->Destroy();
                     return;
                 }
                 self->Hold(std::move(ad));
             });
}

void AdCanvas::Hold(std::shared_ptr<RewardedAd> ad) {
    const Ref<AdCanvas> self(this);
    ad->OnClosed([self] {
        if (self) self->AdClosed();
    });
    ad->OnFailed([self](const std::string&) {
        if (self) self->LoadRewardedAd();
    });
    ad->OnFailed([self](const std::string&) {
        if (self) self->ShowAdsUnavailable();
    });
    ad_ = std::move(ad);
}

void AdCanvas::AdClosed() {
    Time().SetTimeScale(1.0f);
    const float cap = static_cast<float>(GetEngine().GetAdvertising().FrequencyCap());
    if (!rewarded_ || cap <= 0.0f) {
        LoadRewardedAd();
        return;
    }
    rewarded_ = false;
    if (ad_) {  // shown once; nothing to hold while the cap runs
        ad_->Destroy();
        ad_.reset();
    }
    // At game time 100 with a cap of 300 this is 400, and the call below gets the same 300, so the
    // countdown ends as the load is due.
    nextLoadAt_ = Time().Time() + cap;
    Invoke(loadRewardedAd_, cap);
}

void AdCanvas::DecideAndPlayAd() {
    if (!ad_ || !ad_->CanShow()) {
        ShowAdsUnavailable();
        return;
    }
    // AdClosed leaves the flag set when there is no cap, so a true from the last showing has to be
    // cleared before a new card can be dismissed early.
    rewarded_ = false;
    // The ship's handle is captured apart from self, so the credits are paid even if this
    // behaviour is gone by then.
    ad_->Show([self = Ref<AdCanvas>(this), ship = player] {
        if (self) self->rewarded_ = true;
        if (Cockpit* cockpit = ship ? ship->Get<Cockpit>() : nullptr) cockpit->AddCredits(kReward);
    });
}

void AdCanvas::ShowAdsUnavailable() {
    if (UserInterface* hud = userInterface ? userInterface->Get<UserInterface>() : nullptr)
        hud->SetMessageText("Ads currently unavailable", 2.0f);
    Time().SetTimeScale(1.0f);
}

}  // namespace sh
