#pragma once
// A quick reader of well-formed JSON text that reports what it reads to a SAX handler with
// nlohmann's callback names (null, boolean, number_integer, number_unsigned, number_float,
// string, start_object, key, end_object, start_array, end_array).
//
// It gives up (returns false) at the first thing it does not take for certain: anything that
// is not strict JSON, a \u escape, a byte-order mark, a number that overflows a double, a
// handler that refuses a value. The
// caller then parses the same text with nlohmann's own parser, which decides and words the
// error; on text that it accepts, both produce the same calls with the same values
// (integers as int64 when negative, as uint64 otherwise, falling back to double when they do
// not fit; other numbers through strtod, as nlohmann reads them). Content files are written
// by our generators and are always well formed, so the slow path is for authors' mistakes.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace engine::detail {

template <class Handler, class String = std::string>
class FastJsonReader {
 public:
  FastJsonReader(std::string_view text, Handler& handler)
      : p_(text.data()), end_(text.data() + text.size()), handler_(handler) {}

  // True when the whole text was one JSON value and every call was accepted.
  bool Read() {
    SkipSpace();
    if (!Value())
      return false;
    SkipSpace();
    return p_ == end_;
  }

 private:
  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
      ++p_;
  }
  bool Literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() ||
        std::string_view(p_, word.size()) != word) {
      return false;
    }
    p_ += word.size();
    return true;
  }

  bool Value() {
    if (p_ == end_)
      return false;
    switch (*p_) {
      case '{':
        return Object();
      case '[':
        return Array();
      case '"': {
        String s;
        return ReadString(s) && handler_.string(s);
      }
      case 't':
        return Literal("true") && handler_.boolean(true);
      case 'f':
        return Literal("false") && handler_.boolean(false);
      case 'n':
        return Literal("null") && handler_.null();
      default:
        return Number();
    }
  }

  bool Object() {
    ++p_;
    if (!handler_.start_object(static_cast<std::size_t>(-1)))
      return false;
    SkipSpace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return handler_.end_object();
    }
    while (true) {
      SkipSpace();
      if (p_ == end_ || *p_ != '"')
        return false;
      String name;
      if (!ReadString(name) || !handler_.key(name))
        return false;
      SkipSpace();
      if (p_ == end_ || *p_ != ':')
        return false;
      ++p_;
      SkipSpace();
      if (!Value())
        return false;
      bool closed = false;
      if (!SeparatorOrClose('}', closed))
        return false;
      if (closed)
        return handler_.end_object();
    }
  }

  // After a member or an element: a ',' goes on to the next one, `close` ends the
  // container (`closed`); anything else fails the quick read.
  bool SeparatorOrClose(char close, bool& closed) {
    SkipSpace();
    if (p_ == end_)
      return false;
    if (*p_ == ',') {
      ++p_;
      closed = false;
      return true;
    }
    if (*p_ != close)
      return false;
    ++p_;
    closed = true;
    return true;
  }

  bool Array() {
    ++p_;
    if (!handler_.start_array(static_cast<std::size_t>(-1)))
      return false;
    SkipSpace();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return handler_.end_array();
    }
    while (true) {
      SkipSpace();
      if (!Value())
        return false;
      bool closed = false;
      if (!SeparatorOrClose(']', closed))
        return false;
      if (closed)
        return handler_.end_array();
    }
  }

  // The length of the well-formed UTF-8 sequence at p_ (RFC 3629), 0 if there is none.
  [[nodiscard]] int Utf8Length() const {
    const auto byte = [this](std::ptrdiff_t i) {
      return p_ + i < end_ ? static_cast<unsigned char>(p_[i]) : 0u;
    };
    const auto in = [](unsigned v, unsigned lo, unsigned hi) { return v >= lo && v <= hi; };
    const unsigned b0 = byte(0);
    if (in(b0, 0xC2, 0xDF))
      return in(byte(1), 0x80, 0xBF) ? 2 : 0;
    if (in(b0, 0xE0, 0xEF)) {
      const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80;
      const unsigned hi = b0 == 0xED ? 0x9F : 0xBF;
      return in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (in(b0, 0xF0, 0xF4)) {
      const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80;
      const unsigned hi = b0 == 0xF4 ? 0x8F : 0xBF;
      return in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
  }

  bool ReadString(String& out) {
    ++p_;  // the opening quote
    while (true) {
      const char* run = p_;
      while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
             static_cast<unsigned char>(*p_) < 0x80) {
        ++p_;
      }
      out.append(run, static_cast<std::size_t>(p_ - run));
      if (p_ == end_)
        return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c < 0x20)
        return false;
      if (c >= 0x80) {
        const int length = Utf8Length();
        if (length == 0)
          return false;
        out.append(p_, static_cast<std::size_t>(length));
        p_ += length;
        continue;
      }
      // A backslash.
      if (end_ - p_ < 2)
        return false;
      const char e = p_[1];
      p_ += 2;
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        default:
          return false;  // \u and anything else: the full parser decides
      }
    }
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  bool Number() {
    const char* start = p_;
    bool negative = false;
    if (p_ != end_ && *p_ == '-') {
      negative = true;
      ++p_;
    }
    if (p_ == end_ || !Digit(*p_))
      return false;
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ != end_ && Digit(*p_))
        ++p_;
    }
    bool integer = true;
    if (p_ != end_ && *p_ == '.') {
      integer = false;
      ++p_;
      if (p_ == end_ || !Digit(*p_))
        return false;
      while (p_ != end_ && Digit(*p_))
        ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integer = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-'))
        ++p_;
      if (p_ == end_ || !Digit(*p_))
        return false;
      while (p_ != end_ && Digit(*p_))
        ++p_;
    }
    // strtod and friends need the digits alone, ended by a NUL.
    const auto length = static_cast<std::size_t>(p_ - start);
    if (length >= sizeof buffer_)
      return false;
    for (std::size_t i = 0; i < length; ++i)
      buffer_[i] = start[i];
    buffer_[length] = '\0';
    char* stop = nullptr;
    if (integer) {
      errno = 0;
      if (negative) {
        const long long value = std::strtoll(buffer_, &stop, 10);
        if (errno == 0 && stop == buffer_ + length)
          return handler_.number_integer(static_cast<std::int64_t>(value));
      } else {
        const unsigned long long value = std::strtoull(buffer_, &stop, 10);
        if (errno == 0 && stop == buffer_ + length)
          return handler_.number_unsigned(static_cast<std::uint64_t>(value));
      }
    }
    // A fraction, an exponent or an integer too large: a double, as nlohmann makes it.
    const double value = std::strtod(buffer_, &stop);
    if (stop != buffer_ + length || !std::isfinite(value))
      return false;
    const String text(start, length);
    return handler_.number_float(value, text);
  }

  const char* p_;
  const char* end_;
  Handler& handler_;
  char buffer_[64] = {};
};

}  // namespace engine::detail
