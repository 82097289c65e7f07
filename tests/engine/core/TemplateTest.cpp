// Template references taken before their template is registered.
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "support/Fixture.h"

namespace sh::test {
namespace {

class TemplateTest : public EngineTest {};

// Require hands out a reference even for a name nobody has added yet, and Add later fills that
// same object, so content may refer to templates in any order. Find and All leave out names that
// were only required.
TEST_F(TemplateTest, RequireDoesNotDependOnRegistrationOrderAndMissingNamesAreReported) {
    TemplateRegistry registry;
    const Template& early = registry.Require("Shot");
    const Template& never = registry.Require("Typo");
    EXPECT_EQ(registry.Find("Shot"), nullptr);
    const Template& added = registry.Add({"Shot", {}, {}, [](Entity& e) { e.SetTag("shot"); }});
    EXPECT_EQ(&early, &added);
    EXPECT_EQ(registry.Find("Shot"), &added);
    EXPECT_EQ(&registry.Require("Shot"), &added);
    EXPECT_EQ(registry.All(), std::vector<const Template*>{&added});

    // "Shot" was added after it was required, so "Typo" alone is reported, and the result is
    // false.
    EXPECT_FALSE(registry.ReportMissing(engine().GetLog()));
    EXPECT_EQ(logLines(), (std::vector<LogLine>{
                              {LogLevel::Error, "No template named \"Typo\" was registered, but content refers to it"}}));

    LoadEmptyScene();
    // The tag is set by the function given to Add, so the early reference sees the later
    // registration.
    EXPECT_EQ(scene().Spawn(early).Tag(), "shot");
    EXPECT_EQ(scene().Spawn(never).Name(), "Typo");  // a bare entity, never a null
}

}  // namespace
}  // namespace sh::test
