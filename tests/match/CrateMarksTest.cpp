// The HUD's cargo boxes tell the crate kinds apart by a letter as well as by colour, for players who
// cannot tell the colours apart: the four boxes' marks (pixels inside the rim that are not the box's
// own colour) differ from each other. The crates and stations in the battle carry the same letters
// as meshes, which read on screen as they do on the boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/Authoring.h"
#include "content/Content.h"
#include "engine/render/Render.h"
#include "engine/ui/Texture.h"
#include "tests/support/Fixture.h"
#include "ui/UserInterface.h"

namespace sh {
namespace {

std::vector<bool> Marks(const Sprite& box) {
    const Texture& t = *box.texture;
    const Color fill = t.GetPixel(t.Width() / 2 - 1, 1);  // inside the rim, below any letter
    std::vector<bool> marks;
    for (int y = 1; y < t.Height() - 1; ++y)
        for (int x = 1; x < t.Width() - 1; ++x) {
            const Color c = t.GetPixel(x, y);
            marks.push_back(c.r != fill.r || c.g != fill.g || c.b != fill.b);
        }
    return marks;
}

// The 5 x 7 cells a letter mesh fills, top row first, as '#' and ' ': a cube of side 1/7 per cell,
// the top row toward +z.
std::vector<std::string> Cells(const Mesh& letter) {
    const size_t perCube = Meshes::Box()->positions.size();
    std::vector<std::string> rows(7, std::string(5, ' '));
    for (size_t first = 0; first < letter.positions.size(); first += perCube) {
        Vec3 centre{0.0f};
        for (size_t i = first; i < first + perCube; ++i) centre += letter.positions[i] / static_cast<float>(perCube);
        const int col = static_cast<int>(std::lround(centre.x * 7.0f + 2.0f));
        const int row = static_cast<int>(std::lround(3.0f - centre.z * 7.0f));
        rows.at(static_cast<size_t>(row)).at(static_cast<size_t>(col)) = '#';
    }
    return rows;
}

// The same cells as the box shows them: its letter is drawn at twice its size from (7, 6) below the top.
std::vector<std::string> Cells(const Sprite& box) {
    const Texture& t = *box.texture;
    const Color fill = t.GetPixel(t.Width() / 2 - 1, 1);
    std::vector<std::string> rows(7, std::string(5, ' '));
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
            if (!(t.GetPixel(7 + col * 2, t.Height() - 6 - row * 2) == fill)) rows[row][col] = '#';
    return rows;
}

class CrateMarksTest : public test::EngineTest {};

TEST_F(CrateMarksTest, EachCargoBoxCarriesItsOwnLetter) {
    content::Register(engine());
    engine().LoadScene("MainLevel");
    StepFrames(1);
    const UserInterface* hud = scene().FindBehaviour<UserInterface>();
    ASSERT_NE(hud, nullptr);
    const std::vector<std::vector<bool>> marks = {Marks(hud->greenBox), Marks(hud->blueBox), Marks(hud->redBox),
                                                  Marks(hud->purpleBox)};
    for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_GT(std::count(marks[i].begin(), marks[i].end(), true), 20) << "box " << i << " has no letter";
        for (size_t j = i + 1; j < marks.size(); ++j) EXPECT_NE(marks[i], marks[j]) << "boxes " << i << " and " << j;
    }
}

TEST_F(CrateMarksTest, CratesAndStationsCarryTheBoxesLettersReadingNorthUpInTheBattle) {
    const content::TradeBoxes& boxes = content::TradeBoxSprites();
    const TradeLetters& letters = content::TradeLetterMeshes();
    const std::vector<std::pair<const Sprite*, const Mesh*>> signs = {{&boxes.green, letters.green.get()},
                                                                       {&boxes.blue, letters.blue.get()},
                                                                       {&boxes.red, letters.red.get()},
                                                                       {&boxes.purple, letters.purple.get()}};
    for (size_t i = 0; i < signs.size(); ++i) {
        ASSERT_NE(signs[i].second, nullptr);
        EXPECT_EQ(Cells(*signs[i].second), Cells(*signs[i].first)) << "letter " << i;
        for (size_t j = i + 1; j < signs.size(); ++j)
            EXPECT_NE(Cells(*signs[i].second), Cells(*signs[j].second)) << "letters " << i << " and " << j;
    }

    // The battle camera sees the world's +x to the right and +z up, so a letter lying flat reads as on the box.
    content::Register(engine());
    engine().LoadScene("MainLevel");
    StepFrames(1);
    const Camera* camera = Camera::Main(scene());
    ASSERT_NE(camera, nullptr);
    const Screen& screen = engine().GetScreen();
    const Vec3 ahead = camera->GetEntity().Position() + camera->GetEntity().Forward() * 80.0f;
    const Vec3 at = camera->WorldToScreenPoint({ahead.x, 0, ahead.z}, screen);
    EXPECT_GT(camera->WorldToScreenPoint({ahead.x + 5, 0, ahead.z}, screen).x, at.x + 10);
    EXPECT_GT(camera->WorldToScreenPoint({ahead.x, 0, ahead.z + 5}, screen).y, at.y + 10);
}

}  // namespace
}  // namespace sh
