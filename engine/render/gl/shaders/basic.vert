#version 300 es
// The one vertex shader, identical on native GLES 3 and WebGL 2: world-space normal and
// position for simple lighting and fog, vertex colour times a per-draw tint.
precision highp float;

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;

uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec4 uTint;

out vec3 vNormal;
out vec3 vWorld;
out vec4 vColour;

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  // Fine for the rotations and uniform scales the game uses; no inverse-transpose.
  vNormal = mat3(uModel) * aNormal;
  vWorld = world.xyz;
  vColour = aColour * uTint;
  gl_Position = uViewProjection * world;
}
