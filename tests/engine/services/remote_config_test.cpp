// Remote configuration: the read rules the game depends on (a table per type), what a
// malformed file gives, how non-text values are taken, and that the process locale changes
// nothing.
#include "engine/services/remote_config.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <optional>

namespace engine {
namespace {

// One config holding `text` under "k".
RemoteConfig With(const std::string& text) { return RemoteConfig::FromJsonText(DumpJson(Json{{"k", text}})); }

// Each row is read from a fresh config. An empty optional means the text must be refused, so the
// caller gets its own default. The rows 2147483647 and 2147483648 sit on either side of the upper
// limit, and the -2147483648 and -2147483649 rows do the same for the lower one.
TEST(RemoteConfig, IntsAreWholeSignedDecimalsWithinRange) {
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"12", 12},
      {"-3", -3},
      {"+4", 4},
      {"007", 7},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"x", {}},
      {"1.5", {}},
      {" 7", {}},
      {"7 ", {}},
      {"", {}},
      {"-", {}},
      {"+-1", {}},
      {"0x10", {}},
      {"1e3", {}},
      {"2147483648", {}},
      {"-2147483649", {}},
      {"99999999999999999999", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const RemoteConfig config = With(c.text);
    EXPECT_EQ(config.GetInt("k", -99), c.value.value_or(-99));
    // The second default proves that a refusal returns what the caller passed: "1.5" must give -99
    // and then 55, while "12" gives 12 both times.
    EXPECT_EQ(config.GetInt("k", 55), c.value.value_or(55));
  }
}

// The whole text must be a number, so one stray space or letter refuses it. "1e40" is well formed
// but is refused because it is larger than the largest float, about 3.4e38.
TEST(RemoteConfig, FloatsUseAPointAndAnOptionalExponent) {
  const struct {
    const char* text;
    std::optional<float> value;
  } cases[] = {
      {"0.4", 0.4f}, {"-2", -2.f}, {"1e3", 1000.f}, {"2.5E-1", 0.25f}, {".5", 0.5f}, {"5.", 5.f},   {"+1.25", 1.25f},
      {"1,5", {}},   {" 1", {}},   {"1 ", {}},      {"", {}},          {".", {}},    {"1e", {}},    {"e3", {}},
      {"1e40", {}},  {"inf", {}},  {"nan", {}},     {"0x1p3", {}},     {"1.5f", {}}, {"1.2.3", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const RemoteConfig config = With(c.text);
    // Exact comparison on purpose: the text must give the very same float as the literal in the
    // table.
    EXPECT_EQ(config.GetFloat("k", -99.f), c.value.value_or(-99.f));
    EXPECT_EQ(config.GetFloat("k", 55.f), c.value.value_or(55.f));
  }
}

TEST(RemoteConfig, BoolsAreTheWordsInAnyCase) {
  const struct {
    const char* text;
    std::optional<bool> value;
  } cases[] = {
      {"true", true}, {"True", true}, {"TRUE", true}, {"false", false}, {"FALSE", false}, {"fAlSe", false}, {"1", {}},
      {"0", {}},      {"yes", {}},    {"no", {}},     {" true", {}},    {"tru", {}},      {"truee", {}},    {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const RemoteConfig config = With(c.text);
    // With both defaults tried, a refused word such as "yes" must give true and then false, so it
    // cannot pass for either value.
    EXPECT_EQ(config.GetBool("k", true), c.value.value_or(true));
    EXPECT_EQ(config.GetBool("k", false), c.value.value_or(false));
  }
}

TEST(RemoteConfig, TextReadsAndMissingKeys) {
  const RemoteConfig config = RemoteConfig::FromJsonText(R"({"Title": " Hi, there ", "Empty": ""})");
  EXPECT_EQ(config.GetString("Title", "d"), " Hi, there ");
  // Empty text is a stored value, so the default is not used. Only a missing key falls back to it.
  EXPECT_EQ(config.GetString("Empty", "d"), "");
  EXPECT_EQ(config.GetString("Missing", "d"), "d");
  EXPECT_EQ(config.GetText("Missing"), std::nullopt);
  EXPECT_TRUE(config.Has("Empty"));
  // The file names "Title" first, so this order shows that the keys come back sorted.
  EXPECT_EQ(config.Keys(), (std::vector<std::string>{"Empty", "Title"}));

  LogCapture log;
  const RemoteConfig none;
  EXPECT_EQ(none.GetInt("Any", 3), 3);
  EXPECT_TRUE(log.records().empty()) << "a missing value is not a fault";
}

TEST(RemoteConfig, MalformedFilesGiveOneLineAndNoValues) {
  // The inputs cover empty text, text that is not JSON, an object cut short, valid JSON whose top
  // level is not an object, and a whole object followed by an extra brace.
  for (const char* text : {"", "not json", "{\"a\": \"1\"", "[1, 2]", "\"text\"", "12", "null", "{\"a\":1}}"}) {
    SCOPED_TRACE(text);
    LogCapture log;
    const RemoteConfig config = RemoteConfig::FromJsonText(text);
    EXPECT_EQ(log.Count("REMOTE_CONFIG_MALFORMED"), 1);
    // The total is checked as well as the code, so a bad file may not add a second line of another
    // kind.
    EXPECT_EQ(log.records().size(), 1u);
    EXPECT_TRUE(config.Keys().empty());
  }
}

TEST(RemoteConfig, NumbersAndBoolsAreTakenAsTheirTextOtherKindsAreSkipped) {
  LogCapture log;
  const RemoteConfig config = RemoteConfig::FromJsonText(
      R"({"Lives": 3, "Rate": 0.4, "Neg": -12, "Debugger": true, "List": [1], "Obj": {"a": 1}, "None": null})");
  EXPECT_EQ(config.GetText("Lives"), "3");
  EXPECT_EQ(config.GetInt("Lives", 0), 3);
  // GetText gives "3" for this number, and that one value answers both the int read and the float
  // read.
  EXPECT_EQ(config.GetFloat("Lives", 0.f), 3.f);
  EXPECT_EQ(config.GetText("Rate"), "0.4");
  EXPECT_EQ(config.GetFloat("Rate", 0.f), 0.4f);
  EXPECT_EQ(config.GetInt("Neg", 0), -12);
  EXPECT_EQ(config.GetText("Debugger"), "true");
  EXPECT_TRUE(config.GetBool("Debugger", false));
  EXPECT_FALSE(config.Has("List"));
  EXPECT_FALSE(config.Has("Obj"));
  EXPECT_FALSE(config.Has("None"));
  // One record each for the list, the object and the null.
  EXPECT_EQ(log.Count("REMOTE_CONFIG_VALUE_SKIPPED"), 3);
  EXPECT_FALSE(log.Has("REMOTE_CONFIG_MALFORMED"));
}

TEST(RemoteConfig, AValueOfTheWrongFormIsReportedOncePerKey) {
  const RemoteConfig config = RemoteConfig::FromJsonText(R"({"Speed": "fast", "Size": "2"})");
  // The capture starts after parsing, so it sees only what the reads themselves report.
  LogCapture log;
  // "Speed" fails six times, as a float and as an int in each of three frames, yet one record is
  // expected: the limit is per key, not per type or per call. "Size" reads well and adds nothing.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(config.GetFloat("Speed", 1.f), 1.f);
    EXPECT_EQ(config.GetInt("Speed", 1), 1);
    EXPECT_EQ(config.GetInt("Size", 0), 2);
  }
  EXPECT_EQ(log.Count("REMOTE_CONFIG_BAD_VALUE"), 1);
}

// German number punctuation ("1.234,5") in the global C++ locale, and in the C locale when
// one can be had.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The grouping string holds group sizes as character values, so this is the octal escape for the
  // number 3 and not the digit '3'.
  std::string do_grouping() const override { return "\3"; }
};

// Both locales belong to the whole process, so TearDown must put them back or later tests would
// print and read numbers with commas.
class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    // The locale takes ownership of the facet, so nothing deletes it here. A locale built this way
    // has no name, so making it global leaves the C locale alone, and that one has to be set
    // separately.
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    cLocale_ = SetCommaCLocale();
  }
  void TearDown() override {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    // The path is filled in only when a locale had to be built, so an installed de_DE leaves
    // nothing to undo here.
    if (!localeDir_.empty()) {
      unsetenv("LOCPATH");
      std::filesystem::remove_all(localeDir_);
    }
  }

  // de_DE when installed; else one compiled into a temporary folder when localedef exists.
  bool SetCommaCLocale() {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) return true;
    // Stored before any step that can fail, so TearDown removes the folder even when localedef
    // does not work.
    localeDir_ = ::testing::TempDir() + "locale-" + std::to_string(getpid());
    const std::string command = "localedef -i de_DE -f UTF-8 '" + localeDir_ + "/de_DE.UTF-8' >/dev/null 2>&1";
    std::filesystem::create_directories(localeDir_);
    if (std::system(command.c_str()) != 0) return false;
    // LOCPATH tells the C library where to look for locales, so it must be set before the second
    // setlocale call.
    setenv("LOCPATH", localeDir_.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  }

  bool cLocale_ = false;
  std::string localeDir_;
};

TEST_F(CommaLocale, PointStillMarksTheFractionAndCommaStillDoesNot) {
  // The stronger half of the test needs a real comma locale. Printing 1.5 first proves the switch
  // took effect, since otherwise the checks below could pass without testing it.
  if (cLocale_) {
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    ASSERT_STREQ(printed, "1,5") << "the C locale really uses a comma";
  } else {
    std::printf("note: no comma-decimal C locale here; only the C++ global locale is changed\n");
  }
  const RemoteConfig config = RemoteConfig::FromJsonText(R"({"a": "0.4", "b": "1,5", "c": 2.75, "d": "-1e-2"})");
  EXPECT_EQ(config.GetFloat("a", 9.f), 0.4f);
  // "1,5" must stay refused even where the locale would read it as one and a half, so the default
  // 9 comes back.
  EXPECT_EQ(config.GetFloat("b", 9.f), 9.f);
  // This value is a JSON number, not text, so it covers turning a number into text as well as
  // reading it back.
  EXPECT_EQ(config.GetFloat("c", 9.f), 2.75f);
  EXPECT_EQ(config.GetText("c"), "2.75");
  EXPECT_EQ(config.GetFloat("d", 9.f), -0.01f);
  // The browser store writes floats as text: same form in every locale.
  EXPECT_EQ(FloatText(0.5f), "0.5");
  // A value above a thousand also shows that no grouping mark gets in: this locale would write
  // 1.234,5.
  EXPECT_EQ(FloatText(1234.5f), "1234.5");
}

}  // namespace
}  // namespace engine
