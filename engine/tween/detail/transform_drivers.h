// Insides of the tween module: the drivers behind the transform creators (move, rotate,
// scale, punch, jump, path) and the path sampling shared with Tweens::PathLength.
#pragma once

#include "engine/tween/detail/tween_driver.h"
#include "engine/tween/tween.h"

#include <memory>
#include <vector>

namespace engine::detail {

// axis -1: all three; 0..2: only x, y or z (the others are left to whoever else moves them).
std::unique_ptr<TweenDriver> MakeMove(bool local, int axis, glm::vec3 end);
std::unique_ptr<TweenDriver> MakeRotate(bool local, RotateMode mode, glm::vec3 endDegrees);
std::unique_ptr<TweenDriver> MakeScale(glm::vec3 end);

enum class PunchKind { Position, Scale, Rotation };
std::unique_ptr<TweenDriver> MakePunch(PunchKind kind, glm::vec3 punch, float duration, int vibrato, float elasticity);
// Offset factor of a punch at eased progress e: 0 at both ends, 1 at the first peak.
float PunchShape(float e, int swings, float elasticity);

std::unique_ptr<TweenDriver> MakeJump(bool local, glm::vec3 end, float jumpPower, int numJumps);
std::unique_ptr<TweenDriver> MakePath(std::vector<glm::vec3> points, PathType type, int resolution);

// The polyline a path follows from `from` through `points`.
std::vector<glm::vec3> SamplePath(glm::vec3 from, const std::vector<glm::vec3>& points, PathType type, int resolution);

}  // namespace engine::detail
