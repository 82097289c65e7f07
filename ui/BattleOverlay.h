// What the battle's player needs to read the fight, drawn over the view: the objective line (the
// computer carriers and fighters left), the mini-map's caption (a hint until the radar is bought),
// markers on the view's edge for what lies outside it, a bracket with a lead mark on the nearest
// enemy ahead, and the battlefield's boundary warning with a marker toward the map's centre.
//
// Guarantees: the counts come from the teams' ledger, which the units keep as they enter play and
// are destroyed, so nothing searches the scene for them. Markers: every enemy carrier outside the
// view, and the way home past the boundary, are always marked; then enemy units within kNearRange
// and, with the radar, the nearest station of the carried crate's colour, nearest first, up to
// kMostMarkers in all. A marker sits inside the safe area on the ray from the ship toward the thing
// (or, where panels cover that ray, on one turned up to 45 degrees either way), as near the edge as
// it can be without covering a shown widget, the mini-map or another marker, and its pip points at
// the thing; one that finds no such place is left out, so markers never cover a button, a panel
// or a text. Under a modal
// layer (pause, store, upgrades, the credits offer) nothing is marked or bracketed. Nothing here
// changes the match: it is worked out in the GUI pass, so frames nobody watches skip it.
// Random draws: none.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Widgets.h"

namespace sh {

class AIUnit;
class TeamLedger;

class BattleOverlay : public Behaviour {
public:
    static constexpr int kMostMarkers = 12;
    static constexpr float kNearRange = 400.0f;  // enemy units nearer than this are marked
    static constexpr float kArcDegrees = 60.0f;  // the bracket's reach either side of the ship's facing
    static constexpr float kBoundaryMargin = 600.0f;  // the boundary lies this far beyond the laid-out map

    enum class MarkerKind { Carrier, Fighter, Station, Home };
    // Something that may be marked: a unit (its team), a station (its type) or the way home.
    struct Sighting {
        MarkerKind kind;
        int team;        // a unit's team number, a station's type, 0 for home
        Vec3 position;
        const AIUnit* unit = nullptr;  // for a unit: its colour and velocity are read only if it is shown
        Color color;
        float distance = 0.0f;         // from the ship, on the plane
    };
    struct Marker {
        MarkerKind kind;
        int team;
        int distance;  // whole world units from the ship
        Rect rect;     // on the screen, GUI pixels
        Vec2 direction;
        Color color;
    };
    struct Bracket {
        int team;
        int distance;
        Vec2 at;    // the target on the screen, GUI pixels
        Vec2 lead;  // where a shot of the selected weapon would meet it
        Vec3 aim;   // the same point in the world
    };

    EntityRef player;            // the ship
    EntityRef camera;            // the main camera
    EntityRef miniMap;           // the mini-map camera; the radar adds the stations' layer to it
    Ref<Label> objectiveText;    // "Carriers left: N · Fighters: M"
    Ref<Label> miniMapCaption;   // "RADAR", or the hint where to buy it
    Ref<Label> boundaryText;     // shown past the boundary
    float boundary = 2000.0f + kBoundaryMargin;  // half the side of the square boundary round the origin

    static std::string ObjectiveText(int carriers, int fighters);
    // The live carriers and fighters of every team in the ledger; false while no carrier has
    // entered play yet (the map is still being laid out).
    static bool CountUnits(const TeamLedger& ledger, int& carriers, int& fighters);
    static bool OutsideBoundary(Vec3 position, float boundary);
    // The nearest of `enemies` within `arcDegrees` of `facing` and `reach` of `ship`, or null.
    static const Sighting* PickTarget(Vec3 ship, Vec3 facing, float reach, const std::vector<Sighting>& enemies);

    void OnGui(Gui& gui) override;

    const std::vector<Marker>& Markers() const { return markers_; }
    const std::optional<Bracket>& TargetBracket() const { return bracket_; }
    static const char* KindName(MarkerKind kind);

private:
    void ShowTexts(Vec3 ship);
    // This frame's enemies (carriers, and the others within `reach` or kNearRange) and candidates.
    void Gather(Vec3 ship, int team, bool outside, float reach);
    void Place(const Screen& screen, Vec2 origin, const std::vector<Rect>& covered);
    void Draw(Gui& gui, float scale);

    // The units tagged "Bot" as last seen, by creation index (unique in the scene): an entity's
    // AIUnit is looked up once, when it first appears, not every frame.
    struct Seen {
        uint64_t creation;
        const AIUnit* unit;  // null for a "Bot" that is no unit
    };

    Ref<TeamLedger> ledger_;          // found once the units have made it
    std::vector<Seen> seen_, nextSeen_;
    std::vector<Sighting> enemies_;   // this frame's enemy units
    // How a candidate ranks for a marker: the always marked first, then the nearer.
    struct Rank {
        bool other;       // not always marked
        float distance;
        long index;       // into wanted_
        bool operator<(const Rank& r) const {
            return other != r.other ? !other : distance != r.distance ? distance < r.distance : index < r.index;
        }
    };
    std::vector<Sighting> wanted_;    // this frame's candidates for a marker
    std::vector<Rank> ranked_;        // those outside the view, ranked, cut to what is marked
    std::vector<Sighting> placing_;   // the same sightings, in rank order
    std::vector<Marker> markers_;
    std::vector<uint8_t> freeCells_;  // the placement's grid of free places, kept for its room
    std::optional<Bracket> bracket_;
    std::shared_ptr<Texture> icons_[4];  // by MarkerKind
    std::shared_ptr<Texture> blank_;
};

}  // namespace sh
