#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/input/Input.h"

namespace sh {

void HeadlessPlatform::Step(float realDelta, bool watched) {
    Input& input = engine_.GetInput();
    input.BeginFrame();
    if (script) script(input, frame_);
    if (routeInput) widgetInput_.Route(engine_.CurrentScene(), engine_.GetScreen(), input);
    if (watched) engine_.Simulate(realDelta, gui_);
    else engine_.SimulateUnseen(realDelta);
    engine_.EndFrame();
    ++frame_;
}

long long HeadlessPlatform::Run(const RunOptions& options) {
    // Limits count frames of real time, not game time, so that a paused game (time scale 0) ends too.
    const double realStart = engine_.GetClock().RealTime();
    long long frames = 0;
    while (!engine_.QuitRequested()) {
        if (options.frames >= 0 && frames >= options.frames) break;
        if (options.seconds >= 0 && engine_.GetClock().RealTime() - realStart >= options.seconds - 1e-9) break;
        // The clock adds the frame time exactly so, so this tells beforehand whether the frame is the last.
        const bool last = (options.frames >= 0 && frames + 1 >= options.frames) ||
                          (options.seconds >= 0 &&
                           engine_.GetClock().RealTime() + options.frameTime - realStart >= options.seconds - 1e-9);
        Step(options.frameTime, !unseen || (watchLast && last));
        ++frames;
    }
    return frames;
}

}  // namespace sh
