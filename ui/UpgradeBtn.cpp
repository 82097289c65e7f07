/*
 * Checks length and characters before converting, so the digit loop cannot overflow: "250" runs
 * through 2, 25 and 250, while "1,500" gives none.
 */
#include "ui/UpgradeBtn.h"

#include <algorithm>

namespace sh {

std::optional<int> PriceOnLabel(std::string_view text) {
    constexpr size_t kMostDigits = 9;  // 999,999,999 fits an int
    const bool digits = !text.empty() && text.size() <= kMostDigits &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) return std::nullopt;
    int price = 0;
    for (char c : text) price = price * 10 + (c - '0');
    return price;
}

}  // namespace sh
