// Typed reads of the remote parameters with their built-in defaults, and the list format.
#include "core/remote_params.h"

#include "core/game_context.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/services/remote_config.h"

namespace Kavrin::Core::Remote {
namespace {

// Reads of single values pass the key, default and limits to the service in one call, and give the
// default themselves when there is no service. List reads fetch one text and split it at the
// stars; an integer list is then parsed and checked for length, range and order. Only a list that
// passes every step is returned, otherwise the built-in text is parsed in its place. No state is
// kept here between calls.
const engine::RemoteConfig* Service() { return Context().remote; }

// An empty text from the service still counts as an answer and is used; the default steps in only
// when there is no service or it returns nullopt.
std::string ListText(const ListParam& param) {
  if (const engine::RemoteConfig* remote = Service())
    if (std::optional<std::string> text = remote->GetText(param.key)) return *std::move(text);
  return std::string(param.def);
}

}  // namespace

// Stops at the first fault and words it as the end of a sentence, since ReadIntList puts the
// list's name and text in front of it.
std::string ListProblem(const ListParam& param, const std::vector<int>& values) {
  if (static_cast<int>(values.size()) < param.minCount)
    return "has " + std::to_string(values.size()) + " elements, fewer than " + std::to_string(param.minCount);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] < param.lo || values[i] > param.hi)
      return "has element " + std::to_string(i) + " = " + std::to_string(values[i]) + ", outside " +
             std::to_string(param.lo) + ".." + std::to_string(param.hi);
    // Equal neighbours pass: 3, 3, 5 is accepted, while 3, 5, 4 is reported at element 2.
    if (param.ascending && i > 0 && values[i] < values[i - 1])
      return "falls at element " + std::to_string(i) + " (" + std::to_string(values[i]) + " after " +
             std::to_string(values[i - 1]) + ")";
  }
  return {};
}

int Read(const IntParam& param) {
  const engine::RemoteConfig* remote = Service();
  return remote != nullptr ? remote->GetIntInRange(param.key, param.def, param.lo, param.hi) : param.def;
}

float Read(const FloatParam& param) {
  const engine::RemoteConfig* remote = Service();
  return remote != nullptr ? remote->GetFloatInRange(param.key, param.def, param.lo, param.hi) : param.def;
}

bool Read(const BoolParam& param) {
  const engine::RemoteConfig* remote = Service();
  return remote != nullptr ? remote->GetBool(param.key, param.def) : param.def;
}

std::vector<std::string> ReadTextList(const ListParam& param) { return SplitList(ListText(param)); }

std::vector<int> ReadIntList(const ListParam& param) {
  const std::string text = ListText(param);
  std::optional<std::vector<int>> list = ParseIntList(text);
  // The parse result is tested first because ListProblem needs a real list to look at.
  const std::string problem = list ? ListProblem(param, *list) : "has a piece that is not an integer";
  if (problem.empty()) return *std::move(list);
  // Long lists are cut short in the line: it is for people reading a log.
  constexpr std::size_t kShownChars = 120;
  const std::string shown = text.size() > kShownChars ? text.substr(0, kShownChars) + "..." : text;
  engine::LogWarn("REMOTE_LIST_REJECTED", "remote list '" + std::string(param.key) + "' = \"" + shown + "\" " +
                                              problem + "; using the built-in list");
  // The default does not go through ListProblem, so whoever edits it must keep to the parameter's
  // own length, range and order.
  std::optional<std::vector<int>> builtIn = ParseIntList(param.def);
  ENGINE_ASSERT(builtIn.has_value(), "a built-in integer list default is malformed");
  return *std::move(builtIn);
}

std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t star = text.find('*', begin);
    // The rest after the last star is a piece even when empty, so the result has at least one
    // element: "" gives {""}, and "1*2" gives "1", then "2" from position 2.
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
    const std::optional<int> value = engine::ParseIntText(piece);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

}  // namespace Kavrin::Core::Remote
