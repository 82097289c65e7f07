// Layer names as small integers. A name gets its index the first time it is seen (process-wide,
// under a lock: simulator workers build scenes at once), so an entity's layer and a camera's set
// of layers are resolved when they are set, and drawing tests a bit instead of comparing strings.
// "Default" is index 0. Names past the 64 a mask holds share kUnmaskedLayer, for which a camera
// compares the names.
#pragma once
#include <cstdint>
#include <string_view>

namespace sh {

using LayerMask = uint64_t;
inline constexpr int kMaskedLayers = 64;
inline constexpr int kUnmaskedLayer = kMaskedLayers;

int LayerIndex(std::string_view name);
inline LayerMask LayerBit(int index) { return index < kMaskedLayers ? LayerMask{1} << index : 0; }

}  // namespace sh
