// The stderr log keeps one entry on one line, whatever text the entry carries.

#include "engine/core/log.h"

#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Log, ControlCharactersAreWrittenOut) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  // Newline, return and tab get short escapes, other control bytes two uppercase hex digits. UTF-8
  // bytes and typed backslashes pass unchanged, so the output cannot be decoded unambiguously. The
  // explicit length 8 keeps the text after the embedded nul.
  const Case cases[] = {
      {"plain text, caf\xc3\xa9 & \\n as typed", "plain text, caf\xc3\xa9 & \\n as typed"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {"\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"\x01\x1f\x7f", "\\x01\\x1F\\x7F"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EscapeControlCharacters(c.text), c.escaped) << c.escaped;
}

TEST(Log, AForgedLineStaysInsideItsEntry) {
  Log log;
  CaptureSink capture;
  log.AddSink(&capture);
  // Unescaped, the newline would start a second line that reads like a real error entry.
  const std::string cohort = "x\n[error] forged\x1b[2K";
  ::testing::internal::CaptureStderr();
  log.Info("Saved cohort was : " + cohort);
  log.Warning("unknown cohort", LogContext(std::string_view("ab\r\n[error] context")));
  const std::string written = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(written,
            "[info] Saved cohort was : x\\n[error] forged\\x1B[2K\n"
            "[warning] unknown cohort (ab\\r\\n[error] context)\n");
  ASSERT_EQ(capture.entries.size(), 2u);
  EXPECT_EQ(capture.entries[0].message, "Saved cohort was : " + cohort)
      << "sinks still get the entry as it was logged";
  // The capture is declared after the log and so destroyed first; removing it keeps the log from
  // holding a dangling pointer.
  log.RemoveSink(&capture);
}

}  // namespace
}  // namespace engine
