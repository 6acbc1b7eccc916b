/*
 * Turns JSON text into nlohmann documents and reads those documents into records through a
 * visitor. Parsing tries the quick reader first and falls back to nlohmann's parser; one builder
 * class receives the events of both. A reader then follows a visit function through the document:
 * opening an object or array pushes a frame, values are looked up in the innermost frame, and
 * closing pops it. That stack gives both the place to search and the path in messages. Wrong
 * values are collected as errors and reading goes on. Opens and closes must balance, and the
 * document must outlive the reader.
 */
#include "engine/content/json_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/content/detail/fast_json.h"
#include "engine/core/math.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// The phrases carry their article because they are put straight after "found" in messages, as in
// "expected a boolean, found an array".
std::string_view Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a floating-point number";
    case Json::value_t::binary:
      return "binary data";
    case Json::value_t::discarded:
      break;
  }
  return "nothing";
}

// The integer in `value` when it is one that fits in int64.
bool ToInt64(const Json& value, std::int64_t& out) {
  // Integers without a minus sign are stored as uint64, so 9223372036854775808 arrives here and is
  // refused: it is one above the int64 maximum, and the cast would change its value.
  if (value.is_number_unsigned()) {
    const auto raw = value.get<std::uint64_t>();
    if (raw > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return false;
    out = static_cast<std::int64_t>(raw);
    return true;
  }
  // Callers have already checked is_number_integer(), so what is left is a signed integer, which
  // fits as it is.
  out = value.get<std::int64_t>();
  return true;
}

// Builds the document for nlohmann's SAX parser. Two things its own builder does not: it
// stops at kMaxJsonDepth, and it finds a repeated member name through an index instead of
// nlohmann's ordered map, whose search of every member on each insertion made a record of a
// million members take minutes to load.
template <class Document>
class DocumentBuilder {
 public:
  using string_t = typename Document::string_t;
  using object_t = typename Document::object_t;
  using array_t = typename Document::array_t;

  explicit DocumentBuilder(Document& root) : root_(root) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(typename Document::number_integer_t value) { return Put(value); }
  bool number_unsigned(typename Document::number_unsigned_t value) { return Put(value); }
  bool number_float(typename Document::number_float_t value, const string_t& /*text*/) {
    return Put(value);
  }
  bool string(string_t& value) { return Put(std::move(value)); }
  bool binary(typename Document::binary_t& value) {
    return Put(Document::binary(std::move(value)));
  }
  bool start_object(std::size_t /*elements*/) { return Open(Document::value_t::object); }
  bool start_array(std::size_t /*elements*/) { return Open(Document::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  // Comes before each member's value and only inside an object, so the innermost frame is that
  // object's. The slot stays valid until the next key: a nested value grows its own container, not
  // this one.
  bool key(string_t& name) {
    Frame& frame = open_.back();
    frame.slot = &Member(frame, std::move(name));
    return true;
  }
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                   const typename Document::exception& error) {
    // what() reads "[json.exception.parse_error.101] parse error at line 1, column 7: ...".
    std::string_view message = error.what();
    // Drops the bracketed exception name and keeps the text from "parse error" on; a message
    // without "] " is kept whole.
    if (const std::size_t end = message.find("] "); end != std::string_view::npos)
      message.remove_prefix(end + 2);
    error_ = message;
    return false;
  }

  // Tells this builder's own refusal from a syntax error: when Open refuses, the parser stops
  // without calling parse_error, so error() is empty.
  [[nodiscard]] bool tooDeep() const { return tooDeep_; }
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  // Objects this small are searched member by member, faster than an index would be.
  static constexpr std::size_t kSearchedMembers = 16;
  // Only ordered_json keeps its members in a plain vector and needs the index; the other document
  // type has a sorted map that finds names by itself.
  static constexpr bool kOrdered = std::is_same_v<Document, nlohmann::ordered_json>;

  // One open object or array. The node pointer stays valid while the frame is open, because the
  // parent container does not grow until this one is closed.
  struct Frame {
    Document* node;
    Document* slot = nullptr;                         // objects: the member the next value fills
    std::unordered_map<string_t, std::size_t> index;  // large ordered objects: name -> place
  };

  // Returns the member to fill, made as null if the name is new. A repeated name gets the existing
  // member, so the last value wins at the first one's place: {"a":1,"b":2,"a":3} gives a = 3, then
  // b = 2.
  Document& Member(Frame& frame, string_t&& name) {
    auto& members = frame.node->template get_ref<object_t&>();
    if constexpr (kOrdered) {
      // The ordered map's own insertion searches every member; its vector is filled directly.
      auto& list = static_cast<typename object_t::Container&>(members);
      if (list.size() < kSearchedMembers) {
        for (auto& member : list) {
          if (member.first == name)
            return member.second;
        }
      } else {
        // The index is built once, when a name arrives and the object already holds 16 members:
        // they get places 0 to 15. A new 17th name is then entered with place 16, just where
        // emplace_back puts it below. From then on each added member enters the index too, so
        // places stay right as long as members are only appended.
        if (frame.index.empty()) {
          for (std::size_t i = 0; i < list.size(); ++i)
            frame.index.emplace(list[i].first, i);
        }
        // The name is copied into the index, not moved, since the member itself still needs it.
        const auto [found, added] = frame.index.try_emplace(name, list.size());
        if (!added)
          return list[found->second].second;
      }
      list.emplace_back(std::move(name), Document());
      return list.back().second;
    } else {
      return members[std::move(name)];
    }
  }

  // Where the next value goes.
  Document& Target() {
    // With nothing open, the value is the whole document.
    if (open_.empty())
      return root_;
    Frame& frame = open_.back();
    if (frame.node->is_array()) {
      auto& elements = frame.node->template get_ref<array_t&>();
      // A null element is appended first and then overwritten by the caller, so each call grows
      // the array by one.
      elements.emplace_back();
      return elements.back();
    }
    return *frame.slot;
  }

  template <class Value>
  bool Put(Value&& value) {
    Target() = Document(std::forward<Value>(value));
    return true;
  }

  bool Open(typename Document::value_t type) {
    // The outermost container counts as level 1, so kMaxJsonDepth levels are accepted and the next
    // one is refused. The check also bounds the recursion of the quick reader, which calls
    // start_object or start_array before it goes into the contents.
    if (open_.size() >= kMaxJsonDepth) {
      tooDeep_ = true;
      return false;
    }
    Document& target = Target();
    target = Document(type);
    // The container is built in its final place and the frame only points to it, so Close has
    // nothing to move or copy.
    open_.push_back(Frame{&target, nullptr, {}});
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  Document& root_;
  std::vector<Frame> open_;
  bool tooDeep_ = false;
  std::string error_;
};

// Where the text first opens an array or object deeper than kMaxJsonDepth, as nlohmann
// counts lines and columns. Brackets inside strings do not count.
std::string DeepestPlace(std::string_view text) {
  std::size_t depth = 0;
  std::size_t line = 1;
  std::size_t lineStart = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the character after a backslash, so that an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Columns count bytes from 1: with a line starting at offset 3 and the bracket at offset 5,
      // the column is 3.
      if (++depth > kMaxJsonDepth)
        return fmt::format("line {}, column {}", line, i - lineStart + 1);
    } else if (c == ']' || c == '}') {
      // The depth is unsigned; a stray closing bracket at depth 0 must not wrap it around to a
      // huge number.
      depth -= depth > 0 ? 1 : 0;
    }
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "an unknown place";
}

template <class Document>
bool Parse(std::string_view text, Document& out, std::string* error) {
  {
    // Well-formed text, all that shipped content holds, is read by the quick reader; the
    // rest, and every error message, comes from nlohmann's parser.
    out = Document();
    DocumentBuilder<Document> builder(out);
    detail::FastJsonReader<DocumentBuilder<Document>, typename Document::string_t> quick(text,
                                                                                         builder);
    if (quick.Read())
      return true;
  }
  // The quick reader may have stopped halfway and left a partial document, so the second parse
  // starts from an empty one, with a builder that has no open frames.
  out = Document();
  DocumentBuilder<Document> builder(out);
  if (Document::sax_parse(text.begin(), text.end(), &builder))
    return true;
  // A failed parse leaves null in the output, not the part read before the error.
  out = Document();
  if (error != nullptr) {
    *error = builder.tooDeep() ? fmt::format("nested deeper than {} levels at {}", kMaxJsonDepth,
                                             DeepestPlace(text))
                               : builder.error();
  }
  return false;
}

// A range bound as authors write it: whole numbers without a fraction or an exponent.
std::string Bound(double value) {
  // 100.0 is written as "100" and 0.5 as "0.5". The limit of 1e15 keeps the cast exact and well
  // inside int64; larger bounds and infinities are formatted as doubles.
  if (value == std::trunc(value) && std::abs(value) < 1e15)
    return fmt::format("{}", static_cast<std::int64_t>(value));
  return fmt::format("{}", value);
}

}  // namespace

// This overload keeps members in the order of the text.
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string* error) {
  return Parse(text, out, error);
}

// Members end up sorted by name here, as nlohmann::json stores them.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string* error) {
  return Parse(text, out, error);
}

// An error at a place reads like "$.items[2]: expected a number, found null". The path is empty
// when the text could not be parsed, as there is no document to point into.
std::string ReadError::ToString() const {
  if (path.empty())
    return message;
  return path + ": " + message;
}

// One error per line without a trailing newline; empty when there were no errors.
std::string ReadResult::Message() const {
  std::string text;
  for (const ReadError& error : errors) {
    if (!text.empty())
      text += '\n';
    text += error.ToString();
  }
  return text;
}

// Only a pointer to the root is kept. A null `references` is allowed: each reference found in the
// document is then reported as an error.
JsonReader::JsonReader(const Json& root, JsonReferenceReader* references)
    : Visitor(Mode::Read), root_(&root), references_(references) {
  frames_.reserve(16);
}

std::vector<ReadError> JsonReader::TakeErrors() {
  return std::exchange(errors_, {});
}

// Call this before reading starts: an object gets its flags for taken members when it is opened,
// so one already open would not be checked. The names are views, and their strings must live as
// long as the reader.
void JsonReader::ReportUnknownFields(std::vector<std::string_view> takenElsewhere) {
  reportUnknown_ = true;
  takenElsewhere_ = std::move(takenElsewhere);
}

void JsonReader::AddError(std::string path, std::string message) {
  errors_.push_back(ReadError{std::move(path), std::move(message)});
}

// Joins the steps of the open frames and then `last`. Frames for the root, "items" and element 2
// with a last step of "name" give "$.items[2].name". A step that is neither a key nor an index
// adds nothing.
std::string JsonReader::PathOf(const Step& last) const {
  std::string path = "$";
  const auto append = [&path](const Step& step) {
    if (step.kind == Step::Kind::Key) {
      path += '.';
      path += step.key;
    } else if (step.kind == Step::Kind::Index) {
      path += '[';
      path += std::to_string(step.index);
      path += ']';
    }
  };
  for (const Frame& frame : frames_)
    append(frame.step);
  append(last);
  return path;
}

std::string JsonReader::CurrentPath() const {
  return PathOf(current_);
}

// Finds the next value to read. Before anything is opened that is the root, whatever the name; in
// an array it is the next element in turn, again ignoring the name; in an object it is the member
// called `name`. A null value in the result means absent.
JsonReader::Found JsonReader::Lookup(std::string_view name) {
  Found found;
  if (frames_.empty()) {
    found.value = root_;
  } else if (Frame& frame = frames_.back(); frame.node->is_array()) {
    // The position moves on even if the element turns out to have the wrong type, so one bad
    // element does not shift those after it.
    const std::size_t index = frame.next++;
    found.step = Step{{}, index, Step::Kind::Index};
    if (index < frame.node->size())
      found.value = &(*frame.node)[index];
  } else {
    // Searched by hand: the key's own string in the document is kept for the path.
    std::size_t position = 0;
    for (const auto& [key, value] : frame.node->get_ref<const Json::object_t&>()) {
      if (key == name) {
        found = Found{&value, Step{key, 0, Step::Kind::Key}};
        // The flags are empty unless unknown fields are being reported; the size check covers that
        // case.
        if (position < frame.taken.size())
          frame.taken[position] = true;
        break;
      }
      ++position;
    }
  }
  // After a miss the current step is cleared, so that CurrentPath names the enclosing container
  // and not the value read before.
  current_ = found.value != nullptr ? found.step : Step{};
  return found;
}

// `found.value` must not be null; callers return early for absent members.
void JsonReader::Mismatch(const Found& found, std::string_view expected) {
  AddError(PathOf(found.step),
           fmt::format("expected {}, found {}", expected, Describe(*found.value)));
}

// Checks the limits the visitor holds for the current field, if it has some; both ends are
// accepted. With 0 to 100, the integer 150 gives "expected an integer from 0 to 100, found 150".
bool JsonReader::WithinRange(const Json& number, const Step& step, bool integral) {
  const Range* accepted = range();
  if (accepted == nullptr)
    return true;
  const auto value = number.get<double>();
  if (value >= accepted->min && value <= accepted->max)
    return true;
  AddError(PathOf(step),
           fmt::format("expected {} from {} to {}, found {}", integral ? "an integer" : "a number",
                       Bound(accepted->min), Bound(accepted->max), number.dump()));
  return false;
}

// An absent member is no error: the target keeps the value it had. The same holds for the
// overloads below, and those for plain values and vectors assign only after every check has
// passed.
void JsonReader::Value(std::string_view name, bool& value) {
  const Found found = Lookup(name);
  if (found.value == nullptr)
    return;
  if (!found.value->is_boolean())
    return Mismatch(found, "a boolean");
  value = found.value->get<bool>();
}

void JsonReader::Value(std::string_view name, std::int32_t& value) {
  const Found found = Lookup(name);
  if (found.value == nullptr)
    return;
  // The stored type decides, not the value: 3.0 is a floating-point number and is refused here.
  if (!found.value->is_number_integer())
    return Mismatch(found, "an integer");
  std::int64_t wide = 0;
  // ToInt64 must come first, since `wide` means nothing when it fails. 3000000000 passes it but is
  // above the int32 maximum of 2147483647.
  if (!ToInt64(*found.value, wide) || wide < std::numeric_limits<std::int32_t>::min() ||
      wide > std::numeric_limits<std::int32_t>::max()) {
    AddError(PathOf(found.step),
             fmt::format("expected an integer from {} to {}, found {}",
                         std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max(), found.value->dump()));
    return;
  }
  if (!WithinRange(*found.value, found.step, true))
    return;
  value = static_cast<std::int32_t>(wide);
}

void JsonReader::Value(std::string_view name, std::int64_t& value) {
  const Found found = Lookup(name);
  if (found.value == nullptr)
    return;
  if (!found.value->is_number_integer())
    return Mismatch(found, "an integer");
  std::int64_t wide = 0;
  // Only integers above the int64 maximum fail here. Those below the minimum were stored as
  // doubles by the parser and have already failed the type check.
  if (!ToInt64(*found.value, wide)) {
    AddError(PathOf(found.step),
             fmt::format("expected an integer of at most {}, found {}",
                         std::numeric_limits<std::int64_t>::max(), found.value->dump()));
    return;
  }
  if (!WithinRange(*found.value, found.step, true))
    return;
  value = wide;
}

void JsonReader::Value(std::string_view name, float& value) {
  float values[1];
  if (ReadFloats(Lookup(name), values))
    value = values[0];
}

void JsonReader::Value(std::string_view name, double& value) {
  const Found found = Lookup(name);
  if (found.value == nullptr)
    return;
  // Integers are accepted too, so authors may write 2 for 2.0.
  if (!found.value->is_number())
    return Mismatch(found, "a number");
  if (!WithinRange(*found.value, found.step, false))
    return;
  value = found.value->get<double>();
}

void JsonReader::Value(std::string_view name, std::string& value) {
  const Found found = Lookup(name);
  if (found.value == nullptr)
    return;
  if (!found.value->is_string())
    return Mismatch(found, "a string");
  value = found.value->get_ref<const std::string&>();
}

// N == 1 reads a plain number; larger N an array of exactly N numbers. All or nothing:
// returns false (with the error recorded, unless the member is absent) and `out` is then
// not to be used.
template <int N>
bool JsonReader::ReadFloats(const Found& found, float (&out)[N]) {
  if (found.value == nullptr)
    return false;
  // Checks one number in turn for its type, for the float range and for the field's own limits,
  // and records at most one error for it.
  const auto read = [this](const Json& number, const Step& step, float& result) {
    if (!number.is_number()) {
      AddError(PathOf(step), fmt::format("expected a number, found {}", Describe(number)));
      return false;
    }
    // Every double below FLT_MAX plus half a float step rounds to a finite float.
    constexpr double kFloatLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
    // FLT_MAX is 2^128 - 2^104 and half a step is 2^103, so the limit is 2^128 - 2^103.
    // 3.4028235e38 lies below it and rounds to FLT_MAX; 3.5e38 is refused. The limit itself would
    // round to infinity, hence the strict comparison, which is negated so that a NaN fails as
    // well.
    const auto wide = number.get<double>();
    if (!(std::abs(wide) < kFloatLimit)) {
      AddError(PathOf(step),
               fmt::format("expected a number in the float range, found {}", number.dump()));
      return false;
    }
    if (!WithinRange(number, step, false))
      return false;
    result = static_cast<float>(wide);
    return true;
  };
  if constexpr (N == 1) {
    return read(*found.value, found.step, out[0]);
  } else {
    if (!found.value->is_array() || found.value->size() != N) {
      // For an array of the wrong size the message gives the size: [1, 2] read as a vec3 is
      // "expected an array of 3 numbers, found an array of 2".
      std::string what(Describe(*found.value));
      if (found.value->is_array())
        what = fmt::format("an array of {}", found.value->size());
      AddError(PathOf(found.step),
               fmt::format("expected an array of {} numbers, found {}", N, what));
      return false;
    }
    // Element paths are one step below the array's own.
    frames_.push_back(Frame{found.value, found.step, 0, {}});
    bool ok = true;
    for (int i = 0; i < N; ++i) {
      // read() stands before `ok` so that it runs for every element even after a failure: [1, "a",
      // null] reports both [1] and [2].
      ok = read((*found.value)[i], Step{{}, static_cast<std::size_t>(i), Step::Kind::Index},
                out[i]) &&
           ok;
    }
    // Must match the push above, or later paths and lookups would start from this array.
    frames_.pop_back();
    return ok;
  }
}

void JsonReader::Value(std::string_view name, glm::vec2& value) {
  float values[2];
  if (ReadFloats(Lookup(name), values))
    value = glm::vec2(values[0], values[1]);
}

void JsonReader::Value(std::string_view name, glm::vec3& value) {
  float values[3];
  if (ReadFloats(Lookup(name), values))
    value = glm::vec3(values[0], values[1], values[2]);
}

void JsonReader::Value(std::string_view name, glm::vec4& value) {
  float values[4];
  if (ReadFloats(Lookup(name), values)) {
    value = glm::vec4(values[0], values[1], values[2], values[3]);
  }
}

// Written as three angles, not as the four components of a quaternion; EulerToQuat makes the
// rotation from them.
void JsonReader::Value(std::string_view name, glm::quat& value) {
  float values[3];
  if (ReadFloats(Lookup(name), values)) {
    value = math::EulerToQuat(glm::vec3(values[0], values[1], values[2]));
  }
}

// The hook returns an error text, and an empty one means success. The text set beforehand stands
// when there is no reference reader, so a reference that is present then always gives an error.
template <class Hook>
void JsonReader::ReadReference(std::string_view name, Hook hook) {
  const Found found = Lookup(name);
  if (found.value == nullptr)
    return;
  std::string error = "references are not allowed here";
  if (references_ != nullptr)
    error = hook(*references_, *found.value);
  if (!error.empty())
    AddError(PathOf(found.step), std::move(error));
}

void JsonReader::Value(std::string_view name, RefBase& value) {
  // Capturing the target by reference is fine because ReadReference runs the hook before it
  // returns.
  ReadReference(name, [&value](JsonReferenceReader& hooks, const Json& json) {
    return hooks.ReadRef(json, value);
  });
}

void JsonReader::Value(std::string_view name, AssetRefBase& value) {
  ReadReference(name, [&value](JsonReferenceReader& hooks, const Json& json) {
    return hooks.ReadAssetRef(json, value);
  });
}

void JsonReader::Value(std::string_view name, CallList& value) {
  ReadReference(name, [&value](JsonReferenceReader& hooks, const Json& json) {
    return hooks.ReadCallList(json, value);
  });
}

// True means that a frame was pushed and EndObject must follow. After false nothing was pushed,
// and a call to EndObject would close the enclosing container instead.
bool JsonReader::BeginObject(std::string_view name) {
  const Found found = Lookup(name);
  if (found.value == nullptr)
    return false;
  if (!found.value->is_object()) {
    Mismatch(found, "an object");
    return false;
  }
  PushFrame(found);
  return true;
}

// `size` is set only when the result is true; EndArray must then follow. Each lookup inside takes
// the next element.
bool JsonReader::BeginArray(std::string_view name, std::size_t& size) {
  const Found found = Lookup(name);
  if (found.value == nullptr)
    return false;
  if (!found.value->is_array()) {
    Mismatch(found, "an array");
    return false;
  }
  size = found.value->size();
  PushFrame(found);
  return true;
}

void JsonReader::PushFrame(const Found& found) {
  frames_.push_back(Frame{found.value, found.step, 0, {}});
  // One flag per member, in document order. Arrays get none, so their elements are not reported as
  // unknown.
  if (reportUnknown_ && found.value->is_object())
    frames_.back().taken.assign(found.value->size(), false);
  // The container's step is now in its frame. Left in current_ as well, it would appear twice, as
  // in "$.items.items".
  current_ = Step{};
}

// Runs while the frame is still on the stack, since PathOf takes the container's part of the path
// from there.
void JsonReader::ReportUntaken(const Frame& frame) {
  // The names taken elsewhere excuse only members of the outermost object; the same name in a
  // nested object is still unknown.
  const bool topLevel = frames_.size() == 1;
  std::size_t position = 0;
  for (const auto& [key, value] : frame.node->get_ref<const Json::object_t&>()) {
    // The position is advanced in the first operand, which is evaluated for each member, so flags
    // and members stay in step.
    const bool taken = frame.taken[position++] ||
                       (topLevel && std::find(takenElsewhere_.begin(), takenElsewhere_.end(),
                                              key) != takenElsewhere_.end());
    if (!taken)
      AddError(PathOf(Step{key, 0, Step::Kind::Key}), fmt::format("unknown field '{}'", key));
  }
}

void JsonReader::EndObject() {
  if (frames_.empty())
    return;  // unbalanced End: ignored
  // Empty flags mean an array, an object without members, or a read that does not report unknown
  // fields.
  if (!frames_.back().taken.empty())
    ReportUntaken(frames_.back());
  // Copied before the pop destroys the frame. CurrentPath then names the container just closed.
  current_ = frames_.back().step;
  frames_.pop_back();
}

// An array's frame has no flags, so this only pops it and restores the current step.
void JsonReader::EndArray() {
  EndObject();
}

namespace detail {

namespace {
// An exception from the visit becomes one more error, at the path of the value last looked up, and
// the errors collected before it are kept. Fields read before the exception stay changed in the
// record.
ReadResult Run(JsonReader& reader, VisitRecordFn visit, void* record) {
  try {
    visit(reader, record);
  } catch (const std::exception& error) {
    reader.AddError(reader.CurrentPath(), error.what());
  } catch (...) {
    reader.AddError(reader.CurrentPath(), "unknown error while reading");
  }
  return ReadResult{reader.TakeErrors()};
}
}  // namespace

ReadResult ReadDocument(const Json& root, JsonReferenceReader* references, VisitRecordFn visit,
                        void* record) {
  JsonReader reader(root, references);
  return Run(reader, visit, record);
}

ReadResult ReadDocumentStrict(const Json& root, JsonReferenceReader* references,
                              VisitRecordFn visit, void* record,
                              std::vector<std::string_view> takenElsewhere) {
  JsonReader reader(root, references);
  // Set before Run, because the visit opens the outermost object and its flags are made at that
  // moment.
  reader.ReportUnknownFields(std::move(takenElsewhere));
  return Run(reader, visit, record);
}

// Text that does not parse gives a single error without a path, and the visit does not run, so the
// record is left as it was.
ReadResult ReadText(std::string_view text, JsonReferenceReader* references, VisitRecordFn visit,
                    void* record) {
  Json root;
  std::string error;
  if (!ParseJson(text, root, &error))
    return ReadResult{{ReadError{{}, fmt::format("invalid JSON: {}", error)}}};
  return ReadDocument(root, references, visit, record);
}

}  // namespace detail
}  // namespace engine
