// Building the frame's batches from the scene.
#include "engine/render/draw_list.h"

#include "engine/render/interpolation.h"
#include "engine/render/lighting.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <map>
#include <tuple>

namespace engine {
namespace {

constexpr std::string_view kFillRate = "_FillRate";
constexpr float kShadowLift = 0.02f;  // above the ground, against z-fighting with the track

// Field-by-field order, shading first. The opaque map treats two states as the same key when
// neither is less, so a field left out here would let renderers that differ in it share one batch.
bool StateLess(const DrawState& a, const DrawState& b) {
  return std::tie(a.shading, a.texture, a.textureScale.x, a.textureScale.y, a.textureOffset.x, a.textureOffset.y,
                  a.fillRate, a.transparent) < std::tie(b.shading, b.texture, b.textureScale.x, b.textureScale.y,
                                                        b.textureOffset.x, b.textureOffset.y, b.fillRate,
                                                        b.transparent);
}

using BatchKey = std::pair<const Mesh*, DrawState>;
struct BatchKeyLess {
  bool operator()(const BatchKey& a, const BatchKey& b) const {
    // std::less gives a total order even for pointers to unrelated objects, which a bare < does
    // not promise.
    if (a.first != b.first) return std::less<const Mesh*>()(a.first, b.first);
    return StateLess(a.second, b.second);
  }
};

// Held back until every renderer has been visited, because transparent instances can only be
// batched once their depth order is known.
struct Transparent {
  float depth;
  int order;  // scene order breaks ties, so equal depths keep a stable order
  std::shared_ptr<const Mesh> mesh;
  DrawState state;
  DrawInstance instance;
};

}  // namespace

DrawState DrawStateOf(const Material* material, glm::vec4 tint) {
  DrawState state;
  float alpha = tint.a;
  if (material != nullptr) {
    state.shading = material->shading;
    state.texture = material->mainTexture;
    // Without a texture, scale and offset keep their defaults, so plain materials that differ only
    // in those still share a batch.
    if (!state.texture.empty()) {
      state.textureScale = material->mainTextureScale;
      state.textureOffset = material->mainTextureOffset;
    }
    // -1 marks a material without a fill rate; the clamp keeps real values in 0..1, so the two
    // cannot be confused.
    state.fillRate =
        material->floats.count(kFillRate) != 0 ? std::clamp(material->GetFloat(kFillRate), 0.f, 1.f) : -1.f;
    alpha *= material->color.a;
    state.transparent = material->transparent;
  }
  // A fade alone is enough: tint alpha 0.5 on an opaque material of alpha 1 gives 0.5, which moves
  // the renderer to the sorted transparent pass.
  if (alpha < 1.f) state.transparent = true;
  return state;
}

// The correction multiplies from the left, so it acts in world space on the finished matrix and
// carries objects below the pose along with it.
glm::mat4 DrawMatrix(const Transform& transform) {
  const glm::mat4& world = transform.localToWorldMatrix();
  if (const auto* smooth = transform.gameObject().GetComponentInParent<InterpolatedPose>();
      smooth != nullptr && smooth->enabled())
    return smooth->Correction() * world;
  return world;
}

DrawList BuildDrawList(const Scene& scene, glm::vec3 eye, glm::vec3 forward) {
  DrawList list;
  std::map<BatchKey, std::size_t, BatchKeyLess> opaqueIndex;
  std::vector<Transparent> transparent;

  int order = 0;
  for (const MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled() || !r->mesh || r->mesh->indices.empty()) continue;
    const Material* material = r->drawnMaterial();
    const DrawState state = DrawStateOf(material, r->tint);
    const DrawInstance instance{DrawMatrix(r->transform()),
                                (material != nullptr ? material->color : glm::vec4(1.f)) * r->tint};
    if (instance.colour.a <= 0.f) continue;  // faded out entirely
    ++list.renderers;
    if (state.transparent) {
      // Signed distance of the object's origin along the view direction: eye z -8, forward +z and
      // an origin at z 2 give 10.
      const float depth = glm::dot(glm::vec3(instance.model[3]) - eye, forward);
      transparent.push_back({depth, order++, r->mesh, state, instance});
      continue;
    }
    // The current size is the index a new batch will get; for a known key it is ignored and the
    // stored index returned. These indices hold only until the batches are sorted below.
    auto [it, added] = opaqueIndex.try_emplace({r->mesh.get(), state}, list.opaque.size());
    if (added) list.opaque.push_back({r->mesh, state, {}});
    list.opaque[it->second].instances.push_back(instance);
  }

  // Opaque near to far, the batches by their nearest instance: what is drawn first hides what
  // lies behind it from the fragment shader (the depth test runs first), and a software-drawn
  // phone page pays for every shaded pixel. The grass, one instance far ahead, comes last.
  const auto depthOf = [&](const DrawInstance& i) { return glm::dot(glm::vec3(i.model[3]) - eye, forward); };
  for (DrawBatch& batch : list.opaque)
    std::stable_sort(batch.instances.begin(), batch.instances.end(),
                     [&](const DrawInstance& a, const DrawInstance& b) { return depthOf(a) < depthOf(b); });
  // Needs the instance sort above, which puts the nearest in front. No batch is empty, since each
  // receives an instance as soon as it is added.
  std::stable_sort(list.opaque.begin(), list.opaque.end(), [&](const DrawBatch& a, const DrawBatch& b) {
    return depthOf(a.instances.front()) < depthOf(b.instances.front());
  });

  std::stable_sort(transparent.begin(), transparent.end(), [](const Transparent& a, const Transparent& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  for (Transparent& t : transparent) {
    // Only the last batch may grow. Meshes A, B, A at depths 9, 7, 5 stay three batches, as
    // merging both A's would draw the one at 5 before B.
    if (!list.transparent.empty() && list.transparent.back().mesh == t.mesh &&
        list.transparent.back().state == t.state) {
      list.transparent.back().instances.push_back(t.instance);
    } else {
      list.transparent.push_back({std::move(t.mesh), std::move(t.state), {t.instance}});
    }
  }

  for (const BlobShadow* shadow : scene.FindObjectsOfType<BlobShadow>()) {
    if (!shadow->enabled()) continue;
    const glm::vec3 at = glm::vec3(DrawMatrix(shadow->transform())[3]);
    const float strength = shadow->StrengthAt(at.y - shadow->groundY);
    if (strength <= 0.f || shadow->radius <= 0.f) continue;
    const float size = shadow->radius * 2.f;
    // Only x and z follow the object: at height 3 over groundY 0 the shadow lies at 0.02, and the
    // height affects just its strength.
    list.shadows.push_back({glm::translate(glm::mat4(1.f), {at.x, shadow->groundY + kShadowLift, at.z}) *
                                glm::scale(glm::mat4(1.f), {size, 1.f, size}),
                            {0.f, 0.f, 0.f, strength}});
  }
  return list;
}

}  // namespace engine
