// Reading the remote parameters (core/remote_defaults.h) from the remote configuration of the
// run, Context().remote. Every read asks the service again — nothing is cached — so a value the
// service changes is seen at the next read; no remote configuration reads every default.
//
// Scalars follow engine::RemoteConfig's typed reads: an absent or unparsable value gives the
// default ('.' is the decimal point whatever the device language; bools are true/false in any
// case, "1" is not one), and so does a number outside its parameter's range
// (REMOTE_CONFIG_OUT_OF_RANGE, core/remote_defaults.h).
// Lists: the service's text, or the default text when the key is absent, split at every '*';
// empty pieces are elements too ("a*" is {"a", ""}). An integer list with any piece that is not
// a decimal integer, an empty piece included, is rejected as a whole — never a partial list;
// so is one shorter than its parameter's minCount, with an element outside its range, or
// falling where it must not.
// The game then plays with the built-in default list, and says so once per read
// (REMOTE_LIST_REJECTED), so a broken remote list cannot break an offer or a price.
#pragma once

#include "core/remote_defaults.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kavrin::Core::Remote {

[[nodiscard]] int Read(const IntParam& param);
[[nodiscard]] float Read(const FloatParam& param);
[[nodiscard]] bool Read(const BoolParam& param);
[[nodiscard]] std::vector<std::string> ReadTextList(const ListParam& param);
[[nodiscard]] std::vector<int> ReadIntList(const ListParam& param);

// The list rules on their own, for readers of list text that is not a parameter.
[[nodiscard]] std::vector<std::string> SplitList(std::string_view text);
// nullopt when any piece is not an optionally signed decimal integer within int.
[[nodiscard]] std::optional<std::vector<int>> ParseIntList(std::string_view text);
// Why `values` breaks the length, range or order `param` asks for; empty when it does not.
[[nodiscard]] std::string ListProblem(const ListParam& param, const std::vector<int>& values);

}  // namespace Kavrin::Core::Remote
