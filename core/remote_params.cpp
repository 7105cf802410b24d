// Typed reads of the remote parameters with their built-in defaults, and the list format.
#include "core/remote_params.h"

#include "core/game_context.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/services/remote_config.h"
#include "engine/store/detail/number_text.h"

namespace Kavrin::Core::Remote {
namespace {

const engine::RemoteConfig* Service() { return Context().remote; }

std::string ListText(const ListParam& param) {
  if (const engine::RemoteConfig* remote = Service())
    if (std::optional<std::string> text = remote->GetText(param.key)) return *std::move(text);
  return std::string(param.def);
}

}  // namespace

int Read(const IntParam& param) {
  const engine::RemoteConfig* remote = Service();
  return remote != nullptr ? remote->GetInt(param.key, param.def) : param.def;
}

float Read(const FloatParam& param) {
  const engine::RemoteConfig* remote = Service();
  return remote != nullptr ? remote->GetFloat(param.key, param.def) : param.def;
}

bool Read(const BoolParam& param) {
  const engine::RemoteConfig* remote = Service();
  return remote != nullptr ? remote->GetBool(param.key, param.def) : param.def;
}

std::vector<std::string> ReadTextList(const ListParam& param) { return SplitList(ListText(param)); }

std::vector<int> ReadIntList(const ListParam& param) {
  const std::string text = ListText(param);
  if (std::optional<std::vector<int>> list = ParseIntList(text)) return *std::move(list);
  engine::LogWarn("REMOTE_LIST_REJECTED", "remote list '" + std::string(param.key) + "' = \"" + text +
                                              "\" has a piece that is not an integer; using the built-in list");
  std::optional<std::vector<int>> builtIn = ParseIntList(param.def);
  ENGINE_ASSERT(builtIn.has_value(), "a built-in integer list default is malformed");
  return *std::move(builtIn);
}

std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t star = text.find('*', begin);
    if (star == std::string_view::npos) {
      pieces.emplace_back(text.substr(begin));
      return pieces;
    }
    pieces.emplace_back(text.substr(begin, star - begin));
    begin = star + 1;
  }
}

std::optional<std::vector<int>> ParseIntList(std::string_view text) {
  std::vector<int> values;
  for (const std::string& piece : SplitList(text)) {
    const std::optional<int> value = engine::detail::ParseIntText(piece);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

}  // namespace Kavrin::Core::Remote
