// A small horizontal gauge drawn in screen space just above an entity: a full-length bar in one
// colour with a contrast strip over its left part whose width shows how much is missing. Each
// computer unit owns two, for its hull and its shield. A plain object: it draws only when its
// owner calls Display from a GUI pass.
//
// Guarantees: the strip never leaves the bar (a status below 0 fills it, above 100 empties it); a
// status that is not a finite number (a maximum of 0) shows the bar empty. Nothing is drawn for an
// entity that is gone, behind the main camera, or when the scene has no main camera. The bar finds
// the main camera once and keeps it while it is in play, so a GUI pass over many units does not
// search the scene for it bar by bar.
// Random draws: none.
#pragma once
#include <memory>

#include "engine/core/Handle.h"
#include "engine/render/Render.h"
#include "engine/ui/Texture.h"

namespace sh {

class Gui;
class Scene;

class StatusBar {
public:
    StatusBar(EntityRef in_attachedObject, float in_yPos, Color barColor, Color contrastColor);

    void UpdateStatus(float newStatus);  // fill level in percent: current / maximum x 100
    void Display(Gui& gui) const;

    float Status() const { return status; }

private:
    const Camera* MainCamera(const Scene& scene) const;

    std::shared_ptr<Texture> barTexture;   // 2 x 2, the bar colour
    std::shared_ptr<Texture> barContrast;  // 2 x 2, the contrast colour
    float thickness = 4.0f;                // height in screen pixels
    float length = 40.0f;                  // width of the full bar in screen pixels
    float yPos = 60.0f;                    // the top edge lies yPos / 2 pixels above the entity's point
    EntityRef attachedObject;              // whose position the bar follows
    mutable Ref<Camera> camera;            // the main camera, looked for again only once it is out of play
    float status = 100.0f;                 // 100 full, 0 empty
};

}  // namespace sh
