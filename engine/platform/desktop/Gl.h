// The OpenGL the platform draws with: 3.3 core through libepoxy on the desktop, OpenGL ES 3.0
// (WebGL2) in the browser. Shaders are written once, in the common subset of GLSL 3.30 and
// GLSL ES 3.00, without a version line; kGlslVersion is put before each source.
#pragma once
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace sh::desktop {

#if defined(__EMSCRIPTEN__)
inline constexpr const char* kGlslVersion = "#version 300 es";
#else
inline constexpr const char* kGlslVersion = "#version 330 core";
#endif

}  // namespace sh::desktop
