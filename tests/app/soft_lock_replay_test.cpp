// Seeds on which the runner once fell under a forked section's track in the "Different_Path"
// cohort and ran on for ever, ignoring every trigger: each level now ends, as a win or a
// loss, and well inside the bot's time limit.

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/application.h"
#include "app/options.h"

namespace {

TEST(SoftLockReplay, TheLevelsThatNeverEndedInTheForkedCohortEnd) {
  struct Case {
    int level;
    std::uint32_t seed;
  };
  for (const Case c : {Case{4, 7}, Case{8, 5}}) {
    // The command line the bot runs were started with.
    const std::string content = std::string(FS_SOURCE_DIR) + "/content";
    const std::string levelArg = std::to_string(c.level);
    const std::string seed = std::to_string(c.seed);
    const char* args[] = {
        "fortune-sprint", "--headless",   "--autoplay",  "1",   "--level",  levelArg.c_str(),
        "--seed",         seed.c_str(),   "--bot-skill", "0.3", "--cohort", "DiffPath",
        "--content",      content.c_str()};
    app::ParseResult parsed =
        app::ParseOptions(static_cast<int>(std::size(args)), const_cast<char**>(args));
    ASSERT_TRUE(parsed.options) << parsed.message;
    const app::Options& options = *parsed.options;
    ::testing::internal::CaptureStdout();
    const int code = app::RunApplication(options);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << "level " << c.level << " seed " << c.seed << "\n" << out;
    std::istringstream lines(out);
    std::string first;
    std::getline(lines, first);
    const auto level = nlohmann::json::parse(first, nullptr, false);
    ASSERT_TRUE(level.is_object()) << out;
    EXPECT_EQ(level["level"], c.level);
    EXPECT_TRUE(level["result"] == "won" || level["result"] == "lost") << first;
    EXPECT_LT(level["seconds"].get<double>(), 120.0) << first;
  }
}

}  // namespace
