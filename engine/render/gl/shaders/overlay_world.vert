#version 300 es
// The world overlay pass: text, particle and trail vertices already placed in the world.
precision highp float;

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aParams;

uniform mat4 uViewProjection;

out vec2 vUv;
out vec4 vColour;
out vec4 vParams;

void main() {
  vUv = aUv;
  vColour = aColour;
  vParams = aParams;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
