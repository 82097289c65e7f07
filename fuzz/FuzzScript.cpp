// Fuzz target: the --script reader. Any text is either refused with a line number inside the
// file, or parsed into a script that plays (every action at once, on no scene) without a crash.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/script/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    sh::InputScript::Error error;
    std::optional<sh::InputScript> script = sh::InputScript::Parse(text, error);
    if (!script) {
        if (error.line < 0 || error.message.empty()) std::abort();
        return 0;
    }
    sh::Input input;
    const sh::Screen screen{1280, 720};
    script->Play(std::numeric_limits<long long>::max(), nullptr, screen, input, error);
    return 0;
}
