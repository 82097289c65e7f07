/*
 * Places meshes in the world and converts between world points and screen pixels. A renderer joins
 * its entity's pose with its own scale, offset and rotation. A camera first works out its pixel
 * rectangle, from which the projection takes its aspect; WorldToScreenPoint then keeps the
 * combined matrix, while ScreenPointToRay builds and inverts it on each call. Both caches are
 * filled inside const methods, so even reads of one object from several threads need outside
 * locking.
 */
#include "engine/render/Render.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/math/Math.h"
#include "engine/render/Frustum.h"

namespace sh {

MeshRenderer& MeshRenderer::Add(Entity& e, std::shared_ptr<const Mesh> mesh, Color color, Vec3 scale) {
    MeshRenderer& r = e.Add<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material.baseColor = color;
    r.scale = scale;
    return r;
}

// Compares the inputs on each read, so code may write the public scale, offset or rotation
// directly and the next read picks it up.
void MeshRenderer::Keep() const {
    const Entity& e = GetEntity();
    const Placement now{e.PoseStamp() + 1, scale, offset, rotation};
    if (now == keptFor_) return;
    Mat4 m = glm::translate(Mat4(1.0f), e.Position()) * glm::mat4_cast(e.Rotation());
    // Scale is multiplied in last and so acts on vertices first: it stretches the mesh but not the
    // offset.
    m = glm::translate(m, offset) * glm::mat4_cast(rotation);
    world_ = glm::scale(m, scale);
    reach_ = Vec4(Vec3(world_[3]), LongestAxis(world_));
    keptFor_ = now;
}

const Mat4& MeshRenderer::WorldMatrix() const {
    Keep();
    return world_;
}

Vec4 MeshRenderer::WorldReach() const {
    Keep();
    return reach_;
}

void MeshRenderer::OnAttach() { GetScene().renderers_.Add(*this); }
void MeshRenderer::OnDetach() { GetScene().renderers_.Remove(*this); }

void Camera::SetDrawnLayers(std::set<std::string> layers) {
    layers_ = std::move(layers);
    // Starts from zero so that layers missing from the new set lose their bits; names and mask
    // must change together because DrawsLayer may consult either.
    mask_ = 0;
    for (const std::string& name : layers_) mask_ |= LayerBit(LayerIndex(name));
}

void Camera::AddLayer(const std::string& layer) {
    layers_.insert(layer);
    mask_ |= LayerBit(LayerIndex(layer));
}

void Camera::OnAttach() { GetScene().cameras_.Add(*this); }
void Camera::OnDetach() { GetScene().cameras_.Remove(*this); }

Rect Camera::PixelRect(const Screen& screen) const {
    Rect area{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    // On a 1000-pixel-wide screen with side insets of 50, the area starts at 50 and is 900 wide,
    // so a viewport x of 0.5 lands at pixel 500.
    if (viewportInSafeArea)
        area = {screen.insetLeft, screen.insetBottom, area.width - screen.insetLeft - screen.insetRight,
                area.height - screen.insetTop - screen.insetBottom};
    return {area.x + viewport.x * area.width, area.y + viewport.y * area.height, viewport.width * area.width,
            viewport.height * area.height};
}

// View space is the camera's own frame with +z ahead (left-handed); clip space follows OpenGL,
// so the projection flips z to look down -z as glm's perspective expects.
Mat4 Camera::View() const {
    const Entity& e = GetEntity();
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), e.Position()) * glm::mat4_cast(e.Rotation());
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::Projection(const Screen& screen) const {
    const Rect r = PixelRect(screen);
    // A rectangle without height gets aspect 1 rather than a division by zero.
    const float aspect = r.height > 0 ? r.width / r.height : 1.0f;
    if (orthographic)
        return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                          nearPlane, farPlane);
    return glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

// Must hold every input View and Projection read, or the kept matrix goes stale; viewport and
// safe-area changes enter through the pixel rectangle.
Camera::ProjectionKey Camera::KeyFor(const Screen& screen) const {
    const Entity& e = GetEntity();
    const Rect r = PixelRect(screen);
    return {e.Position(),
            e.Rotation(),
            screen.width,
            screen.height,
            {r.x, r.y, r.width, r.height},
            {fieldOfView, nearPlane, farPlane, orthographicSize},
            orthographic};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, const Screen& screen) const {
    const ProjectionKey key = KeyFor(screen);
    if (projectedFor_ != key) {
        worldToClip_ = Projection(screen) * View();
        worldToCamera_ = glm::inverse(key.rotation);
        projectedFor_ = key;
    }
    const Rect r = PixelRect(screen);
    const Vec4 clip = worldToClip_ * Vec4(world, 1.0f);
    // Depth comes from the camera's own frame rather than from clip space, so it is in world units
    // for both kinds of projection.
    const Vec3 local = worldToCamera_ * (world - key.position);
    // In perspective, w is zero on the plane through the camera, where no pixel exists; only the
    // depth means anything then.
    if (clip.w == 0.0f) return {0.0f, 0.0f, local.z};
    // Behind a perspective camera w is negative and x and y come out mirrored, so callers need the
    // sign of z before using the pixel.
    const Vec3 ndc = Vec3(clip) / clip.w;
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.width, r.y + (ndc.y * 0.5f + 0.5f) * r.height, local.z};
}

Ray Camera::ScreenPointToRay(Vec2 pixel, const Screen& screen) const {
    const Rect r = PixelRect(screen);
    const Vec2 ndc((pixel.x - r.x) / r.width * 2.0f - 1.0f, (pixel.y - r.y) / r.height * 2.0f - 1.0f);
    const Mat4 inverse = glm::inverse(Projection(screen) * View());
    // Unprojects the pixel at both ends of clip depth, -1 and 1; the ray runs from one to the
    // other.
    Vec4 nearPoint = inverse * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farPoint = inverse * Vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.direction = glm::normalize(Vec3(farPoint) - Vec3(nearPoint));
    // Perspective rays all meet at the camera, whereas orthographic rays are parallel and each
    // starts at its own point on the near plane.
    ray.origin = orthographic ? Vec3(nearPoint) : GetEntity().Position();
    return ray;
}

Camera* Camera::Main(const Scene& scene) {
    // A tagged entity without a Camera falls through to the search below.
    if (Entity* tagged = scene.FindWithTag("MainCamera"))
        if (Camera* c = tagged->Get<Camera>()) return c;
    Camera* best = nullptr;
    for (Entity* e : scene.Entities()) {
        if (!e->InPlay()) continue;
        // The strict comparison keeps the earlier camera when depths tie.
        if (Camera* c = e->Get<Camera>())
            if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

}  // namespace sh
