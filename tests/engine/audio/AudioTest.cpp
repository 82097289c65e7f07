// The sound service: world placement, the per-frame voice cap, silence while paused or muted or out
// of focus, volumes, the music, and unknown cues.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "tests/support/Fixture.h"

namespace sh {
namespace {

SoundData Click() { return {{0, 1000, -1000, 0}, 22050}; }

class AudioTest : public test::EngineTest {
protected:
    AudioTest() : heard(AudioRecorder::InstallOn(engine().GetAudio())) {
        audio().Define("Shot", Click, {0.5f, 3});
        audio().Define("Beep", Click, {1.0f, 1});
        CueOptions loop;
        loop.volume = 0.5f;
        loop.loop = true;
        audio().Define("Theme", Click, loop);
        audio().Define("Other", Click, loop);
        LoadEmptyScene();
        StepFrames(1);
    }
    Audio& audio() { return engine().GetAudio(); }
    void Paused(bool paused) { engine().GetClock().SetTimeScale(paused ? 0.0f : 1.0f); }

    AudioRecorder& heard;
};

TEST(PlaceSound, VolumeFallsWithDistanceAndPanFollowsTheScreen) {
    Listener ear;  // identity view-projection: the screen's x is the world's x
    struct Case {
        Vec3 at;
        float gain;
        float pan;
    } cases[] = {
        {{0, 0, 0}, 1.0f, 0.0f},
        {{0.5f, 0, 10}, 1.0f, 0.5f},       // within the near distance: full
        {{-2, 0, 80}, 0.5f, -1.0f},        // twice the near distance: half; left edge clamps
        {{0, 0, 400}, 0.1f, 0.0f},         // at the far distance
        {{0, 0, 401}, 0.0f, 0.0f},         // beyond: silent
        {{NAN, 0, 0}, 0.0f, 0.0f},         // not a place
    };
    for (const Case& c : cases) {
        const Placement p = PlaceSound(c.at, ear);
        EXPECT_NEAR(p.gain, c.gain, 1e-3f) << c.at.x << " " << c.at.z;
        EXPECT_NEAR(p.pan, c.pan, 1e-4f) << c.at.x << " " << c.at.z;
    }
    // Behind the camera (w < 0) the sound sits hard on its own side.
    ear.viewProjection = Mat4(1.0f);
    ear.viewProjection[3][3] = -1.0f;
    EXPECT_EQ(PlaceSound({3, 0, 5}, ear).pan, 1.0f);
    EXPECT_EQ(PlaceSound({-3, 0, 5}, ear).pan, -1.0f);
}

TEST_F(AudioTest, EachCueIsHeardAtMostItsCapOfTimesPerFrame) {
    for (int i = 0; i < 10; ++i) audio().PlayAt("Shot", {0, 0, 0});
    for (int i = 0; i < 4; ++i) audio().PlayInterface("Beep");
    EXPECT_EQ(heard.Count("Shot"), 3);
    EXPECT_EQ(heard.Count("Beep"), 1);
    StepFrames(1);
    for (int i = 0; i < 10; ++i) audio().PlayAt("Shot", {0, 0, 0});
    EXPECT_EQ(heard.Count("Shot"), 6);
    EXPECT_EQ(heard.HeardVoices().back().frame, engine().GetClock().FrameCount());
}

TEST_F(AudioTest, APausedGameHearsOnlyItsInterface) {
    Paused(true);
    audio().PlayAt("Shot", {0, 0, 0});
    audio().PlayInterface("Beep");
    Paused(false);
    audio().PlayAt("Shot", {0, 0, 0});
    ASSERT_EQ(heard.HeardVoices().size(), 2u);
    EXPECT_EQ(heard.HeardVoices()[0].cue, "Beep");
    EXPECT_EQ(heard.HeardVoices()[1].cue, "Shot");
}

TEST_F(AudioTest, VolumesMultiplyAndAreClamped) {
    audio().SetVolume(Volume::Master, 50);
    audio().SetVolume(Volume::Effects, 250);
    audio().SetVolume(Volume::Music, -7);
    EXPECT_EQ(audio().GetVolume(Volume::Effects), 100);
    EXPECT_EQ(audio().GetVolume(Volume::Music), 0);
    audio().PlayInterface("Shot");  // cue volume 0.5
    EXPECT_FLOAT_EQ(heard.HeardVoices().back().gain, 0.25f);
    audio().SetVolume(Volume::Effects, 0);
    audio().PlayInterface("Beep");
    EXPECT_EQ(heard.Count("Beep"), 0);  // nothing at gain 0 takes a voice
}

TEST_F(AudioTest, WorldCuesArePlacedAroundTheListenerOfThisFrame) {
    Listener ear;
    ear.position = {100, 0, 0};
    audio().SetListener(ear);
    audio().PlayAt("Beep", {100, 0, 80});
    EXPECT_NEAR(heard.HeardVoices().back().gain, 0.5f, 1e-4f);
    StepFrames(3);  // the listener stopped reporting (its ship is gone): plain, centred, full
    audio().PlayAt("Beep", {100, 0, 80});
    EXPECT_FLOAT_EQ(heard.HeardVoices().back().gain, 1.0f);
}

TEST_F(AudioTest, MuteAndFocusSilenceEverythingUntilBothAreBack) {
    audio().PlayMusic("Theme");
    EXPECT_EQ(heard.Music(), "Theme");
    EXPECT_FLOAT_EQ(heard.MusicGain(), 0.5f * 0.6f);  // the track's level times the default music volume
    audio().SetMuted(true);
    engine().SetFocused(false);
    audio().PlayInterface("Beep");
    EXPECT_EQ(heard.MusicGain(), 0.0f);
    audio().SetMuted(false);
    audio().PlayInterface("Beep");
    EXPECT_EQ(heard.MusicGain(), 0.0f);
    EXPECT_TRUE(audio().Silent());
    engine().SetFocused(true);
    StepFrames(1);
    audio().PlayInterface("Beep");
    EXPECT_EQ(heard.Count("Beep"), 1);
    EXPECT_GT(heard.MusicGain(), 0.0f);
}

TEST_F(AudioTest, TheSameTrackKeepsPlayingAndANewOutputPicksItUp) {
    audio().PlayMusic("Theme");
    audio().PlayMusic("Theme");
    audio().PlayMusic("Other");
    EXPECT_EQ(heard.Music(), "Other");
    AudioRecorder& next = AudioRecorder::InstallOn(audio());
    EXPECT_EQ(next.Music(), "Other");
    audio().StopMusic();
    EXPECT_EQ(next.Music(), "");
}

TEST_F(AudioTest, AnUnknownCueIsReportedOnceAndNothingPlays) {
    audio().PlayAt("Nope", {0, 0, 0});
    audio().PlayInterface("Nope");
    audio().PlayMusic("Nope");
    EXPECT_TRUE(heard.HeardVoices().empty());
    int warnings = 0;
    for (const LogLine& line : logLines()) warnings += line.text == "No sound cue named \"Nope\"";
    EXPECT_EQ(warnings, 1);

    std::vector<LogLine> quiet;
    Log log;
    log.SetCapture(&quiet);
    Audio empty(engine().GetClock(), log);  // no catalogue at all: silent by design
    empty.PlayInterface("Nope");
    EXPECT_TRUE(quiet.empty());
}

}  // namespace
}  // namespace sh
