#version 300 es
// The mesh fragment shader: the vertex shader's lit colour × the texture (when there is one),
// a fill bar that dims everything above the fill rate, and linear distance fog into the sky
// colour. Kept short: a phone drawing in software runs it for every pixel of the track.
precision mediump float;

in vec3 vWorld;
in vec4 vColour;
in vec2 vUv;
in float vFill;

uniform sampler2D uMainTex;
uniform float uTextured;      // 1 when uMainTex is the material's texture, 0 for plain white
uniform float uFillRate;      // < 0: no fill bar
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform vec3 uFog;            // start, end distance, 1 on / 0 off

out vec4 fragColour;

const float kFillDim = 0.35;

void main() {
  vec4 base = vColour;
  if (uTextured > 0.5) base *= texture(uMainTex, vUv);
  vec3 colour = base.rgb;
  if (uFillRate >= 0.0 && vFill > uFillRate) colour *= kFillDim;
  float distance = length(vWorld - uCameraPosition);
  float fog = uFog.z * clamp((distance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColour = vec4(mix(colour, uFogColour, fog), base.a);
}
