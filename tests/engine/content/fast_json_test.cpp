// The quick JSON reader makes the calls nlohmann's parser makes, or gives the text up.

#include "engine/content/detail/fast_json.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/json_reader.h"

namespace engine::detail {
namespace {

// Writes down every call, values included, exactly.
struct Recorder {
  std::vector<std::string> calls;
  bool null() { return Add("null"); }
  bool boolean(bool v) { return Add(v ? "true" : "false"); }
  bool number_integer(std::int64_t v) { return Add(fmt::format("int {}", v)); }
  bool number_unsigned(std::uint64_t v) { return Add(fmt::format("uint {}", v)); }
  bool number_float(double v, const std::string& text) {
    return Add(fmt::format("float {:a} {}", v, text));
  }
  bool string(std::string& v) { return Add("string " + v); }
  bool binary(nlohmann::json::binary_t& /*v*/) { return Add("binary"); }
  bool start_object(std::size_t /*n*/) { return Add("{"); }
  bool key(std::string& v) { return Add("key " + v); }
  bool end_object() { return Add("}"); }
  bool start_array(std::size_t /*n*/) { return Add("["); }
  bool end_array() { return Add("]"); }
  bool parse_error(std::size_t /*at*/, const std::string& /*token*/,
                   const nlohmann::json::exception& /*e*/) {
    return false;
  }
  bool Add(std::string call) {
    calls.push_back(std::move(call));
    return true;
  }
};

TEST(FastJson, ReadsWellFormedTextAsNlohmannDoes) {
  const char* const texts[] = {
      R"({"a": [1, -2, 0, -0, 3.5, -1e-7, 2E+3, 0.1, 1e308], "b": {}, "c": [], "d": null})",
      R"(  [true, false, null, "x\"y\\z\/\b\f\n\r\t", ""]  )",
      "\"caf\xC3\xA9 \xD0\xB4\xD0\xB0 \xE2\x82\xAC \xF0\x9F\x98\x80 \x7F\"",
      "18446744073709551615",
      "18446744073709551616",
      "-9223372036854775808",
      "-9223372036854775809",
      "123456789012345678901234567890",
      R"({"same": 1, "same": [2, {"deep": [[[]]]}]})",
      "\t\r\n 42 \n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Recorder quick;
    FastJsonReader<Recorder> reader(text, quick);
    ASSERT_TRUE(reader.Read());
    Recorder full;
    ASSERT_TRUE(nlohmann::json::sax_parse(std::string(text), &full));
    EXPECT_EQ(quick.calls, full.calls);
  }
}

TEST(FastJson, GivesUpWhereTheFullParserMustDecide) {
  const char* const texts[] = {
      "",
      "   ",
      R"("\u00e9")",           // \u escapes are left to nlohmann
      "\xEF\xBB\xBF{}",        // a byte-order mark, which nlohmann skips
      "\"\xC0\x80\"",          // an overlong encoding
      "\"\xED\xA0\x80\"",      // a UTF-16 surrogate
      "\"\xF4\x90\x80\x80\"",  // beyond U+10FFFF
      "\"\xE2\x82\"",          // a cut sequence
      "\"tab\there\"",         // a raw control character
      "1e999",                 // overflows a double
      "01",
      "1.",
      ".5",
      "-",
      "+1",
      "[1,]",
      "{\"a\":1,}",
      "{\"a\" 1}",
      "[1 2]",
      "tru",
      "nul",
      "{} {}",
      "\"open",
      "[\"\\x\"]",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Recorder quick;
    FastJsonReader<Recorder> reader(text, quick);
    EXPECT_FALSE(reader.Read());
  }
  // What it gives up is still read, or refused, by the game's parser.
  nlohmann::ordered_json out;
  std::string error;
  ASSERT_TRUE(ParseJson(R"({"name": "caf\u00e9"})", out, &error)) << error;
  EXPECT_EQ(out["name"], "caf\xC3\xA9");
  ASSERT_TRUE(ParseJson("\xEF\xBB\xBF[1]", out, &error)) << error;
  EXPECT_EQ(out, nlohmann::ordered_json::parse("[1]"));
  EXPECT_FALSE(ParseJson("[1,]", out, &error));
  EXPECT_NE(error.find("syntax error"), std::string::npos) << error;
  EXPECT_TRUE(out.is_null());
}

TEST(FastJson, StopsWhenTheHandlerRefuses) {
  struct Refuser : Recorder {
    bool start_array(std::size_t /*n*/) { return false; }
  };
  Refuser handler;
  FastJsonReader<Refuser> reader(R"({"a": [1]})", handler);
  EXPECT_FALSE(reader.Read());
  EXPECT_EQ(handler.calls, (std::vector<std::string>{"{", "key a"}));
}

}  // namespace
}  // namespace engine::detail
