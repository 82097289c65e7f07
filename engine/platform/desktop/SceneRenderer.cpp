/*
 * Draws a scene with OpenGL, camera by camera: clear, sky and stars for a perspective camera, then
 * the meshes in instanced batches. Draw collects the scene into the queue once, and DrawCamera has
 * the queue batched again for each view before DrawBatches sends the result to one instance buffer
 * that all meshes share. Mesh geometry goes to the GPU the first time a batch needs it and is
 * cached by the mesh's address until the mesh is gone. The GL context must be current from
 * construction to destruction. Passes rely on the state the previous one leaves: blending off and
 * depth writes on.
 */
#include "engine/platform/desktop/SceneRenderer.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cmath>
#include <random>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Frustum.h"

namespace sh::desktop {

namespace {

// Lighting is in world space: one key light from above, front and left, a weak fill from the
// opposite side so unlit faces keep their shape, plus the material's own emission.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aBase;
layout(location = 7) in vec4 aEmissive;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vBase;
out vec3 vEmissive;
void main() {
    mat3 m = mat3(aModel);
    // The inverse transpose of rotation x scale, without an inverse: divide by the squared scale.
    vec3 scale2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
    vNormal = m * (aNormal / scale2);
    vBase = aBase;
    vEmissive = aEmissive.rgb;
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// At most one of key and fill is above zero. A face square to the light gets 0.2 + 0.85 = 1.05 of
// its base colour, one facing directly away 0.2 + 0.18 = 0.38, one edge-on 0.2. uLight must have
// unit length, or these figures scale with it.
const char* kMeshFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec4 vBase;
in vec3 vEmissive;
uniform vec3 uLight;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float key = max(dot(n, uLight), 0.0);
    float fill = max(dot(n, -uLight), 0.0) * 0.18;
    fragColor = vec4(vBase.rgb * (0.2 + 0.85 * key + fill) + vEmissive, vBase.a);
}
)";

// A faint nebula fixed to the sky: the view direction of each pixel picks the colour, so it turns
// with the camera and stays put when the camera only moves.
const char* kSkyVertex = R"(
uniform mat4 uInverseRotationProjection;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseRotationProjection * vec4(corner, 1.0, 1.0);
    vDirection = far.xyz / far.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The direction is normalised again because interpolation across the triangle changes its length.
// band and cloud stay within 0 to 1, so the nebula adds at most 0.05 red, 0.05 green and 0.10 blue
// to the clear colour.
const char* kSkyFragment = R"(
precision mediump float;
in vec3 vDirection;
uniform vec3 uClear;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    float band = 0.5 + 0.5 * sin(dot(d, vec3(2.1, 3.7, 1.3)) * 3.0 + sin(dot(d, vec3(-4.3, 1.1, 2.9)) * 2.0));
    float cloud = 0.5 + 0.5 * sin(dot(d, vec3(5.3, -2.2, 4.1)) + 2.0 * band);
    vec3 nebula = mix(vec3(0.05, 0.02, 0.09), vec3(0.01, 0.05, 0.10), cloud) * band * band;
    fragColor = vec4(uClear + nebula, 1.0);
}
)";

// Writing w into z puts each star at depth 1, so the near and far planes don't clip it, while
// stars behind the camera have a negative w and drop out. The alpha of aColor carries the point
// size in pixels, not opacity.
const char* kStarVertex = R"(
layout(location = 0) in vec3 aDirection;
layout(location = 1) in vec4 aColor;
uniform mat4 uRotationProjection;
out vec4 vColor;
void main() {
    vec4 p = uRotationProjection * vec4(aDirection, 1.0);
    gl_Position = p.xyww;
    gl_PointSize = aColor.a;
    vColor = vec4(aColor.rgb, 1.0);
}
)";

// Makes the square point round: dot(c, c) is 0 at the centre, 1 at the middle of an edge and 2 at
// a corner, giving factors of 1, 0.5 and 0.
const char* kStarFragment = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 c = gl_PointCoord * 2.0 - 1.0;
    fragColor = vec4(vColor.rgb * clamp(1.5 - dot(c, c), 0.0, 1.0), 1.0);
}
)";

constexpr int kStars = 2500;
// Points from the surface towards the light, as the mesh shader takes its dot product with the
// normal.
const Vec3 kLight = glm::normalize(Vec3(-0.4f, 0.8f, -0.45f));

// The camera used when a scene has none: at the origin, looking forward.
Mat4 DefaultView() { return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)); }

GLint RoundPixel(float v) { return static_cast<GLint>(std::lround(v)); }

// The camera's viewport in whole pixels, as it is drawn: x, y, width, height.
std::array<GLint, 4> PixelViewport(const Camera& camera, const Screen& screen) {
    const Rect r = camera.PixelRect(screen);
    const GLint x = RoundPixel(r.x);
    const GLint y = RoundPixel(r.y);
    // The size is the difference of the rounded edges, so cameras side by side neither overlap nor
    // leave a gap. Two halves of a 101 pixel screen become 0 to 51 and 51 to 101; rounding the
    // width 50.5 by itself would give 51 twice.
    return {x, y, RoundPixel(r.x + r.width) - x, RoundPixel(r.y + r.height) - y};
}

bool ClearsWholeScreen(const Camera& camera, const Screen& screen) {
    return camera.clearColorBuffer && PixelViewport(camera, screen) == std::array<GLint, 4>{0, 0, screen.width, screen.height};
}

}  // namespace

// A shader that fails to build does not stop construction; the owner learns of it from Error().
SceneRenderer::SceneRenderer()
    : meshProgram_(kMeshVertex, kMeshFragment),
      skyProgram_(kSkyVertex, kSkyFragment),
      starProgram_(kStarVertex, kStarFragment) {
    glGenBuffers(1, &instanceBuffer_);
    // The sky triangle has no attributes, but a core profile still needs a vertex array bound to
    // draw.
    glGenVertexArrays(1, &emptyArray_);

    // Star directions are uniform over the sphere; a fixed seed keeps the sky the same every run.
    std::mt19937 generator(20240611u);
    // Three independent normal values, normalised, favour no direction; uniform ones would crowd
    // towards the corners of a cube.
    std::normal_distribution<float> gauss;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<float> stars;
    // Every value comes from the same generator, so adding or reordering a draw changes the whole
    // sky.
    for (int i = 0; i < kStars; ++i) {
        const Vec3 d = glm::normalize(Vec3(gauss(generator), gauss(generator), gauss(generator)) + Vec3(1e-6f));
        // The powers make bright and large stars rare: a draw of 0.5 gives brightness 0.25 + 0.75
        // * 0.125 = 0.34 and, below, size 1.5 + 2.5 * 0.0625 = 1.66, out of a possible 4.
        const float brightness = 0.25f + 0.75f * std::pow(unit(generator), 3.0f);
        const float warmth = unit(generator) - 0.5f;
        const float size = 1.5f + 2.5f * std::pow(unit(generator), 4.0f);
        stars.insert(stars.end(), {d.x, d.y, d.z, brightness * (1.0f + 0.25f * warmth),
                                   brightness * 0.95f, brightness * (1.0f - 0.25f * warmth), size});
    }
    starCount_ = kStars;
    glGenVertexArrays(1, &starArray_);
    glGenBuffers(1, &starBuffer_);
    glBindVertexArray(starArray_);
    glBindBuffer(GL_ARRAY_BUFFER, starBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stars.size() * sizeof(float)), stars.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Seven floats a star: direction at byte 0, colour and size at byte 12, the next star at byte
    // 28.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    for (auto& [key, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertices);
        glDeleteBuffers(1, &gpu.indices);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &starBuffer_);
    glDeleteVertexArrays(1, &starArray_);
    glDeleteVertexArrays(1, &emptyArray_);
}

// Empty when all three programs are built; otherwise the message of the first that failed, with a
// stock text if GL gave none.
std::string SceneRenderer::Error() const {
    for (const GlProgram* p : {&meshProgram_, &skyProgram_, &starProgram_})
        if (!p->Id()) return p->Error().empty() ? "shader build failed" : p->Error();
    return {};
}

// Returns the GPU copy of a mesh, building it on first use. A live mesh already in the cache is
// returned without a look at its contents, so changed geometry has to arrive as a new Mesh object.
SceneRenderer::GpuMesh& SceneRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& gpu = meshes_[mesh.get()];
    if (gpu.vertexArray && !gpu.source.expired()) return gpu;
    // A new mesh, or a new one at the address of one that is gone.
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertices);
        glGenBuffers(1, &gpu.indices);
    }
    // Held weakly, so the cache doesn't keep the mesh alive and expiry can reveal a reused
    // address.
    gpu.source = mesh;
    std::vector<float> interleaved;
    interleaved.reserve(mesh->positions.size() * 6);
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        const Vec3 p = mesh->positions[i];
        // Vertices without a normal of their own get one pointing up.
        const Vec3 n = i < mesh->normals.size() ? mesh->normals[i] : Vec3(0.0f, 1.0f, 0.0f);
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    // The index buffer binding is stored in the vertex array, so this has to happen while that
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    // DrawBatches sets its instance pointers right after this call and needs the instance buffer
    // bound again, in place of the vertex buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A mat4 attribute takes four locations, here 2 to 5, one per column. Divisor 1 advances them
    // once per instance. The pointers themselves are set for each batch, as their offset changes.
    for (int column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribDivisor(2 + column, 1);
    }
    for (GLuint attribute : {6u, 7u}) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
    return gpu;
}

// Runs at the start of each Draw, so the buffers of a dropped mesh last until the next frame at
// the latest drawn.
void SceneRenderer::ReleaseUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vertexArray);
        glDeleteBuffers(1, &it->second.vertices);
        glDeleteBuffers(1, &it->second.indices);
        it = meshes_.erase(it);
    }
}

// A null scene, or one without cameras, shows just the backdrop. The stats start from zero here
// and add up over all cameras.
void SceneRenderer::Draw(const Scene* scene, const Screen& screen) {
    stats_ = {};
    ReleaseUnused();
    std::vector<const Camera*> cameras;
    if (scene) {
        const auto start = std::chrono::steady_clock::now();
        queue_.Collect(*scene);
        cameras = RenderQueue::Cameras(*scene);
        stats_.batchingMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // glClear obeys the scissor, so it must be off for the clear to reach the whole screen.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screen.width, screen.height);
    // A first camera that clears the whole screen leaves nothing of this clear: on a software
    // rasteriser (the browser's, a phone's fill) it would be a whole buffer's writes for nothing.
    if (cameras.empty() || !ClearsWholeScreen(*cameras.front(), screen)) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (cameras.empty()) {
        // A window of height zero would otherwise divide by zero.
        const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / screen.height : 1.0f;
        DrawBackdrop(DefaultView(), glm::perspective(glm::radians(60.0f), aspect, 0.5f, 5000.0f), Camera().clearColor);
        return;
    }
    for (const Camera* camera : cameras) DrawCamera(*camera, screen);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screen.width, screen.height);
}

void SceneRenderer::DrawCamera(const Camera& camera, const Screen& screen) {
    const auto [x, y, w, h] = PixelViewport(camera, screen);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // The viewport doesn't limit glClear; the scissor keeps this camera's clear inside its own
    // rectangle.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    const Mat4 view = camera.View();
    const Mat4 projection = camera.Projection(screen);
    if (camera.clearColorBuffer) {
        const Color& c = camera.clearColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (!camera.orthographic) DrawBackdrop(view, projection, c);
    } else {
        // Keeps the picture of earlier cameras but drops their depth, so this camera's meshes land
        // on top of it.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const Mat4 viewProjection = projection * view;
    const auto start = std::chrono::steady_clock::now();
    // Built from projection * view, so its planes are in world space. Batch must run before
    // DrawBatches, which reads the queue's instances and batches for this camera.
    const Frustum volume(viewProjection);
    queue_.Batch(camera, &volume);
    stats_.batchingMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    DrawBatches(viewProjection);
}

void SceneRenderer::DrawBackdrop(const Mat4& view, const Mat4& projection, Color clear) {
    // The mat3 drops the camera's position and keeps its rotation, which holds sky and stars at
    // infinity.
    const Mat4 rotationProjection = projection * Mat4(glm::mat3(view));
    // With the depth test off nothing is written to depth either, so meshes drawn later cover the
    // backdrop at any distance.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProgram_.Id());
    glUniformMatrix4fv(skyProgram_.Uniform("uInverseRotationProjection"), 1, GL_FALSE,
                       &glm::inverse(rotationProjection)[0][0]);
    glUniform3f(skyProgram_.Uniform("uClear"), clear.r, clear.g, clear.b);
    glBindVertexArray(emptyArray_);
    // Vertex ids 0, 1 and 2 become the corners (-1, -1), (3, -1) and (-1, 3): one triangle that
    // covers the whole viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);

#if !defined(__EMSCRIPTEN__)
    glEnable(GL_PROGRAM_POINT_SIZE);  // OpenGL ES always takes the shader's point size
#endif
    glEnable(GL_BLEND);
    // Stars add their light to the sky, so the black corners of a point leave no trace.
    glBlendFunc(GL_ONE, GL_ONE);
    glUseProgram(starProgram_.Id());
    glUniformMatrix4fv(starProgram_.Uniform("uRotationProjection"), 1, GL_FALSE, &rotationProjection[0][0]);
    glBindVertexArray(starArray_);
    glDrawArrays(GL_POINTS, 0, starCount_);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    stats_.drawCalls += 2;
}

void SceneRenderer::DrawBatches(const Mat4& viewProjection) {
    const std::vector<MeshInstance>& instances = queue_.Instances();
    if (instances.empty()) return;
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // orphans last camera's data
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());

    glUseProgram(meshProgram_.Id());
    glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3f(meshProgram_.Uniform("uLight"), kLight.x, kLight.y, kLight.z);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);

    for (const RenderBatch& batch : queue_.Batches()) {
        // This state stays on for the rest of the loop, so the queue has to list translucent
        // batches after the opaque ones. They are still tested against opaque depth but write
        // none, and so don't hide each other.
        if (batch.translucent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        const GpuMesh& gpu = Upload(batch.mesh);
        glBindVertexArray(gpu.vertexArray);
        // The draw call has no first-instance argument, so the attribute pointers are moved to the
        // batch's first instance instead. Column 2 of the matrix, for example, starts 32 bytes
        // into the model of that instance.
        const size_t base = batch.first * sizeof(MeshInstance);
        const auto at = [&](size_t offset) { return reinterpret_cast<void*>(base + offset); };
        for (int column = 0; column < 4; ++column)
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  at(offsetof(MeshInstance, model) + column * sizeof(Vec4)));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), at(offsetof(MeshInstance, baseColor)));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), at(offsetof(MeshInstance, emissive)));
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(batch.count);
    }
    glBindVertexArray(0);
    // The depth mask also governs glClear; left off, the next camera's depth clear would do
    // nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace sh::desktop
