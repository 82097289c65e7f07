// Fuzz target: the journal and recording readers. Any bytes are either refused with a reason, or
// read into a journal whose trusted part lies inside the text, whose chunks never go back and whose
// input reads and plays as a script; a recording's header is read or refused with a reason.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "app/InputRecorder.h"
#include "app/Journal.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (const std::optional<sh::Journal> journal = sh::Journal::Parse(text, error)) {
        if (journal->wholeBytes > size || journal->fileBytes != size) std::abort();
        long long frames = 0;
        for (const sh::Journal::Chunk& chunk : journal->chunks) {
            if (chunk.frames < frames) std::abort();
            frames = chunk.frames;
        }
        sh::InputScript::Error scriptError;
        std::optional<sh::InputScript> script = sh::InputScript::Parse(journal->input, scriptError);
        if (!script) std::abort();
        sh::Input input;
        script->Play(std::numeric_limits<long long>::max(), nullptr, sh::Screen{1280, 720}, input, scriptError);
        (void)journal->Fault();
    } else if (error.empty()) {
        std::abort();
    }
    sh::RecordingHeader header;
    error.clear();
    if (!sh::InputRecorder::ReadHeader(std::string(text), header, error) && error.empty()) std::abort();
    return 0;
}
