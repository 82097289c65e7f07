/*
 * Derives the turn, frame size and insets from one page measurement, and maps page points into
 * that frame by the same turn.
 */
#include "engine/core/PagePresentation.h"

namespace sh {

Presentation PresentPage(const PageView& page) {
    Presentation p;
    p.turn = page.touchFirst && page.height > page.width ? Turn::Clockwise : Turn::None;
    const bool turned = p.turn != Turn::None;
    // Sides are swapped before scaling: a 390 by 844 touch page at ratio 3 gives an 844 by 390 CSS
    // frame of 2532 by 1170 pixels.
    p.cssWidth = turned ? page.height : page.width;
    p.cssHeight = turned ? page.width : page.height;

    const auto pixels = [&page](double css) { return static_cast<float>(css * page.pixelRatio); };
    Screen& s = p.screen;
    // Whole pixels, cut as the browser's canvas cuts them, so the frame is the drawing buffer.
    s.width = static_cast<int>(p.cssWidth * page.pixelRatio);
    s.height = static_cast<int>(p.cssHeight * page.pixelRatio);
    s.pixelsPerMm = pixels(page.cssPixelsPerMm);
    s.insetLeft = pixels(turned ? page.insetTop : page.insetLeft);
    s.insetTop = pixels(turned ? page.insetRight : page.insetTop);
    s.insetRight = pixels(turned ? page.insetBottom : page.insetRight);
    s.insetBottom = pixels(turned ? page.insetLeft : page.insetBottom);
    return p;
}

Vec2 PageToPresented(Turn turn, Vec2 page) {
    // When turned, the page's top-right corner (1, 0) maps to (0, 0), the frame's top-left.
    return turn == Turn::Clockwise ? Vec2(page.y, 1.0f - page.x) : page;
}

}  // namespace sh
