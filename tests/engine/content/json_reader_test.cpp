/*
 * Checks how JSON text becomes C++ records and how failures are reported. A test usually hands
 * text to FromJson, which parses it and then lets the record's reflect method offer its fields to
 * the reader by name. The ReadResult that comes back holds a path and a message for each problem,
 * while the record shows which fields were written. Everything and Bounded start from known
 * defaults, so comparing with a fresh record reveals whether a refused value left a mark. Other
 * tests go to the layers beneath: ParseJson for nesting and repeated names, strict reads for
 * unknown members, and hooks for references.
 */
#include "engine/content/json_reader.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/json_writer.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Serves both as a nested object and as a list element. Its x starts at 4, so a record that was
// visited but given no x can be told from one that was zeroed.
struct Child {
  int x = 4;
  void reflect(Visitor& v) { v("x", x); }
  bool operator==(const Child&) const = default;
};

// Every kind of leaf, each starting from a value no test document uses.
struct Everything {
  bool b = true;
  std::int32_t i = -7;
  std::int64_t l = -70;
  float f = 0.5f;
  double d = 0.25;
  std::string s = "start";
  glm::vec2 v2{1.0f, 2.0f};
  glm::vec3 v{1.0f, 2.0f, 3.0f};
  glm::vec4 v4{1.0f, 2.0f, 3.0f, 4.0f};
  std::vector<int> list{9};
  Child obj;
  std::vector<Child> children;
  // The order of these calls is the order in which errors are reported, whatever the order of the
  // members in the text. Moving a line here changes what ReportsEveryErrorInReadingOrder must
  // expect.
  void reflect(Visitor& visitor) {
    visitor("b", b);
    visitor("i", i);
    visitor("l", l);
    visitor("f", f);
    visitor("d", d);
    visitor("s", s);
    visitor("v2", v2);
    visitor("v", v);
    visitor("v4", v4);
    visitor("list", list);
    visitor("obj", obj);
    visitor("children", children);
  }
  // Compares member by member, with exact equality for the floating-point fields, so a value that
  // comes back off by one bit fails the round-trip test.
  bool operator==(const Everything&) const = default;
};

// Flattens each error to its "path: message" form, keeping the order, so that a test can match
// path, wording and count in one ElementsAre.
std::vector<std::string> ErrorTexts(const ReadResult& result) {
  std::vector<std::string> texts;
  for (const ReadError& error : result.errors)
    texts.push_back(error.ToString());
  return texts;
}

// Both directions in one go, with values that suffer first from a lossy step: the largest int64
// does not fit a double, 3.4028235e38 is the largest float, and 1/3 needs its full digits. The
// list in the target starts as {9} and must end as {1,2,3}, so reading replaces the elements
// instead of appending to them.
TEST(JsonReader, ReadsBackWhatTheWriterWrote) {
  Everything written;
  written.b = false;
  written.i = std::numeric_limits<std::int32_t>::min();
  written.l = std::numeric_limits<std::int64_t>::max();
  written.f = 3.4028235e38f;
  written.d = 1.0 / 3.0;
  written.s = "quote \" slash \\ line\n caf\xc3\xa9";
  written.v2 = {-0.1f, 1e-7f};
  written.v = {0.1f, 0.2f, 0.3f};
  written.v4 = {5.0f, 6.0f, 7.0f, 8.0f};
  written.list = {1, 2, 3};
  written.obj.x = 11;
  written.children = {Child{1}, Child{2}};
  Everything read;
  const ReadResult result = FromJson(ToJson(written), read);
  EXPECT_TRUE(result.ok()) << result.Message();
  EXPECT_EQ(read, written);
}

// The "obj" member is present but holds only an unknown name, so the nested x must stay 4, just as
// the absent top-level fields keep their defaults.
TEST(JsonReader, KeepsAbsentMembersAndIgnoresUnknownOnes) {
  Everything read;
  const ReadResult result =
      FromJson(R"({"extra":{"deep":[1,2]},"i":12,"unknownFlag":true,"obj":{"y":1}})", read);
  EXPECT_TRUE(result.ok()) << result.Message();
  Everything expected;
  expected.i = 12;
  EXPECT_EQ(read, expected);
}

// JSON writers may drop the fraction of a whole number, as JsonWriter does when it writes 1.0f as
// 1, so integer tokens must be taken for floats, doubles and vector components alike.
TEST(JsonReader, AcceptsIntegersForFloatFields) {
  Everything read;
  ASSERT_TRUE(FromJson(R"({"f":3,"d":-2,"v":[1,2,3.5]})", read).ok());
  EXPECT_EQ(read.f, 3.0f);
  EXPECT_EQ(read.d, -2.0);
  EXPECT_EQ(read.v, glm::vec3(1.0f, 2.0f, 3.5f));
}

// A rotation is stored as three Euler angles in degrees, not as its four quaternion components.
// The four-number form is therefore refused, and the second read leaves the rotation from the
// first in place.
TEST(JsonReader, ReadsRotationsFromEulerDegrees) {
  struct Turned {
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
    void reflect(Visitor& v) { v("q", q); }
  } read;
  ASSERT_TRUE(FromJson(R"({"q":[10,90,0]})", read).ok());
  // Exact equality holds only while the reader converts with this same function; an equivalent
  // formula could differ in the last bits.
  const glm::quat expected = math::EulerToQuat(glm::vec3(10.0f, 90.0f, 0.0f));
  EXPECT_EQ(read.q, expected);
  EXPECT_FALSE(FromJson(R"({"q":[0,0,0,1]})", read).ok());
  EXPECT_EQ(read.q, expected);
}

// Each document holds one mistake and must give exactly one error. In a path, "$" is the document
// itself, members follow a dot and list positions count from zero, so the 3 in [{"x":1},3] is at
// $.children[1].
TEST(JsonReader, ReportsWrongValuesWithTheirPath) {
  struct Case {
    const char* json;
    const char* error;
  };
  // The numeric cases sit just past a limit or well beyond it: -2147483649 is one below the int32
  // minimum, 9223372036854775808 is one above the int64 maximum and parses as unsigned, and 1e300
  // is a valid double that no float can hold.
  const Case cases[] = {
      {R"({"b":1})", "$.b: expected a boolean, found an integer"},
      {R"({"i":"7"})", "$.i: expected an integer, found a string"},
      {R"({"i":1.5})", "$.i: expected an integer, found a floating-point number"},
      {R"({"i":3000000000})",
       "$.i: expected an integer from -2147483648 to 2147483647, found 3000000000"},
      {R"({"i":-2147483649})",
       "$.i: expected an integer from -2147483648 to 2147483647, found -2147483649"},
      {R"({"l":9223372036854775808})",
       "$.l: expected an integer of at most 9223372036854775807, found 9223372036854775808"},
      {R"({"l":[]})", "$.l: expected an integer, found an array"},
      {R"({"f":"x"})", "$.f: expected a number, found a string"},
      {R"({"f":1e300})", "$.f: expected a number in the float range, found 1e+300"},
      {R"({"d":true})", "$.d: expected a number, found a boolean"},
      {R"({"s":5})", "$.s: expected a string, found an integer"},
      {R"({"s":null})", "$.s: expected a string, found null"},
      {R"({"v2":[1,2,3]})", "$.v2: expected an array of 2 numbers, found an array of 3"},
      {R"({"v":[1,2]})", "$.v: expected an array of 3 numbers, found an array of 2"},
      {R"({"v":{"x":1}})", "$.v: expected an array of 3 numbers, found an object"},
      {R"({"v":[1,"y",3]})", "$.v[1]: expected a number, found a string"},
      {R"({"v4":7})", "$.v4: expected an array of 4 numbers, found an integer"},
      {R"({"list":{}})", "$.list: expected an array, found an object"},
      {R"({"list":[1,"2",3]})", "$.list[1]: expected an integer, found a string"},
      {R"({"obj":[]})", "$.obj: expected an object, found an array"},
      {R"({"obj":{"x":false}})", "$.obj.x: expected an integer, found a boolean"},
      {R"({"children":[{"x":1},{"x":{}}]})",
       "$.children[1].x: expected an integer, found an object"},
      {R"({"children":[{"x":1},3]})", "$.children[1]: expected an object, found an integer"},
      {R"([1])", "$: expected an object, found an array"},
  };
  for (const Case& c : cases) {
    Everything read;
    const ReadResult result = FromJson(c.json, read);
    EXPECT_THAT(ErrorTexts(result), ::testing::ElementsAre(c.error)) << c.json;
  }
}

// Gives each of the twelve fields a value of the wrong kind. In "v" two good numbers come before
// the bad one, so a vector must be checked as a whole before it is assigned, or it would end up
// half written.
TEST(JsonReader, WrongValuesLeaveTheirFieldsAsTheyWere) {
  Everything read;
  const ReadResult result =
      FromJson(R"({"b":0,"i":"1","l":1.5,"f":"1","d":null,"s":[],"v2":[1],"v":[1,2,"3"],"v4":{},)"
               R"("list":5,"obj":"x","children":{}})",
               read);
  EXPECT_EQ(result.errors.size(), 12u) << result.Message();
  EXPECT_EQ(read, Everything{});
}

// The text puts "s" before "b", yet the error for "b" comes first, because the reader follows the
// record's reflect order and looks each member up in the document.
TEST(JsonReader, ReportsEveryErrorInReadingOrder) {
  Everything read;
  const ReadResult result = FromJson(R"({"s":1,"b":"yes","obj":{"x":"no"},"i":12})", read);
  EXPECT_THAT(ErrorTexts(result),
              ::testing::ElementsAre("$.b: expected a boolean, found a string",
                                     "$.s: expected a string, found an integer",
                                     "$.obj.x: expected an integer, found a string"));
  // An error does not stop the read: "i" is visited between the failures of "b" and "s" and still
  // gets its value.
  EXPECT_EQ(read.i, 12) << "good values are still read";
  EXPECT_EQ(result.Message(),
            "$.b: expected a boolean, found a string\n$.s: expected a string, found an "
            "integer\n$.obj.x: expected an integer, found a string");
}

// Text that does not parse gives one error with an empty path, since no field has been reached,
// and the record stays untouched.
TEST(JsonReader, ReportsBrokenTextWithLineAndColumn) {
  struct Case {
    const char* text;
    const char* where;
  };
  // Lines and columns count from 1, and the position is where parsing had to stop. In the fourth
  // text the "tr" of "trailing" could still begin "true", so the fault lies at the "a": seven
  // characters of object, a space, "t" and "r" put it in column 11. Text that ends too early is
  // reported one past its last character.
  const Case cases[] = {
      {R"({"i":)", "line 1, column 6"},
      {"{\n  \"i\": 1,\n  \"s\": x\n}", "line 3, column 8"},
      {"", "line 1, column 1"},
      {R"({"i":1} trailing)", "line 1, column 11"},
      {"{\"s\":\"\xff\"}", "line 1, column 7"},
  };
  for (const Case& c : cases) {
    Everything read;
    const ReadResult result = FromJson(c.text, read);
    ASSERT_EQ(result.errors.size(), 1u) << c.text;
    EXPECT_EQ(result.errors[0].path, "");
    EXPECT_THAT(result.errors[0].message, StartsWith("invalid JSON: parse error at "));
    EXPECT_THAT(result.errors[0].message, HasSubstr(c.where));
    EXPECT_EQ(read, Everything{});
  }
}

// Builds text exactly depth levels deep. The outer object is the first level, so only depth - 1
// brackets follow, and depth must be at least 1 or the subtraction wraps around. The "z" member
// after the brackets makes the parser come back up to the object.
std::string Nested(std::size_t depth) {
  return R"({"a":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + R"(,"z":1})";
}

TEST(JsonReader, RefusesTextNestedDeeperThanTheLimitAndSaysWhere) {
  struct Case {
    std::string text;
    const char* where;  // empty: the text parses
  };
  // With a limit of 256, the object takes one level and 255 brackets still fit, so the 256th
  // bracket is refused. After the five characters of {"a": it stands in column 261; in the
  // two-line text only four characters come before it, which gives column 260.
  const Case cases[] = {
      // The file that crashed every start: far too deep for any stack that walks it.
      {Nested(100000), "line 1, column 261"},
      {Nested(kMaxJsonDepth + 1), "line 1, column 261"},
      {"{\n\"a\":" + std::string(300, '[') + "\n}", "line 2, column 260"},
      {Nested(kMaxJsonDepth), ""},
      // Brackets inside strings are text, however many.
      {R"({"s":")" + std::string(100000, '[') + R"(\"[{"})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20) + " (" + std::to_string(c.text.size()) + " bytes)");
    Everything read;
    const ReadResult result = FromJson(c.text, read);
    // The "a" and "z" members are unknown to Everything and are ignored, so reaching the exact
    // limit gives a clean result.
    if (*c.where == '\0') {
      EXPECT_TRUE(result.ok()) << result.Message();
      continue;
    }
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].message,
              std::string("invalid JSON: nested deeper than 256 levels at ") + c.where);
    EXPECT_EQ(read, Everything{});

    // Both document types the game parses refuse it the same way.
    nlohmann::json plain = 5;
    std::string error;
    EXPECT_FALSE(ParseJson(c.text, plain, &error));
    EXPECT_THAT(error, HasSubstr(c.where));
    // The value was 5 before the call, so null here shows that a failed parse clears the output
    // instead of leaving the old document in it.
    EXPECT_TRUE(plain.is_null());
  }
}

// A repeated name keeps the place of its first appearance and takes the value of its last. For a
// count of 3 the text names k0, k1, k2, k1 and i, which gives four members in the order k0, k1,
// k2, i with k1 holding "last".
TEST(JsonReader, ParsesObjectsOfManyMembersKeepingOrderAndTheLastOfARepeatedName) {
  // Members inserted one by one into nlohmann's ordered map cost the square of their number:
  // this many took minutes. Small objects take the other path of the same rule.
  for (const std::size_t count : {std::size_t{100000}, std::size_t{3}}) {
    SCOPED_TRACE(count);
    std::string text = "{";
    for (std::size_t i = 0; i < count; ++i)
      text += fmt::format(R"("k{}":{},)", i, i);
    text += R"("k1":"last","i":12})";

    nlohmann::ordered_json ordered;
    std::string error;
    ASSERT_TRUE(ParseJson(text, ordered, &error)) << error;
    // The count distinct "k" names plus "i"; the second k1 must not add a member.
    ASSERT_EQ(ordered.size(), count + 1);
    EXPECT_EQ(ordered.begin().key(), "k0");
    EXPECT_EQ(std::next(ordered.begin()).key(), "k1");
    EXPECT_EQ(std::next(ordered.begin()).value(), "last");
    EXPECT_EQ(ordered.back(), 12);
    EXPECT_EQ(ordered[fmt::format("k{}", count - 1)], count - 1);

    // The sorted document type must follow the same rule for repeated names, though it does not
    // keep the order of the text.
    nlohmann::json sorted;
    ASSERT_TRUE(ParseJson(text, sorted, &error)) << error;
    EXPECT_EQ(sorted.size(), count + 1);
    EXPECT_EQ(sorted["k1"], "last");

    Everything read;
    EXPECT_TRUE(FromJson(text, read).ok());
    EXPECT_EQ(read.i, 12);
  }
}

// Stands for a record that checks itself: the hook runs once its fields have been read and throws
// when they make no sense together.
struct Picky {
  int x = 0;
  void reflect(Visitor& v) { v("x", x); }
  void OnAfterDeserialize() {
    if (x < 0)
      throw std::runtime_error("x must not be negative");
  }
};

// An exception from a record's hook must not leave FromJson. It becomes an error with the
// exception's text and the path of the record that threw, not of a field within it: $.single,
// $.list[1], or $ for the top-level record.
TEST(JsonReader, ErrorsThrownByRecordsBecomeAFailedResult) {
  struct Holder {
    std::vector<Picky> list;
    Picky single;
    void reflect(Visitor& v) {
      v("list", list);
      v("single", single);
    }
  };
  struct Case {
    const char* json;
    const char* path;
  };
  const Case cases[] = {
      {R"({"single":{"x":-1}})", "$.single"},
      {R"({"list":[{"x":1},{"x":-1}]})", "$.list[1]"},
  };
  for (const Case& c : cases) {
    Holder read;
    ReadResult result;
    EXPECT_NO_THROW(result = FromJson(c.json, read));
    ASSERT_EQ(result.errors.size(), 1u) << c.json;
    EXPECT_EQ(result.errors[0].message, "x must not be negative");
    EXPECT_EQ(result.errors[0].path, c.path);
  }
  Picky top;
  const ReadResult result = FromJson(R"({"x":-5})", top);
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors[0].ToString(), "$: x must not be negative");
}

// Fields that declare what they accept, as content records do.
struct Bounded {
  std::int32_t count = 1;
  std::int64_t ticks = 0;
  float rate = 0.5f;
  double share = 0.25;
  glm::vec3 scale{1.0f};
  std::vector<int> weights;
  // A range given for a vector or a list applies to each component or element. The bounds are
  // written as doubles even for integer fields, so 1e12 has to appear as 1000000000000 in an
  // integer's message.
  void reflect(Visitor& v) {
    v("count", count, Range{0, 100});
    v("ticks", ticks, Range{-1, 1e12});
    v("rate", rate, Range{0, 0.5});
    v("share", share, Range{0, 1});
    v("scale", scale, Range{-1000, 1000});
    v("weights", weights, Range{0, 1000000});
  }
  bool operator==(const Bounded&) const = default;
};

TEST(JsonReader, RangedFieldsRefuseValuesOutsideTheirRange) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Values such as 2147483647 for "count" fit the field's type, so only the declared range can
  // refuse them. In "scale" and "weights" the path names the single element that is out of range.
  const Case cases[] = {
      {R"({"count":-1})", "$.count: expected an integer from 0 to 100, found -1"},
      {R"({"count":2147483647})", "$.count: expected an integer from 0 to 100, found 2147483647"},
      {R"({"ticks":-2})", "$.ticks: expected an integer from -1 to 1000000000000, found -2"},
      {R"({"ticks":9223372036854775807})",
       "$.ticks: expected an integer from -1 to 1000000000000, found 9223372036854775807"},
      {R"({"rate":0.75})", "$.rate: expected a number from 0 to 0.5, found 0.75"},
      {R"({"share":-1e-9})", "$.share: expected a number from 0 to 1, found -1e-09"},
      {R"({"scale":[1,1e20,1]})", "$.scale[1]: expected a number from -1000 to 1000, found 1e+20"},
      {R"({"weights":[1,-20,3]})",
       "$.weights[1]: expected an integer from 0 to 1000000, found -20"},
      // The type is still checked first.
      {R"({"count":"many"})", "$.count: expected an integer, found a string"},
  };
  for (const Case& c : cases) {
    Bounded read;
    const ReadResult result = FromJson(c.json, read);
    EXPECT_THAT(ErrorTexts(result), ::testing::ElementsAre(c.error)) << c.json;
    Bounded untouched;
    untouched.weights = read.weights;  // a list takes its length before its elements
    EXPECT_EQ(read, untouched) << c.json << ": a refused value leaves the field as it was";
  }
  Bounded read;
  // Both ends of a range belong to it: 100, -1, 0.5, 0, -1000 and 1000 each sit exactly on a
  // bound.
  ASSERT_TRUE(
      FromJson(R"({"count":100,"ticks":-1,"rate":0.5,"share":0,"scale":[-1000,0,1000]})", read)
          .ok());
  EXPECT_EQ(read.count, 100) << "bounds are accepted";
  EXPECT_EQ(read.scale, glm::vec3(-1000, 0, 1000));
  // Writers ignore ranges: what is in memory is written as it is.
  read.count = 500;
  EXPECT_THAT(ToJson(read), HasSubstr(R"("count":500)"));
}

TEST(JsonReader, StrictReadsReportMembersNoFieldTook) {
  // Runs a strict read of an Everything without reference hooks and returns the errors alone. The
  // elsewhere list names members that some other code reads, so they are not reported as unknown.
  const auto strict = [](const char* json, std::vector<std::string_view> elsewhere = {}) {
    Everything read;
    return ErrorTexts(detail::ReadDocumentStrict(nlohmann::ordered_json::parse(json), nullptr,
                                                 &detail::VisitTopLevel<Everything>, &read,
                                                 std::move(elsewhere)));
  };
  // A record's unknown members are reported after its fields have been visited. The nested y and z
  // therefore come before the top-level "ii", although "ii" stands earlier in the text.
  EXPECT_THAT(
      strict(R"({"i":1,"ii":2,"obj":{"x":1,"y":2},"children":[{"x":1},{"z":0}]})"),
      ::testing::ElementsAre("$.obj.y: unknown field 'y'", "$.children[1].z: unknown field 'z'",
                             "$.ii: unknown field 'ii'"));
  EXPECT_THAT(
      strict(R"({"type":"Everything","enabled":true,"obj":{"type":1}})", {"type", "enabled"}),
      ::testing::ElementsAre("$.obj.type: unknown field 'type'"))
      << "members taken elsewhere are only those of the top-level record";
  EXPECT_THAT(strict(R"({"i":"x","b":true})"),
              ::testing::ElementsAre("$.i: expected an integer, found a string"))
      << "a member of the wrong type was still taken";
}

// Reading can start from a document that is already parsed, either by driving a JsonReader through
// Visit with an empty field name for the top level or through ReadJson.
TEST(JsonReader, ReadsFromAParsedDocument) {
  const nlohmann::ordered_json document = {{"i", 5}, {"obj", {{"x", 6}}}};
  Everything read;
  JsonReader reader(document);
  Visit(reader, {}, read);
  EXPECT_TRUE(reader.ok());
  EXPECT_EQ(read.i, 5);
  EXPECT_EQ(read.obj.x, 6);
  EXPECT_TRUE(ReadJson(document, read).ok());
}

struct WithRef {
  Ref<SceneObject> target;
  void reflect(Visitor& v) { v("target", target); }
};

// Without hooks the reader cannot turn text into a reference, so a reference member that is
// present is an error.
TEST(JsonReader, RefusesReferencesWithoutHooks) {
  WithRef read;
  EXPECT_THAT(ErrorTexts(FromJson(R"({"target":"#Player"})", read)),
              ::testing::ElementsAre("$.target: references are not allowed here"));
  EXPECT_TRUE(FromJson(R"({})", read).ok()) << "an absent reference is no error";
}

TEST(JsonReader, DelegatesReferencesToTheHooks) {
  // A hook answers with an empty string on success and with the error message otherwise; the
  // reader adds the path. The two hooks that this record must not reach return "unexpected", so a
  // call sent to the wrong one would show up as an error.
  struct Hooks final : JsonReferenceReader {
    std::vector<std::string> seen;
    std::string ReadRef(const nlohmann::ordered_json& value, RefBase&) override {
      if (!value.is_string())
        return "expected a reference such as \"#Path/To/Object\"";
      seen.push_back(value.get<std::string>());
      if (value.get<std::string>() == "#boom")
        throw std::runtime_error("resolver failed");
      return {};
    }
    std::string ReadAssetRef(const nlohmann::ordered_json&, AssetRefBase&) override {
      return "unexpected";
    }
    std::string ReadCallList(const nlohmann::ordered_json&, CallList&) override {
      return "unexpected";
    }
  } hooks;
  WithRef read;
  EXPECT_TRUE(FromJson(R"({"target":"#Player"})", read, &hooks).ok());
  EXPECT_THAT(hooks.seen, ::testing::ElementsAre("#Player"));
  EXPECT_THAT(ErrorTexts(FromJson(R"({"target":3})", read, &hooks)),
              ::testing::ElementsAre("$.target: expected a reference such as \"#Path/To/Object\""));
  // An exception thrown inside a hook is caught and reported at the path of the reference, just
  // like a returned message.
  const ReadResult thrown = FromJson(R"({"target":"#boom"})", read, &hooks);
  ASSERT_EQ(thrown.errors.size(), 1u);
  EXPECT_EQ(thrown.errors[0].ToString(), "$.target: resolver failed");
}

}  // namespace
}  // namespace engine
