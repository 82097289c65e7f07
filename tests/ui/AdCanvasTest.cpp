// The credits offer in the authored battle, through the real sponsor screen on headless frames:
// the dialog and its stored choice, a card watched, skipped or failed, presses before the next load,
// a load that never fills, the modal rule over the HUD; and, with advertisements delivered by hand,
// a replaced load, an offer gone before its completion, and an advertisement destroyed inside its
// own failed event.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Clock.h"
#include "engine/platform/script/InputScript.h"
#include "engine/services/SponsorScreen.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Modal.h"
#include "player/Player.h"
#include "settings/SettingsTable.h"
#include "tests/support/Fixture.h"
#include "ui/AdCanvas.h"
#include "ui/PauseCanvas.h"
#include "ui/UserInterface.h"

namespace sh::test {
namespace {

// Plays the battle's credits offer through three fixtures. CreditsOfferTest calls buttons directly
// and counts frames against the real sponsor screen, CreditsOfferInputTest sends scripted keys and
// clicks through the widget stack, and CreditsOfferByHandTest swaps in a service that keeps the
// load callbacks for the test to run. In all three the advertising service must be in place before
// the battle loads, because the offer asks for its first advertisement as the battle starts.
// Results are read back from the player's credits, the time scale, the message text and the stored
// setting.
constexpr int kLoadFrames = 30;   // half a second
// The reward falls exactly on this frame: the watched-card test still sees 2000 credits after 299
// frames and 3000 after the 300th.
constexpr int kCardFrames = 300;  // five seconds

class CreditsOfferTest : public EngineTest {
protected:
    // The screen goes in before LoadBattle, since the offer makes its first load request during
    // the battle's first frame.
    void SetUp() override {
        sponsor = &content::InstallSponsorScreen(engine());
        content::Register(engine());
        LoadBattle();
    }
    // Loads the battle and runs its first frame (a reload switches at the end of a frame).
    void LoadBattle() {
        // Must be read before LoadScene. With a scene already running, the first frame ends in the
        // switch and the second is the new battle's first; with none, one frame is enough.
        const bool reload = engine().CurrentScene() != nullptr;
        engine().LoadScene("MainLevel");
        StepFrames(reload ? 2 : 1);
    }
    // Looked up again on each call, because a reload replaces the scene and a kept pointer would
    // refer to the old battle. A missing object is dereferenced as null, so these helpers suit
    // only names the scene has.
    AdCanvas& Offer() { return *scene().FindBehaviour<AdCanvas>(); }
    Entity& Named(const char* name) { return *scene().FindByName(name); }
    // Calls the button's Click itself, without pointer or widget stack, so it works even where a
    // modal would block a person. The modal rule is therefore tested in CreditsOfferInputTest.
    void Press(const char* name) { Named(name).Get<Button>()->Click(); }
    int Credits() { return scene().FindBehaviour<Player>()->credits(); }
    float TimeScale() { return engine().GetClock().TimeScale(); }
    std::string Message() { return scene().FindBehaviour<UserInterface>()->messageText->text; }
    bool DialogShown() { return Named("CreditsOffer").FindChild("Panel")->ActiveSelf(); }
    bool CardUp() { return scene().FindByName("SponsorCard") != nullptr; }
    // The stored value as a fresh start of the game would read it.
    int StoredDontShow() {
        // A second Settings object on the same folder sees what was really written there, not a
        // value held only in the engine's own Settings.
        Log log;
        log.SetQuiet(true);
        Settings fresh(folder_.Path(), log);
        return setting::DontShowContDialog.Read(fresh);
    }

    // Stays the same across LoadBattle, so a mode set here before a reload governs the new
    // battle's first load.
    SponsorScreen* sponsor = nullptr;
};

TEST_F(CreditsOfferTest, FirstUseAsksWithTimeStoppedAndCancelResumesWithNoCredits) {
    StepFrames(kLoadFrames);
    ASSERT_TRUE(Offer().HoldsAd());
    EXPECT_FALSE(DialogShown());
    Press("CreditsOfferButton");
    EXPECT_TRUE(DialogShown());
    EXPECT_TRUE(Named("CreditsOffer").FindChild("Dim")->ActiveSelf());
    EXPECT_EQ(TimeScale(), 0.0f);
    // Sixty frames at time scale 0 must add exactly nothing, hence the exact float comparison
    // below.
    const float stopped = engine().GetClock().Time();
    StepFrames(60);
    EXPECT_EQ(engine().GetClock().Time(), stopped);
    EXPECT_FALSE(CardUp());

    Press("CancelButton");
    // Runs ten frames longer than a whole card, so a card started by mistake would have paid out
    // before the credits are checked.
    StepFrames(kCardFrames + 10);
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(Named("CreditsOffer").FindChild("Dim")->ActiveSelf());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Credits(), 2000);
    EXPECT_EQ(StoredDontShow(), 0);
    EXPECT_TRUE(Offer().HoldsAd());  // still the same one, ready
}

TEST_F(CreditsOfferTest, TheToggleThenCancelSavesOneAndTheNextPressGoesStraightToTheCard) {
    StepFrames(kLoadFrames);
    Press("CreditsOfferButton");
    // The toggle is set before Cancel, and the value is read from storage after it: declining this
    // offer must still keep the choice.
    Named("DontAskAgain").Get<Toggle>()->SetIsOn(true);
    Press("CancelButton");
    EXPECT_EQ(StoredDontShow(), 1);
    EXPECT_EQ(TimeScale(), 1.0f);

    Press("CreditsOfferButton");
    // With 1 stored, the same press skips the dialog and goes to the card, which stops time just
    // as the dialog did.
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(CardUp());
    EXPECT_EQ(TimeScale(), 0.0f);
}

TEST_F(CreditsOfferTest, WatchedToTheEndPaysExactly1000ThenTimeRunsAndTheNextLoadsAfterTheCap) {
    // Set before the card is shown. 75 seconds is far longer than the half-second load wait, so
    // the check for no load falls well inside the cap.
    sponsor->SetFrequencyCap(75);
    StepFrames(kLoadFrames);
    Press("CreditsOfferButton");
    Press("ContinueButton");
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(CardUp());
    EXPECT_EQ(TimeScale(), 0.0f);
    // Stops one frame short of the end to show that nothing is paid early; the single step that
    // follows pays and restarts time.
    StepFrames(kCardFrames - 1);
    EXPECT_EQ(Credits(), 2000);
    EXPECT_EQ(TimeScale(), 0.0f);
    StepFrames(1);
    EXPECT_EQ(Credits(), 3000);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Offer().HoldsAd());
    EXPECT_EQ(sponsor->Summary(), "sponsor cards: shown 1, rewarded 1, skipped 0, failed 0");

    // Within the cap nothing loads; the button shows the wait and a press takes the
    // no-advertisement path without the dialog.
    StepFrames(kLoadFrames);
    EXPECT_FALSE(Offer().HoldsAd());
    const Button& wildcard = *Named("CreditsOfferButton").Get<Button>();
    // Half a second after the card about 74.5 seconds remain; rounded up that is 75, shown as
    // 1:15.
    EXPECT_EQ(wildcard.text, "+1000 in 1:15");
    Press("CreditsOfferButton");
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(CardUp());
    EXPECT_EQ(Message(), "Ads currently unavailable");
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Credits(), 3000);

    // Past it the next card loads and plays.
    AdvanceSeconds(75.0);
    EXPECT_EQ(wildcard.text, "+1000");
    // The 75 seconds come on top of the half second already run, so the cap has ended and the next
    // load has had time to finish.
    ASSERT_TRUE(Offer().HoldsAd());
    Press("CreditsOfferButton");
    Press("ContinueButton");
    EXPECT_TRUE(CardUp());
    StepFrames(kCardFrames);
    EXPECT_EQ(Credits(), 4000);
}

TEST(CreditsOfferText, TheWildcardButtonCountsTheCapDownInMinutesAndSeconds) {
    const struct {
        float wait;
        const char* text;
    } cases[] = {{0.0f, "+1000"}, {-3.0f, "+1000"}, {0.2f, "+1000 in 0:01"}, {59.5f, "+1000 in 1:00"},
                 {191.0f, "+1000 in 3:11"}, {240.0f, "+1000 in 4:00"}, {3600.0f, "+1000 in 60:00"}};
    // Fractions round up before the split into minutes, so 59.5 becomes 60 and reads 1:00, not
    // 0:60. 191 is 3 * 60 + 11. Zero and negative waits show no countdown, and an hour stays in
    // minutes as 60:00.
    for (const auto& c : cases) EXPECT_EQ(AdCanvas::WildcardText(c.wait), c.text) << c.wait;
}

TEST_F(CreditsOfferTest, SkippedPaysNothingAndAPressBeforeTheNextLoadSaysSo) {
    StepFrames(kLoadFrames);
    Press("CreditsOfferButton");
    Press("ContinueButton");
    // One second into a five-second card, well before the reward is due.
    StepFrames(60);
    Press("SkipButton");
    StepFrames(1);
    EXPECT_FALSE(CardUp());
    EXPECT_EQ(Credits(), 2000);
    EXPECT_EQ(TimeScale(), 1.0f);

    // Only one frame has passed since the skip, so the next load is still running. The dialog
    // opens as usual and it is Continue that finds no advertisement.
    Press("CreditsOfferButton");
    Press("ContinueButton");
    EXPECT_EQ(Message(), "Ads currently unavailable");
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(CardUp());
    // 120 frames make the two seconds and one more steps past the boundary; the count runs because
    // time is back at scale 1.
    StepFrames(121);  // the message goes after two seconds of game time
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Credits(), 2000);
}

TEST_F(CreditsOfferTest, WithNoFillEveryOfferEndsWithTheMessageAndAReloadedBattleLoadsAgain) {
    sponsor->SetMode(SponsorScreen::Mode::NoFill);
    // SetUp has already started a load in the normal mode, so the battle is loaded again to make
    // its first request meet NoFill.
    LoadBattle();
    for (int offer = 0; offer < 2; ++offer) {
        // Four times the normal load time, so an empty offer here means no fill and not a load
        // still under way.
        StepFrames(kLoadFrames * 4);
        EXPECT_FALSE(Offer().HoldsAd());
        Press("CreditsOfferButton");
        Press("ContinueButton");
        EXPECT_EQ(Message(), "Ads currently unavailable") << offer;
        EXPECT_EQ(TimeScale(), 1.0f);
    }
    sponsor->SetMode(SponsorScreen::Mode::Ok);
    StepFrames(kLoadFrames * 4);
    EXPECT_FALSE(Offer().HoldsAd());  // no retry within the battle
    LoadBattle();
    StepFrames(kLoadFrames);
    EXPECT_TRUE(Offer().HoldsAd());
}

TEST_F(CreditsOfferTest, AShowThatFailsLoadsAgainShowsTheMessageAndResumesWithNoCredits) {
    // In this mode the load succeeds and the show is what fails, so the offer holds an
    // advertisement until Continue is pressed.
    sponsor->SetMode(SponsorScreen::Mode::Fail);
    LoadBattle();
    StepFrames(kLoadFrames);
    ASSERT_TRUE(Offer().HoldsAd());
    Press("CreditsOfferButton");
    Press("ContinueButton");
    // Time stays stopped between the press and the failure, which arrives on the next frame and
    // must start it again.
    EXPECT_EQ(TimeScale(), 0.0f);
    StepFrames(1);
    EXPECT_EQ(Message(), "Ads currently unavailable");
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(CardUp());
    // The failed advertisement has been dropped and its replacement needs the usual load time, as
    // the next step shows.
    EXPECT_FALSE(Offer().HoldsAd());
    StepFrames(kLoadFrames);
    EXPECT_TRUE(Offer().HoldsAd());
    EXPECT_EQ(Credits(), 2000);
    EXPECT_EQ(sponsor->Tally().failed, 1);
}

// Pointer and key input as a person gives it, through the widget input.
class CreditsOfferInputTest : public CreditsOfferTest {
protected:
    // Waits out the first load here, so these tests can press the offer at once and reach a card.
    void SetUp() override {
        CreditsOfferTest::SetUp();
        platform().routeInput = true;
        StepFrames(kLoadFrames);
    }
    // Runs a script whose frame numbers count from the start of this call, for `frames` frames. A
    // failed parse ends only this helper, not the calling test.
    void Play(const std::string& text, int frames) {
        InputScript::Error error;
        auto parsed = InputScript::Parse(text, error);
        ASSERT_TRUE(parsed) << error.line << ": " << error.message;
        script_ = std::move(*parsed);
        long long first = -1;
        platform().script = [&](Input& in, long long frame) {
            // Remembers the platform's frame number at the first callback, so that frame plays as
            // script frame 0 however many ran before.
            if (first < 0) first = frame;
            InputScript::Error failure;
            EXPECT_TRUE(script_->Play(frame - first, engine().CurrentScene(), engine().GetScreen(), in, failure))
                << failure.message;
        };
        StepFrames(frames);
        // The callback refers to the local `first`, so it must be removed before this function
        // returns.
        platform().script = nullptr;
    }
    // A mouse click at the centre of `name`, wherever the widget stack sends it.
    std::string MouseClickAt(const char* name) {
        // Mouse y runs opposite to the rectangle's y, so the centre is flipped: on a screen 720
        // high, a rectangle at y 100 and 40 high gives 720 - 120 = 600. The button is released on
        // frame 1, so a caller must play at least two frames.
        const Rect r = Named(name).Get<Widget>()->ScreenRect(engine().GetScreen());
        return "0 mouse " + std::to_string(r.x + r.width / 2) + " " +
               std::to_string(engine().GetScreen().height - (r.y + r.height / 2)) + "\n0 key Mouse0 down\n1 key Mouse0 up\n";
    }
    bool OverlayOpen() { return Named("PauseOverlay").FindChild("Panel")->ActiveSelf(); }
    std::optional<InputScript> script_;
};

TEST_F(CreditsOfferInputTest, KeysStartOnContinueEachTimeEscapeCancelsTheDialogAndBSkipsTheCard) {
    const auto focus = [&] { return WidgetStack::Of(scene()).top->Focus(); };
    // The dialog opens with the focus on Continue, so one Tab lands on Cancel.
    Play("0 click CreditsOfferButton\n2 key Tab down\n3 key Tab up\n", 5);
    EXPECT_EQ(focus(), Named("CancelButton").Get<Widget>());
    Play("0 key Escape down\n1 key Escape up\n", 3);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(OverlayOpen());  // the key that closed the dialog did not pause

    // The dialog was last closed with the focus on Cancel; opening it again must put it back on
    // Continue, or Enter below would cancel.
    Play("0 click CreditsOfferButton\n", 3);
    EXPECT_EQ(focus(), Named("ContinueButton").Get<Widget>());
    Play("0 key Enter down\n1 key Enter up\n", 3);
    EXPECT_TRUE(CardUp());
    Play("0 key PadB down\n1 key PadB up\n", 3);
    EXPECT_FALSE(CardUp());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Credits(), 2000);
    EXPECT_FALSE(OverlayOpen());
}

TEST_F(CreditsOfferInputTest, TheHudButtonsAreDeadUnderTheDialogAndTheCard) {
    Play("0 click CreditsOfferButton\n", 2);
    Play(MouseClickAt("PauseButton"), 3);
    Play(MouseClickAt("StoreButton"), 3);
    // Keys are tried as well as clicks, since a shortcut does not depend on what lies under the
    // pointer.
    Play("0 key u down\n1 key u up\n", 3);
    EXPECT_FALSE(OverlayOpen());
    EXPECT_FALSE(Named("WeaponStore").FindChild("Panel")->ActiveSelf());
    EXPECT_FALSE(Named("UpgradeMenu").FindChild("Panel")->ActiveSelf());
    EXPECT_TRUE(DialogShown());

    Play("0 click ContinueButton\n", 2);
    ASSERT_TRUE(CardUp());
    Play(MouseClickAt("PauseButton"), 3);
    Play(MouseClickAt("CreditsOfferButton"), 3);
    Play(MouseClickAt("ContinueButton"), 3);  // hidden under the card
    EXPECT_FALSE(OverlayOpen());
    EXPECT_FALSE(DialogShown());
    // Still 1: the click on the offer button beneath the card did not start a second one.
    EXPECT_EQ(sponsor->Tally().shown, 1);
    EXPECT_EQ(TimeScale(), 0.0f);
}

// An advertising service whose loads complete when the test says, with advertisements that
// record what is done to them.
class HandAd final : public RewardedAd {
public:
    // Shared with the test by pointer, so both records can still be read after the advertisement
    // itself has been deleted.
    std::shared_ptr<int> shows = std::make_shared<int>(0);
    std::shared_ptr<bool> destroyed = std::make_shared<bool>(false);
    bool CanShow() const override { return !*destroyed; }
    // The reward callback is dropped, so these advertisements never pay.
    void Show(std::function<void()>) override { ++*shows; }
    void Destroy() override { *destroyed = true; }
    void Fail(const std::string& error) const { RaiseFailed(error); }
};

class HandDeliveredAds final : public Advertising {
public:
    // Completions in the order the loads were asked for. Calling one finishes that load, so a test
    // can finish them out of order.
    std::vector<LoadDone> loads;
    // Reports ready at once, which lets the first load request arrive within the first frame.
    void Initialise(std::function<void()> done) override {
        if (done) done();
    }
    void Load(const std::string& adUnitId, const AdRequest&, LoadDone done) override {
        EXPECT_EQ(adUnitId, "starhaul-credits");
        loads.push_back(std::move(done));
    }
};

class CreditsOfferByHandTest : public EngineTest {
protected:
    void SetUp() override {
        auto service = std::make_unique<HandDeliveredAds>();
        // The engine takes ownership on the next line; this pointer is kept to reach the stored
        // loads.
        ads = service.get();
        engine().SetAdvertising(std::move(service));
        content::Register(engine());
        engine().LoadScene("MainLevel");
        StepFrames(1);
        // With the dialog turned off, one press on the offer button reaches Show directly. It is
        // written after the battle has started, so it counts only because the offer reads it when
        // pressed.
        setting::DontShowContDialog.Write(engine().GetSettings(), 1);
    }
    AdCanvas& Offer() { return *scene().FindBehaviour<AdCanvas>(); }
    HandDeliveredAds* ads = nullptr;
};

TEST_F(CreditsOfferByHandTest, AReplacedLoadAndOneForAGoneOfferDestroyTheirAdvertisementOnly) {
    ASSERT_EQ(ads->loads.size(), 1u);
    Offer().LoadRewardedAd();  // replaces the first, still running
    auto older = std::make_shared<HandAd>(), newer = std::make_shared<HandAd>();
    // The newer load finishes first and is kept; the older one then arrives late and must not
    // displace it.
    ads->loads[1](newer, "");
    ads->loads[0](older, "");
    EXPECT_TRUE(*older->destroyed);
    EXPECT_FALSE(*newer->destroyed);
    scene().FindByName("CreditsOfferButton")->Get<Button>()->Click();
    EXPECT_EQ(*newer->shows, 1);
    EXPECT_EQ(*older->shows, 0);

    ads->loads.clear();
    engine().LoadScene("MainLevel");
    StepFrames(2);
    Offer().LoadRewardedAd();
    // The new battle's own request is entry 0 and the explicit one above is entry 1.
    ASSERT_EQ(ads->loads.size(), 2u);
    // Taken out so it can be run after the next reload, when the offer that asked for it no longer
    // exists.
    auto LoadDoneAfterTheOfferWent = std::move(ads->loads[1]);
    engine().LoadScene("MainLevel");
    StepFrames(2);
    auto late = std::make_shared<HandAd>();
    // The callback must notice that its offer is gone, destroy the advertisement and leave the new
    // battle's offer empty.
    LoadDoneAfterTheOfferWent(late, "");
    EXPECT_TRUE(*late->destroyed);
    EXPECT_FALSE(Offer().HoldsAd());

    auto withError = std::make_shared<HandAd>();
    // The last entry belongs to the current battle, so this load would have been accepted but for
    // the error text.
    ads->loads.back()(withError, "no fill");  // an error wins over an advertisement
    EXPECT_TRUE(*withError->destroyed);
    EXPECT_FALSE(Offer().HoldsAd());
}

TEST_F(CreditsOfferByHandTest, TheLoadStepMayDestroyTheAdvertisementInsideItsOwnFailedEvent) {
    auto ad = std::make_shared<HandAd>();
    // A copy of the shared flag, because the advertisement may be deleted before the flag is
    // checked.
    const auto destroyed = ad->destroyed;
    ads->loads[0](ad, "");
    scene().FindByName("CreditsOfferButton")->Get<Button>()->Click();
    const HandAd* raw = ad.get();
    ad.reset();  // the offer holds the only reference, and drops it in the first handler
    // The first handler releases the last reference while the event is still being raised, yet the
    // later effects must still happen: a new load, the message and time running again. `raw` must
    // not be used after this call.
    raw->Fail("could not show");
    EXPECT_TRUE(*destroyed);
    EXPECT_EQ(ads->loads.size(), 2u);
    EXPECT_EQ(scene().FindBehaviour<UserInterface>()->messageText->text, "Ads currently unavailable");
    EXPECT_EQ(engine().GetClock().TimeScale(), 1.0f);
}

}  // namespace
}  // namespace sh::test
