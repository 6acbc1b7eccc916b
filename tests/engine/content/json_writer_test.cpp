/*
 * Checks the exact text that records turn into. ToJson walks a record through its reflect method
 * with a JsonWriter, which appends each name and value as it is visited, so most expectations are
 * whole strings. Where the digits or escapes matter more than the layout, the output is parsed
 * again with nlohmann and compared with the original value. The last tests cover the writer's
 * options, its reuse after Take and the hooks that write references.
 */
#include "engine/content/json_writer.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/scene/ref.h"

namespace engine {
namespace {

struct Inner {
  std::string d = "x";
  void reflect(Visitor& v) { v("d", d); }
};

// Holds a number, a list and a nested record, which is enough to exercise commas, brackets and
// braces at two levels.
struct Compact {
  int a = 1;
  std::vector<int> b{1, 2};
  Inner c;
  void reflect(Visitor& v) {
    v("a", a);
    v("b", b);
    v("c", c);
  }
};

// One field named "v", to see exactly how a single value is written.
template <class T>
struct Single {
  T v;
  void reflect(Visitor& visitor) { visitor("v", v); }
};

// The argument's type picks the overload under test: 0.1f is written as a float and 0.1 as a
// double. The int32_t and int64_t casts at the call sites are there for the same reason.
template <class T>
std::string Write(T value) {
  Single<T> record{value};
  return ToJson(record);
}

TEST(JsonWriter, WritesCompactMembersInVisitOrder) {
  Compact record;
  EXPECT_EQ(ToJson(record), R"({"a":1,"b":[1,2],"c":{"d":"x"}})");
}

// An empty list must still be written as [], both as a member and inside another list, with the
// commas around it intact.
TEST(JsonWriter, WritesEmptyContainersAndNestedLists) {
  struct Record {
    std::vector<std::vector<int>> grid{{1, 2}, {}};
    std::vector<Inner> items{Inner{"p"}, Inner{"q"}};
    std::vector<int> none;
    void reflect(Visitor& v) {
      v("grid", grid);
      v("items", items);
      v("none", none);
    }
  } record;
  EXPECT_EQ(ToJson(record), R"({"grid":[[1,2],[]],"items":[{"d":"p"},{"d":"q"}],"none":[]})");
}

TEST(JsonWriter, WritesIntegersAndBoolsExactly) {
  EXPECT_EQ(Write(true), R"({"v":true})");
  EXPECT_EQ(Write(false), R"({"v":false})");
  EXPECT_EQ(Write(std::int32_t{0}), R"({"v":0})");
  EXPECT_EQ(Write(std::numeric_limits<std::int32_t>::min()), R"({"v":-2147483648})");
  EXPECT_EQ(Write(std::numeric_limits<std::int32_t>::max()), R"({"v":2147483647})");
  EXPECT_EQ(Write(std::numeric_limits<std::int64_t>::min()), R"({"v":-9223372036854775808})");
  EXPECT_EQ(Write(std::numeric_limits<std::int64_t>::max()), R"({"v":9223372036854775807})");
  // Not representable in a double: would come out as ...992 through one.
  EXPECT_EQ(Write(std::int64_t{9007199254740993}), R"({"v":9007199254740993})");
}

// A number gets the fewest digits that still identify it in its own type. Widening 0.1f to a
// double first would give 0.10000000149011612 instead of 0.1. JSON has no NaN or infinity, so
// those become 0 and cannot be read back.
TEST(JsonWriter, WritesShortestFloatsAndZeroForNonFinite) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.1f, "0.1"},
      {1.0f, "1"},
      {-2.5f, "-2.5"},
      {1e-45f, "1e-45"},
      {3.4028235e38f, "3.4028235e+38"},
      {std::numeric_limits<float>::quiet_NaN(), "0"},
      {std::numeric_limits<float>::infinity(), "0"},
      {-std::numeric_limits<float>::infinity(), "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Write(c.value), std::string(R"({"v":)") + c.text + "}") << c.text;
  }
  EXPECT_EQ(Write(0.1), R"({"v":0.1})");
  EXPECT_EQ(Write(1.0 / 3.0), R"({"v":0.3333333333333333})");
  EXPECT_EQ(Write(std::numeric_limits<double>::quiet_NaN()), R"({"v":0})");
}

// Walks 2000 bit patterns from a fixed start, so a failure repeats on the next run. The unsigned
// arithmetic wraps at 32 bits by definition, and memcpy turns the bits into a float without
// breaking aliasing rules.
TEST(JsonWriter, FloatTextReadsBackToTheSameBits) {
  std::uint32_t bits = 0x12345678;
  for (int i = 0; i < 2000; ++i) {
    bits = bits * 1664525u + 1013904223u;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // NaN and the infinities are written as 0, so they have no round trip to check.
    if (!std::isfinite(value))
      continue;
    const auto parsed = nlohmann::json::parse(Write(value));
    EXPECT_EQ(static_cast<float>(parsed["v"].get<double>()), value) << Write(value);
  }
}

TEST(JsonWriter, EscapesStringsAndKeepsValidUtf8) {
  struct Case {
    std::string value;
    std::string json;
  };
  const Case cases[] = {
      {"plain", R"("plain")"},
      {"", R"("")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"back\\slash", R"("back\\slash")"},
      {"line\nbreak\ttab", R"("line\u000abreak\u0009tab")"},
      {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
      {std::string("nul\0byte", 8), R"("nul\u0000byte")"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
       "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
      // Not UTF-8: each offending byte becomes U+FFFD so the text still parses.
      {"a\xff"
       "b",
       R"("a\ufffdb")"},
      {"\xe2\x82", R"("\ufffd\ufffd")"},                      // cut short
      {"\xc0\xaf", R"("\ufffd\ufffd")"},                      // overlong '/'
      {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},            // surrogate
      {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // beyond U+10FFFF
  };
  for (const Case& c : cases) {
    std::string out;
    JsonWriter::AppendQuoted(out, c.value);
    EXPECT_EQ(out, c.json) << c.value;
    // Comparing strings alone would accept a wrong expectation, so the output must also pass as
    // JSON by itself.
    EXPECT_TRUE(nlohmann::json::accept(out)) << out;
  }
}

TEST(JsonWriter, EscapedStringsParseBackToTheOriginal) {
  std::string all;
  // Starts at 1 because NUL has its own case above, and covers the rest of ASCII before adding
  // sequences of two, three and four bytes.
  for (int c = 1; c < 0x80; ++c)
    all += static_cast<char>(c);
  all += "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
  EXPECT_EQ(nlohmann::json::parse(Write(all))["v"].get<std::string>(), all);
}

// A NaN component becomes 0 on its own and leaves its neighbours as they are. The quaternion
// constructor takes w first, so (1, 0, 0, 0) is no rotation and gives three zero angles.
TEST(JsonWriter, WritesVectorsAsArraysAndRotationsAsEulerDegrees) {
  EXPECT_EQ(Write(glm::vec2(1.5f, -2.0f)), R"({"v":[1.5,-2]})");
  EXPECT_EQ(Write(glm::vec3(0.0f, 0.25f, 3.0f)), R"({"v":[0,0.25,3]})");
  EXPECT_EQ(Write(glm::vec4(1.0f, 2.0f, 3.0f, 4.0f)), R"({"v":[1,2,3,4]})");
  EXPECT_EQ(Write(glm::vec3(std::nanf(""), 1.0f, 2.0f)), R"({"v":[0,1,2]})");
  EXPECT_EQ(Write(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), R"({"v":[0,0,0]})");

  const glm::quat turned = math::EulerToQuat(glm::vec3(30.0f, 45.0f, 10.0f));
  // The expected angles come from converting the quaternion back, not from 30, 45 and 10, since
  // the trip through a quaternion can change the last bits.
  const glm::vec3 euler = math::QuatToEuler(turned);
  const auto written = nlohmann::json::parse(Write(turned))["v"];
  ASSERT_EQ(written.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(written[i].get<float>(), euler[i]);
}

// The hook fills the cache from a count that is never written itself, so [7,7,7] can appear only
// if the hook ran before the fields were visited. It sits on a nested record to show that this
// does not depend on being at the top level.
TEST(JsonWriter, RunsBeforeSerializeHooksFirst) {
  struct Hooked {
    int count = 0;
    std::vector<int> cache;
    void OnBeforeSerialize() { cache.assign(static_cast<std::size_t>(count), 7); }
    void reflect(Visitor& v) { v("cache", cache); }
  };
  struct Outer {
    Hooked hooked{3, {}};
    void reflect(Visitor& v) { v("hooked", hooked); }
  } record;
  EXPECT_EQ(ToJson(record), R"({"hooked":{"cache":[7,7,7]}})");
}

// Pretty output indents by two spaces, puts each list element on its own line and ends without a
// newline. An empty list stays [] on the line of its name.
TEST(JsonWriter, PrettyFormIndentsAndHoldsTheSameDocument) {
  Compact record;
  const std::string pretty = ToJson(record, JsonWriteOptions{.pretty = true});
  EXPECT_EQ(
      pretty,
      "{\n  \"a\": 1,\n  \"b\": [\n    1,\n    2\n  ],\n  \"c\": {\n    \"d\": \"x\"\n  }\n}");
  EXPECT_EQ(nlohmann::json::parse(pretty), nlohmann::json::parse(ToJson(record)));

  Single<std::vector<int>> empty;
  EXPECT_EQ(ToJson(empty, JsonWriteOptions{.pretty = true}), "{\n  \"v\": []\n}");
}

// After Take the same writer must produce the same text again, so no comma or nesting state may
// survive from the first document.
TEST(JsonWriter, TakeHandsOverTheTextAndStartsAfresh) {
  JsonWriter writer;
  Compact record;
  Visit(writer, {}, record);
  EXPECT_EQ(writer.text(), R"({"a":1,"b":[1,2],"c":{"d":"x"}})");
  const std::string first = writer.Take();
  EXPECT_TRUE(writer.text().empty());
  Visit(writer, {}, record);
  EXPECT_EQ(writer.Take(), first);
}

struct WithRef {
  Ref<SceneObject> target;
  void reflect(Visitor& v) { v("target", target); }
};

TEST(JsonWriter, WritesEmptyReferencesWithoutHooks) {
  WithRef record;
  EXPECT_EQ(ToJson(record), R"({"target":""})");
}

TEST(JsonWriter, DelegatesReferencesToTheHooks) {
  struct Hooks final : JsonReferenceWriter {
    int calls = 0;
    // The hook appends a complete JSON value, quotes included, straight to the output; the writer
    // supplies only the name and punctuation around it.
    void WriteRef(const RefBase&, std::string& out) override {
      ++calls;
      JsonWriter::AppendQuoted(out, "#Player/Body");
    }
    // The record holds no asset reference or call list, so a call to either of these means the
    // writer picked the wrong hook.
    void WriteAssetRef(const AssetRefBase&, std::string&) override { ADD_FAILURE(); }
    void WriteCallList(const CallList&, std::string&) override { ADD_FAILURE(); }
  } hooks;
  WithRef record;
  EXPECT_EQ(ToJson(record, JsonWriteOptions{.references = &hooks}), R"({"target":"#Player/Body"})");
  EXPECT_EQ(hooks.calls, 1);
}

}  // namespace
}  // namespace engine
