// Remote parameters: every GameData property reads its own key with its own default, the
// scalar parse rules, and the list format (splitting, rejection, the built-in lists).
#include "core/remote_params.h"
#include "core/game_data.h"
#include "core/remote_defaults.h"
#include "tests/game/fixture.h"

#include "engine/core/log.h"
#include "engine/core/number_text.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <clocale>
#include <iostream>
#include <locale>
#include <numeric>
#include <string>

namespace Kavrin::Testing {
namespace {

using Core::GameData;

// Sends JSON text in as remote values and reads it back through GameData's getters, checking the
// result and what was logged. Tables pair each key with its getter as a member pointer, so one
// loop can cover all properties of a type. The ranges and list limits come from the tables in
// Core::Remote, while the expected defaults are written out again here. Bad text, values outside
// their range and malformed lists must all end in the built-in default, and a log capture opened
// before the reads shows whether that was reported.
struct IntProperty {
  const char* key;
  int def;
  int (GameData::*get)() const;
};
// These defaults are a second copy on purpose of the check: changing a built-in default makes the
// test fail until the row here is changed too. A new property needs a row as well, because the
// table sizes are compared below.
const IntProperty kIntProperties[] = {
    {"MegaOffer_LevelRate", 5, &GameData::MegaOffer_LevelRate},
    {"SingleOffer_LevelRate", 3, &GameData::SingleOffer_LevelRate},
    {"MultiShot_LevelRate", 7, &GameData::MultiShot_LevelRate},
    {"BonusOffer_LevelRate", 4, &GameData::BonusOffer_LevelRate},
    {"Collectable_Item_Rate", 5, &GameData::Collectable_Item_Rate},
    {"Collectable_Pet_Rate", 6, &GameData::Collectable_Pet_Rate},
    {"ChestKey_Shown_Rate", 3, &GameData::ChestKey_Shown_Rate},
    {"Revive_Shown_Rate", 4, &GameData::Revive_Shown_Rate},
    {"LevelEnd_Gate_Rate", 5, &GameData::LevelEnd_Gate_Rate},
    {"Fight_Offer_Rate", 3, &GameData::Fight_Offer_Rate},
    {"SingleOffer_BulletCount_Rate", 70, &GameData::SingleOffer_BulletCount_Rate},
    {"StartOffer_BulletCount_Rate", 50, &GameData::StartOffer_BulletCount_Rate},
    {"StartOffer_FireRate_Rate", 25, &GameData::StartOffer_FireRate_Rate},
    {"StartOffer_Reward_Level", 2, &GameData::StartOffer_Reward_Level},
    {"NoThanksWaitTime", 2, &GameData::NoThanksWaitTime},
    {"RateShowLevel", 3, &GameData::RateShowLevel},
    {"Level_End_Speed", 150, &GameData::Level_End_Speed},
    {"Bullet_Upgrade_Increase_Value", 1, &GameData::Bullet_Upgrade_Increase_Value},
    {"StartCount_Upgrade_Increase_Value", 10, &GameData::StartCount_Upgrade_Increase_Value},
    {"BonusLevel_Given_Percent", 40, &GameData::BonusLevel_Given_Percent},
    {"Best_Value_MoneyAmount", 50, &GameData::Best_Value_MoneyAmount},
    {"Level_Loop_StartLevel", 5, &GameData::Level_Loop_StartLevel},
};

struct FloatProperty {
  const char* key;
  float def;
  float (GameData::*get)() const;
};
const FloatProperty kFloatProperties[] = {
    {"Vibration_Rate", 0.25f, &GameData::Vibration_Rate}, {"Vibration_Rate_DRD", 0.5f, &GameData::Vibration_Rate_DRD},
    {"Shake_Rate", 0.15f, &GameData::Shake_Rate},         {"Shake_Rate_DRD", 0.25f, &GameData::Shake_Rate_DRD},
    {"Rulo_Speed", 1.f, &GameData::Rulo_Speed},           {"LevelEndBlock_Rate", 5.f, &GameData::LevelEndBlock_Rate},
    {"OfferDelay", 1.f, &GameData::OfferDelay},
};

struct BoolProperty {
  const char* key;
  bool def;
  bool (GameData::*get)() const;
};
// The default also decides the value sent in the own-key test, which is the opposite one, so a
// wrong default here breaks both tests.
const BoolProperty kBoolProperties[] = {
    {"Debugger", true, &GameData::Debugger},
    {"Collectable_Pet_Status", true, &GameData::Collectable_Pet_Status},
    {"Collectable_Pet_Leg_Status", true, &GameData::Collectable_Pet_Leg_Status},
    {"LevelEndBlock_Gate_Status", false, &GameData::LevelEndBlock_Gate_Status},
    {"Fight_Offer_Status", true, &GameData::Fight_Offer_Status},
    {"Best_Value_MoneyGift", true, &GameData::Best_Value_MoneyGift},
    {"MoneyPack_Animation", false, &GameData::MoneyPack_Animation},
};

// Built-in integer lists: their length, first and last element.
struct IntListProperty {
  const char* key;
  std::size_t length;
  // Only the length and the two ends are compared, so a change in the middle of a built-in list
  // does not show up through this table.
  int first, last;
  std::vector<int> (GameData::*get)() const;
};
const IntListProperty kIntListProperties[] = {
    {"Offer_StartCounts", 5, 250, 900, &GameData::Offer_StartCounts},
    {"Offer_BulletCounts", 5, 8, 100, &GameData::Offer_BulletCounts},
    {"Single_Offer_StartCounts", 5, 200, 600, &GameData::Single_Offer_StartCounts},
    {"Single_Offer_BulletCounts", 5, 3, 18, &GameData::Single_Offer_BulletCounts},
    {"UpgradePrice_Income", 20, 400, 35400, &GameData::UpgradePrice_Income},
    {"UpgradePrice_Start_Count", 20, 400, 35400, &GameData::UpgradePrice_Start_Count},
    {"UpgradePrice_Range", 20, 400, 35400, &GameData::UpgradePrice_Range},
    {"UpgradePrice_FireRate", 20, 400, 35400, &GameData::UpgradePrice_FireRate},
    {"UpgradePrice_Bullet_Count", 20, 400, 35400, &GameData::UpgradePrice_Bullet_Count},
    {"MoneyValue", 2, 15, 30, &GameData::MoneyValue},
    {"LevelEndBlock_Values", 52, 5, 99999, &GameData::LevelEndBlock_Values},
    {"LevelEnd_Gate_Values", 13, 200, 90000, &GameData::LevelEnd_Gate_Values},
    {"Chestroom_Get_Reward_Click_Count_Array", 35, 2, 8, &GameData::Chestroom_Get_Reward_Click_Count_Array},
    {"Chestroom_Reward_Sort", 15, 1, 2000, &GameData::Chestroom_Reward_Sort},
};

// Has no expected default, because the two text lists have tests of their own for their built-in
// contents.
struct TextListProperty {
  const char* key;
  std::vector<std::string> (GameData::*get)() const;
};
const TextListProperty kTextListProperties[] = {
    {"Spinner_Reward_Sort", &GameData::Spinner_Reward_Sort},
    {"Level_Sort", &GameData::Level_Sort},
};

class RemoteParamsTest : public GameFixture {
 protected:
  // The component is added before each test body runs, so every test starts with a live GameData
  // and can send remote values afterwards.
  RemoteParamsTest() : data(Add<GameData>("GameData")) {}
  GameData& data;
};

TEST_F(RemoteParamsTest, WithoutRemoteValuesEveryPropertyIsItsBuiltInDefault) {
  // Must be opened before the first read, since it is what shows that no default is refused by its
  // own checks.
  engine::LogCapture logs;
  for (const IntProperty& p : kIntProperties) EXPECT_EQ((data.*p.get)(), p.def) << p.key;
  for (const FloatProperty& p : kFloatProperties) EXPECT_FLOAT_EQ((data.*p.get)(), p.def) << p.key;
  for (const BoolProperty& p : kBoolProperties) EXPECT_EQ((data.*p.get)(), p.def) << p.key;
  for (const IntListProperty& p : kIntListProperties) {
    const std::vector<int> list = (data.*p.get)();
    // Fatal on a wrong length, because front() and back() on an empty list would be undefined.
    ASSERT_EQ(list.size(), p.length) << p.key;
    EXPECT_EQ(list.front(), p.first) << p.key;
    EXPECT_EQ(list.back(), p.last) << p.key;
  }
  EXPECT_TRUE(logs.records().empty()) << "a built-in default was reported as bad";
}

// The list parameter of `key`, for its length and element range.
const Core::Remote::ListParam& IntListParam(std::string_view key) {
  for (const Core::Remote::ListParam& p : Core::Remote::kIntListParams)
    if (p.key == key) return p;
  // The failure is not fatal, so a valid entry still has to be returned for the caller's
  // reference.
  ADD_FAILURE() << "no list parameter " << key;
  return Core::Remote::kIntListParams[0];
}

// A list of `param`'s least length, rising from `first` (kept inside its range).
std::vector<int> ValidList(const Core::Remote::ListParam& param, int first) {
  // At least two elements even where the parameter accepts fewer, so the text always contains a
  // separator.
  const int count = std::max(param.minCount, 2);
  // First lifted to the lower bound, then capped so the rising values stay below the upper one.
  // With two elements and an upper bound of 10, the start is at most 8 and the list is 8, 9.
  const int start = std::min(std::max(first, param.lo), param.hi - count);
  std::vector<int> values(static_cast<std::size_t>(count));
  std::iota(values.begin(), values.end(), start);
  return values;
}

std::string ListText(const std::vector<int>& values) {
  std::string text;
  // The separator goes in front of every element but the first, so 1, 2, 3 becomes 1*2*3 with no
  // trailing star, which the parser would reject.
  for (const int v : values) text += (text.empty() ? "" : "*") + std::to_string(v);
  return text;
}

TEST_F(RemoteParamsTest, EveryPropertyReadsItsOwnKey) {
  // Give every key a value of its own, inside its range, then check that each property
  // returns exactly that.
  engine::Json config = engine::Json::object();
  // One counter runs on through all the tables, so the numbers differ from row to row and a getter
  // reading a neighbour's key returns the wrong one. The 22 integers get 1 to 22.
  int i = 0;
  for (const IntProperty& p : kIntProperties) config[p.key] = std::to_string(1 + i++);
  // The counter arrives here at 22, so the first float is 0.5 + 0.25 * 22 = 6. Steps of a quarter
  // are exact in binary, so nothing is lost on the way through text.
  for (const FloatProperty& p : kFloatProperties)
    config[p.key] = engine::FloatText(0.5f + 0.25f * static_cast<float>(i++));
  // Sends the opposite of the default, so a getter that ignores its key fails. The mixed case also
  // checks that letter case does not matter.
  for (const BoolProperty& p : kBoolProperties) config[p.key] = p.def ? "False" : "TRUE";
  for (const IntListProperty& p : kIntListProperties) config[p.key] = ListText(ValidList(IntListParam(p.key), i++));
  for (const TextListProperty& p : kTextListProperties) config[p.key] = "k" + std::to_string(i++) + "*x";
  SetRemote(engine::DumpJson(config));

  engine::LogCapture logs;
  // The counter restarts and the loops below must visit the tables in the same order as above,
  // otherwise every expected value shifts.
  i = 0;
  for (const IntProperty& p : kIntProperties) EXPECT_EQ((data.*p.get)(), 1 + i++) << p.key;
  for (const FloatProperty& p : kFloatProperties)
    EXPECT_FLOAT_EQ((data.*p.get)(), 0.5f + 0.25f * static_cast<float>(i++)) << p.key;
  // Booleans do not advance the counter, neither here nor when the values were written.
  for (const BoolProperty& p : kBoolProperties) EXPECT_EQ((data.*p.get)(), !p.def) << p.key;
  for (const IntListProperty& p : kIntListProperties)
    EXPECT_EQ((data.*p.get)(), ValidList(IntListParam(p.key), i++)) << p.key;
  for (const TextListProperty& p : kTextListProperties) {
    const std::vector<std::string> expected{"k" + std::to_string(i++), "x"};
    EXPECT_EQ((data.*p.get)(), expected) << p.key;
  }
  // The message is only built when the check fails, and then there is at least one record, so
  // front() is valid.
  EXPECT_TRUE(logs.records().empty()) << logs.records().front().message;
}

// A value that is refused falls back to the default, so the default itself has to pass the same
// limits. Both bounds are inclusive.
TEST(RemoteRanges, EveryDefaultLiesInsideItsOwnRange) {
  using namespace Core::Remote;
  for (const IntParam& p : kIntParams) {
    EXPECT_LE(p.lo, p.def) << p.key;
    EXPECT_LE(p.def, p.hi) << p.key;
  }
  for (const FloatParam& p : kFloatParams) {
    EXPECT_LE(p.lo, p.def) << p.key;
    EXPECT_LE(p.def, p.hi) << p.key;
  }
  for (const ListParam& p : kIntListParams) {
    // List defaults are kept as text, so they go through the same parser as a remote value. The
    // fatal check below guards the dereference of the optional.
    const std::optional<std::vector<int>> values = ParseIntList(p.def);
    ASSERT_TRUE(values.has_value()) << p.key;
    // An empty text from ListProblem means the list is accepted.
    EXPECT_EQ(ListProblem(p, *values), "") << p.key;
  }
}

// Values that would stall the flow: a finish the player never crosses, an offer or a no-thanks
// button that never comes, finish blocks that never stop a run.
struct OutOfRangeCase {
  const char* key;
  const char* text;
  // Scalars and lists report under different codes, so each case names the one it expects.
  const char* code;
};

// Parameterised tests need the parameter interface next to the fixture; the fixture still supplies
// data.
class RemoteOutOfRange : public RemoteParamsTest, public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(RemoteOutOfRange, LogsAndReadsTheDefault) {
  const OutOfRangeCase& c = GetParam();
  // Only the key under test is sent. The checks below are the same for every case: one of them
  // proves the fallback, and the rest prove that the other properties are left alone.
  SetRemote(engine::DumpJson(engine::Json{{c.key, c.text}}));
  engine::LogCapture logs;
  // Read twice: a scalar says so once per key (reads may come every frame).
  for (int read = 0; read < 2; ++read) {
    EXPECT_EQ(data.Level_End_Speed(), 150);
    EXPECT_FLOAT_EQ(data.LevelEndBlock_Rate(), 5.f);
    EXPECT_FLOAT_EQ(data.OfferDelay(), 1.f);
    EXPECT_EQ(data.NoThanksWaitTime(), 2);
    EXPECT_FLOAT_EQ(data.Rulo_Speed(), 1.f);
    EXPECT_EQ(data.LevelEndBlock_Values().size(), 52u);
    EXPECT_EQ(data.LevelEndBlock_Values().front(), 5);
    EXPECT_EQ(data.StartOffer_BulletCount_Rate(), 50);
  }
  // Fatal, so that the front record read on the next line is known to exist.
  ASSERT_TRUE(logs.Has(c.code)) << c.key << " = " << c.text;
  EXPECT_THAT(logs.records().front().message, ::testing::HasSubstr(c.key));
  // Eight reads in two rounds may give only one line for a scalar. Lists are left out of this
  // count because a rejected list logs on each read.
  if (std::string_view(c.code) == "REMOTE_CONFIG_OUT_OF_RANGE") {
    EXPECT_EQ(logs.Count(c.code), 1);
  }
}

// The three list cases fail for different reasons. 5*8*12 has too few elements. The second has
// ten, which is enough, but ends in a negative number. The third ends in 1, a value the edge test
// below accepts, but here it follows 190 and so breaks the rising order.
INSTANTIATE_TEST_SUITE_P(
    RemoteParams, RemoteOutOfRange,
    ::testing::Values(OutOfRangeCase{"Level_End_Speed", "0", "REMOTE_CONFIG_OUT_OF_RANGE"},
                      OutOfRangeCase{"Level_End_Speed", "-150", "REMOTE_CONFIG_OUT_OF_RANGE"},
                      OutOfRangeCase{"Level_End_Speed", "2000000000", "REMOTE_CONFIG_OUT_OF_RANGE"},
                      OutOfRangeCase{"LevelEndBlock_Rate", "1e30", "REMOTE_CONFIG_OUT_OF_RANGE"},
                      OutOfRangeCase{"LevelEndBlock_Rate", "-5", "REMOTE_CONFIG_OUT_OF_RANGE"},
                      OutOfRangeCase{"OfferDelay", "1e30", "REMOTE_CONFIG_OUT_OF_RANGE"},
                      OutOfRangeCase{"NoThanksWaitTime", "1000000000", "REMOTE_CONFIG_OUT_OF_RANGE"},
                      OutOfRangeCase{"Rulo_Speed", "0", "REMOTE_CONFIG_OUT_OF_RANGE"},
                      OutOfRangeCase{"StartOffer_BulletCount_Rate", "101", "REMOTE_CONFIG_OUT_OF_RANGE"},
                      OutOfRangeCase{"LevelEndBlock_Values", "5*8*12", "REMOTE_LIST_REJECTED"},
                      OutOfRangeCase{"LevelEndBlock_Values", "5*8*12*25*50*70*90*150*190*-250", "REMOTE_LIST_REJECTED"},
                      OutOfRangeCase{"LevelEndBlock_Values", "5*8*12*25*50*70*90*150*190*1", "REMOTE_LIST_REJECTED"}),
    [](const ::testing::TestParamInfo<OutOfRangeCase>& info) {
      // Test names must be unique and may hold only letters, digits and underscores.
      // Level_End_Speed occurs three times, so the index keeps its cases apart.
      return std::string(info.param.key) + "_" + std::to_string(info.index);
    });

TEST_F(RemoteParamsTest, TheEdgesOfARangeAreInside) {
  // The list has ten elements, nine of them equal, so it also shows that neighbours may be equal
  // as long as none falls.
  SetRemote(R"({"Level_End_Speed": "1", "OfferDelay": "30", "NoThanksWaitTime": "0",
               "LevelEndBlock_Values": "1*1*1*1*1*1*1*1*1*1000000000"})");
  engine::LogCapture logs;
  EXPECT_EQ(data.Level_End_Speed(), 1);
  EXPECT_FLOAT_EQ(data.OfferDelay(), 30.f);
  EXPECT_EQ(data.NoThanksWaitTime(), 0);
  EXPECT_EQ(data.LevelEndBlock_Values().back(), 1000000000);
  EXPECT_TRUE(logs.records().empty());
}

// Compares sizes only. A property added to one side alone makes the counts differ, but a wrong key
// has to be caught by the tests that look keys up.
TEST_F(RemoteParamsTest, TheParameterTablesListEveryProperty) {
  // The tables in remote_defaults.h feed the state dump and the console: nothing may be missing.
  EXPECT_EQ(Core::Remote::kIntParams.size(), std::size(kIntProperties));
  EXPECT_EQ(Core::Remote::kFloatParams.size(), std::size(kFloatProperties));
  EXPECT_EQ(Core::Remote::kBoolParams.size(), std::size(kBoolProperties));
  EXPECT_EQ(Core::Remote::kIntListParams.size(), std::size(kIntListProperties));
  EXPECT_EQ(Core::Remote::kTextListParams.size(), std::size(kTextListProperties));
}

TEST_F(RemoteParamsTest, ScalarsThatDoNotParseFallBackToTheirDefault) {
  // A sign in front is part of a number, but a leading space, a fraction in an integer and an
  // empty text are not. Each of those makes the whole value fall back; no leading part of it is
  // used.
  SetRemote(R"({"MegaOffer_LevelRate": "x", "SingleOffer_LevelRate": "-2", "MultiShot_LevelRate": "+9",
               "BonusOffer_LevelRate": " 7", "Collectable_Item_Rate": "1.5", "Collectable_Pet_Rate": "",
               "Shake_Rate": "1,5", "Rulo_Speed": "2",
               "Collectable_Pet_Status": "False", "Collectable_Pet_Leg_Status": "0",
               "LevelEndBlock_Gate_Status": "1", "MoneyPack_Animation": "tRuE"})");
  engine::LogCapture logs;
  EXPECT_EQ(data.MegaOffer_LevelRate(), 5);
  // A negative rate is kept as it is: it parses and lies inside this parameter's range.
  EXPECT_EQ(data.SingleOffer_LevelRate(), -2);
  EXPECT_EQ(data.MultiShot_LevelRate(), 9);
  EXPECT_EQ(data.BonusOffer_LevelRate(), 4);
  EXPECT_EQ(data.Collectable_Item_Rate(), 5);
  EXPECT_EQ(data.Collectable_Pet_Rate(), 6);
  // 1,5 is refused as a whole; stopping at the comma would have given 1.
  EXPECT_FLOAT_EQ(data.Shake_Rate(), 0.15f);
  EXPECT_FLOAT_EQ(data.Rulo_Speed(), 2.f);
  EXPECT_FALSE(data.Collectable_Pet_Status());
  EXPECT_TRUE(data.Collectable_Pet_Leg_Status());  // "0" is not a bool: the default, true
  EXPECT_FALSE(data.LevelEndBlock_Gate_Status());  // "1" is not a bool: the default, false
  EXPECT_TRUE(data.MoneyPack_Animation());
  EXPECT_TRUE(logs.Has("REMOTE_CONFIG_BAD_VALUE"));
}

// A numpunct that writes decimals with a comma, as many device languages do.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(RemoteParamsTest, FloatsReadTheDotWhateverTheDeviceLanguage) {
  SetRemote(R"({"Vibration_Rate": "0.4", "Vibration_Rate_DRD": "0,4"})");
  // The locale takes ownership of the facet, so it is not deleted here. A locale built this way
  // has no name and does not switch the C locale, which is why setlocale is called separately.
  const std::locale previousGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  // Copied into a string because later setlocale calls may overwrite the text the pointer refers
  // to.
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  bool commaLocale = false;
  // Locale names differ between systems, so several are tried and the first one installed is used.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "tr_TR.UTF-8", "ru_RU.UTF-8"})
    if (std::setlocale(LC_ALL, name) != nullptr) {
      commaLocale = true;
      break;
    }
  // Both values are read into locals and the locales put back before any check, so a failing check
  // cannot leave the comma locale on for later tests.
  const float rate = data.Vibration_Rate();
  const float android = data.Vibration_Rate_DRD();
  std::setlocale(LC_ALL, previousC.c_str());
  std::locale::global(previousGlobal);

  EXPECT_FLOAT_EQ(rate, 0.4f);
  EXPECT_FLOAT_EQ(android, 0.5f);  // a comma is never the decimal point: the default
  // Without such a locale the test still passes but proves less, so it says so in the output.
  if (!commaLocale) std::cout << "[ note ] no comma C locale installed; only the C++ global locale was switched\n";
}

TEST_F(RemoteParamsTest, ReadsAreNotCached) {
  EXPECT_EQ(data.RateShowLevel(), 3);
  SetRemote(R"({"RateShowLevel": "8", "MoneyValue": "1*2"})");
  EXPECT_EQ(data.RateShowLevel(), 8);
  EXPECT_EQ(data.MoneyValue(), (std::vector<int>{1, 2}));
  // An empty object takes the keys away again, and both properties return to their defaults
  // instead of keeping the last remote value.
  SetRemote("{}");
  EXPECT_EQ(data.RateShowLevel(), 3);
  EXPECT_EQ(data.MoneyValue(), (std::vector<int>{15, 30}));
}

TEST_F(RemoteParamsTest, SpinnerDefaultEndsWithAnEmptyFifteenthElement) {
  const std::vector<std::string> slots = data.Spinner_Reward_Sort();
  ASSERT_EQ(slots.size(), 15u);
  EXPECT_EQ(slots.front(), "0:750");
  EXPECT_EQ(slots[2], "1:Skin:2");
  EXPECT_EQ(slots[13], "0:350");
  // The empty last element comes from a separator at the end of the default text, which splitting
  // keeps as a piece of its own.
  EXPECT_EQ(slots.back(), "");
}

TEST_F(RemoteParamsTest, LevelSortDefaultIsAPermutationOfTheHundredFortyOneLevels) {
  const std::vector<std::string> order = data.Level_Sort();
  // Fatal, because the fixed indexes below need the full length.
  ASSERT_EQ(order.size(), 141u);
  EXPECT_EQ(order[0], "1");
  EXPECT_EQ(order[7], "63");  // counter 7 plays Level 62
  std::vector<int> numbers;
  for (const std::string& piece : order) numbers.push_back(std::stoi(piece));
  // Once sorted, the list must equal 1 to 141, so a repeated level and a missing one both show up.
  std::sort(numbers.begin(), numbers.end());
  std::vector<int> expected(141);
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(numbers, expected);
}

TEST_F(RemoteParamsTest, IntegerListWithABadPieceIsRejectedAsAWhole) {
  // A star at the end, at the start or doubled leaves an empty piece, and the empty text is itself
  // one empty piece. The last entry is a plain number too large for an int.
  const char* bad[] = {"250*400*", "", "*1", "1**2", "1.5*2", "a*2", "1 *2", "99999999999*1"};
  for (const char* text : bad) {
    SetRemote(engine::DumpJson(engine::Json{{"Offer_StartCounts", text}}));
    // A fresh capture for each text, so the count of two below covers just the two reads of this
    // round.
    engine::LogCapture logs;
    EXPECT_EQ(data.Offer_StartCounts(), (std::vector<int>{250, 400, 600, 750, 900})) << '"' << text << '"';
    EXPECT_EQ(data.Offer_StartCounts().size(), 5u);
    EXPECT_EQ(logs.Count("REMOTE_LIST_REJECTED"), 2) << "one line per read";
    // The parser gives no list at all, not the pieces that were readable: for 250*400* the 250 and
    // 400 are dropped too.
    EXPECT_FALSE(Core::Remote::ParseIntList(text).has_value()) << '"' << text << '"';
  }
}

// The number of pieces is one more than the number of stars: a**b* has three stars and gives four
// pieces, two of them empty.
TEST(RemoteLists, SplitKeepsEveryEmptyPiece) {
  using Core::Remote::SplitList;
  EXPECT_EQ(SplitList(""), (std::vector<std::string>{""}));
  EXPECT_EQ(SplitList("a"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(SplitList("a**b*"), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(SplitList("*"), (std::vector<std::string>{"", ""}));
  // The colon is no separator here; it stays inside the piece for whoever reads the entry.
  EXPECT_EQ(SplitList("0:750*3:Pas"), (std::vector<std::string>{"0:750", "3:Pas"}));
}

TEST(RemoteLists, IntegerPiecesAreSignedDecimals) {
  EXPECT_EQ(Core::Remote::ParseIntList("7"), (std::vector<int>{7}));
  EXPECT_EQ(Core::Remote::ParseIntList("1*-2*+3*0"), (std::vector<int>{1, -2, 3, 0}));
  // Both ends of the int range are accepted. The lowest is written as a subtraction because
  // 2147483648 on its own does not fit an int.
  EXPECT_EQ(Core::Remote::ParseIntList("2147483647*-2147483648"), (std::vector<int>{2147483647, -2147483647 - 1}));
}

}  // namespace
}  // namespace Kavrin::Testing
