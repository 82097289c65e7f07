// The match journal as a file: a real battle's journal read back cut at every byte of its last
// chunk, or damaged in any chunk, is trusted only up to the chunk before; damaged in its header it
// is not read at all. Replayed into a fresh engine it comes back to each chunk's check, and a replay
// that parts from it says so, and played again up to the chunk before it ends there.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <iterator>

#include "app/Journal.h"
#include "content/Content.h"
#include "engine/core/Random.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/Fixture.h"

namespace sh {
namespace {

constexpr const char* kScript =
    "5 mouse 700 400\n20 key w down\n80 key w up\n130 key d down\n170 key d up\n"
    "200 touch 0 down 300 200\n230 touch 0 move 340 220\n260 touch 0 up\n300 key Space down\n330 key Space up\n";

class JournalTest : public test::EngineTest {
protected:
    std::string Path() { return engine().GetFiles().Path() + "/" + std::string(journal::kFileName); }

    void StartBattle() {
        content::Register(engine());
        content::InstallSponsorScreen(engine());
        engine().SetRandom(std::make_unique<SeededRandom>(7));
        platform().routeInput = true;
        platform().unseen = true;
    }

    // Plays `frames` steps of a scripted battle that writes its journal; the journal's text.
    std::string WriteJournal(long long frames) {
        StartBattle();
        JournalWriter writer(engine(), {}, Path());
        engine().beforeSceneBuild = [&](const std::string& next) { writer.SceneChanging(next); };
        engine().LoadScene("MainLevel");
        InputScript::Error error;
        InputScript script = *InputScript::Parse(kScript, error);
        platform().script = [&](Input& in, long long frame) {
            script.Play(frame, engine().CurrentScene(), engine().GetScreen(), in, error);
            writer.Step(in);
        };
        StepFrames(static_cast<int>(frames));
        std::ifstream file(Path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // Replays `journal` into a fresh engine on the same folder, to its end or where it parts.
    void Replay(const Journal& journal, JournalReplay& replay) {
        RestartEngine();
        StartBattle();
        engine().beforeSceneBuild = [&](const std::string&) { JournalReplay::Prepare(engine(), journal); };
        engine().LoadScene("MainLevel");
        bool playing = true;
        platform().script = [&](Input& in, long long frame) { playing = playing && replay.Feed(engine(), in, frame); };
        for (long long frame = 0; playing && frame < journal.Frames(); ++frame) StepFrames(1);
        if (playing) replay.Feed(engine(), input(), journal.Frames());  // the last chunk's check
    }
};

TEST_F(JournalTest, CutAnywhereInItsLastChunkItIsTrustedToTheChunkBefore) {
    const std::string text = WriteJournal(500);
    std::string error;
    const std::optional<Journal> whole = Journal::Parse(text, error);
    ASSERT_TRUE(whole) << error;
    ASSERT_EQ(whole->chunks.size(), 4u);  // at 120, 240, 360 and 480 steps
    EXPECT_EQ(whole->Frames(), 480);
    EXPECT_EQ(whole->wholeBytes, text.size());
    EXPECT_TRUE(whole->Fault().empty()) << whole->Fault();
    const size_t lastStart = text.rfind("# chunk 360 ");
    const size_t lastChunk = text.find('\n', lastStart) + 1;
    for (size_t cut = lastChunk; cut < text.size(); ++cut) {
        const std::optional<Journal> j = Journal::Parse(text.substr(0, cut), error);
        ASSERT_TRUE(j) << "cut at " << cut;
        EXPECT_EQ(j->Frames(), 360) << "cut at " << cut;
        EXPECT_EQ(j->wholeBytes, lastChunk) << "cut at " << cut;
    }
    const size_t headerEnd = text.find("# header ");
    for (size_t cut : {size_t{0}, size_t{10}, headerEnd, headerEnd + 12}) {
        EXPECT_FALSE(Journal::Parse(text.substr(0, cut), error)) << "cut at " << cut;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(JournalTest, DamageInAChunkIsNeverTrustedAndTheHeaderMustBeWhole) {
    const std::string text = WriteJournal(500);
    std::string error;
    const Journal whole = *Journal::Parse(text, error);
    // A byte changed in the middle of each chunk in turn: the chunks before it stand.
    size_t from = text.find("# header ");
    from = text.find('\n', from) + 1;
    for (size_t k = 0; k < whole.chunks.size(); ++k) {
        const size_t end = text.find('\n', text.find(fmt::format("# chunk {} ", whole.chunks[k].frames))) + 1;
        for (size_t at : {from, (from + end) / 2, end - 3}) {
            std::string damaged = text;
            damaged[at] = damaged[at] == '7' ? '8' : '7';
            const std::optional<Journal> j = Journal::Parse(damaged, error);
            ASSERT_TRUE(j);
            EXPECT_EQ(j->Frames(), k == 0 ? 0 : whole.chunks[k - 1].frames) << "chunk " << k << ", byte " << at;
        }
        from = end;
    }
    std::string header = text;
    header.replace(header.find("# screen 1280"), 13, "# screen 1281");
    EXPECT_FALSE(Journal::Parse(header, error));
    EXPECT_EQ(error, "is damaged or cut short in its header");

    std::string other = text;
    other.replace(other.find("# build ") + 8, journal::BuildId().size(), "elsewhere");
    EXPECT_FALSE(Journal::Parse(other, error));
    EXPECT_EQ(error, "was written by another build of the game");
}

TEST_F(JournalTest, ReplayedItComesBackToEveryCheck) {
    const std::string text = WriteJournal(500);
    std::string error;
    const Journal journal = *Journal::Parse(text, error);
    JournalReplay replay(journal);
    Replay(journal, replay);
    EXPECT_FALSE(replay.Diverged()) << replay.Divergence();
    EXPECT_EQ(replay.Frames(), 480);
    EXPECT_EQ(journal::CheckValue(engine()), journal.chunks.back().check);
    EXPECT_NE(journal.chunks.front().check, journal.chunks.back().check);  // the ship moved: the checks see it
}

TEST_F(JournalTest, AReplayThatPartsSaysSoAndPlaysAgainToTheChunkBefore) {
    std::string text = WriteJournal(500);
    // The check of the chunk at 240 steps made wrong, under a good CRC.
    const size_t at = text.find("# chunk 240 ");
    const size_t begin = text.find('\n', text.find("# chunk 120 ")) + 1;
    const size_t line = text.find('\n', at);
    std::string chunk = text.substr(begin, at - begin) + "# chunk 240 0x0p+0 0x0p+0 0x0p+0 1 ";
    chunk += fmt::format("{:08x}", journal::Crc32(chunk));
    text.replace(begin, line - begin, chunk);
    std::string error;
    const Journal journal = *Journal::Parse(text, error);
    ASSERT_EQ(journal.Frames(), 480) << "the CRC was not made right";
    JournalReplay replay(journal);
    Replay(journal, replay);
    EXPECT_TRUE(replay.Diverged());
    EXPECT_EQ(replay.Divergence(), "the replay parted from the journal between frames 120 and 240");
    EXPECT_EQ(replay.Frames(), 120);

    // Played again up to there, the battle is where the journal had it after 120 steps, and the
    // file is trusted no further.
    const Journal good = journal.Upto(replay.Frames());
    EXPECT_EQ(good.wholeBytes, text.find('\n', text.find("# chunk 120 ")) + 1);
    EXPECT_EQ(good.input.find("130 "), std::string::npos);
    JournalReplay again(good);
    Replay(good, again);
    EXPECT_FALSE(again.Diverged()) << again.Divergence();
    EXPECT_EQ(journal::CheckValue(engine()), journal.chunks.front().check);
}

}  // namespace
}  // namespace sh
