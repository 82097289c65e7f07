// What the player hears in the authored battle (through the headless recorder), the mute key, the
// stored volumes, and the pause that a lost window focus brings.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "engine/storage/Settings.h"
#include "player/Player.h"
#include "tests/support/Fixture.h"
#include "ui/AudioControls.h"
#include "ui/PauseCanvas.h"
#include "ui/SoundSettings.h"
#include "ui/WeaponStore.h"

namespace sh {
namespace {

class BattleSoundTest : public test::EngineTest {
protected:
    void SetUp() override {
        heard = &AudioRecorder::InstallOn(engine().GetAudio());
        content::Register(engine());
        engine().LoadScene("MainLevel");
        StepFrames(1);
    }
    Player& Ship() { return *scene().FindBehaviour<Player>(); }
    PauseCanvas& Overlay() { return *scene().FindBehaviour<PauseCanvas>(); }
    bool Paused() { return engine().GetClock().TimeScale() == 0.0f; }
    // `frames` frames with `set` applied to the input after the platform cleared its pressed flags.
    void Frames(int frames, std::function<void(Input&)> set) {
        platform().script = [set](Input& in, long long) { set(in); };
        StepFrames(frames);
        platform().script = nullptr;
    }
    void HoldFire(int frames) {
        Frames(frames, [](Input& in) { in.SetVirtualButton("Fire", true); });
        Frames(1, [](Input& in) { in.SetVirtualButton("Fire", false); });
    }
    void PressM() {
        platform().routeInput = true;  // the key reaches the "Mute" button through the bindings
        Frames(1, [](Input& in) { in.SetKey('m', true); });
        Frames(1, [](Input& in) { in.SetKey('m', false); });
    }

    AudioRecorder* heard = nullptr;
};

TEST_F(BattleSoundTest, AScriptedBattleIsHeardCueByCueAndNotAtAllWhilePaused) {
    EXPECT_EQ(heard->Music(), "BattleMusic");
    HoldFire(30);
    ASSERT_GE(heard->Count("BlasterShot"), 2);
    // The field being laid out far off is heard too, faintly; the ship's own shots are at the listener.
    const auto& voices = heard->HeardVoices();
    const auto shot = std::find_if(voices.rbegin(), voices.rend(), [](const auto& v) { return v.cue == "BlasterShot"; });
    EXPECT_GT(shot->gain, 0.3f);  // only the cue's own level

    Ship().TakeHit(20, {});
    StepFrames(1);
    EXPECT_EQ(heard->Count("HullHit"), 1);
    Entity& ship = Ship().GetEntity();
    scene().Spawn(*engine().Templates().Find("GoldPickup"), ship.Position(), ship.Rotation());
    StepFrames(2);
    EXPECT_EQ(heard->Count("GoldPickup"), 1);
    Ship().PackageDelivered(100);
    EXPECT_EQ(heard->Count("CrateDelivered"), 1);
    StepFrames(1);
    Ship().EndGame(true);
    EXPECT_EQ(heard->HeardVoices().back().cue, "Victory");
    Overlay().ResumeGame();  // the battle reloads
    StepFrames(2);

    Overlay().PauseGame();
    EXPECT_EQ(heard->HeardVoices().back().cue, "Pause");
    heard->Clear();
    HoldFire(60);
    Ship().TakeHit(50, {});
    StepFrames(10);
    EXPECT_TRUE(heard->HeardVoices().empty());
}

TEST_F(BattleSoundTest, TheStoreRingsForAPurchaseAndBuzzesWithoutTheCredits) {
    WeaponStore& store = *scene().FindBehaviour<WeaponStore>();
    store.BuyEnergy();  // 1000 of the 2000 at the start
    store.BuyEnergy();
    store.BuyEnergy();
    EXPECT_EQ(heard->Count("StorePurchase"), 1);  // one of each per frame, by the cap
    StepFrames(1);
    store.BuyEnergy();
    EXPECT_EQ(heard->Count("NotEnoughCredits"), 2);
}

TEST_F(BattleSoundTest, ADefeatIsHeard) {
    Ship().EndGame(false);
    EXPECT_EQ(heard->HeardVoices().back().cue, "Defeat");
}

TEST_F(BattleSoundTest, LosingFocusPausesTheBattleAndMutesUntilItIsBack) {
    engine().SetFocused(false);
    StepFrames(1);
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Overlay().elements.front()->ActiveSelf());
    EXPECT_EQ(heard->MusicGain(), 0.0f);
    engine().SetFocused(true);
    StepFrames(1);
    EXPECT_TRUE(Paused());  // the player resumes when ready
    EXPECT_GT(heard->MusicGain(), 0.0f);
    Overlay().ResumeGame();

    // A dialog that already stopped time stays the one on screen.
    scene().FindBehaviour<WeaponStore>()->ActivateDialog();
    engine().SetFocused(false);
    StepFrames(1);
    EXPECT_FALSE(Overlay().elements.front()->ActiveSelf());
}

TEST_F(BattleSoundTest, TheMKeyMutesAndUnmutes) {
    PressM();
    EXPECT_TRUE(engine().GetAudio().Muted());
    EXPECT_EQ(heard->MusicGain(), 0.0f);
    PressM();
    EXPECT_FALSE(engine().GetAudio().Muted());
}

TEST_F(BattleSoundTest, StoredVolumesAreReadBackAtTheNextSceneAndClamped) {
    Settings& settings = engine().GetSettings();
    settings.SetInt("MasterVolume", 40);
    settings.SetInt("MusicVolume", 250);
    settings.SetInt("EffectsVolume", -3);
    ASSERT_TRUE(settings.Save());
    RestartEngine();
    Settings& stored = engine().GetSettings();
    heard = &AudioRecorder::InstallOn(engine().GetAudio());
    content::Register(engine());
    engine().LoadScene("MainMenu");
    StepFrames(1);
    const Audio& audio = engine().GetAudio();
    EXPECT_EQ(audio.GetVolume(Volume::Master), 40);
    EXPECT_EQ(audio.GetVolume(Volume::Music), 100);
    EXPECT_EQ(audio.GetVolume(Volume::Effects), 0);
    EXPECT_EQ(heard->Music(), "MenuMusic");

    // The menu's panel shows them as heard, and a change is stored and heard at once.
    const SoundSettings& panel = *scene().FindBehaviour<SoundSettings>();
    EXPECT_EQ(panel.musicSlider->Value(), 100.0f);
    EXPECT_EQ(panel.masterText->text, "40%");
    EXPECT_EQ(panel.musicText->text, "100%");
    EXPECT_EQ(panel.effectsText->text, "0%");
    EXPECT_EQ(stored.GetInt("MusicVolume"), 250);  // showing stores nothing
    panel.effectsSlider->SetValue(35.0f);
    panel.reduceMotionToggle->SetIsOn(true);
    EXPECT_EQ(audio.GetVolume(Volume::Effects), 35);
    EXPECT_EQ(panel.effectsText->text, "35%");
    RestartEngine();
    EXPECT_EQ(engine().GetSettings().GetInt("EffectsVolume"), 35);
    EXPECT_EQ(engine().GetSettings().GetInt("ReduceMotion"), 1);
}

// An output that makes every sound, as the desktop mixer does.
struct Synthesizer : AudioOutput {
    std::map<std::string, SoundData> made;
    void Load(CueId, const CueInfo& cue) override { made[cue.name] = cue.make(); }
    void PlayVoice(const Voice&) override {}
    void PlayMusic(CueId, float) override {}
    void SetMusicGain(float) override {}
};

TEST(GameSounds, EveryCueIsMadeShortAndAudibleAndTheLoopsCloseWithoutAClick) {
    test::TempFolder folder;
    std::vector<LogLine> log;
    Engine engine(folder.Path(), &log);
    auto output = std::make_unique<Synthesizer>();
    Synthesizer& synth = *output;
    engine.GetAudio().SetOutput(std::move(output));
    content::Register(engine);
    const char* cues[] = {"BlasterShot", "PlasmaShot", "MissileLaunch", "MineDrop", "ShieldHit", "HullHit",
                          "ExplosionSmall", "ExplosionLarge", "GoldPickup", "CrateCaught", "CrateDelivered",
                          "StationMessage", "LowHull", "StorePurchase", "NotEnoughCredits", "UiPress", "Pause",
                          "Victory", "Defeat", "BattleMusic", "MenuMusic"};
    for (const char* cue : cues) {
        ASSERT_TRUE(synth.made.count(cue)) << cue;
        const SoundData& sound = synth.made[cue];
        int peak = 0;
        for (int16_t v : sound.samples) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 2000) << cue;
        const float seconds = float(sound.samples.size()) / float(sound.rate);
        const bool music = std::string(cue).find("Music") != std::string::npos;
        EXPECT_LE(seconds, music ? 30.0f : 2.0f) << cue;
        if (!music) continue;
        // The step across the loop's seam is no bigger than the steps within it.
        int largestStep = 0;
        for (size_t i = 1; i < sound.samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(sound.samples[i] - sound.samples[i - 1]));
        EXPECT_LE(std::abs(sound.samples.front() - sound.samples.back()), largestStep) << cue;
    }
}

}  // namespace
}  // namespace sh
