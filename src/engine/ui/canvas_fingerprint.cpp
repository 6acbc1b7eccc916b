#include "engine/ui/canvas_fingerprint.h"

#include <cstring>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_part_kinds.h"

namespace engine::ui {
namespace {

// Writes the numbers, or compares them with a list written before and stops at the
// first difference (the common answer for a canvas that animates).
class Writer {
 public:
  explicit Writer(std::vector<std::uint64_t>& out) : out_(&out) {}
  explicit Writer(const std::vector<std::uint64_t>& reference) : reference_(&reference) {}

  void Number(std::uint64_t value) {
    if (out_ != nullptr) {
      out_->push_back(value);
    } else if (same_ && (at_ >= reference_->size() || (*reference_)[at_++] != value)) {
      same_ = false;
    }
  }
  // Comparing: whether every number so far matched (and stopping is worthwhile).
  [[nodiscard]] bool stillSame() const { return same_; }
  [[nodiscard]] bool matchedAll() const { return same_ && at_ == reference_->size(); }

  void Pointer(const void* p) { Number(reinterpret_cast<std::uintptr_t>(p)); }
  // memcpy rather than std::bit_cast: the web tool chain's library lacks it.
  void Float(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    Number(bits);
  }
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
  std::vector<std::uint64_t>* out_ = nullptr;
  const std::vector<std::uint64_t>* reference_ = nullptr;
  std::size_t at_ = 0;
  bool same_ = true;
};

enum class Walk { Element, NotAnElement, Uncheckable };

// Walks what the layout walks (active children that carry a rectangle), writing what it
// reads: the object, its components, and when it is an element, its children.
// The canvas's own object is walked into whether or not it has a rectangle (the layout
// visits its children either way).
Walk Object(const SceneObject& object, Writer& w, std::vector<float>& settings,
            bool isCanvasRoot = false) {
  w.Pointer(&object);
  w.Number(object.instanceId());
  w.Number(object.components().size());
  bool element = isCanvasRoot;
  for (const auto& owned : object.components()) {
    const Component& c = *owned;
    w.Pointer(&c);
    w.Number((c.enabled() ? 1u : 0u) | (c.destroyed() ? 2u : 0u));
    const std::uint8_t kinds = UiPartKindsOf(c);
    if (kinds == kUiNoPart || c.destroyed())
      continue;
    if ((kinds & kUiWorldAnchor) != 0 && c.enabled())
      return Walk::Uncheckable;
    if ((kinds & kUiLayoutGroup) != 0) {
      settings.clear();
      if (!static_cast<const LayoutGroup&>(c).DescribeSettings(settings))
        return Walk::Uncheckable;
      w.Number(settings.size());
      for (const float f : settings)
        w.Float(f);
    } else if ((kinds & kUiRect) != 0) {
      element = true;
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
      const auto& canvas = static_cast<const Canvas&>(c);
      w.Number(static_cast<std::uint64_t>(canvas.renderMode));
      w.Float(canvas.referenceWidth);
      w.Float(canvas.referenceHeight);
      w.Number(canvas.safeArea ? 1u : 0u);
      w.Float(canvas.reservedBottom);
    }
  }
  if (!element)
    return Walk::NotAnElement;
  const Transform& t = object.transform();
  w.Vec3(t.localPosition());
  w.Quat(t.localRotation());
  w.Vec3(t.localScale());
  w.Number(object.childCount());
  for (std::size_t i = 0; i < object.childCount() && w.stillSame(); ++i) {
    const SceneObject* child = object.GetChild(i);
    w.Pointer(child);
    if (child == nullptr)
      continue;
    const bool visited = child->activeSelf() && !child->destroyed();
    w.Number(visited ? 1u : 0u);
    if (visited && Object(*child, w, settings) == Walk::Uncheckable)
      return Walk::Uncheckable;
  }
  return Walk::Element;
}

bool Walked(const Canvas& canvas, const UiScreen& screen, Writer& w) {
  w.Vec2(screen.size);
  w.Number(static_cast<std::uint64_t>(canvas.renderMode));
  w.Float(canvas.referenceWidth);
  w.Float(canvas.referenceHeight);
  w.Number(canvas.safeArea ? 1u : 0u);
  w.Float(canvas.reservedBottom);
  w.Matrix(canvas.object().transform().localToWorldMatrix());
  std::vector<float> settings;
  return Object(canvas.object(), w, settings, true) != Walk::Uncheckable;
}

}  // namespace

bool CanvasFingerprint::Take(const Canvas& canvas, const UiScreen& screen,
                             std::vector<std::uint64_t>& out) {
  out.clear();
  Writer w(out);
  return Walked(canvas, screen, w);
}

bool CanvasFingerprint::Matches(const Canvas& canvas, const UiScreen& screen,
                                const std::vector<std::uint64_t>& fingerprint) {
  if (fingerprint.empty())
    return false;
  Writer w(fingerprint);
  return Walked(canvas, screen, w) && w.matchedAll();
}

}  // namespace engine::ui
