#include "ui/AdCanvas.h"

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

void AdCanvas::WildcardBtnHandler() {
    Time().SetTimeScale(0.0f);
    if (setting::DontShowContDialog.Read(StoredSettings()) == 1)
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
    LoadRewardedAd();
}

void AdCanvas::DecideAndPlayAd() {
    if (!ad_ || !ad_->CanShow()) {
        ShowAdsUnavailable();
        return;
    }
    ad_->Show([ship = player] {
        if (Cockpit* cockpit = ship ? ship->Get<Cockpit>() : nullptr) cockpit->AddCredits(kReward);
    });
}

void AdCanvas::ShowAdsUnavailable() {
    if (UserInterface* hud = userInterface ? userInterface->Get<UserInterface>() : nullptr)
        hud->SetMessageText("Ads currently unavailable", 2.0f);
    Time().SetTimeScale(1.0f);
}

}  // namespace sh
