// Stand-ins used until a real service is set: advertising that never has an advertisement, and a
// leaderboard nobody is signed in to.
#pragma once
#include "engine/core/ServiceSet.h"
#include "engine/services/Services.h"

namespace sh {

class NoAdvertising final : public Advertising {
public:
    explicit NoAdvertising(ServiceSet& services) : services_(services) {}
    void Initialise(std::function<void()> done) override {
        if (done) services_.Post(std::move(done));
    }
    void Load(const std::string&, const AdRequest&, LoadDone done) override {
        if (done) services_.Post([done = std::move(done)] { done(nullptr, "no fill"); });
    }

private:
    ServiceSet& services_;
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
