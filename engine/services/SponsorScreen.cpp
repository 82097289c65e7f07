// SponsorScreen: the service's core (loads, the showing card, the tick), the advertisement it hands
// out, and the card's looks.
#include "engine/services/SponsorScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/ServiceSet.h"
#include "engine/core/Template.h"
#include "engine/ui/Modal.h"
#include "engine/ui/Widgets.h"

namespace sh {

namespace {

constexpr double kDueSlack = 1e-9;  // sums of frame times land a hair short of whole seconds
constexpr int kPictureWidth = 256;   // the card's picture, 16:9
constexpr int kPictureHeight = 144;

struct Sponsor {
    const char* name;
    const char* line;
    uint32_t colour;
};

const Sponsor kSponsors[] = {
    {"Orbital Noodle Co.", "Hot broth delivered to any docking ring in the sector.", 0xd9652b},
    {"Helix Drive Works", "Engines that purr from the inner stations to the outer belt.", 0x2b8fd9},
    {"Nebula Mutual", "Cover for hull, cargo and the odd stray asteroid.", 0x8a4fd6},
    {"Greenline Freight", "Four colours of crate, one trusted carrier.", 0x2fae62},
};
constexpr int kSponsorCount = static_cast<int>(std::size(kSponsors));

std::string CountdownText(double remaining) {
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0, remaining) - kDueSlack)));
}

// The card's picture, made pixel by pixel: a deep gradient of the sponsor's colour with a ring
// behind its name and faint diagonal bands.
std::shared_ptr<Texture> CardTexture(const Sponsor& sponsor) {
    constexpr int kWidth = kPictureWidth, kHeight = kPictureHeight;
    const Color base = Color::Rgb(sponsor.colour);
    auto texture = std::make_shared<Texture>(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float up = static_cast<float>(y) / (kHeight - 1);
            // Brightness climbs from 0.12 at row 0 to 0.40 at the last row. Integer division cuts
            // x + y into bands of 20, and the even ones are lighter by 0.03: 45 / 20 is 2,
            // lighter; 25 / 20 is 1, not.
            const float shade = 0.12f + 0.28f * up + (((x + y) / 20) % 2 == 0 ? 0.03f : 0.0f);
            const float dx = static_cast<float>(x) - kWidth * 0.5f, dy = static_cast<float>(y) - kHeight * 0.56f;
            // Distance from a circle of radius 40 pixels. The ring is brightest on the circle and
            // fades to nothing 4 pixels to either side: a pixel 42 from the centre is 2 off, which
            // adds 0.15.
            const float fromRing = std::abs(std::sqrt(dx * dx + dy * dy) - 40.0f);
            const float ring = 0.3f * std::clamp(1.0f - fromRing / 4.0f, 0.0f, 1.0f);
            const float k = std::min(1.0f, shade + ring);
            texture->SetPixel(x, y, {base.r * k + 0.02f, base.g * k + 0.02f, base.b * k + 0.04f, 1.0f});
        }
    }
    texture->Apply();
    return texture;
}

}  // namespace

// One handed-out advertisement. It only remembers whether it was spent; the core shows it.
class SponsorAd final : public RewardedAd {
public:
    SponsorAd(std::weak_ptr<SponsorScreen::Core> core, SponsorScreen::Mode mode) : core_(std::move(core)), mode_(mode) {}
    bool CanShow() const override;
    void Show(std::function<void()> reward) override;
    void Destroy() override { destroyed_ = true; }
    void Closed() const { RaiseClosed(); }
    void Failed(const std::string& error) const { RaiseFailed(error); }

private:
    // Weak, so an advertisement the game still holds does not keep the service alive; once the
    // service is gone, CanShow is false and Show does nothing.
    std::weak_ptr<SponsorScreen::Core> core_;
    SponsorScreen::Mode mode_;  // the mode it was loaded in
    // Set by the first show that is not refused, even if that show then fails, so an advertisement
    // gets one attempt.
    bool shown_ = false;
    bool destroyed_ = false;
};

// The state behind the service, driven by a tick that posts itself again while a load is pending
// or a card is up. Load queues a request that a later Tick completes; Show puts up a card that
// ShowingTick counts down, and EndCard clears it whether it was rewarded, skipped or lost with its
// scene. It must be owned by a shared_ptr, because ticks, buttons and advertisements hold weak
// references to it.
class SponsorScreen::Core : public std::enable_shared_from_this<Core> {
public:
    Core(ServiceSet& services, std::function<Scene*()> currentScene)
        : services_(services), currentScene_(std::move(currentScene)) {}

    Mode mode = Mode::Ok;
    double loadDelay = 0.5;
    double cardSeconds = 5.0;
    double frequencyCap = 0.0;  // none unless given
    Counts counts;

    void Load(LoadDone done) {
        // The delay and mode are fixed at the request, so later changes affect only later loads.
        // Even with no delay, the completion comes from a tick and not from inside this call.
        loads_.push_back({Now() + loadDelay, mode, std::move(done)});
        Wake();
    }

    bool CardUp() const { return showing_ != nullptr; }
    void Post(std::function<void()> callback) { services_.Post(std::move(callback)); }

    // Puts `ad`'s card on screen; false when there is no scene to show it in.
    bool Show(std::shared_ptr<const SponsorAd> ad, std::function<void()> reward) {
        Scene* scene = currentScene_ ? currentScene_() : nullptr;
        if (!scene) return false;
        // Taken before the count rises, so the sponsors come round in table order: shows 1 to 4
        // use entries 0 to 3, and show 5 uses entry 0 again.
        const Sponsor& sponsor = kSponsors[counts.shown % kSponsorCount];
        ++counts.shown;
        showing_ = std::move(ad);
        reward_ = std::move(reward);
        // The end is fixed here; changing the card length while a card is up does not move it.
        ends_ = Now() + cardSeconds;
        BuildCard(*scene, sponsor);
        Wake();
        return true;
    }

    // A show that cannot happen: counted, and the failed event raised on the next tick.
    void Fail(std::shared_ptr<const SponsorAd> ad, std::string error) {
        ++counts.failed;
        // The closure owns the advertisement, so it lives until its handlers have run, and
        // handlers registered just after Show returns are still told.
        services_.Post([ad = std::move(ad), error = std::move(error)] { ad->Failed(error); });
    }

    void Skip() {
        if (!showing_) return;
        ++counts.skipped;
        // Ending the card also drops the reward uncalled. The closed event is posted, so its
        // handlers run in a later frame and not inside the button's click, and by then another
        // card can be shown.
        std::shared_ptr<const SponsorAd> ad = EndCard();
        services_.Post([ad] { ad->Closed(); });
    }

private:
    struct PendingLoad {
        double due;
        Mode mode;
        LoadDone done;
    };

    double Now() const { return services_.GetClock().RealTime(); }

    // Keeps one tick queued while anything waits on real time.
    void Wake() {
        // At most one tick is queued at a time, and none when nothing waits, so an idle service
        // costs no work per frame.
        if (ticking_ || (loads_.empty() && !showing_)) return;
        ticking_ = true;
        // The closure holds the core weakly: a tick left in the queue after the service is
        // destroyed does nothing.
        services_.Post([weak = weak_from_this()] {
            if (auto core = weak.lock()) core->Tick();
        });
    }

    void Tick() {
        // Cleared first, so a Load or Show made by a callback below can queue the next tick
        // itself; the Wake at the end then finds it queued and adds no second.
        ticking_ = false;
        const double now = Now();
        // Due loads are moved out before any completion runs, since a completion that loads again
        // appends to loads_ and would invalidate the iterator. A load asked for at 10.0 with a
        // delay of 0.5 is due at 10.5, and the slack accepts a tick at 10.4999999999.
        std::vector<PendingLoad> due;
        for (auto it = loads_.begin(); it != loads_.end();) {
            if (it->due <= now + kDueSlack) {
                due.push_back(std::move(*it));
                it = loads_.erase(it);
            } else {
                ++it;
            }
        }
        for (PendingLoad& load : due) Complete(load);  // a completion may load again
        // Checked after the completions, because one of them may already have shown its new
        // advertisement.
        if (showing_) ShowingTick(now);
        Wake();
    }

    void Complete(PendingLoad& load) {
        if (!load.done) return;
        // Only NoFill fails at this point. A load made in Fail mode still delivers an
        // advertisement, and the failure comes when it is shown.
        if (load.mode == Mode::NoFill) {
            load.done(nullptr, "no fill");
            return;
        }
        load.done(std::make_shared<SponsorAd>(weak_from_this(), load.mode), "");
    }

    void ShowingTick(double now) {
        if (!card_) {  // its scene ended under it
            // Without this the lost card would count as up for good and block every later show. It
            // counts as skipped and pays no reward; the event is raised directly, as this already
            // runs from the posted queue.
            ++counts.skipped;
            EndCard()->Closed();
            return;
        }
        // A card put up at 20.0 for 5 seconds ends at 25.0: at 24.3 it still reads 1, and a tick
        // at 24.9999999999 already pays the reward.
        if (now + kDueSlack < ends_) {
            if (countdown_) countdown_->SetText(CountdownText(ends_ - now));
            FitToScreen();
            return;
        }
        ++counts.rewarded;
        // Moved out before EndCard, which clears reward_. The card is taken down before the reward
        // runs, so the callback may show another advertisement, and the closed event comes last.
        std::function<void()> reward = std::move(reward_);
        std::shared_ptr<const SponsorAd> ad = EndCard();
        if (reward) reward();
        ad->Closed();
    }

    // Takes the card off the screen; returns the advertisement it showed.
    std::shared_ptr<const SponsorAd> EndCard() {
        // The reference is empty when the card's scene has already gone, and then there is nothing
        // to remove.
        if (Entity* root = card_.Get()) root->GetScene().Remove(*root);
        card_ = {};
        picture_ = {};
        countdown_ = {};
        reward_ = nullptr;
        // From here CardUp is false. The caller receives the reference and raises the closed
        // event, so the advertisement stays alive that long.
        return std::exchange(showing_, nullptr);
    }

    void BuildCard(Scene& scene, const Sponsor& sponsor) {
        const std::weak_ptr<Core> weak = weak_from_this();
        Template card;
        card.name = "SponsorCard";
        // Captures locals by reference, so it must run inside the Spawn call below and not be kept
        // for later.
        card.build = [&](Entity& root) {
            ModalLayer& layer = root.Add<ModalLayer>();
            const Vec2 centre{0.5f, 0.5f};
            Image& picture = root.CreateChild("SponsorPicture").Add<Image>();
            picture.Place({0, 0}, {0, 0}, {1280, 720}, {0, 0});
            picture.sprite.texture = CardTexture(sponsor);
            const auto label = [&](const char* name, std::string text, float y, Vec2 size, float font, Color color) {
                Label& l = root.CreateChild(name).Add<Label>();
                l.Place(centre, {0, y}, size, centre);
                l.text = std::move(text);
                l.fontSize = font;
                l.color = color;
                l.align = TextAlign::Center;
                return &l;
            };
            // From -186 to 172 about the centre, inside the smallest frame a screen is laid out in.
            label("SponsorHeading", "A WORD FROM OUR SPONSOR", -170, {720, 32}, 22, Color::Rgb(0xc8d6ea));
            label("SponsorName", sponsor.name, -110, {720, 64}, 52, Color::Rgb(0xffffff));
            label("SponsorLine", sponsor.line, -30, {720, 80}, 28, Color::Rgb(0xe8f1ff));
            countdown_ = label("SponsorCountdown", CountdownText(cardSeconds), 50, {600, 64}, 48, Color::Rgb(0xffc933));
            Button& skip = root.CreateChild("SkipButton").Add<Button>();
            skip.Place(centre, {0, 140}, {200, 64}, centre);
            skip.text = "Skip";
            skip.color = Color::Rgb(0x24406b, 0.95f);
            // The button belongs to the scene and may outlast the service, so it too holds the
            // core weakly.
            skip.onClick = [weak] {
                if (auto core = weak.lock()) core->Skip();
            };
            layer.cancelButton = &skip;
            picture_ = &picture;
        };
        card_ = scene.Spawn(card).Ref();
        FitToScreen();
    }

    // The picture covers the whole screen in the reference frame the widgets scale by, cropped to
    // the screen's shape so that its ring stays round.
    void FitToScreen() {
        if (!picture_) return;
        const Screen& screen = services_.GetScreen();
        const float scale = Widget::UiScale(screen);
        // Pixels divided by the scale give reference units: a 1920 by 1080 screen at scale 1.5
        // gives 1280 by 720. This is redone on each tick of the card, so a resized window stays
        // covered.
        picture_->size = {static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale};
        const float screenShape = static_cast<float>(screen.width) / static_cast<float>(std::max(1, screen.height));
        const float pictureShape = static_cast<float>(kPictureWidth) / kPictureHeight;
        Rect& region = picture_->sprite.region;
        region = {0, 0, 1, 1};
        // A screen wider than the picture keeps the full width and loses equal strips at top and
        // bottom: at 2:1 the height is 1.778 / 2 = 0.889, starting at 0.056. A narrower one loses
        // its sides: at 4:3 the width is 0.75, starting at 0.125.
        if (screenShape > pictureShape) {
            region.height = pictureShape / screenShape;
            region.y = (1.0f - region.height) * 0.5f;
        } else {
            region.width = screenShape / pictureShape;
            region.x = (1.0f - region.width) * 0.5f;
        }
    }

    ServiceSet& services_;
    std::function<Scene*()> currentScene_;
    std::vector<PendingLoad> loads_;          // in the order they were asked for
    std::shared_ptr<const SponsorAd> showing_;  // the advertisement whose card is up
    std::function<void()> reward_;
    double ends_ = 0.0;                       // real time of the reward
    EntityRef card_;
    Ref<Image> picture_;
    Ref<Label> countdown_;
    bool ticking_ = false;                    // a tick is queued
};

bool SponsorAd::CanShow() const {
    const auto core = core_.lock();
    return core && !shown_ && !destroyed_ && !core->CardUp();
}

void SponsorAd::Show(std::function<void()> reward) {
    const auto core = core_.lock();
    if (!core) return;  // the service is gone: nobody is left to tell
    // A shared reference to itself, handed to the core so that the advertisement survives until
    // its event is raised even if the game drops it. It must therefore be owned by a shared_ptr,
    // as Complete makes it.
    const auto self = std::static_pointer_cast<const SponsorAd>(shared_from_this());
    // The first reason that applies is reported, so one both shown and destroyed says "destroyed".
    // A refusal because another card is up leaves shown_ unset, and the advertisement can be tried
    // again later.
    const char* refused = destroyed_ ? "destroyed" : shown_ ? "already shown" : core->CardUp() ? "another card is up" : nullptr;
    if (refused) {
        core->Fail(self, refused);
        return;
    }
    shown_ = true;
    // In Fail mode the core's Show is not reached, so no card counts as shown and the sponsor does
    // not advance. The reward is dropped uncalled.
    if (mode_ == SponsorScreen::Mode::Fail || !core->Show(self, std::move(reward))) core->Fail(self, "could not show");
}

SponsorScreen::SponsorScreen(ServiceSet& services, std::function<Scene*()> currentScene)
    : core_(std::make_shared<Core>(services, std::move(currentScene))) {}

SponsorScreen::~SponsorScreen() = default;

void SponsorScreen::SetMode(Mode mode) { core_->mode = mode; }
// A negative delay becomes 0, which makes a load due at its first tick.
void SponsorScreen::SetLoadDelay(double seconds) { core_->loadDelay = std::max(0.0, seconds); }
void SponsorScreen::SetCardSeconds(double seconds) { core_->cardSeconds = std::max(0.0, seconds); }
void SponsorScreen::SetFrequencyCap(double seconds) { core_->frequencyCap = std::clamp(seconds, 0.0, kLongestCap); }
double SponsorScreen::FrequencyCap() const { return core_->frequencyCap; }

void SponsorScreen::Initialise(std::function<void()> done) {
    if (done) core_->Post(std::move(done));  // nothing to prepare on this machine
}

// The unit id and request are ignored; what comes back depends on the mode alone.
void SponsorScreen::Load(const std::string&, const AdRequest&, LoadDone done) { core_->Load(std::move(done)); }

const SponsorScreen::Counts& SponsorScreen::Tally() const { return core_->counts; }

std::string SponsorScreen::Summary() const {
    // A card counts as shown when it goes up and again by how it ends, so 3 shown may be 2
    // rewarded and 1 skipped. Failed counts refused or failed shows, not loads without fill.
    const Counts& c = core_->counts;
    return "sponsor cards: shown " + std::to_string(c.shown) + ", rewarded " + std::to_string(c.rewarded) + ", skipped " +
           std::to_string(c.skipped) + ", failed " + std::to_string(c.failed);
}

// The match is exact and case-sensitive; any other text, the empty one included, gives no mode,
// leaving the caller to decide.
std::optional<SponsorScreen::Mode> SponsorScreen::ParseMode(std::string_view text) {
    if (text == "ok") return Mode::Ok;
    if (text == "no-fill") return Mode::NoFill;
    if (text == "fail") return Mode::Fail;
    return std::nullopt;
}

}  // namespace sh
