// CharacterData: one digit set — the meshes that spell a number (digits, minus, money symbols,
// operator signs) and the materials for positive and negative values. The sets are art built
// by art/ and shared by every number that uses them; code never creates them per number.
// Materials are referred to by name until the renderer has materials of its own.
#pragma once

#include "engine/render/mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace Kavrin::Core {

using MeshRef = std::shared_ptr<const engine::Mesh>;
using MaterialRef = std::string;  // the material's name in the art set

struct CharacterData {
  std::vector<MeshRef> digitMeshes;                // 0–9 the digits, 10 the minus sign
  std::vector<MeshRef> moneyMeshes;                // by money-symbol shop item
  std::vector<MeshRef> mathmeshes;                 // 0 decimal point, 1 multiply, 2 divide
  std::vector<MaterialRef> digitMaterial;          // per digit 0–9, non-negative value
  std::vector<MaterialRef> negativeDigitMaterial;  // per digit 0–9, negative value
  MaterialRef positiveMaterial;                    // symbols of a non-negative value
  MaterialRef negativeMaterial;                    // symbols of a negative value, and the minus
};

}  // namespace Kavrin::Core
