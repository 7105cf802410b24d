// LevelData storage: the JSON file form, read leniently per record, written in field order.
#include "core/level_data/level_data.h"

#include "core/level_data/detail/json_numbers.h"

#include "engine/assets/assets.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>

namespace Kavrin::Tools::LevelEditor::Independent {
namespace {

using OrderedJson = nlohmann::ordered_json;
constexpr int kIndent = 4;
// Callers pass resource paths without the extension; loading and the existence check both append
// it, so they look at the same file.
constexpr std::string_view kAssetExtension = ".json";
// A unit quaternion's components lie in [-1, 1]; a little slack for rounding in files.
constexpr double kMaxQuaternionComponent = 2.0;
// Compared with the squared length, so it rejects rotations shorter than about 0.001.
constexpr float kMinQuaternionNorm2 = 1e-6f;

// Reads `count` numbers from a JSON array of exactly that length, each finite as a float and
// within ±`limit`; why not, or empty.
template <std::size_t N>
std::string ReadNumbers(const engine::Json& value, std::array<float, N>& out, double limit) {
  // On failure `out` may be partly filled, so callers read into a local array and copy it to the
  // record only after an empty result.
  if (!value.is_array() || value.size() != N) return "is not a list of " + std::to_string(N) + " numbers";
  for (std::size_t i = 0; i < N; ++i) {
    if (!value[i].is_number()) return "is not a list of " + std::to_string(N) + " numbers";
    // 1e39 would become an infinite float, and be written back as null.
    const double v = value[i].get<double>();
    // Written as a negated <= so that a NaN, for which every ordered comparison is false, is
    // refused too.
    if (!(std::fabs(v) <= static_cast<double>(FLT_MAX)))
      return "holds " + engine::DumpJson(value[i]) + ", which no float holds";
    // The limit is inclusive: with a limit of 100, both 100 and -100 pass and 100.5 does not.
    if (!(std::fabs(v) <= limit)) return "holds " + engine::DumpJson(value[i]) + ", past ±" + engine::DumpJson(limit);
    out[i] = static_cast<float>(v);
  }
  return {};
}

// Absent members keep the identity placement; a present one must be well formed. Why not,
// or empty; `tooFar` when a position lies past kMaxLevelReach (the level is then refused).
std::string ReadTransformInfo(const engine::Json& value, TransformInfo& out, bool& tooFar) {
  if (!value.is_object()) return "is not a placement of 3 + 4 + 3 numbers";
  if (auto it = value.find("LocalPosition"); it != value.end()) {
    std::array<float, 3> p{};
    // Checked against float first: only a finite number is "too far" rather than broken.
    if (std::string why = ReadNumbers(*it, p, FLT_MAX); !why.empty()) return "\"LocalPosition\" " + why;
    // The second read applies only the reach limit, since shape and finiteness have already
    // passed. A coordinate of 6000 gets through the first read and fails this one, which sets
    // `tooFar`; a text in the list fails the first read and leaves `tooFar` alone.
    if (std::string why = ReadNumbers(*it, p, kMaxLevelReach); !why.empty()) {
      tooFar = true;
      return "\"LocalPosition\" " + why;
    }
    out.LocalPosition = {p[0], p[1], p[2]};
  }
  if (auto it = value.find("LocalRotation"); it != value.end()) {
    std::array<float, 4> q{};
    if (std::string why = ReadNumbers(*it, q, kMaxQuaternionComponent); !why.empty()) return "\"LocalRotation\" " + why;
    // A zero quaternion is no rotation at all: every matrix made from it is NaN.
    if (q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3] < kMinQuaternionNorm2)
      return "\"LocalRotation\" is not a rotation (its length is about 0)";
    // glm's constructor takes w first while the file stores it last, so [0, 0, 0, 1] becomes
    // quat(1, 0, 0, 0), the identity. WriteTransformInfo puts the components back in file order,
    // and the two must stay in step.
    out.LocalRotation = glm::quat(q[3], q[0], q[1], q[2]);
  }
  if (auto it = value.find("LocalScale"); it != value.end()) {
    std::array<float, 3> s{};
    // Only the magnitude is limited, so zero and negative (mirroring) scales are accepted.
    if (std::string why = ReadNumbers(*it, s, kMaxLevelScale); !why.empty()) return "\"LocalScale\" " + why;
    out.LocalScale = {s[0], s[1], s[2]};
  }
  return {};
}

// Why the record is broken, or empty when it was read; `tooFar` as for ReadTransformInfo.
std::string ReadLevelObject(const engine::Json& value, LevelObject& out, bool& tooFar) {
  // Members are stored in `out` as they are read, so a record that fails halfway is partly filled.
  // ParseLevelData therefore uses a fresh object for each record and drops it on any error.
  if (!value.is_object()) return "it is not an object";
  if (auto it = value.find("Object"); it != value.end()) {
    if (!it->is_string()) return "\"Object\" is not a text";
    out.Object = it->get<std::string>();
  }
  if (auto it = value.find("ActiveSelf"); it != value.end()) {
    if (!it->is_boolean()) return "\"ActiveSelf\" is not true or false";
    out.ActiveSelf = it->get<bool>();
  }
  // Both forms end up as text: an object is dumped back to JSON. The content of a text is not
  // checked here; it is interpreted only when the level object loads its parameters.
  if (auto it = value.find("ParametersJSON"); it != value.end()) {
    if (it->is_string())
      out.ParametersJSON = it->get<std::string>();
    else if (it->is_object())
      out.ParametersJSON = engine::DumpJson(*it);
    else
      return "\"ParametersJSON\" is neither a text nor an object";
  }
  // The key's spelling is part of the stored form and is shared with WriteLevelData. If only one
  // side changed, saved placements would count as absent and silently become the identity.
  if (auto it = value.find("RootTransfrom"); it != value.end())
    if (std::string why = ReadTransformInfo(*it, out.RootTransfrom, tooFar); !why.empty())
      return "\"RootTransfrom\" " + why;
  if (auto it = value.find("ChildTransfrom"); it != value.end())
    if (std::string why = ReadTransformInfo(*it, out.ChildTransfrom, tooFar); !why.empty())
      return "\"ChildTransfrom\" " + why;
  return {};
}

// Each float goes through FloatForJson, so a value such as 0.3 does not pick up extra digits when
// a level is saved.
OrderedJson Numbers(std::initializer_list<float> values) {
  OrderedJson out = OrderedJson::array();
  for (float v : values) out.push_back(detail::FloatForJson(v));
  return out;
}

// The ordered JSON type keeps members in insertion order, so the order of these assignments is the
// order in the file.
OrderedJson WriteTransformInfo(const TransformInfo& info) {
  OrderedJson out = OrderedJson::object();
  const glm::vec3 p = info.LocalPosition;
  const glm::quat q = info.LocalRotation;
  const glm::vec3 s = info.LocalScale;
  out["LocalPosition"] = Numbers({p.x, p.y, p.z});
  out["LocalRotation"] = Numbers({q.x, q.y, q.z, q.w});
  out["LocalScale"] = Numbers({s.x, s.y, s.z});
  return out;
}

}  // namespace

// Problems are handled at two levels: a fault in the file as a whole, or a position out of reach,
// returns nullopt, while a fault within one record drops that record and reading goes on.
std::optional<LevelData> ParseLevelData(std::string_view text, std::string_view source) {
  const std::optional<engine::Json> json = engine::ParseJson(text);
  if (!json || !json->is_object()) {
    engine::LogWarn("LEVEL_FILE_BROKEN", "level file '" + std::string(source) + "' is not a JSON object; no level");
    return std::nullopt;
  }
  const auto list = json->find("levelObjects");
  if (list == json->end() || !list->is_array()) {
    engine::LogWarn("LEVEL_FILE_BROKEN",
                    "level file '" + std::string(source) + "' has no \"levelObjects\" list; no level");
    return std::nullopt;
  }
  // An empty list is only warned about and still yields a level, so loading it clears the root and
  // builds nothing.
  if (list->empty())
    engine::LogWarn("LEVEL_EMPTY", "level file '" + std::string(source) + "' lists no objects; it builds nothing");
  // Checked before memory is reserved or any record is read. Exactly 2000 records pass; 2001
  // refuse the level.
  if (list->size() > kMaxLevelObjects) {
    engine::LogWarn("LEVEL_TOO_MANY_OBJECTS", "level file '" + std::string(source) + "' lists " +
                                                  std::to_string(list->size()) + " objects, more than the " +
                                                  std::to_string(kMaxLevelObjects) + " a level may hold; no level");
    return std::nullopt;
  }
  LevelData data;
  if (const auto finish = json->find("finish"); finish != json->end()) {
    // The type test comes first in both conditions, because get<std::string>() throws on a value
    // that is not a string. An unrecognized value leaves the default, Gates, in place.
    if (finish->is_string() && finish->get<std::string>() == "combo")
      data.finish = LevelData::Finish::Combo;
    else if (!finish->is_string() || finish->get<std::string>() != "gates")
      engine::LogWarn("LEVEL_FINISH_UNKNOWN", "level file '" + std::string(source) + "': \"finish\" is " +
                                                  engine::DumpJson(*finish) +
                                                  ", not \"combo\" or \"gates\"; the level ends in gate stages");
  }
  data.levelObjects.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    LevelObject object;
    bool tooFar = false;
    const std::string broken = ReadLevelObject((*list)[i], object, tooFar);
    // Must come before the test for a broken record: a position out of reach also sets `broken`,
    // and the other order would drop one object and keep the rest of the level.
    if (tooFar) {
      engine::LogWarn("LEVEL_TOO_LONG", "level file '" + std::string(source) + "', object " + std::to_string(i) + ": " +
                                            broken + ", farther than a level may reach; no level");
      return std::nullopt;
    }
    if (!broken.empty()) {
      // The index counts records in the file. Once one has been left out, it no longer matches
      // positions in `data.levelObjects`.
      engine::LogWarn("LEVEL_FILE_BROKEN", "level file '" + std::string(source) + "', object " + std::to_string(i) +
                                               ": " + broken + "; that object is left out");
      continue;
    }
    data.levelObjects.push_back(std::move(object));
  }
  return data;
}

// Every member of a record is written, defaults included, and the parameters always go out as
// text. A file that gave them as an object therefore comes back with a string after a load and
// save.
std::string WriteLevelData(const LevelData& data) {
  OrderedJson list = OrderedJson::array();
  for (const LevelObject& object : data.levelObjects) {
    OrderedJson record = OrderedJson::object();
    record["Object"] = object.Object;
    record["ActiveSelf"] = object.ActiveSelf;
    record["ParametersJSON"] = object.ParametersJSON;
    record["RootTransfrom"] = WriteTransformInfo(object.RootTransfrom);
    record["ChildTransfrom"] = WriteTransformInfo(object.ChildTransfrom);
    list.push_back(std::move(record));
  }
  OrderedJson root = OrderedJson::object();
  if (data.finish == LevelData::Finish::Combo) root["finish"] = "combo";  // the gate stages need no word
  root["levelObjects"] = std::move(list);
  // Replace, never throw, on text that is not UTF-8 (template names come from people).
  return root.dump(kIndent, ' ', false, OrderedJson::error_handler_t::replace);
}

// The slash is added only when the folder lacks one, so "levels" and "levels/" with "Level 3" both
// give "levels/Level 3". The early return for an empty folder also keeps back() off an empty
// string.
std::string ResourcePath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string path(folder);
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

std::shared_ptr<LevelData> LoadLevelDataAsset(std::string_view resourcePath) {
  const std::string file = std::string(resourcePath) + std::string(kAssetExtension);
  if (!engine::AssetExists(file)) {
    engine::LogWarn("LEVEL_ASSET_MISSING",
                    "no level data asset '" + file + "' under '" + engine::AssetRoot() + "'; the level builds nothing");
    return nullptr;
  }
  // The limit is 1 << 20, or 1,048,576 bytes, and applies before any parsing.
  std::optional<std::string> text = engine::ReadAsset(file, kMaxLevelFileBytes);
  if (!text) {
    engine::LogWarn("LEVEL_FILE_REFUSED",
                    "level data asset '" + file + "' is not read (the line before says why); no level");
    return nullptr;
  }
  // The full file name goes along as the source, so the parser's warnings name the file with its
  // extension.
  std::optional<LevelData> data = ParseLevelData(*text, file);
  if (!data) return nullptr;
  // Each call builds a new object, so changing a loaded level does not affect other loads of the
  // same asset.
  return std::make_shared<LevelData>(std::move(*data));
}

// Tells only that the file is there; LoadLevelDataAsset can still return nullptr for it if it is
// too large or broken.
bool LevelDataAssetExists(std::string_view resourcePath) {
  return engine::AssetExists(std::string(resourcePath) + std::string(kAssetExtension));
}

}  // namespace Kavrin::Tools::LevelEditor::Independent
