// The floor for the window build's memory: a GLFW window the game's size with the same GLES
// 3.0 context, one triangle drawn every frame with vsync for a few seconds. Whatever the
// driver, the window system and the C++ runtime cost on this machine shows up here; the game's
// peak minus this one is ours. bench/peak_memory.sh runs both under one X server.
//
//   gl_triangle_reference [seconds]      (default 5; prints its own peak RSS at the end)
#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr char kVertex[] = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";
constexpr char kFragment[] = R"(#version 300 es
precision mediump float;
out vec4 colour;
void main() { colour = vec4(1.0, 0.6, 0.1, 1.0); }
)";

GLuint Compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) std::fprintf(stderr, "gl_triangle_reference: a shader did not compile\n");
  return shader;
}

// VmHWM of /proc/self/status in kB, or -1.
long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      long kb = -1;
      status >> kb;
      return kb;
    }
    status.ignore(1 << 12, '\n');
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  if (glfwInit() != GLFW_TRUE) {
    std::fprintf(stderr, "gl_triangle_reference: no display (run under xvfb-run -a)\n");
    return 1;
  }
  // The game's window (engine/platform/native/glfw_window.cpp and NativeDesc).
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  GLFWwindow* window = glfwCreateWindow(540, 960, "gl_triangle_reference", nullptr, nullptr);
  if (window == nullptr) {
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
    window = glfwCreateWindow(540, 960, "gl_triangle_reference", nullptr, nullptr);
  }
  if (window == nullptr) {
    std::fprintf(stderr, "gl_triangle_reference: no OpenGL ES 3.0 window\n");
    glfwTerminate();
    return 1;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);

  const GLuint program = glCreateProgram();
  const GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glReleaseShaderCompiler();  // as the game does once its programs are built
  const float corners[] = {-0.6f, -0.5f, 0.6f, -0.5f, 0.f, 0.6f};
  GLuint vao = 0, vbo = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

  int frames = 0;
  const double start = glfwGetTime();
  while (glfwWindowShouldClose(window) == GLFW_FALSE && glfwGetTime() - start < seconds) {
    glfwPollEvents();
    int w = 0, h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0.1f, 0.2f, 0.3f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glfwSwapBuffers(window);
    ++frames;
  }
  glDeleteBuffers(1, &vbo);
  glDeleteVertexArrays(1, &vao);
  glDeleteProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  glfwDestroyWindow(window);
  glfwTerminate();
  std::printf("gl_triangle_reference: %d frames, peak RSS %ld kB\n", frames, PeakKilobytes());
  return 0;
}
