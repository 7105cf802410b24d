// The remote configuration on any text, read through every typed getter and every parameter of
// the game: nothing crashes, and every read gives a value of its kind inside its range, or the
// default (a bad remote value must never reach the game).
#include "tests/fuzz/fuzz_check.h"

#include "core/game_context.h"
#include "core/remote_defaults.h"
#include "core/remote_params.h"
#include "engine/core/number_text.h"
#include "engine/services/remote_config.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

namespace Remote = Kavrin::Core::Remote;

// The engine's getters on one present key: each agrees with the number text it is built on.
void ReadKey(const engine::RemoteConfig& config, const std::string& key) {
  const std::optional<std::string> text = config.GetText(key);
  FUZZ_CHECK(text.has_value() && config.Has(key));
  FUZZ_CHECK(config.GetString(key, "default") == *text);

  const std::optional<int> asInt = engine::ParseIntText(*text);
  FUZZ_CHECK(config.GetInt(key, -7) == asInt.value_or(-7));
  const int ranged = config.GetIntInRange(key, 5, 0, 10);
  FUZZ_CHECK(ranged == (asInt && *asInt >= 0 && *asInt <= 10 ? *asInt : 5));

  const std::optional<float> asFloat = engine::ParseFloatText(*text);
  const float f = config.GetFloat(key, 0.25f);
  FUZZ_CHECK(std::isfinite(f));
  FUZZ_CHECK(f == asFloat.value_or(0.25f));
  const float rangedFloat = config.GetFloatInRange(key, 0.5f, -1.f, 1.f);
  FUZZ_CHECK(rangedFloat >= -1.f && rangedFloat <= 1.f);

  const std::optional<bool> asBool = engine::ParseBoolText(*text);
  FUZZ_CHECK(config.GetBool(key, true) == asBool.value_or(true));
  FUZZ_CHECK(config.GetBool(key, false) == asBool.value_or(false));
}

// The game's reads of its parameters: inside the documented ranges, lists of the documented form.
void ReadParameters() {
  for (const Remote::IntParam& param : Remote::kIntParams) {
    const int v = Remote::Read(param);
    FUZZ_CHECK(v >= param.lo && v <= param.hi);
  }
  for (const Remote::FloatParam& param : Remote::kFloatParams) {
    const float v = Remote::Read(param);
    FUZZ_CHECK(std::isfinite(v) && v >= param.lo && v <= param.hi);
  }
  for (const Remote::BoolParam& param : Remote::kBoolParams) (void)Remote::Read(param);
  for (const Remote::ListParam& param : Remote::kIntListParams)
    FUZZ_CHECK(Remote::ListProblem(param, Remote::ReadIntList(param)).empty());
  for (const Remote::ListParam& param : Remote::kTextListParams) FUZZ_CHECK(!Remote::ReadTextList(param).empty());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::RemoteConfig config = engine::RemoteConfig::FromJsonText(text);
  for (const std::string& key : config.Keys()) ReadKey(config, key);

  Kavrin::Core::GameContext context;
  context.remote = &config;
  Kavrin::Core::SetContext(&context);
  ReadParameters();
  Kavrin::Core::SetContext(nullptr);
  return 0;
}
