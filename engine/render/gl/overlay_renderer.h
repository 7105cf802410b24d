// The overlay renderer: what is drawn after the scene's meshes, on the same GLES 3 / WebGL 2
// context — first the world's see-through things (TextMesh labels, particles, trails; depth-
// tested against the scene, one draw), then the UI canvas in screen space over everything
// (one draw for every image, icon, picture and label of the frame). See
// engine/render/world_batch.h and engine/render/ui_batch.h for what is drawn and how it is styled.
// The UI samples two textures: the font atlas, uploaded at Init, and the picture atlas
// (engine/render/picture_atlas.h) of the textures the frame's "tex:" sprites name, packed and
// uploaded again only when that set or one of those textures changes. The font atlas is made
// again from its CPU copy after a lost context (Lost, then Init); the picture atlas keeps no
// CPU copy once uploaded and is packed again from the texture library.
//
//   overlay.Init(&font);                  // after Renderer::Init; font may be unready (no text)
//   renderer.DrawScene(scene, w, h);
//   overlay.DrawWorld(scene, ViewFromMatrices(frame.view, frame.projection), w, h, world.time.deltaTime());
//   overlay.DrawUI(scene, w, h);
//   FrameView v = renderer.DrawView(scene, camera, w, h);      // a camera over the interface
//   overlay.DrawWorldView(scene, ViewFromMatrices(v.view, v.projection), v.viewport, w, h);
//
// DrawWorld advances the particle and trail simulations and the ages of texts with a lifetime
// by the given time, so only a drawing app runs them; DrawWorldView draws them as they are
// through another view, so a burst in a showroom shows there without stepping twice. Both
// leave the GL state as the scene renderer expects it (no blending, depth writes on).
// Left out: render targets, UI clipping, post effects.
#pragma once

#include "engine/render/particles.h"
#include "engine/render/picture_atlas.h"
#include "engine/render/trails.h"
#include "engine/render/ui_batch.h"
#include "engine/render/viewport.h"
#include "engine/render/world_batch.h"
#include "engine/ui/draw_list.h"

#include <cstdint>
#include <vector>

namespace engine {

class FontAtlas;
class Scene;

class OverlayRenderer {
 public:
  OverlayRenderer() = default;
  OverlayRenderer(const OverlayRenderer&) = delete;
  OverlayRenderer& operator=(const OverlayRenderer&) = delete;

  // With a current context. False (RENDER_SHADER_FAILED logged) if a shader does not build.
  bool Init(const FontAtlas* font);
  // The context died: forget the GL handles (Init again afterwards); simulations carry on.
  void Lost();
  void Shutdown();

  // `view` must be the one the scene was just drawn with (SceneView gives the renderer's choice).
  void DrawWorld(const Scene& scene, const WorldView& view, int widthPx, int heightPx, float deltaSeconds);
  // The same world overlay for a view drawn into `viewport` (Renderer::DrawView's), after
  // this frame's DrawWorld; nothing is stepped. Scissored to the part on the screen of
  // widthPx × heightPx; the viewport goes back to the whole screen afterwards.
  void DrawWorldView(const Scene& scene, const WorldView& view, const PixelRect& viewport, int widthPx, int heightPx);
  void DrawUI(const Scene& scene, int widthPx, int heightPx);

  [[nodiscard]] bool ready() const { return uiProgram_ != 0 && worldProgram_ != 0; }
  // DrawWorld's draw and those of the DrawWorldViews after it.
  [[nodiscard]] int worldDrawsLastFrame() const { return worldDraws_; }
  [[nodiscard]] int uiDrawsLastFrame() const { return uiDraws_; }
  [[nodiscard]] const UIBatch& uiBatch() const { return uiBatch_; }
  [[nodiscard]] const PictureAtlas& pictures() const { return pictures_; }
  [[nodiscard]] const WorldBatch& worldBatch() const { return worldBatch_; }  // DrawWorld's
  [[nodiscard]] const ParticleSimulation& particles() const { return particles_; }
  // The share of each effect's particles emitted from now on (ParticleSimulation::SetShare).
  void SetParticleShare(float share) { particles_.SetShare(share); }
  [[nodiscard]] const TrailSimulation& trails() const { return trails_; }

 private:
  struct Stream {
    unsigned vao = 0, vbo = 0, ibo = 0;
  };
  void UploadAtlas();
  void UploadPictures();
  void MakeStream(Stream& stream, bool ui);
  void ReleaseStream(Stream& stream);
  // Batches what the world shows through `view` into `batch` and draws it in one call.
  void DrawWorldBatch(const Scene& scene, const WorldView& view, WorldBatch& batch);

  const FontAtlas* font_ = nullptr;
  unsigned uiProgram_ = 0, worldProgram_ = 0, atlas_ = 0, picturesTexture_ = 0;
  int uScreen_ = -1, uUiAtlas_ = -1, uUiPictures_ = -1, uViewProjection_ = -1, uWorldAtlas_ = -1;
  std::uint64_t picturesUploaded_ = 0;  // the picture atlas version on the GPU
  Stream ui_, world_;
  std::vector<UIDrawItem> items_;
  UIBatch uiBatch_;
  PictureAtlas pictures_;
  WorldBatch worldBatch_;
  WorldBatch viewBatch_;  // the views' own, so worldBatch() keeps the screen's
  ParticleSimulation particles_;
  TrailSimulation trails_;
  TextAges textAges_;
  int worldDraws_ = 0, uiDraws_ = 0;
};

}  // namespace engine
