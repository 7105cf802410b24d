// Shader program build shared by the scene renderer and the overlay renderer.
#include "engine/render/gl/shader_program.h"

#include "engine/core/log.h"

#include <string>

namespace engine {
namespace {

// Compiles two sources and links them, passing one error string along so that the first stage to
// fail supplies the logged text. Each failure deletes its own object and turns into 0, which makes
// the next step skip itself. A current GL context is needed throughout.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = log;
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLuint BuildShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
  std::string error;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  // Skipped after a vertex failure, so the error text stays that of the vertex stage.
  const GLuint fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
  GLuint program = 0;
  if (vs != 0 && fs != 0) {
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      char log[1024] = {};
      glGetProgramInfoLog(program, sizeof log, nullptr, log);
      error = log;
      glDeleteProgram(program);
      program = 0;
    }
  }
  // A shader attached to a program is only marked here and goes when the program does, so a linked
  // program keeps working.
  if (vs != 0) glDeleteShader(vs);
  if (fs != 0) glDeleteShader(fs);
  if (program == 0)
    LogError("RENDER_SHADER_FAILED", std::string("the ") + name + " shader did not build, it is not drawn: " + error);
  return program;
}

}  // namespace engine
