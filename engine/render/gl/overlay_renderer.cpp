// Overlay renderer: two small programs, the font and picture atlas textures, and one streamed
// vertex and index buffer pair per pass, refilled every frame.
#include "engine/render/gl/overlay_renderer.h"

#include "engine/render/gl/shader_program.h"

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/scene/scene.h"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace engine {
namespace {

// The include sits inside the initialiser, so each .inc has to supply a valid initialiser for a
// char array.
constexpr char kUiVertex[] =
#include "shaders/overlay_ui.vert.inc"
    ;
constexpr char kUiFragment[] =
#include "shaders/overlay_ui.frag.inc"
    ;
constexpr char kWorldVertex[] =
#include "shaders/overlay_world.vert.inc"
    ;
constexpr char kWorldFragment[] =
#include "shaders/overlay_world.frag.inc"
    ;

// Records the layout in the bound vertex array, reading from whatever buffer is bound to
// GL_ARRAY_BUFFER; with a buffer bound, the pointer argument is a byte offset.
void Attribute(GLuint index, int floats, std::size_t stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<void*>(offset));
}

// The caller must have bound the stream's vertex array first, because the index buffer binding
// belongs to it.
template <class V>
void Fill(unsigned vbo, unsigned ibo, const std::vector<V>& vertices, const std::vector<std::uint32_t>& indices) {
  // A fresh store each frame lets the driver keep drawing last frame's from the old one.
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)), vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STREAM_DRAW);
}

}  // namespace

// Keeps the pointer, not a copy, so the font must outlive its use here. If either program fails,
// Shutdown deletes the one that did build and ready() stays false.
bool OverlayRenderer::Init(const FontAtlas* font) {
  font_ = font;
  uiProgram_ = BuildShaderProgram("UI", kUiVertex, kUiFragment);
  worldProgram_ = BuildShaderProgram("world overlay", kWorldVertex, kWorldFragment);
  if (uiProgram_ == 0 || worldProgram_ == 0) {
    Shutdown();
    return false;
  }
  uScreen_ = glGetUniformLocation(uiProgram_, "uScreen");
  uUiAtlas_ = glGetUniformLocation(uiProgram_, "uAtlas");
  uUiPictures_ = glGetUniformLocation(uiProgram_, "uPictures");
  uViewProjection_ = glGetUniformLocation(worldProgram_, "uViewProjection");
  uWorldAtlas_ = glGetUniformLocation(worldProgram_, "uAtlas");
  MakeStream(ui_, true);
  MakeStream(world_, false);
  UploadAtlas();
  return true;
}

void OverlayRenderer::UploadAtlas() {
  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Rows are tightly packed bytes; the default alignment of 4 would misread widths that are not a
  // multiple of four.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (font_ != nullptr && font_->ready()) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_->width(), font_->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_->pixels().data());
  } else {
    const unsigned char empty = 0;  // a texture is bound either way; no text is batched
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &empty);
  }
  // The default minifying filter expects mipmaps, and without any the texture would be incomplete
  // and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

// The texture object and its parameters are made once; later calls replace its storage, so the
// atlas may change size between uploads.
void OverlayRenderer::UploadPictures() {
  if (picturesTexture_ == 0) {
    glGenTextures(1, &picturesTexture_);
    glBindTexture(GL_TEXTURE_2D, picturesTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBindTexture(GL_TEXTURE_2D, picturesTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (pictures_.width() > 0) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pictures_.width(), pictures_.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pictures_.pixels().data());
  } else {
    const unsigned char clear[4] = {0, 0, 0, 0};  // the sampler needs a texture; no picture is batched
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
  }
  // DrawUI compares this with the atlas version and uploads again only when they differ.
  picturesUploaded_ = pictures_.version();
  // The driver keeps its own copy; ours would only double it (a lost context packs again).
  pictures_.ReleasePixels();
}

// Sets up one vertex array with its two buffers, still without storage; Fill supplies that at each
// draw. The attribute numbers and float counts have to agree with the inputs of the matching
// vertex shader.
void OverlayRenderer::MakeStream(Stream& s, bool ui) {
  glGenVertexArrays(1, &s.vao);
  glBindVertexArray(s.vao);
  glGenBuffers(1, &s.vbo);
  glGenBuffers(1, &s.ibo);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
  if (ui) {
    constexpr std::size_t stride = sizeof(UIVertex);
    Attribute(0, 2, stride, offsetof(UIVertex, position));
    Attribute(1, 2, stride, offsetof(UIVertex, local));
    Attribute(2, 4, stride, offsetof(UIVertex, color));
    Attribute(3, 4, stride, offsetof(UIVertex, shape));
    Attribute(4, 4, stride, offsetof(UIVertex, extra));
    Attribute(5, 2, stride, offsetof(UIVertex, uv));
  } else {
    constexpr std::size_t stride = sizeof(WorldVertex);
    Attribute(0, 3, stride, offsetof(WorldVertex, position));
    Attribute(1, 2, stride, offsetof(WorldVertex, uv));
    Attribute(2, 4, stride, offsetof(WorldVertex, color));
    Attribute(3, 4, stride, offsetof(WorldVertex, params));
  }
  // Unbound so that later index buffer bindings elsewhere do not alter this vertex array.
  glBindVertexArray(0);
}

// The reset to zero handles makes a second release do nothing.
void OverlayRenderer::ReleaseStream(Stream& s) {
  if (s.vao != 0) glDeleteVertexArrays(1, &s.vao);
  if (s.vbo != 0) glDeleteBuffers(1, &s.vbo);
  if (s.ibo != 0) glDeleteBuffers(1, &s.ibo);
  s = Stream();
}

// Nothing is deleted, since the names died with their context and could mean other objects in a
// new one. The zeros make ready() false, and the zero picture texture makes DrawUI pack the
// pictures again.
void OverlayRenderer::Lost() {
  uiProgram_ = worldProgram_ = atlas_ = picturesTexture_ = 0;
  ui_ = Stream();
  world_ = Stream();
}

// Needs the context current when there are handles to delete. Zero handles are skipped, so it also
// works after a half-finished Init and when called twice.
void OverlayRenderer::Shutdown() {
  ReleaseStream(ui_);
  ReleaseStream(world_);
  if (uiProgram_ != 0) glDeleteProgram(uiProgram_);
  if (worldProgram_ != 0) glDeleteProgram(worldProgram_);
  if (atlas_ != 0) glDeleteTextures(1, &atlas_);
  if (picturesTexture_ != 0) glDeleteTextures(1, &picturesTexture_);
  uiProgram_ = worldProgram_ = atlas_ = picturesTexture_ = 0;
}

// Call once per frame, as each call steps the simulations. They step before the early return, so
// effects keep ageing while nothing can be drawn, and the cleared batch does not show an older
// frame.
void OverlayRenderer::DrawWorld(const Scene& scene, const WorldView& view, int widthPx, int heightPx,
                                float deltaSeconds) {
  worldDraws_ = 0;
  particles_.Step(scene, deltaSeconds);
  trails_.Step(scene, deltaSeconds);
  textAges_.Step(scene, deltaSeconds);
  worldBatch_.Clear();
  if (!ready() || widthPx <= 0 || heightPx <= 0) return;
  DrawWorldBatch(scene, view, worldBatch_);
}

void OverlayRenderer::DrawWorldView(const Scene& scene, const WorldView& view, const PixelRect& viewport, int widthPx,
                                    int heightPx) {
  const PixelRect visible = ClampToScreen(viewport, widthPx, heightPx);
  if (!ready() || visible.empty()) return;
  // The viewport keeps the full rectangle, even parts off the screen, so the picture is cut and
  // not squeezed: a view 200 wide at x = -50 keeps its scale and shows its right 150 pixels.
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(visible.x, visible.y, visible.width, visible.height);
  DrawWorldBatch(scene, view, viewBatch_);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, widthPx, heightPx);
}

// Shared by DrawWorld and DrawWorldView, which pass separate batches. Within the one draw the
// triangles blend in index order, and an empty batch returns before any GL state is touched.
void OverlayRenderer::DrawWorldBatch(const Scene& scene, const WorldView& view, WorldBatch& batch) {
  batch.Clear();
  AppendTrails(trails_, scene, view, batch);
  AppendParticles(particles_, view, batch);
  if (font_ != nullptr) AppendWorldText(scene, *font_, view, batch, &textAges_);
  if (batch.indices.empty()) return;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);  // see-through pieces must not hide each other by draw order
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The factor of one for the source expects colours already multiplied by their alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(worldProgram_);
  const glm::mat4 viewProjection = view.projection * view.view;
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glUniform1i(uWorldAtlas_, 0);
  // Bound before Fill so that the index buffer is attached to this stream's vertex array.
  glBindVertexArray(world_.vao);
  Fill(world_.vbo, world_.ibo, batch.vertices, batch.indices);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT, nullptr);
  ++worldDraws_;
  glBindVertexArray(0);
  // Must be turned back on: a masked depth buffer would ignore the scene's writes and also
  // glClear.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

// The order matters: the collected items name the pictures, the atlas is updated for those names,
// and only then is the batch built against it. The upload follows, ahead of the draw that samples
// it.
void OverlayRenderer::DrawUI(const Scene& scene, int widthPx, int heightPx) {
  uiDraws_ = 0;
  uiBatch_.Clear();
  if (!ready() || widthPx <= 0 || heightPx <= 0) return;
  CollectDrawList(scene, items_);
  // No texture (first frame, lost context, shut down): the pixels went with it, pack again.
  if (picturesTexture_ == 0) pictures_.Invalidate();
  pictures_.Update(PictureNames(items_));
  // Never baked, so ready() is false and Find gives null; it only serves as something to refer to
  // when Init was given no font.
  static const FontAtlas kNoFont;
  BuildUIBatch(items_, font_ != nullptr ? *font_ : kNoFont, pictures_, uiBatch_);
  if (uiBatch_.indices.empty()) return;
  // An empty batch has returned by now, so a new atlas version waits for the first frame that
  // draws something.
  if (picturesTexture_ == 0 || picturesUploaded_ != pictures_.version()) UploadPictures();

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram_);
  glUniform2f(uScreen_, static_cast<float>(widthPx), static_cast<float>(heightPx));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glUniform1i(uUiAtlas_, 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, picturesTexture_);
  glUniform1i(uUiPictures_, 1);
  // Back to unit 0, so that later code which binds a texture without choosing a unit does not land
  // on unit 1.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(ui_.vao);
  Fill(ui_.vbo, ui_.ibo, uiBatch_.vertices, uiBatch_.indices);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(uiBatch_.indices.size()), GL_UNSIGNED_INT, nullptr);
  ++uiDraws_;
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // Depth testing and culling go back on for the next frame's meshes.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

}  // namespace engine
