// The HUD's cargo boxes tell the crate kinds apart by a letter as well as by colour, for players who
// cannot tell the colours apart: the four boxes' marks (pixels inside the rim that are not the box's
// own colour) differ from each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/Content.h"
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

}  // namespace
}  // namespace sh
