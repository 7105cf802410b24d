// Adverts on top of the game fixture: the local advert provider (ready after the first step)
// and a silent audio device in the context; Step also advances the provider with the frame's
// unscaled time, as the app's frame loop does.
#pragma once

#include "engine/audio/audio.h"
#include "engine/services/rewarded_ads.h"
#include "tests/game/fixture.h"

namespace Kavrin::Testing {

class AdsFixture : public GameFixture {
 protected:
  AdsFixture() {
    context.ads = &ads;
    context.audio = &audio;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world.Frame(1.0 / 60.0);
      ads.Update(world.time.unscaledDeltaTime());
    }
  }
  // Steps until the advert on screen has closed (at most a minute of frames).
  void WatchAdvert() {
    for (int i = 0; i < 3600 && ads.showing(); ++i) Step();
  }
  [[nodiscard]] std::vector<engine::Json> Mobile(std::string_view name) const {
    std::vector<engine::Json> out;
    for (const engine::Json& e : capture.OfType("mobile_analytics"))
      if (e.value("name", "") == name) out.push_back(e);
    return out;
  }

  engine::RewardedAdProvider ads{events};
  engine::SilentAudio audio;
};

}  // namespace Kavrin::Testing
