// Builds a GL program from a vertex and a fragment source: both renderers' one way to compile,
// link and report a shader. Leaves out uniforms and attributes (each renderer binds its own).
#pragma once

#include <GLES3/gl3.h>

namespace engine {

// The linked program, or 0 after logging RENDER_SHADER_FAILED with `name` and the driver's log.
GLuint BuildShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);

}  // namespace engine
