// Flags in the world: the textures "flag_tr" … "flag_in" that the fight opponent's name plate
// shows over the runner, painted on the CPU with the same shapes the interface's flag sprites
// have (the fight offer's plate), so both plates show the same flag; and the card that wears
// one upright.
// Left out: flags beyond the seven the fight offer draws from.
#pragma once

#include "art/template_parts.h"

#include <array>

namespace art {

inline constexpr std::array<const char*, 7> kFlagTextureNames{"flag_tr", "flag_de", "flag_br", "flag_jp",
                                                              "flag_us", "flag_fr", "flag_in"};

// Registers every flag texture in engine::Textures(); later calls change nothing.
void RegisterFlagTextures();
// A thin card `size` (x wide, y high) centred on the origin whose face towards -z (the camera
// behind the runner) carries the texture right way up: u along +x, v up.
[[nodiscard]] MeshPtr FlagCardMesh(glm::vec2 size);

}  // namespace art
