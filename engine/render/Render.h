// What a camera draws: mesh renderers with a material, on named layers, seen by cameras with a
// viewport and a set of layers. Projection and rays live here so they work headless too.
//
// Both list themselves with their scene (Scene::Renderers, Scene::Cameras). A renderer keeps its
// world matrix until its entity's pose stamp or its own local placement changes; a camera keeps
// its layers as a mask of layer indices (engine/core/LayerIndex.h) beside their names.
#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/LayerIndex.h"
#include "engine/core/Types.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Texture.h"

namespace sh {

struct Screen;

struct Material {
    Color baseColor;
    Color emissive{0, 0, 0, 1};  // added regardless of lighting: lights, beacons, shots
};

class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    Material material;
    Vec3 scale{1.0f};
    Vec3 offset{0.0f};                      // local, before the entity's pose
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // local, before the entity's pose
    bool visible = true;

    static MeshRenderer& Add(Entity& e, std::shared_ptr<const Mesh> mesh, Color color, Vec3 scale = Vec3(1.0f));
    const Mat4& WorldMatrix() const;
    // Where the world matrix puts the renderer's origin (xyz) and the length of its longest axis
    // (w): with a mesh's radius about its origin, the bounding sphere of what it draws. Kept with
    // the matrix, so that a frame's collect reads neither the matrix nor works it out.
    Vec4 WorldReach() const;
    // The matrix as the last of those two left it: for a reader that has just asked one of them.
    const Mat4& KeptWorldMatrix() const { return world_; }

    void OnAttach() override;
    void OnDetach() override;

private:
    // What the kept world matrix was made from.
    struct Placement {
        uint64_t poseStamp;  // 1 + the entity's PoseStamp; 0: nothing kept yet
        Vec3 scale;
        Vec3 offset;
        Quat rotation;
        bool operator==(const Placement&) const = default;
    };
    void Keep() const;  // brings the kept matrix and reach up to date
    mutable Placement keptFor_{0, Vec3(0.0f), Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f)};
    mutable Vec4 reach_{0.0f, 0.0f, 0.0f, 1.0f};  // see WorldReach
    mutable Mat4 world_{1.0f};  // last: a frame's collect reads everything before it, not this
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.5f;
    float farPlane = 5000.0f;
    Rect viewport{0, 0, 1, 1};  // normalised, origin bottom-left
    bool viewportInSafeArea = false;  // the viewport is a share of the safe area, not of the whole screen
    int depth = 0;               // cameras draw in increasing depth
    Color clearColor = Color::Rgb(0x03040a);
    bool clearColorBuffer = true;  // the mini-map inset clears only its depth when false
    bool orthographic = false;
    float orthographicSize = 100.0f;  // half the viewport's height in world units

    const std::set<std::string>& DrawnLayers() const { return layers_; }
    void SetDrawnLayers(std::set<std::string> layers);
    void AddLayer(const std::string& layer);
    bool Draws(const std::string& layer) const { return layers_.count(layer) > 0; }
    LayerMask Mask() const { return mask_; }  // the drawn layers' bits
    // The same answer for an entity's layer, by its index (the name only past the mask's layers).
    bool DrawsLayer(int index, const std::string& name) const {
        return index < kMaskedLayers ? (mask_ & LayerBit(index)) != 0 : Draws(name);
    }

    void OnAttach() override;
    void OnDetach() override;

    Rect PixelRect(const Screen& screen) const;  // bottom-left origin, on the whole screen
    Mat4 View() const;
    Mat4 Projection(const Screen& screen) const;
    // World point to screen pixels (bottom-left origin); z is the distance in front of the camera
    // (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world, const Screen& screen) const;
    // Ray from the camera through a screen pixel (bottom-left origin).
    Ray ScreenPointToRay(Vec2 pixel, const Screen& screen) const;

    // The camera entity tagged "MainCamera", else the first camera with the lowest depth.
    static Camera* Main(const Scene& scene);

private:
    std::set<std::string> layers_{"Default"};
    LayerMask mask_ = LayerBit(0);  // of layers_

    // What the last world-to-screen transform was made from. Projecting many points in a row (the
    // units' bars) rebuilds it only when the camera moved, its lens changed or the screen resized.
    struct ProjectionKey {
        Vec3 position;
        Quat rotation;
        int width;
        int height;
        Vec4 pixels;  // the viewport on the screen
        Vec4 lens;  // field of view, near and far planes, orthographic size
        bool orthographic;
        bool operator==(const ProjectionKey&) const = default;
    };
    ProjectionKey KeyFor(const Screen& screen) const;
    mutable std::optional<ProjectionKey> projectedFor_;
    mutable Mat4 worldToClip_{1.0f};
    mutable Quat worldToCamera_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace sh
