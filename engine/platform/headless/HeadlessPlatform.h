// The headless platform: the frame loop with a fixed frame time and no window. Input comes from a
// per-frame script (tests, scripted runs); drawing is skipped, the GUI pass still runs.
#pragma once
#include <functional>

#include "engine/runtime/Engine.h"
#include "engine/platform/RunOptions.h"
#include "engine/ui/Gui.h"
#include "engine/ui/WidgetInput.h"

namespace sh {

class HeadlessPlatform {
public:
    explicit HeadlessPlatform(Engine& engine) : engine_(engine) {}

    // Called at the start of each frame, after the pressed flags were cleared, to set input.
    std::function<void(Input& input, long long frame)> script;
    // Routes the scripted pointers and keys through the screens and the key bindings, as the
    // desktop does with a person's (scripted runs); off, the script sets buttons directly.
    bool routeInput = false;
    // Leaves out the GUI pass (OnGui only draws): whole matches that nobody watches.
    bool unseen = false;
    // With `unseen`, still watches the last frame of Run, so that what a player would see at the
    // end is laid out (`--print-hud`); the frames before it go exactly as unwatched ones.
    bool watchLast = false;

    void Step(float realDelta = 1.0f / 60.0f) { Step(realDelta, !unseen); }
    void Step(float realDelta, bool watched);
    // Runs until the frame or time limit of `options`, or until the game quits. Returns the frame count.
    long long Run(const RunOptions& options);
    const Gui& LastGui() const { return gui_; }

private:
    Engine& engine_;
    Gui gui_;
    WidgetInput widgetInput_;
    long long frame_ = 0;
};

}  // namespace sh
