#include "ai/UpgradeType.h"

#include <climits>

namespace sh {

UpgradePrice PriceOf(UpgradeType kind) {
    switch (kind) {
        case UpgradeType::Shield: return {300, 1000};
        case UpgradeType::Tactical: return {200, 500};
        case UpgradeType::Shot: return {200, 500};
    }
    return {INT_MAX, 0};  // not a kind: never bought
}

}  // namespace sh
