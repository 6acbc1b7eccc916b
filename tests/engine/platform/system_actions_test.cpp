#include "engine/platform/system_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

#if defined(__linux__) && !defined(__ANDROID__)
static_assert(CurrentPlatform() == PlatformId::LinuxDesktop);
#endif

class OpenUrlTest : public ::testing::Test {
 protected:
  OpenUrlTest() {
    log_.SetStderrEnabled(false);
    log_.AddSink(&sink_);
    previous_ = SetUrlOpener([this](const std::string& url) {
      opened_.push_back(url);
      return systemAccepts_;
    });
  }
  ~OpenUrlTest() override { SetUrlOpener(previous_); }

  CaptureSink sink_;
  Log log_;
  UrlOpener previous_;
  std::vector<std::string> opened_;
  bool systemAccepts_ = true;
};

TEST_F(OpenUrlTest, OnlyWellFormedWebUrlsReachTheSystem) {
  enum Verdict { Open, BadScheme, Malformed };
  const struct {
    std::string url;
    Verdict verdict;
  } cases[] = {
      {"http://example.com", Open},
      {"HTTPS://Example.com/store?id=1#top", Open},
      {"https://example.com:8443/", Open},
      {"http://[::1]:8080/", Open},
      {"ftp://example.com/file", BadScheme},
      {"file:///etc/passwd", BadScheme},
      {"javascript:alert(1)", BadScheme},
      {"mailto:", BadScheme},
      {"example.com", BadScheme},
      {"", BadScheme},
      {"httpx://example.com", BadScheme},
      {" http://example.com", BadScheme},
      {"http://", Malformed},
      {"https://exa mple.com", Malformed},
      {"https://example.com/\n", Malformed},
      {"https://example.com/\x7f", Malformed},
      {"https://ex\xc3\xa4mple.com", Malformed},
      {"http:example.com", Malformed},
      {"https:///path", Malformed},
      {"https://:443/", Malformed},
      {"https://user:secret@example.com", Malformed},
      {"https://example.com:80x/", Malformed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    sink_.Clear();
    opened_.clear();
    EXPECT_EQ(OpenUrl(c.url, log_), c.verdict == Open);
    EXPECT_EQ(opened_,
              c.verdict == Open ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    if (c.verdict == BadScheme) {
      EXPECT_EQ(sink_.Count(LogLevel::Warning,
                            "Refused to open URL with an unsupported scheme: " + c.url),
                1);
    }
    if (c.verdict == Malformed) {
      EXPECT_EQ(sink_.CountContaining(LogLevel::Warning, "Refused to open malformed URL"), 1);
    }
    EXPECT_EQ(sink_.entries.size(), c.verdict == Open ? 0u : 1u);
  }
}

TEST_F(OpenUrlTest, RefusedUrlIsLoggedOnOneEscapedLine) {
  EXPECT_FALSE(OpenUrl("https://example.com/\n[error] forged\x1b[0m", log_));
  EXPECT_EQ(
      sink_.CountContaining(LogLevel::Warning, "https://example.com/\\x0A[error] forged\\x1B[0m"),
      1);
}

TEST_F(OpenUrlTest, SystemRefusalIsReported) {
  systemAccepts_ = false;
  EXPECT_FALSE(OpenUrl("https://example.com", log_));
  EXPECT_EQ(opened_.size(), 1u);
  EXPECT_EQ(sink_.Count(LogLevel::Warning, "The system could not open URL: https://example.com"),
            1);
}

}  // namespace
}  // namespace engine
