#include "engine/content/content_checks.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/content/json_reader.h"

namespace engine::content {

namespace {

using Json = nlohmann::ordered_json;

// Follows the parser through the document so that, when it stops, the place where it
// stopped can be named as a JSON path.
class PathTracker final : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return Value(); }
  bool boolean(bool /*value*/) override { return Value(); }
  bool number_integer(number_integer_t /*value*/) override { return Value(); }
  bool number_unsigned(number_unsigned_t /*value*/) override { return Value(); }
  bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return Value(); }
  bool string(string_t& /*value*/) override { return Value(); }
  bool binary(binary_t& /*value*/) override { return Value(); }
  bool start_object(std::size_t /*size*/) override {
    levels_.push_back(Level{});
    return true;
  }
  bool key(string_t& name) override {
    levels_.back().key = name;
    return true;
  }
  bool end_object() override {
    levels_.pop_back();
    return Value();
  }
  bool start_array(std::size_t /*size*/) override {
    levels_.push_back(Level{true, 0, {}});
    return true;
  }
  bool end_array() override { return end_object(); }
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                   const nlohmann::detail::exception& /*error*/) override {
    return false;
  }

  [[nodiscard]] std::string Path() const {
    std::string path = "$";
    for (const Level& level : levels_) {
      if (level.array)
        path += fmt::format("[{}]", level.index);
      else if (!level.key.empty())
        path += "." + level.key;
    }
    return path;
  }

 private:
  struct Level {
    bool array = false;
    std::size_t index = 0;  // arrays: the element being read
    std::string key;        // objects: the member being read
  };
  bool Value() {
    if (!levels_.empty() && levels_.back().array)
      ++levels_.back().index;
    return true;
  }
  std::vector<Level> levels_;
};

}  // namespace

bool ParseJson(const std::string& text, Json& out, std::string& path, std::string& message) {
  std::string problem;
  if (engine::ParseJson(text, out, &problem))
    return true;
  // "number overflow parsing '1e400'": a number no double holds, so no field could; say
  // which value it is, as for any other field out of range.
  if (const std::size_t at = problem.find("number overflow parsing '"); at != std::string::npos) {
    PathTracker tracker;
    Json::sax_parse(text, &tracker);
    path = tracker.Path();
    const std::size_t open = problem.find('\'', at);
    const std::size_t close = problem.rfind('\'');
    const std::string number = close > open ? problem.substr(open + 1, close - open - 1)
                                            : std::string("a number too large");
    message = fmt::format("expected a number in the float range, found {}", number);
    return false;
  }
  path.clear();
  message = "not valid JSON: " + problem;
  return false;
}

std::vector<std::string> UnknownMembers(const Json& object,
                                        std::initializer_list<std::string_view> known) {
  std::vector<std::string> unknown;
  if (!object.is_object())
    return unknown;
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end())
      unknown.push_back(key);
  }
  return unknown;
}

std::vector<ContentError> CapErrorsPerFile(std::vector<ContentError> errors) {
  std::map<std::string, std::size_t> seen;
  std::vector<std::string> overflowing;  // in the order their errors first overflowed
  std::vector<ContentError> kept;
  kept.reserve(std::min(errors.size(), kMaxErrorsPerFile * 4));
  for (ContentError& e : errors) {
    const std::size_t count = ++seen[e.file];
    if (count <= kMaxErrorsPerFile)
      kept.push_back(std::move(e));
    else if (count == kMaxErrorsPerFile + 1)
      overflowing.push_back(e.file);
  }
  for (const std::string& file : overflowing) {
    kept.push_back(
        {file, "",
         fmt::format("… and {} more errors in this file", seen[file] - kMaxErrorsPerFile)});
  }
  return kept;
}

}  // namespace engine::content
