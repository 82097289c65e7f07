// What a recording and a match journal need of the game beyond the engine: the gamepad mapping
// files they carry, the data folder's write notice, the pause at a resumed match's hand-over and
// the menu's offer of a saved match.
#include <algorithm>
#include <filesystem>

#include "content/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/WriteNotice.h"
#include "ui/MainMenu.h"
#include "ui/PauseCanvas.h"

namespace content {

namespace {
constexpr size_t kMostMappingFiles = 16;
}

bool IsMappingFileName(std::string_view name) {
    // The length test comes first so that the subtraction cannot wrap below zero; it also refuses
    // a bare ".ini", while "a.ini" passes.
    return name.size() > 4 && name.substr(name.size() - 4) == ".ini" && sh::DataFolder::IsSafeName(name);
}

std::vector<MappingCopy> MappingFiles(sh::Engine& engine) {
    const sh::DataFolder& files = engine.GetFiles();
    std::vector<MappingCopy> out;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception, and a failure midway keeps the copies made so far.
    for (std::filesystem::directory_iterator it(files.Path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsMappingFileName(name)) continue;
        const auto lines = files.ReadAllLines(name);
        if (!lines) continue;
        MappingCopy copy{name, {}};
        for (const std::string& l : *lines) copy.text += l + "\n";
        // The explicit length 2 is needed because the literal begins with a NUL and would
        // otherwise count as empty. A file containing a NUL or a carriage return is left out.
        if (copy.text.find_first_of(std::string_view("\0\r", 2)) == std::string::npos) out.push_back(std::move(copy));
    }
    // Directory order is unspecified, so sorting before the cut makes the names alone decide which
    // files stay.
    std::sort(out.begin(), out.end(), [](const MappingCopy& a, const MappingCopy& b) { return a.name < b.name; });
    if (out.size() > kMostMappingFiles) out.resize(kMostMappingFiles);
    return out;
}

bool RestoreMappingFiles(sh::Engine& engine, const std::vector<MappingCopy>& copies) {
    const sh::DataFolder& files = engine.GetFiles();
    bool ok = true;
    for (const MappingCopy& m : copies) {
        std::string now;
        const auto lines = files.ReadAllLines(m.name);
        if (lines)
            for (const std::string& l : *lines) now += l + "\n";
        // Both sides are compared with a newline after every line, as MappingFiles builds them,
        // and a matching file is not rewritten. The write stands left of && so that one failure
        // does not skip later files.
        if (!lines || now != m.text) ok = files.WriteAllText(m.name, m.text) && ok;
    }
    return ok;
}

void NoteDataWritten() { sh::NotifyDataWritten(); }

void PauseMatch(sh::Engine& engine) {
    sh::Scene* scene = engine.CurrentScene();
    sh::PauseCanvas* overlay = scene ? scene->FindBehaviour<sh::PauseCanvas>() : nullptr;
    // A time scale of zero means the game already stands still, so PauseGame is not called again.
    if (overlay && engine.GetClock().TimeScale() > 0.0f) overlay->PauseGame();
}

bool OfferResume(sh::Engine& engine, std::string caption, std::function<void()> resume, std::function<void()> discard) {
    sh::Scene* scene = engine.CurrentScene();
    sh::MainMenu* menu = scene ? scene->FindBehaviour<sh::MainMenu>() : nullptr;
    // Without a main menu in the current scene, neither callback is kept or run.
    if (!menu) return false;
    menu->OfferResume(std::move(caption), std::move(resume), std::move(discard));
    return true;
}

}  // namespace content
