/*
 * Checks how a browser page becomes the frame the game draws. PresentPage takes the page's size,
 * pixel ratio, density and margins and gives the turn, the CSS size and the screen in canvas
 * pixels; PageToPresented carries a point, as fractions of the page's box, into that frame. The
 * first two tests pin each function by itself, and the last joins them, so a turn and a mapping
 * that disagree fail there.
 */
#include "engine/core/PagePresentation.h"

#include <gtest/gtest.h>

namespace sh {
namespace {

// 160 CSS pixels to the inch, given per millimetre: about 6.3. Multiplied by a pixel ratio of 2 it
// gives an expected pixelsPerMm of about 12.6.
constexpr float kFingerCssPerMm = 160.0f / 25.4f;

// Margins run left, top, right, bottom on both sides: in CSS pixels for the page, in canvas pixels
// and after the turn for the screen.
struct PageCase {
    const char* name;
    PageView page;
    Turn turn;
    int cssWidth, cssHeight;
    Screen screen;
};

TEST(PagePresentationTest, OnlyTouchFirstPagesTallerThanWideAreTurned) {
    // The first case takes the top margin to the left and the bottom one to the right: 47 and 34
    // become 94 and 68 at a ratio of 2. The fractional case cuts and does not round: 915 * 2.625 =
    // 2401.875 gives 2401.
    const PageCase cases[] = {
        {"a notched phone upright: the notch's margin becomes the left",
         {390, 844, 2.0, kFingerCssPerMm, 0, 47, 0, 34, true},
         Turn::Clockwise, 844, 390, {1688, 780, 2 * kFingerCssPerMm, 94, 0, 68, 0}},
        {"upright with margins on every side: each turns to the next side clockwise",
         {400, 800, 1.0, kFingerCssPerMm, 1, 2, 3, 4, true},
         Turn::Clockwise, 800, 400, {800, 400, kFingerCssPerMm, 2, 3, 4, 1}},
        {"upright at a fractional ratio: whole pixels, cut as the canvas cuts them",
         {411, 915, 2.625, kFingerCssPerMm, 0, 0, 0, 0, true},
         Turn::Clockwise, 915, 411, {2401, 1078, 2.625f * kFingerCssPerMm, 0, 0, 0, 0}},
        {"the same phone in landscape is shown as it is",
         {844, 390, 2.0, kFingerCssPerMm, 47, 0, 47, 21, true},
         Turn::None, 844, 390, {1688, 780, 2 * kFingerCssPerMm, 94, 0, 94, 42}},
        {"a square touch page is not turned", {600, 600, 1.0, kFingerCssPerMm, 0, 0, 0, 0, true},
         Turn::None, 600, 600, {600, 600, kFingerCssPerMm, 0, 0, 0, 0}},
        {"a desktop window taller than wide is never turned", {720, 1280, 1.0, 96 / 25.4f, 0, 0, 0, 0, false},
         Turn::None, 720, 1280, {720, 1280, 96 / 25.4f, 0, 0, 0, 0}},
        {"an unknown density stays unknown", {390, 844, 3.0, 0, 0, 0, 0, 0, true},
         Turn::Clockwise, 844, 390, {2532, 1170, 0, 0, 0, 0, 0}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Presentation p = PresentPage(c.page);
        EXPECT_EQ(p.turn, c.turn);
        EXPECT_EQ(p.cssWidth, c.cssWidth);
        EXPECT_EQ(p.cssHeight, c.cssHeight);
        EXPECT_EQ(p.screen.width, c.screen.width);
        EXPECT_EQ(p.screen.height, c.screen.height);
        EXPECT_FLOAT_EQ(p.screen.pixelsPerMm, c.screen.pixelsPerMm);
        EXPECT_FLOAT_EQ(p.screen.insetLeft, c.screen.insetLeft);
        EXPECT_FLOAT_EQ(p.screen.insetTop, c.screen.insetTop);
        EXPECT_FLOAT_EQ(p.screen.insetRight, c.screen.insetRight);
        EXPECT_FLOAT_EQ(p.screen.insetBottom, c.screen.insetBottom);
    }
}

TEST(PagePresentationTest, PointsOnATurnedPageLandWhereThePresentedFrameShowsThem) {
    struct PointCase {
        const char* name;
        Vec2 page;
        Vec2 presented;
    };
    // The clockwise turn takes (x, y) to (y, 1 - x), so (0.75, 0.1) lands at (0.1, 0.25).
    const PointCase corners[] = {
        {"page top-right: the frame's top-left", {1, 0}, {0, 0}},
        {"page bottom-right: the frame's top-right", {1, 1}, {1, 0}},
        {"page bottom-left: the frame's bottom-right", {0, 1}, {1, 1}},
        {"page top-left: the frame's bottom-left", {0, 0}, {0, 1}},
        {"a point near the page's top, right of centre", {0.75f, 0.1f}, {0.1f, 0.25f}},
    };
    for (const PointCase& c : corners) {
        SCOPED_TRACE(c.name);
        const Vec2 p = PageToPresented(Turn::Clockwise, c.page);
        EXPECT_NEAR(p.x, c.presented.x, 1e-6f);
        EXPECT_NEAR(p.y, c.presented.y, 1e-6f);
    }
    const Vec2 untouched = PageToPresented(Turn::None, {0.3f, 0.8f});
    EXPECT_FLOAT_EQ(untouched.x, 0.3f);
    EXPECT_FLOAT_EQ(untouched.y, 0.8f);
}

// The page turns the canvas with `translateX(<page width>) rotate(90deg)` about its top-left: a
// point (x, y) of the frame, in CSS pixels, shows at (page width - y, x) on the page. A tap there,
// divided by the page's box as the browser's events are, comes back to (x, y).
TEST(PagePresentationTest, TheMappingUndoesThePagesTurn) {
    const Presentation p = PresentPage({390, 844, 2.0, kFingerCssPerMm, 0, 0, 0, 0, true});
    const Vec2 frame(p.cssWidth, p.cssHeight);
    for (const Vec2 at : {Vec2(100, 50), Vec2(700, 300), Vec2(422, 195)}) {
        // Point (100, 50) shows at (340, 100) on the page, or (0.872, 0.118) of its box; mapped to
        // (0.118, 0.128) and scaled by 844 x 390 it is (100, 50) again.
        const Vec2 onPage(390 - at.y, at.x);
        const Vec2 back = PageToPresented(p.turn, onPage / Vec2(390, 844)) * frame;
        EXPECT_NEAR(back.x, at.x, 1e-3f);
        EXPECT_NEAR(back.y, at.y, 1e-3f);
    }
}

}  // namespace
}  // namespace sh
