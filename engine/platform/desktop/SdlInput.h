// Turns SDL's events into the engine's Input once a frame: the mouse (or, with --touch, the mouse
// as one finger), touch fingers with their movement since the last frame, keys by the engine's key
// codes, and gamepads (through SdlGamepads). A mouse is reported from the start where the system
// has a pointer (the caller says), elsewhere (a phone's page) only once a real one moves or presses:
// the pointer SDL makes of a finger is no mouse, and its moves do not move the mouse.
//
// Positions are drawable pixels with the origin at the bottom-left. A finger that is lifted stays
// in the list for the frame it was lifted in, so a tap shorter than a frame is still seen once.
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/PagePresentation.h"
#include "engine/input/Input.h"
#include "engine/platform/desktop/SdlGamepads.h"

namespace sh::desktop {

class SdlInput {
public:
    // Also tells Input the input to assume before any is used: touch on a touch-first device or
    // with the mouse as a finger, else the mouse. `pointerAttached`: the system has a mouse now.
    SdlInput(Input& input, bool mouseIsFinger, bool touchFirst, bool pointerAttached);
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // `window` and `drawable` sizes map SDL's window coordinates to drawable pixels; on a page that
    // shows the game turned, SDL's coordinates are the page's, and `turn` brings them into the frame.
    void BeginFrame(Vec2 window, Vec2 drawable, Turn turn);
    void Handle(const SDL_Event& event);
    // Hands the frame's touches and mouse to Input.
    void EndFrame();

private:
    struct Finger {
        SDL_FingerID id;
        Touch touch;
        bool lifted = false;
    };
    static constexpr SDL_FingerID kMouseFinger = -1;

    Vec2 FromWindow(float x, float y) const;
    void FingerDown(SDL_FingerID id, Vec2 at);
    void FingerMoved(SDL_FingerID id, Vec2 at);
    void FingerUp(SDL_FingerID id);

    Input& input_;
    bool mouseIsFinger_;
    bool mouseSeen_;  // a real mouse is there: attached from the start, or it moved or pressed
    Vec2 mouseAt_{0.0f};  // the real mouse in SDL's window coordinates
    Vec2 window_{1.0f};
    Vec2 drawable_{1.0f};
    Turn turn_ = Turn::None;
    std::vector<Finger> fingers_;
    SdlGamepads gamepads_{input_};
};

}  // namespace sh::desktop
