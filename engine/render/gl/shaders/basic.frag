#version 300 es
// The one fragment shader: a sky/ground ambient blend, one sun, and distance fog, so flat
// coloured meshes still read as solid shapes.
precision mediump float;

in vec3 vNormal;
in vec3 vWorld;
in vec4 vColour;

uniform vec3 uSunDirection;   // towards the sun, normalised
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform vec2 uFogRange;       // start, end distance

out vec4 fragColour;

void main() {
  vec3 n = normalize(vNormal);
  float sky = 0.5 + 0.5 * n.y;
  vec3 ambient = mix(vec3(0.32, 0.3, 0.36), vec3(0.58, 0.62, 0.7), sky);
  float sun = max(dot(n, uSunDirection), 0.0);
  vec3 lit = vColour.rgb * (ambient + vec3(0.5) * sun);
  float distance = length(vWorld - uCameraPosition);
  float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  fragColour = vec4(mix(lit, uFogColour, fog), vColour.a);
}
