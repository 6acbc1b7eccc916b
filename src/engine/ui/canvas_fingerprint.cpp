#include "engine/ui/canvas_fingerprint.h"

#include <cstdint>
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

// The numbers of a fingerprint, written (Recorder) or compared with a list written before
// (Comparer, which stops caring at the first difference: the common answer for a canvas
// that animates). Both walk the same code, so they see the same numbers; each is its own
// type so the walk, run for every canvas every frame, asks no question per number.
template <class Self>
class Numbers {
 public:
  void Pointer(const void* p) { self().Number(reinterpret_cast<std::uintptr_t>(p)); }
  // memcpy rather than std::bit_cast: the web tool chain's library lacks it.
  void Float(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    self().Number(bits);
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
  Self& self() { return static_cast<Self&>(*this); }
};

class Recorder : public Numbers<Recorder> {
 public:
  explicit Recorder(std::vector<std::uint64_t>& out) : out_(&out) {}
  void Number(std::uint64_t value) { out_->push_back(value); }
  [[nodiscard]] static bool stillSame() { return true; }

 private:
  std::vector<std::uint64_t>* out_;
};

class Comparer : public Numbers<Comparer> {
 public:
  explicit Comparer(const std::vector<std::uint64_t>& reference)
      : at_(reference.data()), end_(reference.data() + reference.size()) {}
  void Number(std::uint64_t value) {
    if (at_ != end_ && *at_ == value) {
      ++at_;
    } else {
      end_ = at_ = nullptr;  // differs: every later number fails too
      same_ = false;
    }
  }
  // Whether every number so far matched (and going on is worthwhile).
  [[nodiscard]] bool stillSame() const { return same_; }
  [[nodiscard]] bool matchedAll() const { return same_ && at_ == end_; }

 private:
  const std::uint64_t* at_;
  const std::uint64_t* end_;
  bool same_ = true;
};

enum class Walk { Element, NotAnElement, Uncheckable };

// Walks what the layout walks (active children that carry a rectangle), writing what it
// reads: the object, its components, and when it is an element, its children.
// The canvas's own object is walked into whether or not it has a rectangle (the layout
// visits its children either way).
template <class Writer>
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

template <class Writer>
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
  Recorder w(out);
  return Walked(canvas, screen, w);
}

bool CanvasFingerprint::Matches(const Canvas& canvas, const UiScreen& screen,
                                const std::vector<std::uint64_t>& fingerprint) {
  if (fingerprint.empty())
    return false;
  Comparer w(fingerprint);
  return Walked(canvas, screen, w) && w.matchedAll();
}

}  // namespace engine::ui
