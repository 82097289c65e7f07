// The upgrades a computer unit buys for itself, and what each costs. A unit draws one kind after
// every gain and buys it once its balance reaches the kind's threshold, which lies below the price:
// a purchase may leave the balance negative.
#pragma once

namespace sh {

enum class UpgradeType : int {
    Shield = 0,    // a shield of twice the current hull, bought once
    Tactical = 1,  // hull and shield capacity x 1.15, refilled; +5 damage; top speed x 1.1
    Shot = 2,      // the next shot level
};

struct UpgradePrice {
    int threshold;  // bought when the balance is at least this
    int cost;       // taken from the balance
};

UpgradePrice PriceOf(UpgradeType kind);
inline bool Affordable(UpgradeType kind, int credits) { return credits >= PriceOf(kind).threshold; }

}  // namespace sh
