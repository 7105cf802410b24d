// The scenario script parser on any text: nothing crashes, a text is either a script or one
// error saying why, and every step of a script is one the runner can play (no negative wait, no
// drag of no frames or past the screen's reach, no empty name to tap).
#include "tests/fuzz/fuzz_check.h"

#include "app/script_runner.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const app::ScriptParseResult result = app::ParseScript(text);
  FUZZ_CHECK(result.script.has_value() == result.error.empty());
  if (!result.script) return 0;
  using Kind = app::ScriptStep::Kind;
  for (const app::ScriptStep& step : result.script->steps) {
    switch (step.kind) {
      case Kind::Wait: FUZZ_CHECK(std::isfinite(step.seconds) && step.seconds >= 0.0); break;
      case Kind::Drag:
        FUZZ_CHECK(step.frames >= 1);
        FUZZ_CHECK(std::fabs(step.delta.x) <= app::kMaxDragPixels && std::fabs(step.delta.y) <= app::kMaxDragPixels);
        break;
      case Kind::Tap:
      case Kind::Console:
      case Kind::Dump:
      case Kind::Advert: FUZZ_CHECK(!step.text.empty()); break;
      case Kind::Key: FUZZ_CHECK(step.key != 0); break;
      case Kind::Release:
      case Kind::AdvertsAvailable:
      case Kind::Quit: break;
    }
  }
  return 0;
}
