#include "ui/BattleOverlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Layers.h"
#include "engine/render/Render.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Modal.h"
#include "ui/ScreenEdge.h"

namespace sh {

namespace {

constexpr Vec2 kMarkerSize{64.0f, 46.0f};  // reference pixels: the icon, the distance under it
constexpr float kIconSize = 22.0f;
constexpr float kStep = 12.0f;             // how far a covered marker moves inwards per try
constexpr float kCell = 8.0f;              // the free-space grid's cell, reference pixels
constexpr float kInnerRadius = 90.0f;      // markers stay at least this far out from the ship
constexpr int kTurns = 3;                  // turned rays tried either way when the straight one is covered
constexpr float kTurnStep = 0.2618f;       // 15 degrees
constexpr float kBracketSize = 46.0f;
const Color kHomeColor = Color::Rgb(0xe8f1ff);
const Color kLeadColor = Color::Rgb(0xffc933);
const Color kLetterColor = Color::Rgb(0x0b1220);

// The marker shapes, white, tinted when drawn: a diamond (carrier), a triangle (fighter), a ring
// (station) and a square (home), so that a marker's kind never rests on its colour alone.
std::shared_ptr<Texture> Icon(BattleOverlay::MarkerKind kind) {
    constexpr int n = 32;
    auto texture = std::make_shared<Texture>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;  // -1..1, right
            const float v = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;  // -1..1, up
            bool in = false;
            switch (kind) {
                case BattleOverlay::MarkerKind::Carrier: in = std::fabs(u) + std::fabs(v) <= 1.0f; break;
                case BattleOverlay::MarkerKind::Fighter: in = v >= -0.8f && std::fabs(u) <= (0.9f - v) * 0.55f; break;
                case BattleOverlay::MarkerKind::Station: {
                    const float r = std::hypot(u, v);
                    in = r <= 1.0f && r >= 0.45f;
                    break;
                }
                case BattleOverlay::MarkerKind::Home: in = std::fabs(u) <= 0.85f && std::fabs(v) <= 0.85f; break;
            }
            if (in) texture->SetPixel(x, y, {1, 1, 1, 1});
        }
    return texture;
}

Rect Centred(Vec2 at, Vec2 size) { return {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y}; }

}  // namespace

std::string BattleOverlay::ObjectiveText(int carriers, int fighters) {
    if (carriers <= 0) return "Destroy the last fighters";
    return fmt::format("Carriers left: {} \u00b7 Fighters: {}", carriers, fighters);
}

bool BattleOverlay::OutsideBoundary(Vec3 position, float boundary) {
    return std::fabs(position.x) > boundary || std::fabs(position.z) > boundary;
}

const BattleOverlay::Sighting* BattleOverlay::PickTarget(Vec3 ship, Vec3 facing, float reach,
                                                         const std::vector<Sighting>& enemies) {
    const float ahead = std::hypot(facing.x, facing.z);
    if (!(ahead > 0.0f)) return nullptr;
    const float cosArc = std::cos(kArcDegrees * 3.14159265f / 180.0f);
    const Sighting* best = nullptr;
    float bestDistance = reach;
    for (const Sighting& s : enemies) {
        const float d = PlaneDistance(s.position, ship);
        if (d > bestDistance || d <= 0.0f) continue;
        const float along = ((s.position.x - ship.x) * facing.x + (s.position.z - ship.z) * facing.z) / (d * ahead);
        if (along < cosArc) continue;
        if (!best || d < bestDistance) {
            best = &s;
            bestDistance = d;
        }
    }
    return best;
}

const char* BattleOverlay::KindName(MarkerKind kind) {
    switch (kind) {
        case MarkerKind::Carrier: return "carrier";
        case MarkerKind::Fighter: return "fighter";
        case MarkerKind::Station: return "station";
        case MarkerKind::Home: return "home";
    }
    return "";
}

void BattleOverlay::ShowTexts(Vec3 ship) {
    if (objectiveText) objectiveText->SetText(field_.placed ? ObjectiveText(field_.carriers, field_.fighters) : "");
    const Camera* map = miniMap ? miniMap->Get<Camera>() : nullptr;
    if (miniMapCaption)
        miniMapCaption->SetText(map && map->Draws(Layers::SpaceStation) ? "RADAR" : "RADAR: stations in UPGRADES");
    if (boundaryText) Show(boundaryText->GetEntity().Ref(), OutsideBoundary(ship, boundary));
}

void BattleOverlay::OnGui(Gui& gui) {
    markers_.clear();
    bracket_.reset();
    Entity* ship = player.Get();
    Entity* eye = camera.Get();
    const Camera* view = eye ? eye->Get<Camera>() : nullptr;
    if (!ship || !view) return;
    const Vec3 at = ship->Position();
    const Camera* map = miniMap ? miniMap->Get<Camera>() : nullptr;
    std::vector<Sighting> room = std::move(field_.enemies);  // its room is kept from frame to frame
    room.clear();
    field_ = Field{};
    field_.enemies = std::move(room);
    if (watch) watch(at, map && map->Draws(Layers::SpaceStation), field_);
    ShowTexts(at);

    const WidgetStack stack = WidgetStack::Of(GetScene());
    if (stack.top) return;  // a dialog or overlay is up: the battle's marks wait under it
    wanted_.clear();
    for (const Sighting& s : field_.enemies)
        if (s.kind == MarkerKind::Carrier || s.distance < kNearRange) wanted_.push_back(s);
    if (field_.station) wanted_.push_back(*field_.station);
    if (OutsideBoundary(at, boundary))
        wanted_.push_back({MarkerKind::Home, 0, Vec3(0.0f), Vec3(0.0f), kHomeColor, PlaneDistance(Vec3(0.0f), at), 'H'});

    const Screen& screen = GetScreen();
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    const auto onScreen = [&](Vec3 world, Vec2& out) {
        const Vec3 p = view->WorldToScreenPoint(world, screen);
        out = Vec2(p.x, h - p.y);
        return p.z > 0.0f && p.x >= 0.0f && p.x <= w && p.y >= 0.0f && p.y <= h;
    };

    // The bracket: the nearest enemy ahead within the selected weapon's reach, when in view.
    if (const Sighting* target = PickTarget(at, ship->Forward(), field_.reach, field_.enemies)) {
        Bracket b{target->team, static_cast<int>(std::lround(target->distance)), {}, {}, {}};
        b.aim = leadAim ? leadAim(at, field_.shipVelocity, field_.shotSpeed, target->position, target->velocity)
                        : target->position;
        if (onScreen(target->position, b.at)) {
            onScreen(b.aim, b.lead);
            bracket_ = b;
        }
    }

    // What is outside the view: the carriers and the way home first, then the nearest others.
    Vec2 origin;
    if (!onScreen(at, origin)) origin = Vec2(w / 2, h / 2);
    // Ranked by (not always marked, distance), so the carriers and home come first, nearest first.
    ranked_.clear();
    for (const Sighting& s : wanted_) {
        Vec2 ignored;
        if (onScreen(s.position, ignored)) continue;
        const bool always = s.kind == MarkerKind::Carrier || s.kind == MarkerKind::Home;
        ranked_.push_back({!always, s.distance, &s - wanted_.data()});
    }
    std::sort(ranked_.begin(), ranked_.end());
    const auto always = std::count_if(ranked_.begin(), ranked_.end(), [](const Rank& r) { return !r.other; });
    ranked_.resize(std::min<size_t>(ranked_.size(), static_cast<size_t>(std::max<long>(always, kMostMarkers))));
    placing_.clear();
    for (const Rank& r : ranked_) placing_.push_back(wanted_[static_cast<size_t>(r.index)]);

    std::vector<Rect> covered;
    for (const Widget* widget : stack.drawOrder) {
        const auto* label = dynamic_cast<const Label*>(widget);
        if (label && label->text.empty()) continue;  // an empty line shows nothing
        covered.push_back(widget->ScreenRect(screen));
    }
    if (map) {
        const Rect v = map->viewport;
        covered.push_back({v.x * w, (1.0f - v.y - v.height) * h, v.width * w, v.height * h});
    }
    Place(screen, origin, covered);
    Draw(gui, Widget::UiScale(screen));
}

namespace {

// The places on the screen where a marker's centre may go: a grid of cells over the screen, a cell
// taken when a marker centred anywhere in it could overlap something taken. It errs on the taken
// side, so a marker centred in a free cell covers nothing taken, and a test costs one lookup.
class FreeSpace {
public:
    // `cells` is kept by the caller so that its room is reused from frame to frame.
    FreeSpace(float width, float height, Vec2 markerSize, float cell, std::vector<uint8_t>& cells)
        : half_(markerSize / 2.0f), cell_(cell), inverse_(1.0f / cell), columns_(static_cast<int>(width / cell) + 1),
          rows_(static_cast<int>(height / cell) + 1), taken_(cells) {
        taken_.assign(static_cast<size_t>(columns_ * rows_), 0);
    }

    void Take(const Rect& r) {
        const int x0 = Column(r.x - half_.x), x1 = Column(r.x + r.width + half_.x);
        const int y0 = Row(r.y - half_.y), y1 = Row(r.y + r.height + half_.y);
        for (int y = y0; y <= y1; ++y)
            std::fill(taken_.begin() + y * columns_ + x0, taken_.begin() + y * columns_ + x1 + 1, 1);
    }
    // `centre` lies on the screen (every place tried is inside the placement's frame).
    bool Free(Vec2 centre) const {
        const int column = static_cast<int>(centre.x * inverse_), row = static_cast<int>(centre.y * inverse_);
        return !taken_[static_cast<size_t>(std::min(row, rows_ - 1) * columns_ + std::min(column, columns_ - 1))];
    }

private:
    int Column(float x) const { return std::clamp(static_cast<int>(std::floor(x / cell_)), 0, columns_ - 1); }
    int Row(float y) const { return std::clamp(static_cast<int>(std::floor(y / cell_)), 0, rows_ - 1); }

    Vec2 half_;
    float cell_;
    float inverse_;
    int columns_, rows_;
    std::vector<uint8_t>& taken_;
};

}  // namespace

void BattleOverlay::Place(const Screen& screen, Vec2 origin, const std::vector<Rect>& covered) {
    const float scale = Widget::UiScale(screen);
    const Vec2 size = kMarkerSize * scale;
    const float margin = 4.0f * scale;
    const Rect frame{screen.insetLeft + size.x / 2 + margin, screen.insetTop + size.y / 2 + margin,
                     static_cast<float>(screen.width) - screen.insetLeft - screen.insetRight - size.x - 2 * margin,
                     static_cast<float>(screen.height) - screen.insetTop - screen.insetBottom - size.y - 2 * margin};
    if (frame.width <= 0.0f || frame.height <= 0.0f) return;
    origin.x = std::clamp(origin.x, frame.x, frame.x + frame.width);
    origin.y = std::clamp(origin.y, frame.y, frame.y + frame.height);
    FreeSpace space(static_cast<float>(screen.width), static_cast<float>(screen.height), size, kCell * scale, freeCells_);
    for (const Rect& r : covered) space.Take(r);
    // The turns tried, as (cosine, sine): straight on, then 15, 30 and 45 degrees either way.
    static const std::array<Vec2, 2 * kTurns + 1> turns = [] {
        std::array<Vec2, 2 * kTurns + 1> t;
        for (int i = 0; i <= 2 * kTurns; ++i) {
            const float angle = kTurnStep * static_cast<float>((i + 1) / 2) * (i % 2 ? 1.0f : -1.0f);
            t[static_cast<size_t>(i)] = {std::cos(angle), std::sin(angle)};
        }
        return t;
    }();
    const Vec3 ship = player->Position();
    const ScreenAxes axes = ScreenAxes::Of(*camera);
    // The first free place along the ray toward the thing, from the edge inwards; then along rays
    // turned a little either way, so a thing behind a panel is still marked beside it.
    const auto placeAlong = [&](Vec2 ray) -> std::optional<Vec2> {
        const Vec2 edge = EdgePoint(frame, origin, ray);
        const float reach = glm::length(edge - origin);
        for (float back = 0.0f; reach - back >= kInnerRadius * scale; back += kStep * scale)
            if (space.Free(edge - ray * back)) return edge - ray * back;
        return std::nullopt;
    };
    for (const Sighting& s : placing_) {
        const Vec2 direction = axes.Toward(ship, s.position);
        std::optional<Vec2> centre;
        for (const Vec2& turn : turns)
            if ((centre = placeAlong({direction.x * turn.x - direction.y * turn.y,
                                      direction.x * turn.y + direction.y * turn.x})))
                break;
        if (!centre) continue;
        const Rect rect = Centred(*centre, size);
        space.Take(rect);
        const int distance = static_cast<int>(std::lround(s.distance));
        markers_.push_back({s.kind, s.team, distance, rect, direction, s.color, s.letter});
    }
}

void BattleOverlay::Draw(Gui& gui, float scale) {
    if (!blank_) {
        blank_ = std::make_shared<Texture>(1, 1, Color{1, 1, 1, 1});
        for (int k = 0; k < 4; ++k) icons_[k] = Icon(static_cast<MarkerKind>(k));
    }
    const float icon = kIconSize * scale;
    for (const Marker& m : markers_) {
        // The pip on the marker's border, on the side of the thing it points to.
        const Vec2 middle(m.rect.x + m.rect.width / 2, m.rect.y + m.rect.height / 2);
        const float pipSize = 7.0f * scale;
        const float toX = m.direction.x != 0.0f ? (m.rect.width - pipSize) / 2 / std::fabs(m.direction.x) : 1e9f;
        const float toY = m.direction.y != 0.0f ? (m.rect.height - pipSize) / 2 / std::fabs(m.direction.y) : 1e9f;
        gui.DrawTexture(Centred(middle + m.direction * std::min(toX, toY), Vec2(pipSize)), blank_, m.color);
        const Vec2 centre(middle.x, m.rect.y + icon / 2 + 4 * scale);
        gui.DrawTexture(Centred(centre, Vec2(icon)), icons_[static_cast<int>(m.kind)], m.color);
        if (m.kind != MarkerKind::Station)
            gui.Label(Centred(centre + Vec2(-1.0f * scale, 0.0f), Vec2(icon * 0.55f, icon)), std::string(1, m.letter),
                      kLetterColor);
        const std::string distance = std::to_string(m.distance);
        const std::string text = m.kind == MarkerKind::Station ? std::string(1, m.letter) + " " + distance : distance;
        const float textWidth = 10.0f * scale * static_cast<float>(text.size());
        const Vec2 caption(m.rect.x + (m.rect.width - textWidth) / 2, centre.y + icon / 2 - 1 * scale);
        gui.Label({caption.x, caption.y, textWidth + 4 * scale, 18.0f * scale},
                  text, m.color);
    }
    if (!bracket_) return;
    // Four corners round the target and a small mark where the shot would meet it.
    const float half = kBracketSize * scale / 2;
    const float arm = 12.0f * scale;
    const float thick = 3.0f * scale;
    const Color tint = kLeadColor;
    for (int corner = 0; corner < 4; ++corner) {
        const float sx = corner % 2 ? 1.0f : -1.0f;
        const float sy = corner / 2 ? 1.0f : -1.0f;
        const Vec2 c = bracket_->at + Vec2(sx * half, sy * half);
        gui.DrawTexture({sx > 0 ? c.x - arm : c.x, sy > 0 ? c.y - thick : c.y, arm, thick}, blank_, tint);
        gui.DrawTexture({sx > 0 ? c.x - thick : c.x, sy > 0 ? c.y - arm : c.y, thick, arm}, blank_, tint);
    }
    gui.DrawTexture(Centred(bracket_->lead, Vec2(9.0f * scale)), blank_, tint);
}

}  // namespace sh
