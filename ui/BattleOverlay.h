// What the battle's player needs to read the fight, drawn over the view: the objective line (the
// computer carriers and fighters left), the mini-map's caption (a hint until the radar is bought),
// markers on the view's edge for what lies outside it, a bracket with a lead mark on the nearest
// enemy ahead, and the battlefield's boundary warning with a marker toward the map's centre.
//
// The overlay only presents: what it shows of the field (the counts, the enemy units, the station
// of the carried crate's colour, the ship's shot) it is told each watched frame through `watch`, and
// the lead through `leadAim`, both wired by the content that builds the battle (content/
// BattleWatch.cpp), so that ui/ needs neither the units' nor the stations' classes.
//
// Guarantees: every enemy carrier outside the view, and the way home past the boundary, are always
// marked; then enemy units within kNearRange and, with the radar, the nearest station of the
// carried crate's colour, nearest first, up to kMostMarkers in all. A marker sits inside the safe
// area on the ray from the ship toward the thing (or, where panels cover that ray, on one turned up
// to 45 degrees either way), as near the edge as it can be without covering a shown widget, the
// mini-map or another marker, and its pip points at the thing; one that finds no such place is
// left out, so markers never cover a button, a panel or a text. Under a modal layer (pause, store,
// upgrades, the credits offer) nothing is marked or bracketed. Nothing here changes the match: it
// is worked out in the GUI pass, so frames nobody watches skip it.
// Algorithm: the places a marker may take are a grid of cells over the screen, a cell taken when a
// marker centred in it could cover something; each try along a ray is one lookup.
// Random draws: none.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Widgets.h"

namespace sh {

class BattleOverlay : public Behaviour {
public:
    static constexpr int kMostMarkers = 12;
    static constexpr float kNearRange = 400.0f;  // enemy units nearer than this are marked
    static constexpr float kArcDegrees = 60.0f;  // the bracket's reach either side of the ship's facing
    static constexpr float kBoundaryMargin = 600.0f;  // the boundary lies this far beyond the laid-out map

    enum class MarkerKind { Carrier, Fighter, Station, Home };
    // Something that may be marked or bracketed: a unit (its team), a station (its type) or home.
    struct Sighting {
        MarkerKind kind;
        int team;               // a unit's team number, a station's type, 0 for home
        Vec3 position;
        Vec3 velocity{0.0f};
        Color color;
        float distance = 0.0f;  // from the ship, on the plane
        char letter = 'H';      // shown on the marker: C carrier, F fighter, the station's letter, H home
    };
    // What the overlay is told of the field each watched frame.
    struct Field {
        bool placed = false;             // a carrier has entered play (the map is laid out)
        int carriers = 0;                // live computer carriers
        int fighters = 0;                // live computer fighters
        Vec3 shipVelocity{0.0f};
        float shotSpeed = 0.0f;          // a shot of the selected weapon leaves this fast
        float reach = 0.0f;              // and flies this far
        std::vector<Sighting> enemies;   // every enemy carrier; other enemy units within kNearRange or reach
        std::optional<Sighting> station; // with the radar: the nearest station of the carried crate's colour
    };
    struct Marker {
        MarkerKind kind;
        int team;
        int distance;  // whole world units from the ship
        Rect rect;     // on the screen, GUI pixels
        Vec2 direction;
        Color color;
        char letter;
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
    // Fills the field as seen from the ship at `ship`; `radar` tells whether the station is wanted.
    std::function<void(Vec3 ship, bool radar, Field& field)> watch;
    // Where to aim a shot of `shotSpeed` from `shooter` to meet `target` (the lead-aiming helper).
    std::function<Vec3(Vec3 shooter, Vec3 shooterVelocity, float shotSpeed, Vec3 target, Vec3 targetVelocity)> leadAim;

    static std::string ObjectiveText(int carriers, int fighters);
    static bool OutsideBoundary(Vec3 position, float boundary);
    // The nearest of `enemies` within kArcDegrees of `facing` and `reach` of `ship`, or null.
    static const Sighting* PickTarget(Vec3 ship, Vec3 facing, float reach, const std::vector<Sighting>& enemies);

    void OnGui(Gui& gui) override;

    const std::vector<Marker>& Markers() const { return markers_; }
    const std::optional<Bracket>& TargetBracket() const { return bracket_; }
    static const char* KindName(MarkerKind kind);

private:
    void ShowTexts(Vec3 ship);
    void Place(const Screen& screen, Vec2 origin, const std::vector<Rect>& covered);
    void Draw(Gui& gui, float scale);

    // How a candidate ranks for a marker: the always marked first, then the nearer.
    struct Rank {
        bool other;   // not always marked
        float distance;
        long index;   // into wanted_
        bool operator<(const Rank& r) const {
            return other != r.other ? !other : distance != r.distance ? distance < r.distance : index < r.index;
        }
    };
    Field field_;                     // this frame's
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
