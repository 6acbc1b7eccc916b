#include "engine/platform/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/content/json_reader.h"
#include "engine/core/log.h"
#include "engine/platform/file_store.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() {
    log_.SetStderrEnabled(false);
    log_.AddSink(&sink_);
  }

  // A new store reading the folder from disk, as the next run of the game would.
  std::unique_ptr<Preferences> Reopen() { return std::make_unique<Preferences>(files_, log_); }

  fs_test::TempFolder temp_;
  FileStore files_{temp_.Str()};
  CaptureSink sink_;
  Log log_;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  auto prefs = Reopen();
  EXPECT_FALSE(prefs->HasKey("name"));
  EXPECT_TRUE(prefs->SetString("name", "Zoë \"the\" runner"));
  EXPECT_TRUE(prefs->SetInt("coins", INT_MAX));
  EXPECT_TRUE(prefs->SetInt("debt", INT_MIN));
  EXPECT_TRUE(prefs->SetFloat("volume", 0.1f));
  EXPECT_TRUE(prefs->SetFloat("whole", 2.0f));

  prefs = Reopen();
  EXPECT_EQ(prefs->GetString("name"), "Zoë \"the\" runner");
  EXPECT_EQ(prefs->GetInt("coins"), INT_MAX);
  EXPECT_EQ(prefs->GetInt("debt"), INT_MIN);
  EXPECT_EQ(prefs->GetFloat("volume"), 0.1f);
  EXPECT_EQ(prefs->GetFloat("whole"), 2.0f);  // still a float after the trip through JSON
  EXPECT_TRUE(prefs->HasKey("volume"));
  EXPECT_EQ(sink_.entries.size(), 0u);
}

TEST_F(PreferencesTest, GettersReturnTheDefaultForMissingKeysAndOtherTypes) {
  auto prefs = Reopen();
  prefs->SetString("text", "12");
  prefs->SetInt("count", 3);
  prefs->SetFloat("ratio", 0.5f);

  for (const char* key : {"text", "count", "ratio", "missing"}) {
    SCOPED_TRACE(key);
    const std::string k = key;
    EXPECT_EQ(prefs->GetString(key, "fallback"), k == "text" ? "12" : "fallback");
    EXPECT_EQ(prefs->GetInt(key, -7), k == "count" ? 3 : -7);
    EXPECT_EQ(prefs->GetFloat(key, -7.5f), k == "ratio" ? 0.5f : -7.5f);
  }
}

TEST_F(PreferencesTest, OverwritingChangesTheType) {
  auto prefs = Reopen();
  prefs->SetInt("value", 4);
  prefs->SetString("value", "four");
  prefs = Reopen();
  EXPECT_EQ(prefs->GetInt("value", -1), -1);
  EXPECT_EQ(prefs->GetString("value"), "four");
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllAreSaved) {
  auto prefs = Reopen();
  prefs->SetInt("a", 1);
  prefs->SetInt("b", 2);
  EXPECT_TRUE(prefs->DeleteKey("a"));
  EXPECT_TRUE(prefs->DeleteKey("never there"));
  prefs = Reopen();
  EXPECT_FALSE(prefs->HasKey("a"));
  EXPECT_EQ(prefs->GetInt("b"), 2);

  EXPECT_TRUE(prefs->DeleteAll());
  prefs = Reopen();
  EXPECT_FALSE(prefs->HasKey("b"));
}

TEST_F(PreferencesTest, KeysOfOtherTypesAndOutOfRangeNumbersAreKeptButNotReturned) {
  temp_.WriteFile("preferences.json",
                  R"({"flag": true, "list": [1, 2], "huge": 10000000000, "tiny": -10000000000,
                      "vast": 1e300, "n": 5})");
  auto prefs = Reopen();
  EXPECT_EQ(prefs->GetInt("huge", -1), -1);
  EXPECT_EQ(prefs->GetInt("tiny", -1), -1);
  EXPECT_EQ(prefs->GetFloat("vast", -1.0f), -1.0f);
  EXPECT_EQ(prefs->GetInt("flag", -1), -1);
  prefs->SetInt("x", 1);

  prefs = Reopen();
  for (const char* key : {"flag", "list", "huge", "tiny", "vast"}) {
    EXPECT_TRUE(prefs->HasKey(key)) << key;
  }
  EXPECT_EQ(prefs->GetInt("n"), 5);
  EXPECT_EQ(sink_.CountLevel(LogLevel::Error), 0);
}

TEST_F(PreferencesTest, NonFiniteFloatIsRefused) {
  auto prefs = Reopen();
  EXPECT_FALSE(prefs->SetFloat("speed", std::nanf("")));
  EXPECT_FALSE(prefs->SetFloat("speed", INFINITY));
  EXPECT_FALSE(prefs->HasKey("speed"));
  EXPECT_EQ(sink_.CountContaining(LogLevel::Warning, "\"speed\""), 2);
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  const std::string tooDeep =
      R"({"volume":0.5,"a":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  for (const std::string& text :
       {std::string("{\"volume\": 0.5"), std::string("[1, 2]"), std::string(),
        std::string("\"text\""), std::string("\xff\xfe{}"), tooDeep}) {
    SCOPED_TRACE(text.substr(0, 40));
    sink_.Clear();
    temp_.WriteFile("preferences.json", text);
    auto prefs = Reopen();
    EXPECT_FALSE(prefs->HasKey("volume"));
    EXPECT_EQ(sink_.CountContaining(LogLevel::Error, temp_.Str() + "/preferences.json"), 1);
    EXPECT_EQ(temp_.ReadFile("preferences.json.corrupt"), text);
    EXPECT_FALSE(files_.Exists("preferences.json"));

    EXPECT_TRUE(prefs->SetFloat("volume", 0.25f));
    EXPECT_EQ(Reopen()->GetFloat("volume"), 0.25f);
    EXPECT_EQ(temp_.ReadFile("preferences.json.corrupt"), text);
  }
}

TEST_F(PreferencesTest, TheFileStaysCompactHoweverDeepTheValuesItKeeps) {
  // An indented dump of this 0.5 KB file, once it had changed, weighed 130 KB; one 10 KB
  // deep took 50 MB.
  const std::string deep =
      std::string(kMaxJsonDepth - 1, '[') + std::string(kMaxJsonDepth - 1, ']');
  temp_.WriteFile("preferences.json", R"({"deep":)" + deep + "}");
  auto prefs = Reopen();
  ASSERT_TRUE(prefs->HasKey("deep"));
  EXPECT_TRUE(prefs->SetInt("coins", 1));
  EXPECT_EQ(temp_.ReadFile("preferences.json"), R"({"coins":1,"deep":)" + deep + "}\n");
}

TEST_F(PreferencesTest, UnreadableFileThatCannotBeMovedAsideIsNeverOverwritten) {
  // The usual name is held: a numbered one takes the copy.
  std::filesystem::create_directories(temp_.Path() / "preferences.json.corrupt" / "occupied");
  temp_.WriteFile("preferences.json", "{broken once");
  Reopen();
  EXPECT_EQ(sink_.CountContaining(LogLevel::Error,
                                  "kept it as " + temp_.Str() + "/preferences.json.corrupt.1"),
            1);
  EXPECT_EQ(temp_.ReadFile("preferences.json.corrupt.1"), "{broken once");

  for (int n = 2; n <= FileStore::kNumberedCorruptCopies; ++n) {
    std::filesystem::create_directory(temp_.Path() /
                                      ("preferences.json.corrupt." + std::to_string(n)));
  }
  temp_.WriteFile("preferences.json", "{broken");
  auto prefs = Reopen();
  EXPECT_EQ(sink_.CountContaining(LogLevel::Error, "could not be kept aside"), 1);

  EXPECT_FALSE(prefs->SetInt("coins", 3));
  EXPECT_EQ(prefs->GetInt("coins"), 3);  // still usable for this run
  EXPECT_EQ(temp_.ReadFile("preferences.json"), "{broken");
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsLeftAloneAndNeverOverwritten) {
  temp_.WriteFile("preferences.json", R"({"volume":0.5})");
  files_.SetFaultInjection({FileStore::WriteStage::None, EACCES, FileStore::ReadStage::Open});
  auto prefs = Reopen();
  files_.SetFaultInjection({});
  EXPECT_EQ(sink_.CountContaining(LogLevel::Error, "Permission denied"), 1);
  EXPECT_FALSE(prefs->SetFloat("volume", 1.0f));
  EXPECT_EQ(temp_.Names(), std::set<std::string>{"preferences.json"});
  EXPECT_EQ(Reopen()->GetFloat("volume"), 0.5f);
}

TEST_F(PreferencesTest, APipeOrAHugeFileIsKeptAsideWithoutBeingRead) {
  ASSERT_EQ(::mkfifo((temp_.Path() / "preferences.json").c_str(), 0644), 0);
  Reopen();
  EXPECT_EQ(sink_.CountContaining(LogLevel::Error, "is a pipe, not a regular file"), 1);
  EXPECT_TRUE(std::filesystem::is_fifo(temp_.Path() / "preferences.json.corrupt"));

  temp_.WriteFile("preferences.json", "");
  std::filesystem::resize_file(temp_.Path() / "preferences.json", Preferences::kMaxFileBytes + 1);
  auto prefs = Reopen();
  EXPECT_EQ(sink_.CountContaining(LogLevel::Error, "bytes, more than the"), 1);
  EXPECT_TRUE(prefs->SetInt("coins", 1));
  EXPECT_EQ(std::filesystem::file_size(temp_.Path() / "preferences.json.corrupt"),
            Preferences::kMaxFileBytes + 1);
}

TEST_F(PreferencesTest, FailedSaveIsReportedAndRetried) {
  auto prefs = Reopen();
  prefs->SetInt("level", 1);

  files_.SetFaultInjection({FileStore::WriteStage::Rename, EIO});
  EXPECT_FALSE(prefs->SetInt("level", 2));
  EXPECT_EQ(sink_.CountContaining(LogLevel::Error, "Could not save the preferences"), 1);
  EXPECT_EQ(Reopen()->GetInt("level"), 1);

  files_.SetFaultInjection({});
  EXPECT_TRUE(prefs->Save());
  EXPECT_EQ(Reopen()->GetInt("level"), 2);
}

}  // namespace
}  // namespace engine
