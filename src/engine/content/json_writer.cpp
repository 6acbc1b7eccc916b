/*
 * Streams reflected values as JSON text into one growing buffer. Each value passes through
 * BeginValue, which uses the innermost open level to decide on comma, indentation and name; its
 * text is then appended at size_, the end of the real text inside the often larger out_. Objects
 * and arrays push a level when they open and pop it when they close, so Begin and End calls must
 * balance. Take hands over the finished text and resets the writer.
 */
#include "engine/content/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/math.h"

namespace engine {
namespace {

// emscripten 3.1's C++ library has no floating-point to_chars. There fmt writes the same
// shortest round-trip digits (only its choice between the fixed and the exponent form may
// differ), so what one build writes the other reads back to the same value.
#if defined(__EMSCRIPTEN__)
constexpr bool kFloatToChars = false;
#else
constexpr bool kFloatToChars = true;
#endif

// Length of the well-formed UTF-8 sequence starting at text[i] (which is >= 0x80), or 0
// when it is not one (stray continuation, overlong form, surrogate, beyond U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  // Checks the bounds before it reads, so a sequence cut off by the end of the text gives 0. The
  // range checks on byte(1) below rely on continuation(1) having passed first.
  const auto continuation = [&](std::size_t k) {
    return i + k < text.size() && (byte(k) & 0xC0) == 0x80;
  };
  const unsigned char lead = byte(0);
  // C0 and C1 could only begin overlong forms of ASCII, so two-byte leads start at C2.
  if (lead >= 0xC2 && lead <= 0xDF)
    return continuation(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!continuation(1) || !continuation(2))
      return 0;
    if (lead == 0xE0 && byte(1) < 0xA0)
      return 0;  // overlong
    if (lead == 0xED && byte(1) > 0x9F)
      return 0;  // UTF-16 surrogate
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!continuation(1) || !continuation(2) || !continuation(3))
      return 0;
    if (lead == 0xF0 && byte(1) < 0x90)
      return 0;  // overlong
    if (lead == 0xF4 && byte(1) > 0x8F)
      return 0;  // beyond U+10FFFF
    return 4;
  }
  return 0;
}

// Bytes copied as they are: printable ASCII other than the quote and the backslash.
constexpr auto kPlain = [] {
  // Entries from 0x80 up stay false, which sends those bytes to the UTF-8 check in Quote.
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c)
    plain[c] = c != '"' && c != '\\';
  return plain;
}();

}  // namespace

JsonWriter::JsonWriter(JsonWriteOptions options) : Visitor(Mode::Write), options_(options) {
  levels_.reserve(16);
}

std::string JsonWriter::Take() {
  // Dropping levels left open makes the next value a top-level one again. out_ may hold spare
  // bytes past size_, so it is cut to the real text before it is moved out.
  levels_.clear();
  out_.resize(size_);
  size_ = 0;
  return std::exchange(out_, std::string{});
}

char* JsonWriter::Grow(std::size_t bytes) {
  // At least doubles the buffer so that many small appends cause few reallocations: with 1024
  // bytes full, a request for 1 gives max(1025, 2048) = 2048. Pointers obtained from Room earlier
  // are invalid afterwards.
  out_.resize(std::max(size_ + bytes, std::max<std::size_t>(2 * out_.size(), 1024)));
  return out_.data() + size_;
}

void JsonWriter::Put(const char* bytes, std::size_t count) {
  // An empty string_view may hold a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (count == 0)
    return;
  std::memcpy(Room(count), bytes, count);
  size_ += count;
}

// The spare bytes are cut off first, or the hook's text would land behind them; size_ then takes
// in whatever the hook appended. No spare room is left, so the next non-empty Put goes through
// Grow.
template <class Hook>
void JsonWriter::WithText(Hook hook) {
  out_.resize(size_);
  hook(out_);
  size_ = out_.size();
}

namespace {

// Lets the public AppendQuoted share the quoting code with the writer's own buffer.
struct StringSink {
  std::string& out;
  void Put(char c) { out += c; }
  void Put(const char* bytes, std::size_t count) { out.append(bytes, count); }
};

}  // namespace

// Copies stretches that need no escape in one piece and breaks them only at a byte that must
// change: for a"b it puts a, then the escaped quote, then b. Valid multi-byte sequences are
// stepped over and stay part of the stretch.
template <class Sink>
void JsonWriter::Quote(Sink& sink, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  while (p != end && kPlain[static_cast<unsigned char>(*p)])
    ++p;
  sink.Put('"');
  if (p == end) {  // the usual case: names, ids
    sink.Put(begin, text.size());
    sink.Put('"');
    return;
  }
  const char* run = begin;  // start of the bytes not yet copied
  while (p != end) {
    const auto c = static_cast<unsigned char>(*p);
    if (kPlain[c]) {
      ++p;
      continue;
    }
    if (c >= 0x80) {
      const auto offset = static_cast<std::size_t>(p - begin);
      if (const std::size_t length = Utf8SequenceLength(text, offset); length != 0) {
        p += length;
        continue;
      }
    }
    sink.Put(run, static_cast<std::size_t>(p - run));
    if (c == '"' || c == '\\') {
      const char escape[] = {'\\', static_cast<char>(c)};
      sink.Put(escape, sizeof escape);
    } else if (c < 0x20) {
      const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
      sink.Put(escape, sizeof escape);
    } else {
      // Only a byte from 0x80 up that failed the UTF-8 check gets here. Scanning resumes at the
      // very next byte, so a three-byte sequence cut after two bytes, E2 82, yields two
      // replacements.
      sink.Put("\\ufffd", 6);
    }
    run = ++p;
  }
  sink.Put(run, static_cast<std::size_t>(end - run));
  sink.Put('"');
}

void JsonWriter::AppendQuoted(std::string& out, std::string_view text) {
  StringSink sink{out};
  Quote(sink, text);
}

void JsonWriter::Indent() {
  Put('\n');
  // Depth counts the open levels: members of the top-level record get 2 spaces, and its closing
  // bracket gets 0 because Close pops the level first.
  const std::size_t width = 2 * levels_.size();
  std::memset(Room(width), ' ', width);
  size_ += width;
}

void JsonWriter::BeginValue(std::string_view name) {
  if (levels_.empty())
    return;  // the top-level value has no name
  Level& level = levels_.back();
  if (!level.empty)
    Put(',');
  level.empty = false;
  if (options_.pretty)
    Indent();
  // Array elements have no name in JSON, so whatever name was passed is dropped.
  if (level.array)
    return;
  Quote(*this, name);
  if (options_.pretty) {
    Put(": ", 2);
  } else {
    Put(':');
  }
}

void JsonWriter::Open(std::string_view name, char bracket, bool array) {
  BeginValue(name);
  Put(bracket);
  // Pushed only after BeginValue, because the container's own comma and name belong to the level
  // around it.
  levels_.push_back(Level{array, true});
}

void JsonWriter::Close(char bracket) {
  if (levels_.empty())
    return;  // unbalanced End: ignored rather than corrupting memory
  const bool empty = levels_.back().empty;
  levels_.pop_back();
  if (options_.pretty && !empty)
    Indent();
  Put(bracket);
}

template <class Number>
void JsonWriter::AppendNumber(Number value) {
  if constexpr (std::is_floating_point_v<Number>) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(value))
      value = 0;
  }
  constexpr std::size_t kLongest = 32;  // "-1.7976931348623157e+308" and every int64
  // Room may move the buffer, so the new size_ is measured from out_.data() after this call, never
  // from an older pointer.
  char* const at = Room(kLongest);
  if constexpr (!kFloatToChars && std::is_floating_point_v<Number>) {
    size_ = static_cast<std::size_t>(fmt::format_to(at, "{}", value) - out_.data());
  } else {
    size_ = static_cast<std::size_t>(std::to_chars(at, at + kLongest, value).ptr - out_.data());
  }
}

// Writes the brackets itself without pushing a level, so a vector stays on one line even in pretty
// form.
void JsonWriter::AppendFloats(std::string_view name, const float* values, int count) {
  BeginValue(name);
  Put('[');
  for (int i = 0; i < count; ++i) {
    if (i != 0)
      Put(',');
    AppendNumber(values[i]);
  }
  Put(']');
}

void JsonWriter::Value(std::string_view name, bool& value) {
  BeginValue(name);
  Put(value ? std::string_view("true") : std::string_view("false"));
}

void JsonWriter::Value(std::string_view name, std::int32_t& value) {
  BeginValue(name);
  AppendNumber(value);
}

void JsonWriter::Value(std::string_view name, std::int64_t& value) {
  BeginValue(name);
  AppendNumber(value);
}

void JsonWriter::Value(std::string_view name, float& value) {
  BeginValue(name);
  AppendNumber(value);
}

void JsonWriter::Value(std::string_view name, double& value) {
  BeginValue(name);
  AppendNumber(value);
}

void JsonWriter::Value(std::string_view name, std::string& value) {
  BeginValue(name);
  Quote(*this, value);
}

void JsonWriter::Value(std::string_view name, glm::vec2& value) {
  // Reads both components through a pointer to x, which relies on glm storing them as consecutive
  // floats.
  AppendFloats(name, &value.x, 2);
}

void JsonWriter::Value(std::string_view name, glm::vec3& value) {
  AppendFloats(name, &value.x, 3);
}

void JsonWriter::Value(std::string_view name, glm::vec4& value) {
  AppendFloats(name, &value.x, 4);
}

void JsonWriter::Value(std::string_view name, glm::quat& value) {
  // + 0 turns a -0 angle into 0: the sign of a zero angle means nothing.
  const glm::vec3 euler = math::QuatToEuler(value) + glm::vec3(0.0f);
  AppendFloats(name, &euler.x, 3);
}

void JsonWriter::Value(std::string_view name, RefBase& value) {
  BeginValue(name);
  // The comma and name are already written here, so the hook must append exactly one value to keep
  // the text valid.
  if (options_.references != nullptr) {
    WithText([&](std::string& out) { options_.references->WriteRef(value, out); });
  } else {
    Put("\"\"", 2);
  }
}

void JsonWriter::Value(std::string_view name, AssetRefBase& value) {
  BeginValue(name);
  if (options_.references != nullptr) {
    WithText([&](std::string& out) { options_.references->WriteAssetRef(value, out); });
  } else {
    Put("\"\"", 2);
  }
}

void JsonWriter::Value(std::string_view name, CallList& value) {
  BeginValue(name);
  if (options_.references != nullptr) {
    WithText([&](std::string& out) { options_.references->WriteCallList(value, out); });
  } else {
    Put("[]", 2);
  }
}

bool JsonWriter::BeginObject(std::string_view name) {
  Open(name, '{', false);
  return true;
}

void JsonWriter::EndObject() {
  Close('}');
}

// The element count is not needed: the level's empty flag places the commas.
bool JsonWriter::BeginArray(std::string_view name, std::size_t& /*size*/) {
  Open(name, '[', true);
  return true;
}

void JsonWriter::EndArray() {
  Close(']');
}

}  // namespace engine
