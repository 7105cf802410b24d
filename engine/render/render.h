// The render module's manual: what puts the scene on screen, and where each part lives.
//
//   mesh.h           Mesh (CPU vertex and index lists), MeshRenderer, Camera (+ fog), the
//                    drawing camera ("MainCamera" tag first), the cameras drawn over the
//                    interface into a viewport (FindInterfaceCameras)
//   viewport.h       viewports in pixels; ViewportFromRect keeps one on an interface rect
//   material.h       Material with named properties ("_Color", "_MainTex", "_FillRate"),
//                    SharedMaterials(), a renderer's own copy via MeshRenderer::material()
//   texture.h        procedural RGBA textures by name, Textures(), gradient/stripes/disc/fade
//   lighting.h       DirectionalLight (+ ambient), BlobShadow
//   interpolation.h  InterpolatedPose: bodies drawn between fixed steps
//   camera_rig.h     VirtualCamera (priority, follow, look-at, damping) and CameraRig (blend,
//                    noise) on the real Camera
//   draw_list.h      the frame's batches: instancing grouping, transparent order (portable)
//   projection.h     world <-> screen points through a camera
//   gl/renderer.h    the GLES 3 / WebGL 2 renderer: passes, hooks for other drawing, stats
// World text, particles, trails and the interface are drawn after the scene by the overlay
// (font.h, particles.h, trails.h, world_batch.h, ui_batch.h, picture_atlas.h,
// gl/overlay_renderer.h), through the view of Renderer::lastFrame(). After the interface,
// each over-interface camera draws its view into its viewport (Renderer::DrawView, then
// OverlayRenderer::DrawWorldView): a small 3D showroom in front of a panel.
//
// Everything but gl/ is portable and runs headless (tests, scenario runs); headless never
// draws, and nothing here changes game state except the CameraRig moving its own camera,
// which it does deterministically, and ViewportFromRect setting a camera's viewport.
// Left out: skinning, shadow maps, post effects, render targets, views under the interface
// other than the drawing camera's.
#pragma once

#include "engine/render/camera_rig.h"
#include "engine/render/draw_list.h"
#include "engine/render/interpolation.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/projection.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
