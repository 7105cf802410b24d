// Materials: how a mesh's surface looks, as named properties the game sets at run time.
//
//   auto gate = SharedMaterials().Find("GateMaterials/Green");   // shared asset
//   renderer.sharedMaterials = {gate};                           // every user sees changes to it
//   renderer.material().SetColor("_Color", red);                 // this renderer's own copy
//   renderer.material().SetFloat("_FillRate", 0.4f);
//   renderer.material().SetTextureOffset("_MainTex", {0, t});
//
// Property names follow the usual shader conventions: "_Color" (base colour, its alpha is the
// surface's opacity when `transparent`), "_MainTex" (a procedural texture by name, with scale
// and offset), "_FillRate" (0..1, how much of a fill bar is lit). Other names are kept and
// handed to the shader as they are. Unknown names read as their defaults.
// Left out: shader graphs, multiple texture slots beyond "_MainTex", render queues other than
// opaque then transparent.
#pragma once

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct Material {
  enum class Shading { Lit, Unlit };

  std::string name{};
  Shading shading = Shading::Lit;
  bool transparent = false;   // blended, drawn after the opaque pass, far to near
  glm::vec4 color{1.f};       // "_Color"
  std::string mainTexture{};  // "_MainTex": procedural texture name, empty for none
  glm::vec2 mainTextureScale{1.f};
  glm::vec2 mainTextureOffset{0.f};
  std::map<std::string, float, std::less<>> floats{};       // "_FillRate" and the rest
  std::map<std::string, glm::vec4, std::less<>> colours{};  // colours other than "_Color"

  void SetColor(std::string_view property, glm::vec4 value);
  [[nodiscard]] glm::vec4 GetColor(std::string_view property) const;  // white when unset
  void SetFloat(std::string_view property, float value);
  [[nodiscard]] float GetFloat(std::string_view property, float fallback = 0.f) const;
  void SetTextureScale(std::string_view property, glm::vec2 value);   // "_MainTex" only
  void SetTextureOffset(std::string_view property, glm::vec2 value);  // "_MainTex" only
  [[nodiscard]] glm::vec2 GetTextureOffset(std::string_view property) const;
};

using MaterialPtr = std::shared_ptr<Material>;

// The materials the game ships, by name ("GateMaterials/Green"). Art registers them once at
// start-up; lookups of a name never registered return nullptr.
class MaterialLibrary {
 public:
  // Registers (or replaces) `material` under its name and returns the shared instance.
  MaterialPtr Register(Material material);
  [[nodiscard]] MaterialPtr Find(std::string_view name) const;
  [[nodiscard]] bool Has(std::string_view name) const { return Find(name) != nullptr; }

 private:
  std::map<std::string, MaterialPtr, std::less<>> byName_;
};

// The process-wide library (materials are assets, like meshes: they outlive scene reloads).
MaterialLibrary& SharedMaterials();

}  // namespace engine
