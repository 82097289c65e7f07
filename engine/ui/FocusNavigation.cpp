/*
 * Chooses which widget gets the focus next. Candidates are first put in reading order; Next and
 * Previous step through that order and wrap round, while the four directions score the other
 * widgets by position and fall back to an end of the order.
 */
#include "engine/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Screen.h"

namespace sh {

namespace {

Vec2 Centre(const Widget& w, const Screen& screen) {
    const Rect r = w.ScreenRect(screen);
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

bool Backward(FocusMove move) {
    return move == FocusMove::Previous || move == FocusMove::Up || move == FocusMove::Left;
}

}  // namespace

// Widgets other than buttons, toggles and sliders cannot take the focus.
bool Focusable(const Widget& widget) {
    if (!widget.Visible()) return false;
    if (const auto* b = dynamic_cast<const Button*>(&widget)) return b->interactable;
    if (const auto* t = dynamic_cast<const Toggle*>(&widget)) return t->interactable;
    if (const auto* s = dynamic_cast<const Slider*>(&widget)) return s->interactable;
    return false;
}

std::vector<Widget*> ReadingOrder(std::vector<Widget*> candidates, const Screen& screen) {
    // Two widgets whose rectangles overlap vertically by their centres share a row.
    std::stable_sort(candidates.begin(), candidates.end(), [&screen](const Widget* a, const Widget* b) {
        const Rect ra = a->ScreenRect(screen);
        const Rect rb = b->ScreenRect(screen);
        const float ca = ra.y + ra.height * 0.5f;
        const float cb = rb.y + rb.height * 0.5f;
        // Half the smaller height is the limit: two widgets 40 high share a row while their
        // centres are less than 20 apart.
        const float sameRow = std::min(ra.height, rb.height) * 0.5f;
        if (std::abs(ca - cb) >= sameRow) return ca < cb;
        return ra.x < rb.x;
    });
    return candidates;
}

Widget* MoveFocus(const std::vector<Widget*>& candidates, const Widget* current, FocusMove move, const Screen& screen) {
    const std::vector<Widget*> order = ReadingOrder(candidates, screen);
    if (order.empty()) return nullptr;
    const auto at = std::find(order.begin(), order.end(), current);
    // With no current widget, or one no longer among the candidates, focus enters from the end the
    // move comes from.
    if (at == order.end()) return Backward(move) ? order.back() : order.front();
    const size_t index = static_cast<size_t>(at - order.begin());
    Widget* wrapTo = Backward(move) ? order.back() : order.front();
    if (move == FocusMove::Next) return order[(index + 1) % order.size()];
    // Adding the size first keeps the unsigned index from going below zero: from 0 of 5 it gives
    // 4.
    if (move == FocusMove::Previous) return order[(index + order.size() - 1) % order.size()];

    const Vec2 direction = move == FocusMove::Up     ? Vec2(0, -1)
                           : move == FocusMove::Down ? Vec2(0, 1)
                           : move == FocusMove::Left ? Vec2(-1, 0)
                                                     : Vec2(1, 0);
    const Vec2 from = Centre(*current, screen);
    Widget* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Widget* w : order) {
        if (w == current) continue;
        const Vec2 delta = Centre(*w, screen) - from;
        const float along = glm::dot(delta, direction);
        // Skips widgets that lie behind or practically level with the current one.
        if (along <= 0.5f) continue;
        const float across = std::abs(delta.x * direction.y - delta.y * direction.x);
        // Sideways distance costs double: a widget 100 ahead and 30 aside scores 160 and loses to
        // one 150 straight ahead. On a tie the earlier in reading order wins.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = w;
        }
    }
    // With nothing further that way, Up and Left wrap to the last widget, Down and Right to the
    // first.
    return best ? best : wrapTo;
}

}  // namespace sh
