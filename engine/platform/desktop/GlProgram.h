// A linked GLSL program from vertex and fragment sources (without their version line). A compile or link failure leaves it
// empty (Id() 0) and keeps GL's message in Error().
#pragma once
#include "engine/platform/desktop/Gl.h"

#include <string>

namespace sh::desktop {

class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Id() const { return program_; }
    const std::string& Error() const { return error_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint Compile(GLenum kind, const char* source);

    GLuint program_ = 0;
    std::string error_;
};

}  // namespace sh::desktop
