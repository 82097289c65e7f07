// How a browser page presents the game. Every layout is authored landscape; a phone held upright
// is narrower than any of them can be at a finger's size. So on a touch-first page taller than wide
// the game is drawn landscape and turned a quarter turn on the page: the player turns the phone and
// reads it upright, with every target and text at the size it has in landscape. Desktop windows
// (pages whose main pointer is not a finger) and square or landscape pages are never turned.
//
// The frame is turned clockwise: its top edge lies along the page's right edge, so it reads upright
// with the phone turned anticlockwise, its top to the left: the landscape a page locked to
// landscape gets on a phone, so a later lock changes nothing for the player. The safe area turns with it: the presented left margin is the upright page's
// top (the notch), the top is the page's right, the right the page's bottom, the bottom its left.
// Pure: no page, no platform; the web platform measures the page and applies the result.
#pragma once
#include "engine/core/Screen.h"
#include "engine/core/Types.h"

namespace sh {

enum class Turn {
    None,
    Clockwise,  // a quarter turn: the presented frame's top-left corner at the page's top-right
};

// The page as the browser reports it, upright as the page is.
struct PageView {
    int width = 0;              // the viewport in CSS pixels
    int height = 0;
    double pixelRatio = 1.0;    // device pixels per CSS pixel
    float cssPixelsPerMm = 0;   // 0: unknown
    float insetLeft = 0.0f;     // the safe area's margins in CSS pixels (env(safe-area-inset-*))
    float insetTop = 0.0f;
    float insetRight = 0.0f;
    float insetBottom = 0.0f;
    bool touchFirst = false;    // the main pointer is a finger (a phone or tablet)
};

struct Presentation {
    Turn turn = Turn::None;
    int cssWidth = 0;           // the presented frame in CSS pixels: the page's, swapped when turned
    int cssHeight = 0;
    Screen screen;              // the presented frame in drawable pixels, its insets turned with it
};

Presentation PresentPage(const PageView& page);

// A point on the page, as a fraction of the page's box from its top-left (what the browser's
// events give once divided by the box), to the same point as a fraction of the presented frame
// from its top-left.
Vec2 PageToPresented(Turn turn, Vec2 page);

}  // namespace sh
