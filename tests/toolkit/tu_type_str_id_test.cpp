/*
 * Checks that an id made of an enum category and a string compares and hashes by both parts, and
 * that it survives a trip through JSON with the category written as its number.
 */
#include "toolkit/tu_type_str_id.h"

#include <gtest/gtest.h>

#include "engine/content/json_reader.h"
#include "engine/content/json_writer.h"

namespace toolkit {
namespace {

// B is 3 although it comes second, so writing its position instead of its value would show up as
// 1.
enum class Kind : std::int32_t { A = 0, B = 3 };
using Id = TUTypeStrId<Kind>;

TEST(TUTypeStrId, EqualAndHashedByCategoryAndId) {
  struct Case {
    Id a;
    Id b;
    bool equal;
  };
  const Case cases[] = {
      {Id(Kind::A, ""), Id(Kind::A, ""), true},    {Id(Kind::A, "x"), Id(Kind::A, "x"), true},
      {Id(Kind::A, "x"), Id(Kind::A, "X"), false}, {Id(Kind::A, "x"), Id(Kind::B, "x"), false},
      {Id(Kind::A, ""), Id(Kind::A, "x"), false},  {Id(), Id(Kind::A, ""), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString() << " vs " << c.b.ToString();
    if (c.equal) {
      EXPECT_EQ(c.a.Hash(), c.b.Hash());
    }
  }
  EXPECT_NE(Id(Kind::A, "x").Hash(), Id(Kind::B, "x").Hash());
}

TEST(TUTypeStrId, StoresTheCategoryAsItsNumber) {
  Id unit(Kind::B, "gold \"bar\"");
  // ToString puts quotes round the string but leaves inner quotes unescaped, so its output is for
  // reading, while the JSON below escapes them.
  EXPECT_EQ(unit.ToString(), "(3, \"gold \"bar\"\")");
  const std::string text = engine::ToJson(unit);
  EXPECT_EQ(text, R"({"type":3,"id":"gold \"bar\""})");
  Id read;
  ASSERT_TRUE(engine::FromJson(text, read).ok());
  EXPECT_EQ(read, unit);
}

}  // namespace
}  // namespace toolkit
