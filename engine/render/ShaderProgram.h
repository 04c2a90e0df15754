#pragma once

#include <cstdint>

namespace engine {

// A linked GLSL ES 3.00 program. A failed compile or link prints the log once and leaves the
// program invalid, so the pass that owns it draws nothing.
class ShaderProgram {
  public:
    ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    bool IsValid() const { return id_ != 0; }
    uint32_t Id() const { return id_; }
    int Uniform(const char* name) const;
    void Use() const;

  private:
    uint32_t id_ = 0;
};

}  // namespace engine
