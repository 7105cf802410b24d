// The transform tweens. Each reads its start when the tween starts and writes the whole value
// at every step, so the shape (punch swings, jump arcs, path) is a pure function of progress.
// Left out: path orientation, closed paths, rotation by quaternion slerp.
#include "engine/tween/detail/transform_drivers.h"

#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::detail {
namespace {

// Moves the target in local or world space, along all axes when axis is below 0, else along that
// one. Begin() turns a relative end into an absolute one, so Apply() and Distance() need only
// start_ and end_.
class MoveDriver final : public TweenDriver {
 public:
  MoveDriver(bool local, int axis, glm::vec3 end) : local_(local), axis_(axis), end_(end) {}
  void Begin(GameObject& target, bool relative) override {
    start_ = Read(target);
    if (relative) end_ += start_;
  }
  void Apply(GameObject& target, float e) override {
    // With a single axis the position is read afresh at each step and just that component
    // replaced, so whatever moves the other axes meanwhile, such as a second tween, is kept.
    glm::vec3 p = axis_ < 0 ? Mix(start_, end_, e) : Read(target);
    if (axis_ >= 0) p[axis_] = Mix(start_[axis_], end_[axis_], e);
    Transform& t = target.transform();
    if (local_) {
      t.SetLocalPosition(p);
    } else {
      t.SetPosition(p);
    }
  }
  [[nodiscard]] float Distance() const override {
    return axis_ < 0 ? glm::distance(start_, end_) : std::abs(end_[axis_] - start_[axis_]);
  }

 private:
  [[nodiscard]] glm::vec3 Read(GameObject& target) const {
    return local_ ? target.transform().localPosition() : target.transform().position();
  }
  bool local_;
  int axis_;
  glm::vec3 end_;
  glm::vec3 start_{0.f};
};

// (-180, 180]
float ShortestDegrees(float d) {
  // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough: 270
  // becomes -90, -190 becomes 170 and -180 becomes 180.
  d = std::fmod(d, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

// Interpolates Euler angles in degrees, not quaternions, so outside Fast mode a tween can turn by
// more than 180 degrees, even through several turns.
class RotateDriver final : public TweenDriver {
 public:
  RotateDriver(bool local, RotateMode mode, glm::vec3 end) : local_(local), mode_(mode), end_(end) {}
  void Begin(GameObject& target, bool relative) override {
    const Transform& t = target.transform();
    start_ = Transform::ToEuler(local_ ? t.localRotation() : t.rotation());
    glm::vec3 delta = relative ? end_ : end_ - start_;
    // Fast takes the short way round on each axis by itself: from 350 to 10 the difference -340
    // becomes 20, so end_ is 370 and the turn goes on through 360.
    if (mode_ == RotateMode::Fast)
      for (int i = 0; i < 3; ++i) delta[i] = ShortestDegrees(delta[i]);
    end_ = start_ + delta;
  }
  void Apply(GameObject& target, float e) override {
    const glm::quat q = Transform::FromEuler(Mix(start_, end_, e));
    if (local_) {
      target.transform().SetLocalRotation(q);
    } else {
      target.transform().SetRotation(q);
    }
  }
  [[nodiscard]] float Distance() const override {
    const glm::vec3 d = glm::abs(end_ - start_);
    return std::max({d.x, d.y, d.z});
  }

 private:
  bool local_;
  RotateMode mode_;
  glm::vec3 end_;
  glm::vec3 start_{0.f};
};

class ScaleDriver final : public TweenDriver {
 public:
  explicit ScaleDriver(glm::vec3 end) : end_(end) {}
  void Begin(GameObject& target, bool relative) override {
    start_ = target.transform().localScale();
    if (relative) end_ += start_;
  }
  void Apply(GameObject& target, float e) override { target.transform().SetLocalScale(Mix(start_, end_, e)); }
  [[nodiscard]] float Distance() const override { return glm::distance(start_, end_); }

 private:
  glm::vec3 end_;
  glm::vec3 start_{1.f};
};

// Swings the local position, scale or rotation around the value it had at Begin() and brings it
// back there. The offset is added to the stored start, not to the current value, so steps do not
// build up.
class PunchDriver final : public TweenDriver {
 public:
  PunchDriver(PunchKind kind, glm::vec3 punch, int swings, float elasticity)
      : kind_(kind), punch_(punch), swings_(swings), elasticity_(elasticity) {}
  void Begin(GameObject& target, bool /*relative: a punch is an offset already*/) override {
    const Transform& t = target.transform();
    startVector_ = kind_ == PunchKind::Position ? t.localPosition() : t.localScale();
    // Kept as a quaternion beside its Euler angles, since converting to Euler angles and back need
    // not return exactly the same rotation at rest.
    startRotation_ = t.localRotation();
    startEuler_ = Transform::ToEuler(startRotation_);
  }
  void Apply(GameObject& target, float e) override {
    Transform& t = target.transform();
    const bool atRest = e <= 0.f || e >= 1.f;  // write the start back exactly
    const glm::vec3 offset = atRest ? glm::vec3(0.f) : punch_ * PunchShape(e, swings_, elasticity_);
    switch (kind_) {
      case PunchKind::Position: t.SetLocalPosition(startVector_ + offset); break;
      case PunchKind::Scale: t.SetLocalScale(startVector_ + offset); break;
      case PunchKind::Rotation:
        t.SetLocalRotation(atRest ? startRotation_ : Transform::FromEuler(startEuler_ + offset));
        break;
    }
  }

 private:
  PunchKind kind_;
  glm::vec3 punch_;
  int swings_;
  float elasticity_;
  glm::vec3 startVector_{0.f};
  glm::quat startRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 startEuler_{0.f};
};

class JumpDriver final : public TweenDriver {
 public:
  JumpDriver(bool local, glm::vec3 end, float power, int jumps)
      : local_(local), end_(end), power_(power), jumps_(std::max(1, jumps)) {}
  void Begin(GameObject& target, bool relative) override {
    start_ = local_ ? target.transform().localPosition() : target.transform().position();
    if (relative) end_ += start_;
  }
  void Apply(GameObject& target, float e) override {
    glm::vec3 p = Mix(start_, end_, e);
    // One parabola per jump, 0 at both feet and `power` at the top; whole jumps end at 0.
    const float f = std::clamp(e, 0.f, 1.f) * static_cast<float>(jumps_);
    // With 2 jumps and power 3, e = 0.25 gives phase 0.5 and the full height 3, and e = 0.5 gives
    // phase 0, the landing between the jumps. The clamp above keeps the arc at 0 for an e outside
    // 0..1.
    const float phase = f - std::floor(f);
    p.y += power_ * 4.f * phase * (1.f - phase);
    if (local_) {
      target.transform().SetLocalPosition(p);
    } else {
      target.transform().SetPosition(p);
    }
  }
  [[nodiscard]] float Distance() const override { return glm::distance(start_, end_); }

 private:
  bool local_;
  glm::vec3 end_;
  float power_;
  int jumps_;
  glm::vec3 start_{0.f};
};

// Follows a world-space path. Begin() samples it once from where the target stands and sums the
// distances between samples; Apply() then looks the position up by distance, so moving the target
// from outside does not bend the path.
class PathDriver final : public TweenDriver {
 public:
  PathDriver(std::vector<glm::vec3> points, PathType type, int resolution)
      : points_(std::move(points)), type_(type), resolution_(resolution) {}
  void Begin(GameObject& target, bool relative) override {
    const glm::vec3 start = target.transform().position();
    if (relative)
      for (glm::vec3& p : points_) p += start;
    samples_ = SamplePath(start, points_, type_, resolution_);
    // lengths_ matches samples_ index for index, starts at 0 and does not decrease, which the
    // binary search in At() relies on.
    lengths_.assign(samples_.size(), 0.f);
    for (std::size_t i = 1; i < samples_.size(); ++i)
      lengths_[i] = lengths_[i - 1] + glm::distance(samples_[i - 1], samples_[i]);
  }
  void Apply(GameObject& target, float e) override { target.transform().SetPosition(At(std::clamp(e, 0.f, 1.f))); }
  [[nodiscard]] float Distance() const override { return lengths_.empty() ? 0.f : lengths_.back(); }

 private:
  // Constant speed: progress maps to arc length, not to segment index.
  [[nodiscard]] glm::vec3 At(float e) const {
    if (e >= 1.f) return samples_.back();
    const float s = e * lengths_.back();
    // Finds the first sample beyond s, so samples i - 1 and i enclose it. With lengths 0, 3, 4 and
    // e = 0.875, s is 3.5, i is 2 and u is 0.5. Equal lengths from repeated points are stepped
    // over.
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), s);
    const auto i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - lengths_.begin()));
    if (i >= samples_.size()) return samples_.back();
    const float segment = lengths_[i] - lengths_[i - 1];
    const float u = segment > 0.f ? (s - lengths_[i - 1]) / segment : 0.f;
    return Mix(samples_[i - 1], samples_[i], u);
  }

  std::vector<glm::vec3> points_;
  PathType type_;
  int resolution_;
  std::vector<glm::vec3> samples_;
  std::vector<float> lengths_;  // arc length at each sample
};

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend between them. Halfway, the four
// weights are -1/16, 9/16, 9/16 and -1/16.
glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                 (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

}  // namespace

std::unique_ptr<TweenDriver> MakeMove(bool local, int axis, glm::vec3 end) {
  return std::make_unique<MoveDriver>(local, axis, end);
}
std::unique_ptr<TweenDriver> MakeRotate(bool local, RotateMode mode, glm::vec3 endDegrees) {
  return std::make_unique<RotateDriver>(local, mode, endDegrees);
}
std::unique_ptr<TweenDriver> MakeScale(glm::vec3 end) { return std::make_unique<ScaleDriver>(end); }

std::unique_ptr<TweenDriver> MakePunch(PunchKind kind, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  // vibrato counts swings per second: 10 over 0.5 seconds gives 5. The minimum of 2 keeps one
  // swing each way for a very short or zero duration, and a whole number lets PunchShape() end at
  // 0.
  const int swings = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * std::max(0.f, duration))));
  return std::make_unique<PunchDriver>(kind, punch, swings, std::clamp(elasticity, 0.f, 1.f));
}

// Needs at least 1 swing, since it divides by the count. With 2 swings and elasticity 0.5, e =
// 0.25 gives 1 and e = 0.75 gives -1 * 0.5 * 0.5 = -0.25.
float PunchShape(float e, int swings, float elasticity) {
  // Half-wave j of `swings` swings peaks at 1 - j / swings; swings against the punch are
  // scaled by the elasticity. sin(pi * swings * e) is 0 at both ends for whole swings.
  const float n = static_cast<float>(swings);
  const float x = std::clamp(e, 0.f, 1.f) * n;
  // At e = 1 floor(x) equals n, one past the last swing; the cap keeps j at n - 1.
  const float j = std::min(std::floor(x), n - 1.f);
  const float wave = std::sin(std::numbers::pi_v<float> * x);
  const float amplitude = 1.f - j / n;
  return amplitude * (wave < 0.f ? wave * elasticity : wave);
}

std::unique_ptr<TweenDriver> MakeJump(bool local, glm::vec3 end, float jumpPower, int numJumps) {
  return std::make_unique<JumpDriver>(local, end, jumpPower, numJumps);
}

std::unique_ptr<TweenDriver> MakePath(std::vector<glm::vec3> points, PathType type, int resolution) {
  return std::make_unique<PathDriver>(std::move(points), type, resolution);
}

std::vector<glm::vec3> SamplePath(glm::vec3 from, const std::vector<glm::vec3>& points, PathType type, int resolution) {
  std::vector<glm::vec3> knots;
  knots.reserve(points.size() + 1);
  knots.push_back(from);
  knots.insert(knots.end(), points.begin(), points.end());
  if (type == PathType::Linear || knots.size() < 3) return knots;

  // Catmull-Rom through every knot, the end knots doubled as their own outer controls.
  const int steps = std::max(1, resolution);
  std::vector<glm::vec3> out;
  // Room for the steps of each segment plus the first knot: 3 knots at resolution 10 give 2 * 10 +
  // 1 = 21 points.
  out.reserve((knots.size() - 1) * static_cast<std::size_t>(steps) + 1);
  out.push_back(knots.front());
  const std::size_t last = knots.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    const glm::vec3 p0 = knots[i == 0 ? 0 : i - 1];
    const glm::vec3 p3 = knots[std::min(i + 2, last)];
    // Stops short of t = 1, where the knot itself is appended, so the curve meets each knot
    // without rounding. With a resolution of 1 or less only the knots remain.
    for (int s = 1; s < steps; ++s)
      out.push_back(CatmullRom(p0, knots[i], knots[i + 1], p3, static_cast<float>(s) / static_cast<float>(steps)));
    out.push_back(knots[i + 1]);
  }
  return out;
}

}  // namespace engine::detail
