// The local sponsor screen on headless frames: loads that complete in real time, the card above
// every other layer counting down through a stopped game, reward then closed, Skip, the one-show
// rule, the failure modes, and handlers that run from a copy.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/services/SponsorScreen.h"
#include "engine/ui/Modal.h"
#include "tests/support/Fixture.h"

namespace sh::test {
namespace {

// Runs a real SponsorScreen on stepped frames, sixty to the second, and checks what each
// advertisement reports. The constructor hands the service to the engine, which owns it, and keeps
// the plain pointer `ads` so that tests can set modes and read tallies. Loaded() steps frames
// until an advertisement arrives, and ShowWatched() hooks its handlers and shows it. The handlers
// append to the one string `events`, so comparing that string checks the order and the number of
// events together.
class SponsorScreenTest : public EngineTest {
protected:
    SponsorScreenTest() {
        // The scene is looked up at each call, not captured: it is loaded further down, and one
        // test replaces it.
        auto service = std::make_unique<SponsorScreen>(engine(), [this] { return engine().CurrentScene(); });
        // Taken before the move below, which leaves `service` null.
        ads = service.get();
        engine().SetAdvertising(std::move(service));
        LoadEmptyScene([](Scene& s) {
            // A dialog already up, as the offer's own would be.
            Entity& dialog = s.CreateEntity("Dialog");
            dialog.Add<ModalLayer>();
            // A layer is on top only while it has a widget shown, so without this button the
            // dialog would be no rival to the card.
            dialog.CreateChild("DialogButton").Add<Button>();
        });
    }

    // Loads and steps until the completion arrives; returns the advertisement.
    std::shared_ptr<RewardedAd> Loaded() {
        std::shared_ptr<RewardedAd> got;
        ads->Load("unit", {}, [&](std::shared_ptr<RewardedAd> ad, const std::string&) { got = std::move(ad); });
        // The cap is a second, twice what a load takes; if nothing arrives the loop ends and the
        // result is null.
        for (int i = 0; i < 60 && !got; ++i) StepFrames(1);
        return got;
    }
    // Registers handlers that write their events into `events`.
    void Watch(RewardedAd& ad) {
        ad.OnClosed([this] { events += "closed;"; });
        ad.OnFailed([this](const std::string& error) { events += "failed " + error + ";"; });
    }
    // For one call per advertisement: handlers add up, so a second call would write each closed or
    // failed event twice.
    void ShowWatched(RewardedAd& ad) {
        Watch(ad);
        ad.Show([this] { events += "reward;"; });
    }
    Entity* Card() { return scene().FindByName("SponsorCard"); }
    // Needs the card to be up, as a missing card or label would be dereferenced as null.
    std::string Countdown() { return Card()->FindChild("SponsorCountdown")->Get<Label>()->text; }

    SponsorScreen* ads = nullptr;
    std::string events;
};

TEST_F(SponsorScreenTest, ALoadCompletesAfterHalfASecondOfRealTimeEvenWithGameTimeStopped) {
    engine().GetClock().SetTimeScale(0.0f);
    int completions = 0;
    // Starts as something other than "", so the check below proves that the completion wrote it.
    std::string error = "unset";
    ads->Load("unit", ads->DefaultRequest(), [&](std::shared_ptr<RewardedAd> ad, const std::string& e) {
        ++completions;
        error = e;
        EXPECT_TRUE(ad && ad->CanShow());
    });
    StepFrames(29);
    EXPECT_EQ(completions, 0);
    StepFrames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(error, "");

    ads->SetMode(SponsorScreen::Mode::NoFill);
    ads->Load("unit", {}, [&](std::shared_ptr<RewardedAd> ad, const std::string& e) {
        ++completions;
        error = e;
        EXPECT_FALSE(ad);
    });
    StepFrames(30);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(error, "no fill");
}

TEST_F(SponsorScreenTest, TheCardCountsDownFiveRealSecondsOnTopThenRewardsAndCloses) {
    auto ad = Loaded();
    ASSERT_TRUE(ad);
    engine().GetClock().SetTimeScale(0.0f);
    const float gameTime = engine().GetClock().Time();
    ShowWatched(*ad);
    ASSERT_TRUE(Card());
    EXPECT_FALSE(ad->CanShow());
    StepFrames(1);
    const WidgetStack stack = WidgetStack::Of(scene());
    ASSERT_TRUE(stack.top);
    EXPECT_EQ(&stack.top->GetEntity(), Card());  // above the dialog that was already up
    // The card's widgets end the draw order, so the size less their number is the index of the
    // first; the GUI pass must come in there or earlier.
    EXPECT_LE(stack.guiAt, stack.drawOrder.size() - stack.topWidgets.size());  // over the GUI pass's drawings
    EXPECT_EQ(stack.top->cancelButton.Get(), Card()->FindChild("SkipButton")->Get<Button>());
    EXPECT_EQ(Countdown(), "Reward in 5");
    // The text is the time left rounded up: 4.98 s after 1 frame reads 5, 3.98 s after 61 reads 4,
    // and 0.02 s after 299 reads 1.
    StepFrames(60);
    EXPECT_EQ(Countdown(), "Reward in 4");
    StepFrames(238);  // 299 frames: a frame short of five seconds
    EXPECT_EQ(Countdown(), "Reward in 1");
    EXPECT_EQ(events, "");
    StepFrames(1);
    EXPECT_EQ(events, "reward;closed;");
    // The card is looked for a frame after its events, giving the scene a step to carry out the
    // removal.
    StepFrames(1);
    EXPECT_FALSE(Card());
    EXPECT_EQ(engine().GetClock().Time(), gameTime);  // game time never moved
    EXPECT_EQ(ads->Summary(), "sponsor cards: shown 1, rewarded 1, skipped 0, failed 0");
}

TEST_F(SponsorScreenTest, SkipClosesWithoutTheRewardAndTheCardLengthIsSettable) {
    ads->SetCardSeconds(0.5);
    auto ad = Loaded();
    ShowWatched(*ad);
    StepFrames(1);
    EXPECT_EQ(Countdown(), "Reward in 1");
    Card()->FindChild("SkipButton")->Get<Button>()->Click();
    // Twice the card's half second, so a countdown still running after Skip would have paid the
    // reward by now.
    StepFrames(60);
    EXPECT_EQ(events, "closed;");
    EXPECT_FALSE(Card());

    auto second = Loaded();
    ShowWatched(*second);
    StepFrames(30);
    EXPECT_EQ(events, "closed;reward;closed;");
    EXPECT_EQ(ads->Summary(), "sponsor cards: shown 2, rewarded 1, skipped 1, failed 0");
}

TEST_F(SponsorScreenTest, AnAdvertisementShowsOnceAndShownAnywayRaisesItsFailedEvent) {
    // All three are loaded before any is shown, so each refusal below comes from the state at
    // Show, not from loading.
    auto first = Loaded();
    auto second = Loaded();
    auto third = Loaded();
    ShowWatched(*first);
    EXPECT_FALSE(second->CanShow());  // another card is up
    ShowWatched(*second);
    third->Destroy();
    EXPECT_FALSE(third->CanShow());
    ShowWatched(*third);
    StepFrames(1);
    EXPECT_EQ(events, "failed another card is up;failed destroyed;");
    Card()->FindChild("SkipButton")->Get<Button>()->Click();
    StepFrames(1);
    EXPECT_FALSE(first->CanShow());
    // Show is called directly because the handlers from the first ShowWatched are still
    // registered.
    first->Show([this] { events += "reward;"; });
    StepFrames(1);
    EXPECT_EQ(events, "failed another card is up;failed destroyed;closed;failed already shown;");
    EXPECT_FALSE(Card());
    // The first advertisement counts twice, as skipped and then as failed when shown again; a
    // refused show adds nothing to "shown".
    EXPECT_EQ(ads->Summary(), "sponsor cards: shown 1, rewarded 0, skipped 1, failed 3");
}

TEST_F(SponsorScreenTest, FailModeLoadsButEveryShowFailsWithNothingOnScreen) {
    ads->SetMode(SponsorScreen::Mode::Fail);
    auto ad = Loaded();
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->CanShow());
    ShowWatched(*ad);
    EXPECT_EQ(events, "");  // raised on the next frame, never inside Show
    StepFrames(1);
    EXPECT_EQ(events, "failed could not show;");
    EXPECT_FALSE(Card());
}

TEST_F(SponsorScreenTest, HandlersRunInOrderFromACopySoOneMayDropTheLastHolder) {
    ads->SetMode(SponsorScreen::Mode::Fail);
    auto ad = Loaded();
    // Captures `ad` by reference, so the reset empties the test's own pointer while the event is
    // still being raised.
    ad->OnFailed([&](const std::string&) {
        events += "first;";
        ad->Destroy();
        ad.reset();  // the only holder outside the service
    });
    // Runs after the advertisement was destroyed and let go, so both the handler list and the
    // error text must outlive that.
    ad->OnFailed([&](const std::string& error) { events += "second " + error + ";"; });
    ad->Show({});
    StepFrames(1);
    EXPECT_EQ(events, "first;second could not show;");
}

TEST_F(SponsorScreenTest, ACardWhoseSceneEndsCountsAsSkippedAndAnAdOutlivingItsServiceIsInert) {
    auto ad = Loaded();
    ShowWatched(*ad);
    // Replaces the scene while the card is up, with neither Skip pressed nor the countdown
    // finished.
    LoadEmptyScene();
    StepFrames(2);
    EXPECT_EQ(events, "closed;");
    EXPECT_EQ(ads->Tally().skipped, 1);

    auto orphan = Loaded();
    // Ends the service that `ads` points to, so `ads` must not be used from here on.
    engine().SetAdvertising(std::make_unique<SponsorScreen>(engine(), nullptr));
    EXPECT_FALSE(orphan->CanShow());
    // Nothing is expected afterwards: the check is that showing and stepping do no harm without
    // the service.
    orphan->Show({});
    StepFrames(1);
}

TEST(SponsorMode, CommandLineNames) {
    EXPECT_EQ(SponsorScreen::ParseMode("ok"), SponsorScreen::Mode::Ok);
    EXPECT_EQ(SponsorScreen::ParseMode("no-fill"), SponsorScreen::Mode::NoFill);
    EXPECT_EQ(SponsorScreen::ParseMode("fail"), SponsorScreen::Mode::Fail);
    // Names match exactly: a capital, a missing hyphen or a trailing space gives no mode rather
    // than a default one.
    for (const char* bad : {"", "OK", "nofill", "fail "}) EXPECT_FALSE(SponsorScreen::ParseMode(bad)) << bad;
}

}  // namespace
}  // namespace sh::test
