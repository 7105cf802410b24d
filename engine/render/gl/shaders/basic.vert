#version 300 es
// The mesh vertex shader, identical on native GLES 3 and WebGL 2. Every draw is instanced:
// the model matrix and colour ("_Color" × tint) come per instance. Lit materials are lit here,
// per vertex (a ground-to-sky ambient and one directional light): the game's meshes are
// low-poly, mostly flat faces, where that looks the same as per pixel, and a phone that draws
// in software pays for every instruction of the fragment shader.
precision highp float;

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aInstanceColour;

uniform mat4 uViewProjection;
uniform vec4 uTextureTransform;  // scale xy, offset zw
uniform vec2 uFillBounds;        // the mesh's local y range the fill rate runs along
uniform float uLit;              // 1 lit, 0 unlit
uniform vec3 uLightDirection;    // towards the light, normalised
uniform vec3 uLightColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;

out vec3 vWorld;
out vec4 vColour;  // lit
out vec2 vUv;
out float vFill;

void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec4 colour = aColour * aInstanceColour;
  if (uLit > 0.5) {
    // Fine for the rotations and uniform scales the game uses; no inverse-transpose.
    vec3 n = normalize(mat3(model) * aNormal);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, 0.5 + 0.5 * n.y);
    float direct = max(dot(n, uLightDirection), 0.0);
    colour.rgb *= ambient + uLightColour * direct;
  }
  vWorld = world.xyz;
  vColour = colour;
  vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
  vFill = (aPosition.y - uFillBounds.x) / max(uFillBounds.y - uFillBounds.x, 0.0001);
  gl_Position = uViewProjection * world;
}
