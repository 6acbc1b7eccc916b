#pragma once
// Reads a reflected record from JSON: content files and the saved record. Reading never
// stops at the first problem: every wrong value is reported with its JSON path, so a
// content author sees all mistakes of a file at once.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/reflect.h"

namespace engine {

// How references are read; provided by whoever resolves them (the content loader).
class JsonReferenceReader {
 public:
  virtual ~JsonReferenceReader() = default;
  // Each returns an error text (what was expected) or empty on success.
  virtual std::string ReadRef(const nlohmann::ordered_json& value, RefBase& ref) = 0;
  virtual std::string ReadAssetRef(const nlohmann::ordered_json& value, AssetRefBase& ref) = 0;
  virtual std::string ReadCallList(const nlohmann::ordered_json& value, CallList& calls) = 0;
};

// How deep arrays and objects may nest in a document we read. Real files nest a few dozen
// levels at most (the player template, the deepest content file, has 33); anything deeper is
// refused before a tree that could exhaust the stack of whatever walks it is ever built.
inline constexpr std::size_t kMaxJsonDepth = 256;

// Parses JSON text into `out` in time linear in its length, however many members an object
// has: a repeated member name keeps its first place and takes the last value, as nlohmann's
// own parser does. False, with what is wrong and where in `error` ("parse error at line 1,
// column 7: ..." or "nested deeper than 256 levels at line 3, column 12"), when the text is
// not JSON or nests deeper than kMaxJsonDepth; `out` is then null.
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string* error);
bool ParseJson(std::string_view text, nlohmann::json& out, std::string* error);

struct ReadError {
  // Where: "$.inventory.keys[2].type"; "$" is the document. Empty when the text could not
  // be parsed at all (the message then gives line and column).
  std::string path;
  // What was expected and what was found, or the text of an error a record raised.
  std::string message;
  // "path: message" (just the message when there is no path).
  [[nodiscard]] std::string ToString() const;
};

struct ReadResult {
  // Every problem, in the order the record lists its fields. The record may be partly
  // updated when there are any.
  std::vector<ReadError> errors;
  [[nodiscard]] bool ok() const { return errors.empty(); }
  explicit operator bool() const { return ok(); }
  // All errors, one per line.
  [[nodiscard]] std::string Message() const;
};

// Members are matched by name: an absent member leaves its field as it is, members the
// record does not have are ignored (unless unknown fields are reported, see below). A value
// of the wrong JSON type is reported and leaves the field as it is. Integer fields take JSON
// integers only (range-checked); float fields take any number; strings take strings only;
// vectors take arrays of exactly their size; rotations take Euler degrees [x,y,z]. A field
// listed with a Range refuses numbers outside it the same way. The top-level record is
// begun with an empty name.
class JsonReader final : public Visitor {
 public:
  // `root` and `references` must outlive the reader; without `references`, every
  // reference present in the document is an error.
  explicit JsonReader(const nlohmann::ordered_json& root,
                      JsonReferenceReader* references = nullptr);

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

  // From now on, every member of a record that no field of the record took is reported
  // as "unknown field 'x'" when the record ends (a misspelt name is otherwise silently
  // ignored). `takenElsewhere` names members of the top-level record that whoever
  // started the read consumes itself (such as "type"); the views must outlive the reader.
  void ReportUnknownFields(std::vector<std::string_view> takenElsewhere = {});

  [[nodiscard]] const std::vector<ReadError>& errors() const { return errors_; }
  [[nodiscard]] bool ok() const { return errors_.empty(); }
  std::vector<ReadError> TakeErrors();

  // The path of the value last looked up, or right after a record was closed, that
  // record's path. Names the place of an error a record or a hook raised.
  [[nodiscard]] std::string CurrentPath() const;
  void AddError(std::string path, std::string message);

 private:
  // How a value is reached from its container: ".key", "[index]", or nothing (the root).
  struct Step {
    std::string_view key;  // points into the document
    std::size_t index = 0;
    enum class Kind : unsigned char { Root, Key, Index } kind = Kind::Root;
  };
  struct Found {
    const nlohmann::ordered_json* value = nullptr;
    Step step;
  };
  struct Frame {
    const nlohmann::ordered_json* node;
    Step step;
    std::size_t next = 0;  // arrays: the element the next visit reads
    // Objects, while unknown fields are reported: which members a field took, by position.
    std::vector<bool> taken;
  };

  Found Lookup(std::string_view name);
  [[nodiscard]] std::string PathOf(const Step& last) const;
  void Mismatch(const Found& found, std::string_view expected);
  // False (with the error recorded) when the field's Range refuses `number`.
  bool WithinRange(const nlohmann::ordered_json& number, const Step& step, bool integral);
  void PushFrame(const Found& found);
  void ReportUntaken(const Frame& frame);
  template <int N>
  bool ReadFloats(const Found& found, float (&out)[N]);
  template <class Hook>
  void ReadReference(std::string_view name, Hook hook);

  const nlohmann::ordered_json* root_;
  JsonReferenceReader* references_;
  std::vector<Frame> frames_;
  Step current_;  // last step taken below the open frames, for CurrentPath
  std::vector<ReadError> errors_;
  bool reportUnknown_ = false;
  std::vector<std::string_view> takenElsewhere_;
};

namespace detail {
using VisitRecordFn = void (*)(Visitor& visitor, void* record);
// Runs `visit` under a reader; errors a record raises become part of the result.
ReadResult ReadDocument(const nlohmann::ordered_json& root, JsonReferenceReader* references,
                        VisitRecordFn visit, void* record);
// As ReadDocument, reporting unknown fields (see JsonReader::ReportUnknownFields): content
// is read this way, the saved record is not (a newer version's members must survive).
ReadResult ReadDocumentStrict(const nlohmann::ordered_json& root, JsonReferenceReader* references,
                              VisitRecordFn visit, void* record,
                              std::vector<std::string_view> takenElsewhere);
ReadResult ReadText(std::string_view text, JsonReferenceReader* references, VisitRecordFn visit,
                    void* record);
template <class T>
void VisitTopLevel(Visitor& visitor, void* record) {
  Visit(visitor, std::string_view{}, *static_cast<T*>(record));
}
}  // namespace detail

// Reads a top-level record from a parsed document. An exception thrown while reading
// (for example by a record's OnAfterDeserialize) ends the read and becomes an error
// carrying the exception's text; none escapes.
template <class T>
ReadResult ReadJson(const nlohmann::ordered_json& root, T& record,
                    JsonReferenceReader* references = nullptr) {
  return detail::ReadDocument(root, references, &detail::VisitTopLevel<T>, &record);
}

// Parses `text` (see ParseJson) and reads a top-level record from it, as ReadJson. Text that
// is not JSON or nests too deeply fails with one error naming line and column; the record is
// then untouched.
template <class T>
ReadResult FromJson(std::string_view text, T& record, JsonReferenceReader* references = nullptr) {
  return detail::ReadText(text, references, &detail::VisitTopLevel<T>, &record);
}

}  // namespace engine
