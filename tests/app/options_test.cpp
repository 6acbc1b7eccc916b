/*
 * Checks what ParseOptions makes of a command line: the values it stores, the exit code and the
 * message. Tests pass argument lists to Parse, which adds a program name, swaps the placeholders
 * for real paths and calls the parser with an argv-style array. The table test treats exit code 0
 * with options set as accepted and code 2 with a one-line message as refused; help is the case
 * with code 0 and no options. Some options are checked against the file system, so the fixture
 * makes a real folder and file for each test and removes them afterwards.
 */
#include "app/options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app {
namespace {

// Runs the parser on a command line; "{dir}" in an argument stands for an existing folder,
// "{file}" for an existing plain file and "{missing}" for a path that does not exist.
class OptionsTest : public ::testing::Test {
 protected:
  // Runs after dir_ and file_ are built, although they are declared further down. The unnamed
  // stream closes at the end of its statement, so the file is on disk before a test body starts.
  OptionsTest() {
    std::filesystem::create_directories(dir_);
    std::ofstream(file_) << "x";
  }
  ~OptionsTest() override { std::filesystem::remove_all(dir_); }

  // Returns the parser's result for `args`, which leave out the program name. Text around a token
  // is kept: "{dir}/shot.PNG" becomes dir_ + "/shot.PNG".
  ParseResult Parse(const std::vector<std::string>& args) {
    std::vector<std::string> expanded = {"fortune-sprint"};
    // Taken by copy, because the tokens are replaced in place and the caller's list is const.
    for (std::string arg : args) {
      // The first pair spells out its type so that the list's element type can be deduced; the
      // other two convert to it.
      for (const auto& [token, value] : {std::pair<std::string, std::string>{"{dir}", dir_},
                                         {"{file}", file_},
                                         {"{missing}", dir_ + "/missing"}}) {
        // One find per token, so just the first occurrence of each is replaced. An argument
        // without tokens, the empty one included, passes through unchanged.
        if (const auto at = arg.find(token); at != std::string::npos) {
          arg.replace(at, token.size(), value);
        }
      }
      expanded.push_back(arg);
    }
    // The pointers are collected in a second pass, once `expanded` has its final size: a later
    // push_back could move the strings and leave earlier pointers dangling.
    std::vector<char*> argv;
    for (std::string& arg : expanded) {
      argv.push_back(arg.data());
    }
    // The count includes the program name, so an empty `args` gives 1. `expanded` owns the
    // characters and outlives the call.
    return ParseOptions(static_cast<int>(argv.size()), argv.data());
  }

  // The process id keeps test processes that run at the same time out of each other's folder.
  // Tests within one process reuse the path, which works because each fixture removes it at the
  // end.
  const std::string dir_ = (std::filesystem::temp_directory_path() /
                            ("fortune-sprint-options-" + std::to_string(::getpid())))
                               .string();
  // Built from dir_, so it must stay declared after it: members are initialised in declaration
  // order.
  const std::string file_ = dir_ + "/plain.txt";
};

TEST_F(OptionsTest, DefaultsWithoutArguments) {
  const ParseResult result = Parse({});
  // An assertion, because the lines below dereference the options; the parser's own message
  // explains a failure.
  ASSERT_TRUE(result.options) << result.message;
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.message, "");
  const Options& o = *result.options;
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.autoplayLevels);
  EXPECT_FALSE(o.frames);
  EXPECT_FALSE(o.dataDir);
  EXPECT_EQ(o.contentDir, "content");
  EXPECT_FALSE(o.seed);
  EXPECT_FALSE(o.screenshot);
  EXPECT_FALSE(o.languageCode);
  EXPECT_FALSE(o.size);
  EXPECT_EQ(o.scene, "main");
  EXPECT_FALSE(o.level);
  EXPECT_FALSE(o.cohort);
  EXPECT_EQ(o.botSkill, 1.0f);
  EXPECT_FALSE(o.stats);
  EXPECT_FALSE(o.physicsDebug);
}

// Mixes both spellings, "--frames=600" in one argument and a name followed by its value elsewhere.
// The two capture options appear together because either one alone is refused.
TEST_F(OptionsTest, EveryOptionIsStored) {
  const ParseResult result = Parse({"--headless",
                                    "--autoplay",
                                    "3",
                                    "--frames=600",
                                    "--data-dir",
                                    "{missing}",
                                    "--content",
                                    "{dir}",
                                    "--seed",
                                    "4294967295",
                                    "--screenshot",
                                    "{dir}/shot.PNG",
                                    "--lang",
                                    "pt-BR",
                                    "--size",
                                    "540x960",
                                    "--scene",
                                    "levels/intro",
                                    "--level",
                                    "0",
                                    "--cohort",
                                    "fast_start-b",
                                    "--bot-skill",
                                    "0.25",
                                    "--stats",
                                    "--physics-debug",
                                    "--capture-every",
                                    "30",
                                    "--capture-dir",
                                    "{dir}"});
  ASSERT_TRUE(result.options) << result.message;
  const Options& o = *result.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.autoplayLevels, 3);
  EXPECT_EQ(o.frames, 600);
  // A data folder need not exist yet, whereas --content with the same missing path is refused in
  // the table below.
  EXPECT_EQ(o.dataDir, dir_ + "/missing");
  EXPECT_EQ(o.contentDir, dir_);
  // 4294967295 is 2^32 - 1, the largest seed accepted; the table below shows 4294967296 being
  // refused.
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.screenshot, dir_ + "/shot.PNG");
  EXPECT_EQ(o.languageCode, "pt-BR");
  ASSERT_TRUE(o.size);
  EXPECT_EQ(o.size->width, 540);
  EXPECT_EQ(o.size->height, 960);
  EXPECT_EQ(o.scene, "levels/intro");
  EXPECT_EQ(o.level, 0);
  EXPECT_EQ(o.cohort, "fast_start-b");
  // 0.25 has an exact binary form, so comparing floats for equality is sound here.
  EXPECT_EQ(o.botSkill, 0.25f);
  EXPECT_TRUE(o.stats);
  EXPECT_TRUE(o.physicsDebug);
  EXPECT_EQ(o.captureEvery, 30);
  EXPECT_EQ(o.captureDir, dir_);
}

TEST_F(OptionsTest, CommandLinesAreAcceptedOrRefusedWithOneClearLine) {
  // Each row is a command line of its own. Limits are tested from both sides: 64x8192 is accepted,
  // while 63x960 and 540x8193 each miss by one. Rows sharing an option often give the full wording
  // once and then just its beginning.
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string fragment;  // of the message; empty when accepted
  } cases[] = {
      {{"--size", "64x8192"}, 0, ""},
      {{"--size", "540X960"}, 0, ""},
      {{"--seed", "0"}, 0, ""},
      {{"--bot-skill", "0"}, 0, ""},
      {{"--bot-skill", "1"}, 0, ""},
      {{"--lang", "zh-Hant"}, 0, ""},
      {{"--lang", "fr_CA"}, 0, ""},
      {{"--screenshot", "shot.png"}, 0, ""},
      {{"--data-dir", "{dir}"}, 0, ""},
      {{"--size", "12"},
       2,
       "fortune-sprint: --size expects WxH with each side 64..8192, got \"12\""},
      {{"--size", "63x960"}, 2, "--size expects WxH"},
      {{"--size", "540x8193"}, 2, "--size expects WxH"},
      {{"--size", "540x960x2"}, 2, "--size expects WxH"},
      {{"--size", " 540x960"}, 2, "--size expects WxH"},
      {{"--autoplay", "0"}, 2, "--autoplay expects a number of levels >= 1, got \"0\""},
      {{"--autoplay", "two"}, 2, "--autoplay expects"},
      {{"--frames", "-5"}, 2, "--frames expects a number of frames >= 1, got \"-5\""},
      {{"--frames", "99999999999"}, 2, "--frames expects"},
      {{"--frames", "+5"}, 2, "--frames expects"},
      {{"--level", "-1"}, 2, "--level expects a level index >= 0"},
      {{"--seed", "4294967296"}, 2, "--seed expects a whole number 0..4294967295"},
      {{"--seed", "0x10"}, 2, "--seed expects"},
      {{"--bot-skill", "1.5"}, 2, "--bot-skill expects a number 0..1, got \"1.5\""},
      {{"--bot-skill", "nan"}, 2, "--bot-skill expects"},
      {{"--lang", "xx"}, 2, "--lang expects a language code such as \"fr\" or \"pt-BR\""},
      {{"--content", "{missing}"}, 2, "--content expects an existing content folder"},
      {{"--content", "{file}"}, 2, "--content expects"},
      {{"--data-dir", "{file}"}, 2, "--data-dir expects a folder path"},
      {{"--data-dir", ""}, 2, "--data-dir expects"},
      {{"--screenshot", "{missing}/shot.png"}, 2, "--screenshot expects a .png file path"},
      {{"--screenshot", "{dir}/shot.jpg"}, 2, "--screenshot expects"},
      {{"--scene", "../secrets"}, 2, "--scene expects a scene asset name such as \"main\""},
      {{"--scene", "/etc/passwd"}, 2, "--scene expects"},
      {{"--scene", "a//b"}, 2, "--scene expects"},
      {{"--cohort", "a/b"}, 2, "--cohort expects a cohort name"},
      {{"--cohort", "bad\nline"}, 2, "got \"bad\\x0Aline\""},
      {{"--cohort", "--headless"},
       2,
       "fortune-sprint: --cohort expects a value before the next option, got \"--headless\""},
      {{"--scene", "--frames", "5"}, 2, "--scene expects a value before the next option"},
      {{"--headless", "--data-dir", "--autoplay", "3"},
       2,
       "--data-dir expects a value before the next option, got \"--autoplay\""},
      {{"--frames"}, 2, "--frames"},
      {{"--seed", "1", "--seed", "2"}, 2, "--seed"},
      {{"--fly"}, 2, "fortune-sprint: unknown option \"--fly\" (see --help)"},
      {{"--headless", "level3"}, 2, "unexpected argument \"level3\""},
      {{"--capture-every", "1", "--capture-dir", "{dir}"}, 0, ""},
      {{"--capture-every", "0", "--capture-dir", "{dir}"},
       2,
       "--capture-every expects a number of frames >= 1, got \"0\""},
      {{"--capture-every", "10"}, 2, "--capture-every needs --capture-dir DIR"},
      {{"--capture-dir", "{dir}"}, 2, "--capture-dir goes with --capture-every N"},
      {{"--capture-every", "10", "--capture-dir", "{missing}"},
       2,
       "--capture-dir expects an existing folder"},
      {{"--capture-every", "10", "--capture-dir", "{file}"}, 2, "--capture-dir expects"},
      {{"--set-debug-password"}, 0, ""},
      {{"--set-debug-password", "--data-dir", "{dir}"}, 0, ""},
      {{"--set-debug-password", "hunter2"}, 2, "unexpected argument \"hunter2\""},
      {{"--set-debug-password", "--headless"}, 2, "--set-debug-password goes with --data-dir only"},
      {{"--set-debug-password", "--autoplay", "3"},
       2,
       "--set-debug-password goes with --data-dir only, not --autoplay"},
  };
  for (const auto& c : cases) {
    const ParseResult result = Parse(c.args);
    // All rows fail on the same source lines, so the trace adds the arguments and the message to
    // tell them apart.
    SCOPED_TRACE(::testing::PrintToString(c.args) + " -> " + result.message);
    EXPECT_EQ(result.exitCode, c.exitCode);
    // Options must be present exactly when the row is accepted, so a refusal cannot leave
    // half-filled ones behind.
    EXPECT_EQ(result.options.has_value(), c.exitCode == 0);
    if (c.fragment.empty()) {
      EXPECT_EQ(result.message, "");
    } else {
      EXPECT_NE(result.message.find(c.fragment), std::string::npos);
      // The first newline must also be the last character, which makes the message a single
      // finished line. The "bad\nline" row depends on this: its newline has to appear as \x0A. An
      // empty message would pass here, as both sides become npos, but it already fails the
      // fragment check above.
      EXPECT_EQ(result.message.find('\n'), result.message.size() - 1);
      // With a start position of 0, rfind can match at the very beginning only, so this is a
      // starts-with test.
      EXPECT_EQ(result.message.rfind("fortune-sprint: ", 0), 0u);
    }
  }
}

// Help succeeds without giving options to run with, so a caller cannot take exit code 0 alone as a
// sign to go on.
TEST_F(OptionsTest, HelpListsEveryOptionAndExitsCleanly) {
  for (const char* help : {"--help", "-h"}) {
    const ParseResult result = Parse({help});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(result.options);
    for (const char* option :
         {"--headless", "--autoplay N", "--frames N", "--data-dir DIR", "--content DIR", "--seed S",
          "--screenshot FILE", "--lang CODE", "--size WxH", "--scene NAME", "--level N",
          "--cohort NAME", "--bot-skill X", "--stats", "--physics-debug", "--capture-every N",
          "--capture-dir DIR"}) {
      // Looks for the option together with its value's placeholder, so renaming either in the help
      // text fails here.
      EXPECT_NE(result.message.find(option), std::string::npos) << help << " lacks " << option;
    }
  }
}

}  // namespace
}  // namespace app
