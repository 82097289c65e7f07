// The authored content as a whole: every registered template spawned on its own patch of space,
// then both scenes, each run headless for a few seconds, must leave no warning or error in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/math/Math.h"
#include "tests/support/Fixture.h"

namespace sh {
namespace {

class ContentCheckTest : public test::EngineTest {
protected:
    void SetUp() override { content::Register(engine()); }
    // The warnings and errors logged so far.
    std::vector<std::string> Faults() const {
        std::vector<std::string> out;
        for (const LogLine& line : logLines())
            if (line.level != LogLevel::Info) out.push_back(line.text);
        return out;
    }
};

TEST_F(ContentCheckTest, EveryTemplateAndBothScenesRunWithACleanLog) {
    const std::vector<const Template*> templates = engine().Templates().All();
    ASSERT_FALSE(templates.empty());
    LoadEmptyScene();
    float x = 0.0f;
    for (const Template* t : templates) {
        scene().Spawn(*t, {x, 0.0f, 0.0f}, math::kIdentity);
        x += 1000.0f;  // far enough apart that nothing spawned meets anything else
    }
    AdvanceSeconds(4.0);
    for (const char* name : {"MainMenu", "MainLevel"}) {
        engine().LoadScene(name);
        AdvanceSeconds(4.0);
        EXPECT_EQ(scene().Name(), name);
    }
    EXPECT_TRUE(engine().Templates().ReportMissing(engine().GetLog()));  // nothing required in play is missing
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace sh
