#pragma once
// What the content loader checks beyond the fields' own types and ranges: that a file can
// be read and parsed, which members an object or a file may hold, how big and how deep a
// tree of objects may grow, and how many errors one broken file may print. Every limit is
// far above what the shipped content uses and far below what would exhaust memory or the
// stack while the game builds its objects.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/asset_database.h"
#include "engine/content/reflect.h"

namespace engine::content {

// Objects in one template or scene, with the contents of the templates it uses copied in.
inline constexpr std::size_t kMaxObjectsPerTree = 100000;
// Levels of "children" below a root (the root is level 0).
inline constexpr int kMaxChildDepth = 64;
// Errors listed per file; the rest are counted in one line.
inline constexpr std::size_t kMaxErrorsPerFile = 50;
// Every component of an object's "position", "rotation" (degrees) and "scale".
inline constexpr Range kPositionRange{-100000, 100000};
inline constexpr Range kRotationRange{-3600, 3600};
inline constexpr Range kScaleRange{-1000, 1000};

// Parses a content file (nesting at most kMaxJsonDepth levels, see json_reader.h). On failure,
// `path` is the JSON path of the value that failed
// ("$.speed", empty when the text is not JSON at all) and `message` what was expected.
bool ParseJson(const std::string& text, nlohmann::ordered_json& out, std::string& path,
               std::string& message);

// The members of `object` not among `known`, in file order.
std::vector<std::string> UnknownMembers(const nlohmann::ordered_json& object,
                                        std::initializer_list<std::string_view> known);

// Keeps the first kMaxErrorsPerFile errors of each file, in their order, and ends the
// list with "… and N more errors" for each file that had more.
std::vector<ContentError> CapErrorsPerFile(std::vector<ContentError> errors);

}  // namespace engine::content
