// The game's colours in one place, so the world reads as one bright, soft palette: a pale
// road with coral edges on green grass under a light sky; gates in clear green, red and
// orange; warm golds for money.
// Left out: the digit skins (art/skins.h) and the UI's colours.
#pragma once

#include <glm/vec4.hpp>

namespace art::palette {

constexpr glm::vec4 Rgb(float r, float g, float b, float a = 1.f) { return {r, g, b, a}; }

// Characters.
inline constexpr glm::vec4 kLeg = Rgb(0.24f, 0.26f, 0.36f);
inline constexpr glm::vec4 kShoe = Rgb(1.f, 0.36f, 0.3f);  // red sneakers: white ones vanish on the road

// World.
inline constexpr glm::vec4 kSkyTop = Rgb(0.46f, 0.74f, 1.f);
inline constexpr glm::vec4 kSky = Rgb(0.67f, 0.86f, 1.f);  // the camera's clear colour and the fog
inline constexpr glm::vec4 kHorizon = Rgb(0.86f, 0.94f, 1.f);
inline constexpr glm::vec4 kGrass = Rgb(0.49f, 0.83f, 0.45f);
inline constexpr glm::vec4 kGrassDark = Rgb(0.42f, 0.76f, 0.4f);
inline constexpr glm::vec4 kRoad = Rgb(0.92f, 0.93f, 0.98f);
inline constexpr glm::vec4 kRoadShade = Rgb(0.84f, 0.86f, 0.94f);
inline constexpr glm::vec4 kRoadEdge = Rgb(1.f, 0.5f, 0.38f);
inline constexpr glm::vec4 kRoadEdgeSide = Rgb(0.86f, 0.38f, 0.3f);
inline constexpr glm::vec4 kLaneMark = Rgb(0.8f, 0.84f, 0.92f);
inline constexpr glm::vec4 kWall = Rgb(0.62f, 0.7f, 0.95f);

// Gates.
inline constexpr glm::vec4 kGateFrame = Rgb(1.f, 1.f, 1.f);
inline constexpr glm::vec4 kGateFrameShade = Rgb(0.82f, 0.86f, 0.95f);
inline constexpr glm::vec4 kShield = Rgb(0.5f, 0.8f, 1.f, 0.85f);

// Money.
inline constexpr glm::vec4 kCoin = Rgb(1.f, 0.8f, 0.18f);
inline constexpr glm::vec4 kCoinRim = Rgb(0.93f, 0.62f, 0.1f);
inline constexpr glm::vec4 kBill = Rgb(0.45f, 0.85f, 0.45f);
inline constexpr glm::vec4 kBillBand = Rgb(0.92f, 1.f, 0.9f);

// Finish.
inline constexpr glm::vec4 kFinishLight = Rgb(1.f, 1.f, 1.f);
inline constexpr glm::vec4 kFinishDark = Rgb(0.2f, 0.22f, 0.3f);

}  // namespace art::palette
