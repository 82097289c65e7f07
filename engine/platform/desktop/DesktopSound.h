// Sound on the desktop: the SDL_mixer output of the sound service, installed for the length of a
// run, and the window's focus, which the engine hears of (it mutes the sound, the game pauses).
#pragma once
#include <SDL.h>

namespace sh {
class Engine;
}

namespace sh::desktop {

class DesktopSound {
public:
    // Opens the audio device and installs the mixer; without a device (none, or a driver that
    // fails) a warning is logged and the game runs silent.
    explicit DesktopSound(Engine& engine);
    // Puts a silent output back before SDL shuts down.
    ~DesktopSound();

    // Focus lost or gained, minimised, the app sent to the background or brought back.
    void Handle(const SDL_Event& event);

private:
    Engine& engine_;
    bool opened_ = false;  // the device is open and the mixer installed
};

}  // namespace sh::desktop
