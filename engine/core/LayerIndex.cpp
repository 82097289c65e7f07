/*
 * Searches a table that only grows, so an index once given keeps its name until the process ends.
 */
#include "engine/core/LayerIndex.h"

#include <mutex>
#include <string>
#include <vector>

namespace sh {

int LayerIndex(std::string_view name) {
    static std::mutex lock;
    static std::vector<std::string> names{"Default"};
    const std::lock_guard<std::mutex> held(lock);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    // With 64 names stored (0 to 63), a new one is not added and gets 64, whose LayerBit is 0.
    if (names.size() == kMaskedLayers) return kUnmaskedLayer;
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

}  // namespace sh
