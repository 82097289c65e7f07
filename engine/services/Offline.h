// Stand-ins used until a real service is set: advertising that never has an advertisement, and a
// leaderboard nobody is signed in to.
#pragma once
#include "engine/services/Services.h"

namespace sh {

class NoAdvertising final : public Advertising {
public:
    void Initialise() override {}
    void Load(const std::string&, std::function<void(bool)> loaded) override {
        if (loaded) loaded(false);
    }
    bool CanShow() const override { return false; }
    void Show(std::function<void()>) override {
        if (onFailed) onFailed();
    }
    void Destroy() override {}
};

class NoLeaderboard final : public Leaderboard {
public:
    bool SignedIn() const override { return false; }
    std::string PlayerName() const override { return {}; }
    void ReportScore(long long, const std::string&, std::function<void(bool)> done) override {
        if (done) done(false);
    }
};

}  // namespace sh
