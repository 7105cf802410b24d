#version 300 es
// The mesh fragment shader: texture × colour, then (lit materials) a ground-to-sky ambient
// and one directional light, a fill bar that dims everything above the fill rate, and linear
// distance fog into the sky colour.
precision mediump float;

in vec3 vNormal;
in vec3 vWorld;
in vec4 vColour;
in vec2 vUv;
in float vFill;

uniform sampler2D uMainTex;
uniform float uLit;           // 1 lit, 0 unlit
uniform float uFillRate;      // < 0: no fill bar
uniform vec3 uLightDirection; // towards the light, normalised
uniform vec3 uLightColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform vec3 uFog;            // start, end distance, 1 on / 0 off

out vec4 fragColour;

const float kFillDim = 0.35;

void main() {
  vec4 base = vColour * texture(uMainTex, vUv);
  vec3 colour = base.rgb;
  if (uLit > 0.5) {
    vec3 n = normalize(vNormal);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, 0.5 + 0.5 * n.y);
    float direct = max(dot(n, uLightDirection), 0.0);
    colour *= ambient + uLightColour * direct;
  }
  if (uFillRate >= 0.0 && vFill > uFillRate) colour *= kFillDim;
  float distance = length(vWorld - uCameraPosition);
  float fog = uFog.z * clamp((distance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColour = vec4(mix(colour, uFogColour, fog), base.a);
}
