/*
 * Each Display call projects the entity's current position through the main camera, then layers
 * two stretched textures at that point. UpdateStatus only stores the percentage, so a change shows
 * at the next Display.
 */
#include "ai/StatusBar.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/Render.h"
#include "engine/ui/Gui.h"

namespace sh {

namespace {

// One flat colour in every pixel, so stretching it to any rectangle still gives an even fill.
std::shared_ptr<Texture> Swatch(Color color) {
    auto texture = std::make_shared<Texture>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, color);
    texture->Apply();
    return texture;
}

}  // namespace

StatusBar::StatusBar(EntityRef in_attachedObject, float in_yPos, Color barColor, Color contrastColor)
    : barTexture(Swatch(barColor)), barContrast(Swatch(contrastColor)), yPos(in_yPos),
      attachedObject(in_attachedObject) {}

void StatusBar::UpdateStatus(float newStatus) { status = newStatus; }

const Camera* StatusBar::MainCamera(const Scene& scene) const {
    if (!camera || !camera->GetEntity().InPlay()) camera = Ref<Camera>(Camera::Main(scene));
    return camera.Get();
}

void StatusBar::Display(Gui& gui) const {
    const Entity* entity = attachedObject.Get();
    if (!entity) return;
    Scene& scene = entity->GetScene();
    const Camera* camera = MainCamera(scene);
    if (!camera) return;
    const Screen& screen = scene.GetEngine().GetScreen();
    const Vec3 p = camera->WorldToScreenPoint(entity->Position(), screen);
    // Written as a negation so that a NaN depth is rejected too.
    if (!(p.z > 0.0f)) return;  // behind the camera the projection mirrors onto an empty spot

    // Status 75 gives (100 - 75) * 40 / 100 = 10 pixels of contrast. The finite test is needed
    // because clamp would pass NaN through.
    const float missing = std::isfinite(status) ? std::clamp((100.0f - status) * length / 100.0f, 0.0f, length) : length;
    const float x0 = p.x - length * 0.5f;
    // Flips y from bottom-up to top-down: height 600, p.y 400 and yPos 60 give 200 - 30 = 170.
    const float y0 = (static_cast<float>(screen.height) - p.y) - yPos * 0.5f;
    gui.DrawTexture({x0, y0, length, thickness}, barTexture);
    // Drawn second so that it covers the bar.
    gui.DrawTexture({x0, y0, missing, thickness}, barContrast);
}

}  // namespace sh
