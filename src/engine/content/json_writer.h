#pragma once
// Writes a reflected record as JSON text: the saved record, content dumps, debugging. The
// text is streamed straight into a string (no DOM) because the saved record is written
// often, on the main thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/reflect.h"

namespace engine {

// How references are written; provided by whoever owns the objects referred to.
class JsonReferenceWriter {
 public:
  virtual ~JsonReferenceWriter() = default;
  // Each appends exactly one complete JSON value to `out` (use JsonWriter::AppendQuoted for
  // strings).
  virtual void WriteRef(const RefBase& ref, std::string& out) = 0;
  virtual void WriteAssetRef(const AssetRefBase& ref, std::string& out) = 0;
  virtual void WriteCallList(const CallList& calls, std::string& out) = 0;
};

struct JsonWriteOptions {
  // Two-space indentation and a line per member, for dumps read by people. The stored
  // forms are always compact.
  bool pretty = false;
  // Not owned. Without it references are written as "" (none) and call lists as [].
  JsonReferenceWriter* references = nullptr;
};

// Compact form: `{"a":1,"b":[1,2],"c":{"d":"x"}}`, members in visit order. Integers are
// exact; floats and doubles use the shortest text that reads back to the same value, and
// non-finite ones are written as 0. Vectors are arrays [x,y(,z(,w))]; rotations are Euler
// degrees [x,y,z]. A writer produces one top-level value; a top-level record is begun with
// an empty name.
class JsonWriter final : public Visitor {
 public:
  explicit JsonWriter(JsonWriteOptions options = {});

  void Value(std::string_view name, bool& value) override;
  void Value(std::string_view name, std::int32_t& value) override;
  void Value(std::string_view name, std::int64_t& value) override;
  void Value(std::string_view name, float& value) override;
  void Value(std::string_view name, double& value) override;
  void Value(std::string_view name, std::string& value) override;
  void Value(std::string_view name, glm::vec2& value) override;
  void Value(std::string_view name, glm::vec3& value) override;
  void Value(std::string_view name, glm::vec4& value) override;
  void Value(std::string_view name, glm::quat& value) override;
  void Value(std::string_view name, RefBase& value) override;
  void Value(std::string_view name, AssetRefBase& value) override;
  void Value(std::string_view name, CallList& value) override;
  bool BeginObject(std::string_view name) override;
  void EndObject() override;
  bool BeginArray(std::string_view name, std::size_t& size) override;
  void EndArray() override;

  [[nodiscard]] std::string_view text() const { return {out_.data(), size_}; }
  // Hands over the text; the writer is then empty and may write another value.
  std::string Take();

  // Appends `text` as a JSON string: quotes, \" and \\, control characters as \u00XX.
  // Valid UTF-8 passes through; a byte that is not part of valid UTF-8 becomes U+FFFD, so
  // the output always parses.
  static void AppendQuoted(std::string& out, std::string_view text);

 private:
  struct Level {
    bool array = false;
    bool empty = true;
  };
  // Separator, indentation and (inside an object) the member's name.
  void BeginValue(std::string_view name);
  void Open(std::string_view name, char bracket, bool array);
  void Close(char bracket);
  template <class Number>
  void AppendNumber(Number value);
  void AppendFloats(std::string_view name, const float* values, int count);
  void Indent();
  // The output grows in out_ ahead of size_, so that appending is a bounds check and a copy.
  char* Room(std::size_t bytes) {
    return out_.size() - size_ >= bytes ? out_.data() + size_ : Grow(bytes);
  }
  char* Grow(std::size_t bytes);
  void Put(char c) {
    *Room(1) = c;
    ++size_;
  }
  void Put(const char* bytes, std::size_t count);
  void Put(std::string_view bytes) { Put(bytes.data(), bytes.size()); }
  // Runs a reference hook on the text so far.
  template <class Hook>
  void WithText(Hook hook);
  template <class Sink>
  static void Quote(Sink& sink, std::string_view text);

  JsonWriteOptions options_;
  std::vector<Level> levels_;
  std::string out_;
  std::size_t size_ = 0;
};

// The JSON text of a top-level record (the object itself, without a name). Runs the
// record's OnBeforeSerialize hooks, hence the non-const reference.
template <class T>
std::string ToJson(T& record, const JsonWriteOptions& options = {}) {
  JsonWriter writer(options);
  Visit(writer, std::string_view{}, record);
  return writer.Take();
}

}  // namespace engine
