// Level data storage and parameter records: the file form read and written, broken files and
// records, the parameter convention (order, indentation, overwrite-present-only, all or
// nothing), and the level files shipped in assets/levels.
#include "core/level_data/level_data.h"
#include "art/enemy_extra_templates.h"
#include "art/finish_templates.h"
#include "art/gate_templates.h"
#include "art/number_templates.h"
#include "art/player_templates.h"
#include "art/prop_templates.h"
#include "art/special_level_templates.h"
#include "art/track_edge_templates.h"
#include "tests/game/fixture.h"
#include "tests/game/level_data/test_level_objects.h"

#include "engine/assets/assets.h"
#include "engine/core/log.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Kavrin::Testing {
namespace {

namespace Loader = Tools::LevelEditor::Independent;

// --- the file form ---

TEST(LevelDataFile, WrittenFormReadsBackTheSame) {
  Loader::LevelData data;
  // The record differs from the defaults in its placements and parameters, so a member lost in
  // writing or reading shows up. The quaternion's constructor takes w first: w and y are
  // 0.7071068, a quarter turn about y.
  data.levelObjects.push_back({"EnemyNumber",
                               true,
                               R"({"value": -5})",
                               {{0.5f, 0.f, 40.25f}, glm::quat(0.7071068f, 0.f, 0.7071068f, 0.f), {1.f, 2.f, 1.f}},
                               {{0.f, 0.3f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f), {0.5f, 0.5f, 0.5f}}});
  // The opposite case: inactive, with empty parameters and default placements.
  data.levelObjects.push_back({"ChestKey", false, "", {}, {}});
  const std::string text = Loader::WriteLevelData(data);
  // Rotations are stored x, y, z, w, and floats in their short form.
  EXPECT_NE(text.find(R"("LocalRotation": [
                    0.0,
                    0.7071068,
                    0.0,
                    0.7071068
                ])"),
            std::string::npos)
      << text;
  // Capturing starts after the writing, so the empty log at the end speaks for the parse alone.
  engine::LogCapture log;
  const std::optional<Loader::LevelData> read = Loader::ParseLevelData(text, "memory");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, data);
  EXPECT_TRUE(log.records().empty());
}

TEST(LevelDataFile, AbsentMembersTakeTheirDefaultsAndParametersMayBeAnObject) {
  const auto read = Loader::ParseLevelData(
      R"({"levelObjects": [{"Object": "Gate", "ParametersJSON": {"power": 1},
                            "RootTransfrom": {"LocalPosition": [1, 2, 3]}}]})",
      "memory");
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->levelObjects.size(), 1u);
  const Loader::LevelObject& gate = read->levelObjects[0];
  EXPECT_TRUE(gate.ActiveSelf);
  // Parameters given as an object are turned back into compact text, so the space after the colon
  // is gone. Later code can then treat both forms as a string.
  EXPECT_EQ(gate.ParametersJSON, R"({"power":1})");
  EXPECT_EQ(gate.RootTransfrom.LocalPosition, glm::vec3(1, 2, 3));
  // An absent scale has to become 1 and not 0, or the object would be flattened to nothing.
  EXPECT_EQ(gate.RootTransfrom.LocalScale, glm::vec3(1));
  EXPECT_EQ(gate.ChildTransfrom, Loader::TransformInfo{});
}

TEST(LevelDataFile, BrokenFilesGiveNoLevel) {
  // In order: empty text, a syntax error, an array at the top, no "levelObjects" member, and that
  // member with the wrong type. Each one refuses the level as a whole, unlike a single bad record.
  for (const char* text : {"", "{not json", "[1, 2]", R"({"objects": []})", R"({"levelObjects": {}})"}) {
    // A new capture for each text, so that a message from an earlier one cannot satisfy the check.
    engine::LogCapture log;
    EXPECT_FALSE(Loader::ParseLevelData(text, "memory").has_value()) << text;
    EXPECT_TRUE(log.Has("LEVEL_FILE_BROKEN")) << text;
  }
}

TEST(LevelDataFile, BrokenRecordsAreLeftOutAndTheRestStays) {
  engine::LogCapture log;
  // Six of the eight records are broken, each in its own way: a number as the name, text as the
  // active flag, two coordinates instead of three, text inside a rotation, a bare string as a
  // record, and a number as the parameters. The good records stand first and last, so reading must
  // go on past every failure.
  const auto read = Loader::ParseLevelData(R"({"levelObjects": [
      {"Object": "A"},
      {"Object": 12},
      {"Object": "B", "ActiveSelf": "yes"},
      {"Object": "C", "RootTransfrom": {"LocalPosition": [1, 2]}},
      {"Object": "D", "ChildTransfrom": {"LocalRotation": [0, 0, "x", 1]}},
      "E",
      {"Object": "F", "ParametersJSON": 5},
      {"Object": "G"}]})",
                                           "memory");
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->levelObjects.size(), 2u);
  EXPECT_EQ(read->levelObjects[0].Object, "A");
  EXPECT_EQ(read->levelObjects[1].Object, "G");
  // One message for each broken record, so a level's author can find them all in one pass.
  EXPECT_EQ(log.Count("LEVEL_FILE_BROKEN"), 6);
}

TEST(LevelDataFile, NumbersNoFloatHoldsOrPastTheirRangeBreakTheirRecord) {
  // 1e39 used to become an infinite float, written back as null.
  engine::LogCapture log;
  // A float ends near 3.4e38, so 1e39 in A and B cannot be stored. C has a scale of 101 where 100
  // is the limit, D has a rotation of zero length that cannot be normalised, and E has one of
  // length √10, far from 1. F sits on the position limit of 5000 and the scale limit of 100,
  // negative values included.
  const auto read = Loader::ParseLevelData(R"({"levelObjects": [
      {"Object": "A", "RootTransfrom": {"LocalPosition": [0, 0, 1e39]}},
      {"Object": "B", "RootTransfrom": {"LocalScale": [1, 1e39, 1]}},
      {"Object": "C", "ChildTransfrom": {"LocalScale": [1, 101, 1]}},
      {"Object": "D", "RootTransfrom": {"LocalRotation": [0, 0, 0, 0]}},
      {"Object": "E", "RootTransfrom": {"LocalRotation": [0, 0, 3, 1]}},
      {"Object": "F", "RootTransfrom": {"LocalPosition": [-5000, 5000, 5000], "LocalScale": [-100, 100, 0.5]}}]})",
                                           "memory");
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->levelObjects.size(), 1u);
  EXPECT_EQ(read->levelObjects[0].Object, "F") << "the limits themselves are inside";
  EXPECT_EQ(log.Count("LEVEL_FILE_BROKEN"), 5);
  // The first message belongs to record A and must name the reason, not just say that the record
  // is broken.
  EXPECT_THAT(log.records()[0].message, ::testing::HasSubstr("which no float holds"));
}

TEST(LevelDataFile, ALevelPastItsSizeLimitsIsRefusedAsAWhole) {
  // A finish 10 million units away would lay a million road pieces; 142,000 enemies filled 8 GB.
  const std::string farFinish =
      R"({"levelObjects": [{"Object": "A"}, {"Object": "Finish", "RootTransfrom": {"LocalPosition": [0, 0, 1e7]}}]})";
  std::string crowd = R"({"levelObjects": [)";
  // The loop includes the limit itself, so it writes one object more than is allowed, the smallest
  // crowd that must be refused.
  for (std::size_t i = 0; i <= Loader::kMaxLevelObjects; ++i)
    crowd += std::string(i > 0 ? "," : "") + R"({"Object": "A"})";
  crowd += "]}";
  const struct {
    std::string text;
    const char* code;
  } cases[] = {{farFinish, "LEVEL_TOO_LONG"}, {crowd, "LEVEL_TOO_MANY_OBJECTS"}};
  for (const auto& c : cases) {
    engine::LogCapture log;
    // Here the good records are not kept: passing a size limit gives no level at all, although "A"
    // alone would be valid.
    EXPECT_FALSE(Loader::ParseLevelData(c.text, "memory").has_value()) << c.code;
    EXPECT_TRUE(log.Has(c.code));
  }
}

TEST(LevelDataFile, TheFinishFieldChoosesTheFinishAndAnythingElseIsTheGateStages) {
  using Finish = Loader::LevelData::Finish;
  struct Case {
    const char* field;  // the member before the object list, or nothing
    Finish finish;
    bool warned;
  };
  // An absent field and "gates" are both quiet. The match is case sensitive, so "Combo" falls back
  // to the gate stages with a warning, as does a value that is not text.
  for (const Case& c :
       {Case{"", Finish::Gates, false}, Case{R"("finish": "gates",)", Finish::Gates, false},
        Case{R"("finish": "combo",)", Finish::Combo, false}, Case{R"("finish": "Combo",)", Finish::Gates, true},
        Case{R"("finish": 1,)", Finish::Gates, true}}) {
    engine::LogCapture log;
    const auto read =
        Loader::ParseLevelData(std::string("{") + c.field + R"( "levelObjects": [{"Object": "A"}]})", "memory");
    ASSERT_TRUE(read.has_value()) << c.field;
    EXPECT_EQ(read->finish, c.finish) << c.field;
    EXPECT_EQ(read->levelObjects.size(), 1u) << "the objects stay whatever the field says: " << c.field;
    // Compares in both directions: a warning for a valid field fails just as a missing one does
    // for an unknown field.
    EXPECT_EQ(log.Has("LEVEL_FINISH_UNKNOWN"), c.warned) << c.field;
  }
  Loader::LevelData combo;
  combo.finish = Finish::Combo;
  // The parse result is an optional, and an empty one never equals a level, so a failed parse
  // fails here as well.
  EXPECT_EQ(Loader::ParseLevelData(Loader::WriteLevelData(combo), "memory"), combo) << "the written form keeps it";
}

TEST(LevelDataFile, ResourcePathsJoinUnderTheRoot) {
  EXPECT_EQ(Loader::ResourcePath("levels", "Level 3"), "levels/Level 3");
  // A slash already at the end of the root is not doubled, and an empty root adds no leading
  // slash.
  EXPECT_EQ(Loader::ResourcePath("levels/", "Bonus Level"), "levels/Bonus Level");
  EXPECT_EQ(Loader::ResourcePath("", "Level 0"), "Level 0");
}

// Every shipped level reads cleanly and names only templates the game registers.
TEST_F(GameFixture, ShippedLevelFilesAreWhole) {
  // The asset root is shared by the whole process, so it is remembered here and put back at the
  // end for the tests that follow.
  const std::string previous = engine::AssetRoot();
  engine::SetAssetRoot(std::string(DIGITRUNNER_SOURCE_DIR) + "/assets");
  // Templates from each of these groups have to be in the scene before the name check below, or a
  // level that uses them would be reported as naming an unknown template.
  RegisterTestLevelObjects(world.scene);
  art::RegisterNumberTemplates(world.scene);
  art::RegisterGateTemplates(world.scene);
  art::RegisterFinishTemplates(world.scene);
  art::RegisterEnemyExtraTemplates(world.scene);
  art::RegisterPropTemplates(world.scene);
  art::RegisterTrackEdgeTemplates(world.scene);
  art::RegisterSpecialLevelTemplates(world.scene);
  art::RegisterPlayerTemplates(world.scene);  // the fight level's opponent
  engine::LogCapture log;
  std::vector<std::string> names = {"Bonus Level", "Fight Level"};
  // Levels 0 to 140, which with the two named ones makes 143 files. The check for "Level 141"
  // further down fails when a level is added without raising this number.
  for (int i = 0; i < 141; ++i) names.push_back("Level " + std::to_string(i));
  for (const std::string& name : names) {
    const auto data = Loader::LoadLevelDataAsset("levels/" + name);
    ASSERT_NE(data, nullptr) << name;
    EXPECT_FALSE(data->levelObjects.empty()) << name;
    for (const Loader::LevelObject& object : data->levelObjects)
      EXPECT_TRUE(world.scene.HasTemplate(object.Object)) << name << ": " << object.Object;
  }
  // Reading the shipped files may not log anything, so a record that was left out is noticed even
  // though its level still loads.
  EXPECT_TRUE(log.records().empty());
  EXPECT_FALSE(Loader::LevelDataAssetExists("levels/Level 141"));
  engine::SetAssetRoot(previous);
}

TEST(LevelDataFile, BrokenAssetFileIsLoggedAndGivesNothing) {
  // A folder of its own: other tests may run beside this one under ctest -j.
  std::string pattern = (std::filesystem::temp_directory_path() / "digitrunner-level-data-XXXXXX").string();
  // mkdtemp creates the folder and writes its unique name over the X characters in place, so the
  // pattern must be a writable string and is used as the path only afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  std::filesystem::create_directories(folder / "levels");
  // The text breaks off inside the array. The stream is a temporary that closes at the end of the
  // statement, so the file is complete on disk before it is loaded.
  std::ofstream(folder / "levels" / "Level 0.json") << R"({"levelObjects": [)";
  const std::string previous = engine::AssetRoot();
  engine::SetAssetRoot(folder.string());
  engine::LogCapture log;
  EXPECT_EQ(Loader::LoadLevelDataAsset("levels/Level 0"), nullptr);
  EXPECT_TRUE(log.Has("LEVEL_FILE_BROKEN"));
  // No such file was written: a missing asset gives null just as a broken one does, but under a
  // different code.
  EXPECT_EQ(Loader::LoadLevelDataAsset("levels/Level 1"), nullptr);
  EXPECT_TRUE(log.Has("LEVEL_ASSET_MISSING"));
  // A file past the size cap is not even read.
  std::ofstream(folder / "levels" / "Level 2.json")
      << R"({"levelObjects": [)" << std::string(Loader::kMaxLevelFileBytes, ' ') << "]}";
  // The content is a well formed empty level padded with spaces, so size is the one reason to
  // refuse it. The padding alone equals the cap, and the text around it carries the file past it.
  EXPECT_EQ(Loader::LoadLevelDataAsset("levels/Level 2"), nullptr);
  EXPECT_TRUE(log.Has("ASSET_REFUSED"));
  EXPECT_TRUE(log.Has("LEVEL_FILE_REFUSED"));
  engine::SetAssetRoot(previous);
  std::error_code ignored;
  // The overload with an error code does not throw, so a failed cleanup cannot fail the test.
  std::filesystem::remove_all(folder, ignored);
}

// --- parameter records ---

using NumberKind = TestNumber::Kind;
using NumberRecord = TestNumber::PrefabData;

TEST(ParameterRecord, SavesFieldsInDeclarationOrderWithFourSpaces) {
  const NumberRecord record{12, 0.3f, true, NumberKind::Run};
  // Pins the exact text: the enum is stored as its number, with Run as 2, and 0.3f is written as
  // 0.3 without the digits a conversion to double would add.
  EXPECT_EQ(Loader::SaveParameterRecord(record, TestNumber::kFields),
            "{\n    \"value\": 12,\n    \"speed\": 0.3,\n    \"isMoving\": true,\n    \"kind\": 2\n}");
}

TEST(ParameterRecord, SavedTextLoadsBackTheSame) {
  // Each of the four values differs from the defaults of a new record, so a field that is not
  // loaded cannot pass unnoticed.
  const NumberRecord saved{-250, 2.125f, true, NumberKind::Walk};
  NumberRecord loaded;
  Loader::LoadParameterRecord(loaded, TestNumber::kFields, Loader::SaveParameterRecord(saved, TestNumber::kFields),
                              "test");
  EXPECT_EQ(loaded, saved);
}

// One text to load over a default record, with the record it must leave behind and whether a
// message is expected.
struct LoadCase {
  const char* json;
  NumberRecord expected;  // starting from {-5, 1.5, false, Stand}
  bool logged;
};

// Runs the same check for each listed text, so a new rule about parameters needs just another
// case.
class ParameterLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(ParameterLoad, OverwritesOnlyWhatTheTextNames) {
  NumberRecord record;
  engine::LogCapture log;
  Loader::LoadParameterRecord(record, TestNumber::kFields, GetParam().json, "test");
  EXPECT_EQ(record, GetParam().expected);
  // The quiet cases count as much as the bad ones: empty text, blank text and unknown members must
  // not log.
  EXPECT_EQ(log.Has("LEVEL_PARAMETERS_BAD"), GetParam().logged);
}

// The first six cases are accepted. In the others one bad member undoes the whole text: "speed"
// stays 1.5 beside a fractional "value" even though 4 is fine by itself. 3000000000 is past the
// 2147483647 a 32-bit int holds, and the last text lacks its closing brace.
INSTANTIATE_TEST_SUITE_P(
    ParameterRecord, ParameterLoad,
    ::testing::Values(LoadCase{R"({"speed": 4})", {-5, 4.f, false, NumberKind::Stand}, false},
                      LoadCase{
                          R"({"speed": 2, "value": 9, "unknown": [1]})", {9, 2.f, false, NumberKind::Stand}, false},
                      LoadCase{R"({"kind": 1, "isMoving": true})", {-5, 1.5f, true, NumberKind::Walk}, false},
                      LoadCase{"", {-5, 1.5f, false, NumberKind::Stand}, false},
                      LoadCase{"  \n", {-5, 1.5f, false, NumberKind::Stand}, false},
                      LoadCase{"{}", {-5, 1.5f, false, NumberKind::Stand}, false},
                      // Not valid for the record: nothing changes, not even the good members.
                      LoadCase{R"({"speed": 4, "value": 2.5})", {-5, 1.5f, false, NumberKind::Stand}, true},
                      LoadCase{R"({"speed": 4, "isMoving": 1})", {-5, 1.5f, false, NumberKind::Stand}, true},
                      LoadCase{R"({"value": 3000000000})", {-5, 1.5f, false, NumberKind::Stand}, true},
                      LoadCase{R"({"speed": "fast"})", {-5, 1.5f, false, NumberKind::Stand}, true},
                      LoadCase{R"({"speed": 1e39})", {-5, 1.5f, false, NumberKind::Stand}, true},  // no float holds it
                      LoadCase{R"([1, 2])", {-5, 1.5f, false, NumberKind::Stand}, true},
                      LoadCase{R"({"value": 3)", {-5, 1.5f, false, NumberKind::Stand}, true}));

}  // namespace
}  // namespace Kavrin::Testing
