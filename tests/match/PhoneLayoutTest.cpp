// The menu and the battle's HUD on phone and tablet screens, as their platforms report them (pixel
// density, safe area): every target inside the safe area and none overlapping another, from 4:3 to
// 21:9, landscape and portrait.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/core/Screen.h"
#include "engine/ui/Modal.h"
#include "engine/ui/Widgets.h"
#include "tests/support/Fixture.h"

namespace sh {
namespace {

constexpr float kCssPerMm = 160.0f / 25.4f;  // a phone's CSS pixels

struct Device {
    const char* name;
    Screen screen;
};

const Device kDevices[] = {
    {"phone 19.5:9 at ratio 2", {1688, 780, 2 * kCssPerMm}},
    {"notched phone 19.5:9 at ratio 3", {2532, 1170, 3 * kCssPerMm, 141, 0, 141, 63}},
    {"phone 21:9 at ratio 2.625", {2520, 1080, 2.625f * kCssPerMm}},
    {"tablet 4:3 at ratio 2", {2048, 1536, 2 * kCssPerMm}},
    {"phone held upright", {780, 1688, 2 * kCssPerMm}},
};

bool IsTarget(const Widget* w) {
    if (const auto* slider = dynamic_cast<const Slider*>(w)) return slider->interactable;  // else a gauge
    return dynamic_cast<const Button*>(w) || dynamic_cast<const Toggle*>(w) || dynamic_cast<const VirtualButtonWidget*>(w);
}

class PhoneLayoutTest : public test::EngineTest {
protected:
    void SetUp() override { content::Register(engine()); }

    // The targets of `widgets` on `d`: inside the safe area and apart.
    void CheckTargets(const std::vector<Widget*>& widgets, const Device& d, const std::string& where) {
        const Screen& s = d.screen;
        std::vector<std::pair<std::string, Rect>> targets;
        for (const Widget* w : widgets)
            if (IsTarget(w)) targets.emplace_back(w->GetEntity().Name(), w->ScreenRect(s));
        EXPECT_FALSE(targets.empty()) << where;
        for (size_t i = 0; i < targets.size(); ++i) {
            const auto& [name, r] = targets[i];
            EXPECT_TRUE(r.x >= s.insetLeft - 0.5f && r.y >= s.insetTop - 0.5f &&
                        r.x + r.width <= s.width - s.insetRight + 0.5f && r.y + r.height <= s.height - s.insetBottom + 0.5f)
                << where << ": " << name << " outside the safe area";
            for (size_t j = i + 1; j < targets.size(); ++j) {
                const Rect& o = targets[j].second;
                const bool apart = r.x + r.width <= o.x + 0.01f || o.x + o.width <= r.x + 0.01f ||
                                   r.y + r.height <= o.y + 0.01f || o.y + o.height <= r.y + 0.01f;
                EXPECT_TRUE(apart) << where << ": " << name << " and " << targets[j].first << " overlap";
            }
        }
    }
};

TEST_F(PhoneLayoutTest, EveryTargetIsInsideTheSafeAreaAndNoneOverlapOnPhonesAndTablets) {
    engine().LoadScene("MainMenu");
    StepFrames(2);
    for (const Device& d : kDevices) {
        engine().GetScreen() = d.screen;
        CheckTargets(WidgetStack::Of(scene()).topWidgets, d, std::string(d.name) + " menu");
    }
    engine().LoadScene("MainLevel");
    StepFrames(2);
    for (const Device& d : kDevices) {
        engine().GetScreen() = d.screen;
        StepFrames(1);
        CheckTargets(WidgetStack::Of(scene()).drawOrder, d, std::string(d.name) + " HUD");
    }
}

}  // namespace
}  // namespace sh
