// The advertising service of this machine: no network, no third-party code. An "advertisement" is
// a card for one of a few sponsors of the game's own world, shown full screen above everything in
// the current scene (the HUD, the dialogs and the GUI draw list) as a modal layer of its own.
//
// What it guarantees:
// - A load completes `loadDelay` seconds of real time after it was asked for; a showing lasts
//   `cardSeconds` of real time, so a time scale of 0 stops neither. Both are measured on the
//   engine's clock (headless: its fixed frame time), ticked once a frame on the main thread
//   through ServiceSet::Post; every callback runs there.
// - A card counts down "Reward in N" (whole seconds, rounded up). At 0 the reward callback runs,
//   then the closed event, and the card goes. Skip (also Escape, gamepad B and Start, as the
//   layer's cancel button) raises the closed event only.
// - An advertisement shows once: CanShow is false after it was shown, after Destroy and while
//   another card is up; shown anyway it raises its failed event and puts nothing on screen.
// - A card whose scene ended (a scene change while it was up) ends as skipped.
// - Modes, for tests and the command line: `Ok`; `NoFill`, every load ends with the error "no
//   fill"; `Fail`, loads succeed and every show raises the failed event "could not show". A load
//   keeps the mode it was asked in.
// - Advertisements and the queued ticks hold the service only weakly, so either may outlive it.
// - No frequency cap unless one is given: the service reports it; the offer keeps to it.
//
// Sponsors are taken in turn from a small built-in list; nothing draws from the game's random
// generator.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Services.h"

namespace sh {

class Scene;
class ServiceSet;

class SponsorScreen final : public Advertising {
public:
    enum class Mode { Ok, NoFill, Fail };
    static constexpr double kShortestCard = 0.5;  // seconds a player may choose for a card
    static constexpr double kLongestCard = 30.0;
    static constexpr double kLongestCap = 3600.0;  // seconds a frequency cap may be

    struct Counts {
        int shown = 0;     // cards put on screen
        int rewarded = 0;  // cards watched to the end
        int skipped = 0;   // cards closed early
        int failed = 0;    // shows that raised the failed event
    };

    // `currentScene` gives the scene a card goes into (none: shows fail).
    SponsorScreen(ServiceSet& services, std::function<Scene*()> currentScene);
    ~SponsorScreen() override;

    void SetMode(Mode mode);
    void SetLoadDelay(double seconds);  // real seconds from a load to its completion
    void SetCardSeconds(double seconds);  // real seconds of a card before its reward
    void SetFrequencyCap(double seconds);  // 0 to kLongestCap
    double FrequencyCap() const override;

    void Initialise(std::function<void()> done) override;
    void Load(const std::string& adUnitId, const AdRequest& request, LoadDone done) override;

    const Counts& Tally() const;
    // "sponsor cards: shown N, rewarded N, skipped N, failed N"
    std::string Summary() const;
    // "ok", "no-fill" or "fail".
    static std::optional<Mode> ParseMode(std::string_view text);

    class Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace sh
