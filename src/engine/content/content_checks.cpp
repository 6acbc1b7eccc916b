#include "engine/content/content_checks.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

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

bool ReadFile(const std::filesystem::path& path, std::string& text, std::string& error) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (file == nullptr) {
    error = fmt::format("cannot read the file: {}", std::strerror(errno));
    return false;
  }
  text.clear();
  char buffer[1 << 14];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
    text.append(buffer, got);
  if (std::ferror(file.get()) != 0) {
    error = fmt::format("cannot read the file: {}", std::strerror(errno));
    return false;
  }
  return true;
}

bool ParseJson(const std::string& text, Json& out, std::string& path, std::string& message) {
  try {
    out = Json::parse(text);
    return true;
  } catch (const Json::out_of_range& e) {
    // "number overflow parsing '1e400'": a number no double holds, so no field could.
    PathTracker tracker;
    Json::sax_parse(text, &tracker);
    path = tracker.Path();
    std::string_view what = e.what();
    const std::size_t open = what.find('\'');
    const std::size_t close = what.rfind('\'');
    const std::string_view number = open != std::string_view::npos && close > open
                                        ? what.substr(open + 1, close - open - 1)
                                        : std::string_view("a number too large");
    message = fmt::format("expected a number in the float range, found {}", number);
  } catch (const Json::exception& e) {
    path.clear();
    message = std::string("not valid JSON: ") + e.what();
  }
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
