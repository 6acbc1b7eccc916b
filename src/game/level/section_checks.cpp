/*
 * Checks the section files for layouts that treat a runner unfairly: loss carpets that cannot be
 * passed and thresholds without a gain carpet before them. CheckSections reads each file's JSON,
 * SectionReader flattens the object tree into a SectionShape of boxes in section coordinates, and
 * the two checks append messages to a shared error list. Geometry is treated as axis-aligned, so
 * rotated objects are left out of the shape.
 */
#include "game/level/section_checks.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <fmt/format.h>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using Json = nlohmann::json;

constexpr float kBodyHeight = 1.8f;      // the runner's capsule, feet to head
constexpr float kFloorTolerance = 0.3f;  // a floor this close under a carpet carries it
constexpr float kSliceStep = 0.25f;      // the carpets are checked every this many units
// What follows the prefix is a path below the content's items folder, without its extension.
constexpr const char* kItemPrefix = "@items/";

// An axis-aligned box stored as centre and full size; the edges lie half a size away, so a centre
// of 2 and a width of 3 span 0.5 to 3.5.
struct Box {
  std::string name;
  glm::vec3 centre{0.0f};
  glm::vec3 size{0.0f};
  [[nodiscard]] float minX() const { return centre.x - size.x / 2; }
  [[nodiscard]] float maxX() const { return centre.x + size.x / 2; }
  [[nodiscard]] float minY() const { return centre.y - size.y / 2; }
  [[nodiscard]] float maxY() const { return centre.y + size.y / 2; }
  [[nodiscard]] float minZ() const { return centre.z - size.z / 2; }
  [[nodiscard]] float maxZ() const { return centre.z + size.z / 2; }
};

// A gain carpet counts as a chance before a threshold; the others are tested for a free lane.
struct Carpet {
  Box box;
  bool gain = false;
};

struct Threshold {
  std::string name;
  float z = 0;
};

// The flattened section: all positions are summed down from the root, so boxes from different
// objects can be compared directly.
struct SectionShape {
  std::vector<Box> floors;
  std::vector<Box> walls;
  std::vector<Carpet> carpets;
  std::vector<Threshold> thresholds;
};

// Parsing runs with exceptions off, so malformed text comes back as a discarded value and yields
// nullopt, just like a file that cannot be opened.
std::optional<Json> ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in)
    return std::nullopt;
  Json json = Json::parse(in, nullptr, false);
  if (json.is_discarded())
    return std::nullopt;
  return json;
}

// All or nothing: a missing key, a length other than 3 or one non-number gives the whole fallback,
// never a mix of both.
glm::vec3 Vec3(const Json& node, const char* key, glm::vec3 fallback) {
  const auto it = node.find(key);
  if (it == node.end() || !it->is_array() || it->size() != 3)
    return fallback;
  for (const Json& v : *it) {
    if (!v.is_number())
      return fallback;
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

bool Rotated(const Json& node) {
  const glm::vec3 r = Vec3(node, "rotation", glm::vec3(0.0f));
  return r != glm::vec3(0.0f);
}

// Returns the first component of that type as a pointer into `node`, so it is valid only while
// that JSON lives unchanged.
const Json* FindComponent(const Json& node, const char* type) {
  const auto it = node.find("components");
  if (it == node.end() || !it->is_array())
    return nullptr;
  for (const Json& c : *it) {
    if (c.is_object() && c.value("type", std::string()) == type)
      return &c;
  }
  return nullptr;
}

// The trigger or solid box of an object placed at `at`, in section coordinates.
std::optional<Box> BoxOf(const Json& node, const glm::vec3& at, const std::string& name) {
  // A collider without a center sits on the object, and one without a size is a unit cube. An
  // object at x 4 with center x 1 gets a box centred at x 5.
  const Json* collider = FindComponent(node, "BoxCollider");
  if (collider == nullptr)
    return std::nullopt;
  return Box{name, at + Vec3(*collider, "center", glm::vec3(0.0f)),
             Vec3(*collider, "size", glm::vec3(1.0f))};
}

// Turns section trees into shapes and keeps the item files it has loaded, so an item placed in
// many sections is read once per reader.
class SectionReader {
 public:
  explicit SectionReader(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

  SectionShape Read(const Json& root) {
    SectionShape shape;
    Walk(root, glm::vec3(0.0f), false, shape);
    return shape;
  }

 private:
  // The reference must start with kItemPrefix, which Walk checks first. A failed read is cached as
  // null JSON and not tried again. Returned pointers stay valid as the cache grows, because a
  // std::map does not move its elements on insertion.
  const Json* Item(const std::string& reference) {
    auto it = items_.find(reference);
    if (it == items_.end()) {
      const std::string relative = reference.substr(std::string(kItemPrefix).size()) + ".json";
      std::optional<Json> file = ReadJson(contentDir_ / "items" / relative);
      it = items_.emplace(reference, file ? std::move(*file) : Json()).first;
    }
    const Json& file = it->second;
    return file.is_object() && file.contains("root") ? &file["root"] : nullptr;
  }

  void PlacedItem(const Json& item, const glm::vec3& at, const std::string& name,
                  SectionShape& shape) {
    // Only components on the item's root are examined, not those of its children. One item can
    // supply both a carpet and a threshold.
    if (const Json* zone = FindComponent(item, "ContinuePickUpZone")) {
      if (std::optional<Box> box = BoxOf(item, at, name))
        shape.carpets.push_back({*box, zone->value("typeItem", 0) == 1});
    }
    if (FindComponent(item, "ThresholdRichZone") != nullptr)
      shape.thresholds.push_back({name, at.z});
  }

  // Depth-first walk that adds up positions. Rotation is passed down as a flag because summed
  // offsets no longer hold below a rotated parent, so nothing beneath one is recorded.
  void Walk(const Json& node, const glm::vec3& parent, bool parentRotated, SectionShape& shape) {
    if (!node.is_object())
      return;
    const glm::vec3 at = parent + Vec3(node, "position", glm::vec3(0.0f));
    const bool rotated = parentRotated || Rotated(node);
    const std::string name = node.value("name", std::string("?"));
    if (const auto t = node.find("template"); t != node.end() && t->is_string()) {
      const std::string reference = t->get<std::string>();
      if (reference.starts_with(kItemPrefix) && !rotated) {
        if (const Json* item = Item(reference))
          PlacedItem(*item, at, name, shape);
      }
      // A node that places a template ends its branch here, whether or not the template was an
      // item that could be read; its own collider and children are not looked at.
      return;
    }
    const std::string layer = node.value("layer", std::string());
    const Json* collider = FindComponent(node, "BoxCollider");
    // Triggers are skipped because they neither carry nor stop a runner.
    if (collider != nullptr && !rotated && !collider->value("isTrigger", false)) {
      if (std::optional<Box> box = BoxOf(node, at, name)) {
        if (layer == "Ground")
          shape.floors.push_back(*box);
        else if (layer == "Wall")
          shape.walls.push_back(*box);
      }
    }
    if (const auto children = node.find("children");
        children != node.end() && children->is_array()) {
      for (const Json& child : *children)
        Walk(child, at, rotated, shape);
    }
  }

  std::filesystem::path contentDir_;
  std::map<std::string, Json> items_;
};

struct Span {
  float from = 0;
  float to = 0;
};

// The stretches of floor at the carpet's height across z, walls that reach a runner
// standing there taken out.
std::vector<Span> Walkable(const SectionShape& shape, float y, float z) {
  std::vector<Span> spans;
  for (const Box& floor : shape.floors) {
    if (z >= floor.minZ() && z <= floor.maxZ() && std::abs(floor.maxY() - y) <= kFloorTolerance)
      spans.push_back({floor.minX(), floor.maxX()});
  }
  // Sorting by start lets a single pass merge the spans, since each one can only touch the last
  // merged span.
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.from < b.from; });
  std::vector<Span> merged;
  for (const Span& s : spans) {
    // Floors that touch or overlap become one stretch: -3 to 0 and 0 to 3 give -3 to 3, so a seam
    // does not count as an edge. The max keeps a short floor inside a longer one from shrinking
    // it.
    if (!merged.empty() && s.from <= merged.back().to)
      merged.back().to = std::max(merged.back().to, s.to);
    else
      merged.push_back(s);
  }
  for (const Box& wall : shape.walls) {
    // Walls count only where they meet the runner's body: one whose top is at most 0.05 above the
    // floor height, or whose bottom is at 1.8 above it or higher, is ignored.
    if (z < wall.minZ() || z > wall.maxZ() || wall.maxY() <= y + 0.05f ||
        wall.minY() >= y + kBodyHeight)
      continue;
    std::vector<Span> cut;
    for (const Span& s : merged) {
      if (wall.maxX() <= s.from || wall.minX() >= s.to) {
        cut.push_back(s);
        continue;
      }
      // Up to two pieces survive: a wall from -0.5 to 0.5 splits -3 to 3 into -3 to -0.5 and 0.5
      // to 3, while a wall covering the span leaves none.
      if (wall.minX() > s.from)
        cut.push_back({s.from, wall.minX()});
      if (wall.maxX() < s.to)
        cut.push_back({wall.maxX(), s.to});
    }
    merged = std::move(cut);
  }
  return merged;
}

// The widest free strip beside the carpet in the stretch of floor it lies on; nullopt
// when the carpet lies on no floor at this z.
std::optional<float> FreeBeside(const SectionShape& shape, const Box& carpet, float z) {
  const float y = carpet.minY();
  const float centre = carpet.centre.x;
  for (const Span& s : Walkable(shape, y, z)) {
    if (centre < s.from || centre > s.to)
      continue;
    // On a floor from -3 to 3, a carpet from -1 to 2 leaves 2 on the left and 1 on the right, so 2
    // is returned. The 0 covers a carpet overhanging both sides.
    return std::max({0.0f, carpet.minX() - s.from, s.to - carpet.maxX()});
  }
  return std::nullopt;
}

void CheckCarpets(const SectionShape& shape, const std::string& where,
                  std::vector<std::string>& errors) {
  for (const Carpet& carpet : shape.carpets) {
    if (carpet.gain)
      continue;
    const Box& box = carpet.box;
    std::optional<float> narrowest;
    float at = 0;
    // The small margin keeps the last slice when repeated float additions drift just past the far
    // edge; a carpet 2 deep is checked at 9 slices.
    for (float z = box.minZ(); z <= box.maxZ() + 1e-4f; z += kSliceStep) {
      const std::optional<float> free = FreeBeside(shape, box, z);
      // Slices without floor under the carpet's centre are passed over, so a carpet that lies on
      // no floor at all raises no error. One message reports the tightest slice.
      if (free && (!narrowest || *free < *narrowest)) {
        narrowest = free;
        at = z;
      }
    }
    if (narrowest && *narrowest < kMinFreeLane) {
      errors.push_back(fmt::format(
          "{}: {}: the loss carpet ({:.1f} wide) leaves no free lane beside it: at z {:.2f} "
          "{:.2f} of track is left between the walls, a runner needs {:.1f}",
          where, box.name, box.size.x, at, *narrowest, kMinFreeLane));
    }
  }
}

void CheckThresholds(const SectionShape& shape, const std::string& where,
                     std::vector<std::string>& errors) {
  for (const Threshold& threshold : shape.thresholds) {
    // Only the carpet's near edge has to come before the threshold: centred at z 10 with depth 4
    // it begins at 8, which is enough for a threshold at 9.
    const bool chance =
        std::any_of(shape.carpets.begin(), shape.carpets.end(),
                    [&](const Carpet& c) { return c.gain && c.box.minZ() < threshold.z; });
    if (!chance) {
      errors.push_back(fmt::format(
          "{}: {}: the threshold at z {:.2f} has no gain carpet before it in its section: a "
          "runner who arrives poor has no chance to qualify",
          where, threshold.name, threshold.z));
    }
  }
}

}  // namespace

std::vector<std::string> CheckSections(const std::filesystem::path& contentDir) {
  std::vector<std::string> errors;
  const std::filesystem::path folder = contentDir / "sections";
  std::error_code ec;
  // A missing folder means there is nothing to check; the error code overload reports this without
  // throwing.
  if (!std::filesystem::is_directory(folder, ec))
    return errors;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  }
  // Directory order is unspecified, so sorting keeps the messages in the same order from run to
  // run.
  std::sort(files.begin(), files.end());
  // One reader serves all files, so its item cache carries over from section to section.
  SectionReader reader(contentDir);
  for (const std::filesystem::path& file : files) {
    const std::string where = "sections/" + file.filename().string();
    const std::optional<Json> json = ReadJson(file);
    // An unreadable file is reported by the loader already.
    if (!json || !json->is_object() || !json->contains("root"))
      continue;
    const SectionShape shape = reader.Read((*json)["root"]);
    CheckCarpets(shape, where, errors);
    CheckThresholds(shape, where, errors);
  }
  return errors;
}

}  // namespace game
