/*
 * Compiles a vertex and a fragment shader, links them and keeps the program's id only when every
 * step succeeds. The constructor does all of that work, so it needs a current GL context, and
 * afterwards id_ is either a linked program or 0.
 */
#include "engine/render/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
GLuint Compile(const char* name, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("Shader %s (%s) does not compile: %s", name,
               type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
}
}  // namespace

ShaderProgram::ShaderProgram(const char* name, const char* vertexSource,
                             const char* fragmentSource) {
    // Both stages are compiled before either result is tested, so one run logs the errors of both.
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vs && fs) {
        GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok) {
            id_ = program;
        } else {
            char log[2048] = {};
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            Log::Error("Shader %s does not link: %s", name, log);
            glDeleteProgram(program);
        }
    }
    // An attached shader is only marked for deletion and goes with its program; one whose partner
    // failed to compile is freed here at once.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

int ShaderProgram::Uniform(const char* name) const {
    // GL also answers -1 for a name it does not know, and glUniform calls ignore that location.
    return id_ ? glGetUniformLocation(id_, name) : -1;
}

void ShaderProgram::Use() const {
    glUseProgram(id_);
}

}  // namespace engine
