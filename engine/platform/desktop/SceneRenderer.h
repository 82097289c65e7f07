// Draws the 3D view of a scene: every active camera in increasing depth into its viewport, the
// starfield behind each perspective camera that clears its colour, then the mesh renderers on the
// layers the camera draws, one instanced draw per batch of the RenderQueue (translucent batches
// blended, without depth writes). Instances whose bounding sphere lies outside the camera's view
// are left out while batching (engine/render/Frustum.h): they would draw no pixel, and their
// vertices are most of the GPU's work.
//
// Meshes are uploaded on first use and released when the last renderer let go of them.
#pragma once
#include "engine/platform/desktop/Gl.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/platform/desktop/GlProgram.h"
#include "engine/render/RenderQueue.h"

namespace sh::desktop {

class SceneRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        double batchingMs = 0.0;  // CPU time spent gathering, batching and culling renderers
    };

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Empty when the shaders built; else what went wrong.
    std::string Error() const;
    // A scene without cameras (or none at all) still shows the starfield.
    void Draw(const Scene* scene, const Screen& screen);
    const Stats& LastStats() const { return stats_; }

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };

    GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
    void ReleaseUnused();
    void DrawCamera(const Camera& camera, const Screen& screen);
    void DrawBackdrop(const Mat4& view, const Mat4& projection, Color clear);
    void DrawBatches(const Mat4& viewProjection);

    GlProgram meshProgram_;
    GlProgram skyProgram_;
    GlProgram starProgram_;
    GLuint instanceBuffer_ = 0;
    GLuint emptyArray_ = 0;  // the sky is one full-screen triangle made in its vertex shader
    GLuint starArray_ = 0;
    GLuint starBuffer_ = 0;
    GLsizei starCount_ = 0;
    std::map<const Mesh*, GpuMesh> meshes_;
    RenderQueue queue_;
    Stats stats_;
};

}  // namespace sh::desktop
