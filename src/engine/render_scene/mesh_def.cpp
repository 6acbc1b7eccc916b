/*
 * Turns an authored mesh description into vertex data and into a text key for sharing. Reading
 * goes through the reflect methods, which reject an unknown shape name; Build then makes either
 * the single shape or all the parts, placed and combined. The key is the JSON of the same
 * reflected fields, so a field left out of reflect would be missing from the key too.
 */
#include "engine/render_scene/mesh_def.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>
#include "engine/content/json_writer.h"

#include "engine/render/mesh_combiner.h"
#include "engine/render/mesh_primitives.h"

namespace engine {

namespace {

render::MeshData BuildShape(const MeshShape& s) {
  // Zero or a negative count picks the shape's own default: a sphere with both left at 0 gets 24
  // segments and 16 rings, a capsule 24 and 8.
  auto seg = [&](int fallback) { return s.segments > 0 ? s.segments : fallback; };
  auto rings = [&](int fallback) { return s.rings > 0 ? s.rings : fallback; };
  if (s.shape == "box")
    return render::MakeBox(s.size);
  if (s.shape == "roundedBox")
    return render::MakeRoundedBox(s.size, s.cornerRadius, seg(3));
  if (s.shape == "sphere")
    return render::MakeSphere(s.radius, seg(24), rings(16));
  if (s.shape == "cylinder")
    return render::MakeCylinder(s.radius, s.height, seg(24));
  if (s.shape == "capsule")
    return render::MakeCapsule(s.radius, s.height, seg(24), rings(8));
  if (s.shape == "cone")
    return render::MakeCone(s.radius, s.height, seg(24));
  if (s.shape == "plane")
    return render::MakePlane({s.size.x, s.size.z}, seg(1), rings(1));
  if (s.shape == "torus")
    return render::MakeTorus(s.radius, s.minorRadius, seg(32), rings(12));
  if (s.shape == "wedge")
    return render::MakeWedge(s.size);
  // Reached by a description filled in by code, which never went through the check in reflect.
  throw std::invalid_argument("unknown mesh shape '" + s.shape + "' (known: " + KnownMeshShapes() +
                              ")");
}

}  // namespace

// Kept by hand in step with kShapes in MeshShape::reflect and the chain in BuildShape; a new shape
// must be added to all three.
const char* KnownMeshShapes() {
  return "box, roundedBox, sphere, cylinder, capsule, cone, plane, torus, wedge";
}

void MeshShape::reflect(Visitor& v) {
  v("shape", shape);
  v("size", size);
  v("radius", radius);
  v("minorRadius", minorRadius);
  v("height", height);
  v("cornerRadius", cornerRadius);
  v("segments", segments, Range{0, kMaxSegments});
  v("rings", rings, Range{0, kMaxSegments});
  static constexpr std::string_view kShapes[] = {
      "box", "roundedBox", "sphere", "cylinder", "capsule", "cone", "plane", "torus", "wedge"};
  // Checked on reading only, so writing, and with it Key, does not throw here on an unknown name.
  if (v.reading() &&
      std::find(std::begin(kShapes), std::end(kShapes), shape) == std::end(kShapes)) {
    throw std::invalid_argument("unknown mesh shape '" + shape + "' (known: " + KnownMeshShapes() +
                                ")");
  }
}

void MeshPart::reflect(Visitor& v) {
  MeshShape::reflect(v);
  v("position", position);
  v("rotation", rotation);
  v("scale", scale);
  v("color", color);
}

void MeshDef::reflect(Visitor& v) {
  MeshShape::reflect(v);
  v("parts", parts);
}

render::MeshData MeshDef::Build() const {
  // With parts present the def's own shape fields are ignored, though they are still read and
  // still count in the key.
  if (parts.empty())
    return BuildShape(*this);
  std::vector<render::MeshData> built;
  built.reserve(parts.size());
  for (const MeshPart& part : parts)
    built.push_back(BuildShape(part));
  std::vector<render::MeshPart> placed;
  placed.reserve(parts.size());
  // A second loop, because `placed` points into `built`, which must not grow any more.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const MeshPart& p = parts[i];
    // Applied right to left: scale, then rotation, then position, so a part is scaled along its
    // own axes and its position is not scaled.
    const glm::mat4 transform = glm::translate(glm::mat4(1.0f), p.position) *
                                glm::mat4_cast(p.rotation) * glm::scale(glm::mat4(1.0f), p.scale);
    placed.push_back({&built[i], transform, p.color});
  }
  std::string error;
  render::MeshData combined = render::CombineMeshes(placed, &error);
  if (!error.empty())
    throw std::invalid_argument(error);
  return combined;
}

std::string MeshDef::Key() const {
  // reflect is not const, since the same method also reads, so a const def is written from a copy.
  MeshDef copy = *this;
  return ToJson(copy);
}

}  // namespace engine
