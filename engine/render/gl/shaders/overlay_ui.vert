#version 300 es
// The UI pass: quads already in screen pixels (origin top-left, y down), turned into clip space.
precision highp float;

layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aExtra;
layout(location = 5) in vec2 aUv;

uniform vec2 uScreen;  // pixels

out vec2 vLocal;
out vec2 vUv;
out vec4 vColour;
flat out vec4 vShape;
flat out vec4 vExtra;

void main() {
  vLocal = aLocal;
  vUv = aUv;
  vColour = aColour;
  vShape = aShape;
  vExtra = aExtra;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
