// `fortune-sprint --set-debug-password`: the password comes from standard input (never the
// command line), only its salted hash is stored where the debug panel reads it, and a
// missing or empty password changes nothing.

#include "app/debug_password_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/platform/file_store.h"
#include "support/temp_folder.h"
#include "toolkit/security/password_hash.h"
#include "ui/ui_debug_toggle.h"

namespace app {
namespace {

// A stream holding `text`, as a pipe into the program would.
struct Input {
  // The rewind puts the reader at the first byte, and the C library requires such a repositioning
  // between writing and reading one stream.
  explicit Input(const std::string& text) : file(std::tmpfile()) {
    std::fputs(text.c_str(), file);
    std::rewind(file);
  }
  ~Input() { std::fclose(file); }
  // A copy would close the same stream twice.
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  std::FILE* file;
};

struct Command {
  // Each call acts as one start of the program: the messages are replaced, while the folder stays,
  // so a later call finds what an earlier one stored.
  int Run(const std::string& stdinText) {
    Options options;
    options.dataDir = folder.Str();
    Input in(stdinText);
    std::FILE* err = std::tmpfile();
    const int code = SetDebugPassword(options, in.file, err);
    std::rewind(err);
    messages.clear();
    for (int c = std::fgetc(err); c != EOF; c = std::fgetc(err))
      messages += static_cast<char>(c);
    std::fclose(err);
    return code;
  }
  [[nodiscard]] std::string Stored() const {
    return engine::FileStore(folder.Str())
        .ReadText(game::UIDebugToggle::kDefaultPasswordHashFile, 4096)
        .text;
  }
  fs_test::TempFolder folder;
  std::string messages;
};

TEST(SetDebugPassword, StoresOnlyTheHashOfTheFirstLine) {
  Command c;
  // The hash must match the words without the carriage return, so both line-end characters have to
  // be dropped, and the second line must not count.
  ASSERT_EQ(c.Run("open sesame\r\nignored\n"), 0) << c.messages;
  const std::string stored = c.Stored();
  EXPECT_EQ(stored.find("open sesame"), std::string::npos);
  std::string error;
  const auto hash = toolkit::security::PasswordHash::FromText(stored, error);
  ASSERT_TRUE(hash) << error;
  EXPECT_TRUE(hash->Matches("open sesame"));
  EXPECT_EQ(hash->iterations(), toolkit::security::PasswordHash::kDefaultIterations);
  EXPECT_NE(c.messages.find("stored (hash only)"), std::string::npos) << c.messages;
}

TEST(SetDebugPassword, NoPasswordChangesNothing) {
  Command c;
  ASSERT_EQ(c.Run("first\n"), 0);
  const std::string before = c.Stored();
  // Three forms of nothing: an ended stream, an empty line, and a line that is empty once its
  // carriage return is dropped.
  for (const char* input : {"", "\n", "\r\n"}) {
    EXPECT_EQ(c.Run(input), 1) << input;
    EXPECT_NE(c.messages.find("no password given; nothing changed"), std::string::npos);
  }
  // A 2000-character password is refused with a message instead of being cut short and stored.
  EXPECT_EQ(c.Run(std::string(2000, 'x') + "\n"), 1);
  EXPECT_NE(c.messages.find("longer than"), std::string::npos) << c.messages;
  // After four refused calls the stored text is still the one made from the first password.
  EXPECT_EQ(c.Stored(), before);
}

}  // namespace
}  // namespace app
