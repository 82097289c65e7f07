/*
 * Compiles a vertex and a fragment source and links them into one GL program, keeping the log of
 * the first step that fails.
 */
#include "engine/platform/desktop/GlProgram.h"

#include <vector>

namespace sh::desktop {

namespace {
// GL's length counts the closing null, and a missing log gives 0, so the buffer holds at least one
// null and the result is then an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}
}  // namespace

GLuint GlProgram::Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    // GLSL ES has no default float precision in fragment shaders; desktop GLSL ignores the line.
    const char* sources[] = {kGlslVersion, "\nprecision highp float;\n", source};
    // GL joins the three strings; the version must come first, and the second string's leading
    // newline ends its line.
    glShaderSource(shader, 3, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error_ = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    // Skipped after a vertex failure, so error_ keeps the vertex log.
    const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (vertex && fragment) {
        program_ = glCreateProgram();
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        glLinkProgram(program_);
        GLint ok = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            error_ = InfoLog(program_, true);
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // The linked program no longer needs its shaders; GL frees an attached one when its program is
    // deleted.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

}  // namespace sh::desktop
