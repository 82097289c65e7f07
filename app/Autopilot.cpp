#include "app/Autopilot.h"

#include <cmath>
#include <limits>

#include "ai/AIUnit.h"
#include "ai/Helper.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Engine.h"
#include "player/Player.h"
#include "stations/SpaceStation.h"

namespace sh {

namespace {

constexpr float kLookAhead = 90.0f;      // obstacles further along the course are passed later
constexpr float kRockClearance = 16.0f;  // the largest rock (8), the ship (3.5) and room to spare
constexpr float kCoreClearance = 22.0f;  // a station's solid core (12), the ship and room to spare
constexpr float kShotLead = 100.0f;      // the ship's shots leave this much faster than it flies
constexpr float kMineInterval = 1.0f;    // game seconds between two drops while chased
constexpr float kPassOver = 10.0f;       // game seconds an offer not found on screen is left alone
constexpr float kGoldCone = 1.0f;        // radians either side of the nose: gold further round is left

// The shopping list, in order of need: what a person of middling skill buys, and when.
enum class Need { Always, HullLow, MissilesOut, ShieldLow };
constexpr const char* kStore = "StoreButton";
constexpr const char* kUpgrades = "UpgradesButton";
struct Purchase {
    const char* menu;   // the HUD button that opens its dialog
    const char* offer;  // the button pressed there
    Need need;
};
constexpr Purchase kShoppingList[] = {
    {kStore, "Repair Hull", Need::HullLow},
    {kUpgrades, "Armour1", Need::Always},  // the shield
    {kUpgrades, "Plasma1", Need::Always},
    {kUpgrades, "Missiles1", Need::Always},
    {kStore, "Missiles x50", Need::MissilesOut},
    {kStore, "Shield Strength", Need::ShieldLow},
    {kUpgrades, "Mines1", Need::Always},
    {kUpgrades, "Blaster1", Need::Always},
    {kUpgrades, "Plasma2", Need::Always},
    {kUpgrades, "Armour2", Need::Always},
    {kUpgrades, "Missiles2", Need::Always},
    {kUpgrades, "Blaster2", Need::Always},
    {kUpgrades, "Plasma3", Need::Always},
    {kUpgrades, "Tactical1", Need::Always},
};

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }
float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Flat(a - b)); }

// The nearest entity of `tag` in play that `wanted` accepts, or null.
template <class Accept>
Entity* Nearest(Scene& scene, const char* tag, Vec3 from, Accept wanted) {
    Entity* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Entity* e : scene.FindAllWithTag(tag)) {
        if (!e->InPlay() || !wanted(*e)) continue;
        const float distance = FlatDistance(e->Position(), from);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = e;
        }
    }
    return best;
}

// The turn from the ship's nose to `to`, in radians; positive to the right (left-handed, y up).
float TurnTo(const Entity& ship, Vec3 to) {
    const Vec3 forward = ship.Forward();
    const Vec3 d = to - ship.Position();
    return std::atan2(forward.z * d.x - forward.x * d.z, forward.x * d.x + forward.z * d.z);
}

}  // namespace

bool Autopilot::FindShip(Scene& scene) {
    if (ship_) return true;
    const Player* player = scene.FindBehaviour<Player>();
    if (!player) return false;
    ship_ = player->GetEntity().Ref();
    view_.emplace(scene);
    return true;
}

void Autopilot::Fly(Engine& engine, Input& input) {
    Scene* scene = engine.CurrentScene();
    Entity* ship = scene && FindShip(*scene) ? ship_.Get() : nullptr;
    // A person's mouse resting in the middle of the screen, as a script's does: there it does not steer.
    const Screen& screen = engine.GetScreen();
    Vec2 mouse = Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) * 0.5f;
    bool button = false;
    bool present = false;
    Controls c;
    step_ = Step::Idle;
    const Player* player = ship && ship->InPlay() ? ship->Get<Player>() : nullptr;
    if (scene && player) {
        const bool flying = engine.GetClock().TimeScale() > 0.0f;
        const Sight sight = Look(*player);
        if (flying && trip_.empty()) PlanShopping(*player, sight, engine.GetClock().Time());
        if (!trip_.empty() && Shop(*scene, screen, engine.GetClock().Time(), mouse, button)) {
            step_ = Step::Shop;
            present = true;
        } else if (flying) {
            c = Decide(*scene, *ship, sight, engine.GetClock().Time());
            present = true;
        }
    }
    input.SetKey('a', c.left);
    input.SetKey('d', c.right);
    input.SetKey('w', c.throttleUp);
    input.SetKey('s', c.throttleDown);
    input.SetKey(Key::Space, c.fire);
    input.SetKey('q', c.switchWeapon);
    input.SetKey('e', c.dropMines);
    input.SetMouse(present, present ? mouse : Vec2(0.0f));
    input.SetMouseButton(0, button);
}

Autopilot::Sight Autopilot::Look(const Player& player) const {
    Sight s;
    s.hull = player.MaxHealth() > 0.0f ? player.Health() / player.MaxHealth() : 0.0f;
    s.plasma = view_->Bought("Plasma1");
    s.missiles = view_->Bought("Missiles1");
    s.mines = view_->Bought("Mines1");
    s.hasShield = view_->ShieldShown();
    s.shield = view_->ShieldBar();
    s.energy = view_->EnergyBar();
    s.weapon = view_->WeaponText();
    return s;
}

bool Autopilot::PlanShopping(const Player& player, const Sight& sight, float now) {
    if (sight.weapon == "Missiles: 0") missilesOut_ = true;
    for (const Purchase& p : kShoppingList) {
        if (p.offer == passedOver_ && now < passedOverUntil_) continue;
        const bool wanted = p.need == Need::Always || (p.need == Need::HullLow && sight.hull < kRetreatBelow) ||
                            (p.need == Need::MissilesOut && missilesOut_ && sight.missiles) ||
                            (p.need == Need::ShieldLow && sight.hasShield && sight.shield < 0.3f);
        if (!wanted) continue;
        const std::optional<int> price = view_->PriceOnOffer(p.offer);
        if (!price) continue;  // had already, or not on offer yet
        if (player.credits() < *price) return false;  // saving for it
        trip_ = {p.menu, p.offer, p.menu == kStore ? "DoneButton" : "UpgradeDoneButton"};
        if (p.need == Need::MissilesOut) missilesOut_ = false;
        return true;
    }
    return false;
}

bool Autopilot::Shop(const Scene& scene, const Screen& screen, float now, Vec2& mouse, bool& button) {
    while (!trip_.empty()) {
        const std::optional<Vec2> at = content::PilotView::PointerAt(scene, screen, trip_.front());
        if (!at) {  // not on screen: straight on to Done, and home when even that is not there
            if (trip_.size() > 1) {  // and that purchase waits a while, so no trip is made in vain again and again
                passedOver_ = trip_.size() == 2 ? trip_.front() : trip_[1];
                passedOverUntil_ = now + kPassOver;
            }
            buttonDown_ = false;
            trip_.erase(trip_.begin(), trip_.size() > 1 ? trip_.end() - 1 : trip_.end());
            if (trip_.size() == 1 && !content::PilotView::PointerAt(scene, screen, trip_.front())) trip_.clear();
            continue;
        }
        mouse = *at;
        button = !buttonDown_;  // down, then up over it a frame later: a click
        if (buttonDown_) trip_.erase(trip_.begin());
        buttonDown_ = !buttonDown_;
        return true;
    }
    return false;
}

std::string Autopilot::ChooseWeapon(const Sight& sight, bool carrier) const {
    if (carrier && sight.missiles && !missilesOut_) return "Missiles";
    if (sight.plasma && sight.energy > kLowEnergy) return "Plasma";
    return "Blaster";
}

Autopilot::Controls Autopilot::Decide(Scene& scene, Entity& ship, const Sight& sight, float now) {
    const Player& player = *ship.Get<Player>();
    const Vec3 at = ship.Position();
    const int cargo = player.crateType();
    // The hull mends only by a repair, the shield by itself: low, it waits for the shield.
    const float shield = sight.hasShield ? sight.shield : 0.0f;
    if (sight.hull < kRetreatBelow && shield < kShieldDown) retreating_ = true;
    else if (sight.hull > kRecoveredAbove || shield > kShieldUp) retreating_ = false;

    // Only a station stops the ship: then it waits for the crate the station sends.
    const bool stopped = player.Throttle() <= 0.0f;
    if (!stopped) dockedSince_ = -1.0f;
    else if (dockedSince_ < 0.0f) dockedSince_ = now;
    Entity* station = Nearest(scene, "SpaceStation", at, [cargo](Entity& e) {
        const SpaceStation* s = e.Get<SpaceStation>();
        return s && (cargo == 0 || s->stationType() == cargo);
    });
    bool waiting = stopped && cargo == 0;
    if (waiting && now - dockedSince_ > kLongestWait) {  // nothing came: out, and in again
        waiting = false;
        leaving_ = station ? station->Ref() : EntityRef();
    }

    const int team = player.Team();
    const Entity* enemy = Nearest(scene, "Bot", at, [team](Entity& e) {
        const AIUnit* unit = e.Get<AIUnit>();
        return unit && unit->Team() != team;
    });
    const Entity* carrier = Nearest(scene, "Bot", at, [team](Entity& e) {
        const AIUnit* unit = e.Get<AIUnit>();
        return unit && unit->isCarrier && unit->Team() != team;
    });
    const Entity* quarry = carrier ? carrier : enemy;  // the carriers first, then what they left
    const bool inRange = enemy && FlatDistance(enemy->Position(), at) < kFightRange;
    const bool armed = sight.plasma && sight.missiles;
    if (now >= goldLookAt_) {
        goldLookAt_ = now + kGoldLook;
        gold_ = content::PilotView::NearestGold(scene, at, kGoldReach);
    }
    const Entity* gold = gold_.Get();
    if (gold && (!gold->InPlay() || std::abs(TurnTo(ship, gold->Position())) > kGoldCone)) gold = nullptr;
    step_ = retreating_ ? Step::Retreat
            : inRange   ? Step::Fight
            : gold      ? Step::Collect
            : armed && quarry ? Step::Hunt
                              : Step::Trade;

    Vec3 aim = at + ship.Forward();
    if (step_ == Step::Collect) {
        waiting = false;
        aim = gold->Position();
    } else if (step_ == Step::Hunt) {
        waiting = false;  // a station on the way stops the ship, and it flies on
        aim = quarry->Position();
    } else if (Entity* away = leaving_.Get(); away && FlatDistance(away->Position(), at) < kClearReach) {
        aim = at + Flat(at - away->Position());
    } else if (station && FlatDistance(station->Position(), at) < kDockingRadius && !stopped) {
        leaving_ = station->Ref();  // inside without having docked: docking happens on the way in
        aim = at + Flat(at - station->Position());
    } else {
        leaving_ = EntityRef();
        if (station) aim = station->Position();
    }
    aim = AroundObstacles(scene, at, aim);

    Controls c;
    const Body* ownBody = ship.Get<Body>();
    const float shotSpeed = (ownBody ? glm::length(ownBody->velocity) : 0.0f) + kShotLead;
    Vec3 lead = aim;
    if (enemy) {  // leads the enemy as a person would, from how it moves
        const Body* body = enemy->Get<Body>();
        lead = Helper::FirstOrderIntercept(at, Vec3(0.0f), shotSpeed, enemy->Position(), body ? body->velocity : Vec3(0.0f));
    }
    if (step_ == Step::Fight) aim = lead;
    const float turn = TurnTo(ship, aim);
    c.right = turn > kAimCone;
    c.left = turn < -kAimCone;
    // Fights what is near; on the retreat only what is already on the nose.
    const float cone = step_ == Step::Fight ? 2.0f * kAimCone : kAimCone;
    c.fire = inRange && std::abs(TurnTo(ship, lead)) <= cone;
    if (inRange && step_ == Step::Fight) {
        const AIUnit* unit = enemy->Get<AIUnit>();
        const std::string wanted = ChooseWeapon(sight, unit && unit->isCarrier);
        c.switchWeapon = sight.weapon.rfind(wanted + ":", 0) != 0 && !switchTapped_;
    }
    switchTapped_ = c.switchWeapon;
    const bool chased = enemy && FlatDistance(enemy->Position(), at) < kChasedRange &&
                        std::abs(TurnTo(ship, enemy->Position())) > 2.0f;
    c.dropMines = chased && sight.mines && now - mineDropAt_ > kMineInterval;
    if (c.dropMines) mineDropAt_ = now;

    const float wanted = step_ == Step::Fight ? 0.5f : 1.0f;
    c.throttleUp = !waiting && player.Throttle() < wanted && !throttleTapped_;
    c.throttleDown = !stopped && player.Throttle() > wanted + 0.1f && !throttleTapped_;
    throttleTapped_ = c.throttleUp || c.throttleDown;
    return c;
}

Vec3 Autopilot::AroundObstacles(Scene& scene, Vec3 at, Vec3 aim) {
    const Vec3 course = Flat(aim - at);
    const float length = glm::length(course);
    if (length <= 0.0f) return aim;
    const Vec3 dir = course / length;
    const float reach = std::min(kLookAhead, length - kCoreClearance);  // the aim's own core is no obstacle
    // The first obstacle along the course whose clearance the course cuts.
    Vec3 passAt = aim;
    float nearest = std::numeric_limits<float>::max();
    const auto consider = [&](const char* tag, float clearance) {
        for (const Entity* e : scene.FindAllWithTag(tag)) {
            const Vec3 to = Flat(e->Position() - at);
            const float along = glm::dot(to, dir);
            const float side = dir.z * to.x - dir.x * to.z;  // right of the course, as in TurnTo
            if (along <= 0.0f || along > reach || std::abs(side) >= clearance || along >= nearest) continue;
            nearest = along;
            // Pass on the side the ship is already on: the obstacle to the right, go left of it.
            const Vec3 right(dir.z, 0.0f, -dir.x);
            passAt = Flat(e->Position()) + right * (side > 0.0f ? -clearance : clearance) * 1.5f;
        }
    };
    consider("Asteroid", kRockClearance);
    consider("SpaceStation", kCoreClearance);
    return passAt;
}

}  // namespace sh
