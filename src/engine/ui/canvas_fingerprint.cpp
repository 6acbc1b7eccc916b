#include "engine/ui/canvas_fingerprint.h"

#include <bit>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_part_kinds.h"

namespace engine::ui {
namespace {

class Writer {
 public:
  explicit Writer(std::vector<std::uint64_t>& out) : out_(out) {}
  void Number(std::uint64_t value) { out_.push_back(value); }
  void Pointer(const void* p) { Number(reinterpret_cast<std::uintptr_t>(p)); }
  void Float(float f) { Number(std::bit_cast<std::uint32_t>(f)); }
  template <int N>
  void Floats(const float* values) {
    for (int i = 0; i < N; ++i)
      Float(values[i]);
  }
  void Vec2(const glm::vec2& v) { Floats<2>(&v.x); }
  void Vec3(const glm::vec3& v) { Floats<3>(&v.x); }
  void Quat(const glm::quat& q) {
    Float(q.x);
    Float(q.y);
    Float(q.z);
    Float(q.w);
  }
  void Matrix(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
      Floats<4>(&m[c].x);
  }

 private:
  std::vector<std::uint64_t>& out_;
};

// Walks what the layout walks (active children that carry a rectangle), writing what it
// reads. False on a part that makes the canvas laid out every frame.
bool Element(const SceneObject& object, Writer& w, std::vector<float>& settings) {
  w.Pointer(&object);
  w.Number(object.instanceId());
  const Transform& t = object.transform();
  w.Vec3(t.localPosition());
  w.Quat(t.localRotation());
  w.Vec3(t.localScale());
  w.Number(object.components().size());
  for (const auto& owned : object.components()) {
    const Component& c = *owned;
    w.Pointer(&c);
    w.Number((c.enabled() ? 1u : 0u) | (c.destroyed() ? 2u : 0u));
    const std::uint8_t kinds = UiPartKindsOf(c);
    if ((kinds & kUiWorldAnchor) != 0 && c.enabled() && !c.destroyed())
      return false;
    if ((kinds & kUiLayoutGroup) != 0) {
      settings.clear();
      if (!static_cast<const LayoutGroup&>(c).DescribeSettings(settings))
        return false;
      w.Number(settings.size());
      for (const float f : settings)
        w.Float(f);
    } else if ((kinds & kUiRect) != 0) {
      const auto& rect = static_cast<const RectTransform&>(c);
      w.Vec2(rect.anchorMin);
      w.Vec2(rect.anchorMax);
      w.Vec2(rect.pivot);
      w.Vec2(rect.anchoredPosition);
      w.Vec2(rect.sizeDelta);
      w.Float(rect.visualScale);
    } else if ((kinds & kUiCanvasGroup) != 0) {
      const auto& group = static_cast<const CanvasGroup&>(c);
      w.Float(group.alpha);
      w.Number((group.interactable ? 1u : 0u) | (group.blocksRaycasts ? 2u : 0u) |
               (group.ignoreParentGroups ? 4u : 0u));
    } else if ((kinds & kUiCanvas) != 0) {
      const auto* canvas = static_cast<const Canvas*>(&c);
      w.Number(static_cast<std::uint64_t>(canvas->renderMode));
      w.Float(canvas->referenceWidth);
    }
  }
  w.Number(object.childCount());
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    const SceneObject* child = object.GetChild(i);
    w.Pointer(child);
    if (child == nullptr)
      continue;
    w.Number(child->instanceId());
    const bool visited = child->activeSelf() && !child->destroyed();
    w.Number(visited ? 1u : 0u);
    if (!visited)
      continue;
    const bool isElement = [&] {
      for (const auto& owned : child->components()) {
        if (!owned->destroyed() && (UiPartKindsOf(*owned) & kUiRect) != 0)
          return true;
      }
      return false;
    }();
    if (isElement && !Element(*child, w, settings))
      return false;
  }
  return true;
}

}  // namespace

bool CanvasFingerprint::Take(const Canvas& canvas, const UiScreen& screen,
                             std::vector<std::uint64_t>& out) {
  out.clear();
  Writer w(out);
  w.Vec2(screen.size);
  w.Number(static_cast<std::uint64_t>(canvas.renderMode));
  w.Float(canvas.referenceWidth);
  w.Matrix(canvas.object().transform().localToWorldMatrix());
  std::vector<float> settings;
  return Element(canvas.object(), w, settings);
}

}  // namespace engine::ui
