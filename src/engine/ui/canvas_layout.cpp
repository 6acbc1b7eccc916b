/*
 * Lays out the root canvases from the top down, and skips a canvas whose inputs match those of a
 * settled layout. Run picks the roots, Layout decides by fingerprint whether work is needed, and
 * LayoutNow sets the canvas's own rectangle and matrix before recursing through VisitChildren and
 * VisitElement. On the way down, ShapeChildren folds groups and masks into an Inherited state, and
 * Record appends each element to the canvas's lists, parents before children. Clip rectangles sit
 * in one list per canvas and are referred to by index, with -1 for none.
 */
#include "engine/ui/canvas_layout.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_fingerprint.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_part_kinds.h"
#include "engine/ui/world_anchor.h"

namespace engine::ui {
namespace {

// The visual scale enters only this matrix and not the transform, so it enlarges the element and
// its subtree on screen without changing any rectangle the layout computes.
glm::mat4 LocalMatrix(const Transform& t, float visualScale) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), t.localPosition());
  m *= glm::mat4_cast(t.localRotation());
  return glm::scale(m, t.localScale() * visualScale);
}

// After a change, a canvas is laid out this many frames without being checked.
constexpr int kUncheckedFramesAfterAChange = 8;

// Only an enabled canvas above takes the root role away; under a disabled one, this canvas is
// still laid out on its own.
bool IsRootCanvas(const Canvas& canvas) {
  if (!canvas.isActiveAndEnabled())
    return false;
  for (const SceneObject* o = canvas.object().parent(); o != nullptr; o = o->parent()) {
    for (const auto& owned : o->components()) {
      // The first canvas of the object decides, as GetComponent<Canvas> would.
      if (!owned->destroyed() && (UiPartKindsOf(*owned) & kUiCanvas) != 0) {
        if (owned->enabled())
          return false;
        break;
      }
    }
  }
  return true;
}

}  // namespace

// The UI parts of one object, found in one walk over its components.
struct CanvasLayout::Parts {
  RectTransform* rect = nullptr;
  CanvasGroup* group = nullptr;
  RectMask* mask = nullptr;
  LayoutGroup* layout = nullptr;
  WorldAnchor* anchor = nullptr;
};

CanvasLayout::Parts CanvasLayout::FindParts(const SceneObject& object) {
  Parts p;
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    if (c->destroyed())
      continue;
    const std::uint8_t kinds = UiPartKindsOf(*c);
    // The rectangle is tested before the enabled flag, so a disabled RectTransform still places
    // its element, while the other parts count only when enabled.
    if ((kinds & kUiRect) != 0) {
      p.rect = static_cast<RectTransform*>(c);
    } else if (!c->enabled()) {
      continue;
    } else if ((kinds & kUiCanvasGroup) != 0) {
      p.group = static_cast<CanvasGroup*>(c);
    } else if ((kinds & kUiMask) != 0) {
      p.mask = static_cast<RectMask*>(c);
    } else if ((kinds & kUiWorldAnchor) != 0) {
      p.anchor = static_cast<WorldAnchor*>(c);
    } else if ((kinds & kUiLayoutGroup) != 0) {
      p.layout = static_cast<LayoutGroup*>(c);
    }
  }
  return p;
}

// Appends without clearing `out`, and leaves out children that have no RectTransform. Each child
// contributes one rectangle at most.
void CollectRectChildren(const SceneObject& object, std::vector<RectTransform*>& out) {
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    const SceneObject* child = object.GetChild(i);
    if (child == nullptr || !child->activeSelf() || child->destroyed())
      continue;
    for (const auto& owned : child->components()) {
      if (!owned->destroyed() && (UiPartKindsOf(*owned) & kUiRect) != 0) {
        out.push_back(static_cast<RectTransform*>(owned.get()));
        break;
      }
    }
  }
}

CanvasList CanvasLayout::Run(Engine& engine, const UiScreen& screen) {
  CanvasList list;
  for (Canvas* canvas : engine.ComponentsOfType<Canvas>()) {
    if (!IsRootCanvas(*canvas))
      continue;
    Layout(*canvas, screen);
    (canvas->isWorld() ? list.world : list.screen).push_back(canvas);
  }
  // Orders by sortOrder and breaks ties by sequence: (0, 7), (0, 3), (-1, 9) become (-1, 9), (0,
  // 3), (0, 7). World canvases keep the order in which the engine listed them.
  std::stable_sort(list.screen.begin(), list.screen.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder)
      return a->sortOrder < b->sortOrder;
    return a->sequence() < b->sequence();
  });
  return list;
}

void CanvasLayout::Layout(Canvas& canvas, const UiScreen& screen) {
  // The fingerprint only ever decides to skip a layout: laying out is always right.
  if (canvas.uncheckedFrames_ > 0) {
    --canvas.uncheckedFrames_;
    canvas.layoutSettled_ = false;
    canvas.fingerprint_.clear();
    LayoutNow(canvas, screen);
    return;
  }
  // This comparison has to come before LayoutNow, which writes transforms and sizes that the
  // fingerprint itself reads.
  const bool unchanged = CanvasFingerprint::Matches(canvas, screen, canvas.fingerprint_);
  // Nothing it reads changed since a layout that changed nothing: that layout stands.
  if (unchanged && canvas.layoutSettled_)
    return;
  // An empty fingerprint means there is nothing to compare with, as on a first layout, so it does
  // not count as a change and starts no unchecked stretch.
  if (!unchanged && !canvas.fingerprint_.empty())
    canvas.uncheckedFrames_ = kUncheckedFramesAfterAChange;  // it changed: it may animate
  LayoutNow(canvas, screen);
  std::vector<std::uint64_t>& after = canvas.nextFingerprint_;
  // A failed Take leaves `after` incomplete, so nothing is kept to compare with. The unchecked
  // stretch also saves trying again on each call.
  if (!CanvasFingerprint::Take(canvas, screen, after)) {
    canvas.layoutSettled_ = false;
    canvas.fingerprint_.clear();
    canvas.uncheckedFrames_ = kUncheckedFramesAfterAChange;
    return;
  }
  // Settled: what this layout read was what the last one left, and it left it unchanged.
  canvas.layoutSettled_ = unchanged && after == canvas.fingerprint_;
  // Swapping lets the two vectors trade buffers, so their memory is reused from one check to the
  // next.
  canvas.fingerprint_.swap(after);
}

void CanvasLayout::LayoutNow(Canvas& canvas, const UiScreen& screen) {
  // Draw orders and clip indices are taken from the sizes of these lists, so they must be empty
  // before the first element is recorded.
  canvas.elements_.clear();
  canvas.graphics_.clear();
  canvas.clips_.clear();
  SceneObject& root = canvas.object();
  Transform& transform = root.transform();
  const Parts parts = FindParts(root);
  glm::mat4 matrix(1.0f);
  UiRect rect;
  if (canvas.isWorld()) {
    canvas.scaleFactor_ = 1.0f;
    const glm::vec2 size = parts.rect != nullptr ? parts.rect->sizeDelta : glm::vec2(100.0f);
    const glm::vec2 pivot = parts.rect != nullptr ? parts.rect->pivot : glm::vec2(0.5f);
    // The rectangle is placed so that the pivot falls on the object's origin: 200 by 100 with a
    // centred pivot starts at (-100, -50).
    rect = {-size * pivot, size};
    matrix = transform.localToWorldMatrix();
  } else {
    const float factor =
        ScreenScaleFactor(screen.size, canvas.referenceWidth, canvas.referenceHeight);
    canvas.scaleFactor_ = factor;
    // Canvas units are pixels divided by the factor: a 1080 by 1920 screen at factor 2 gives 540
    // by 960 units, starting at (-270, -480).
    const glm::vec2 size = screen.size / factor;
    rect = {-size * 0.5f, size};
    if (canvas.safeArea) {
      // The children live above the banner's strip; what is left is never below nothing.
      const float reserved = std::clamp(canvas.reservedBottom, 0.0f, size.y);
      // With 540 by 960 units and 60 reserved, the bottom edge rises from -480 to -420 and the
      // height falls to 900, so the top edge stays at 480.
      rect = {glm::vec2(-size.x * 0.5f, -size.y * 0.5f + reserved),
              glm::vec2(size.x, size.y - reserved)};
    }
    // Screen canvases keep the convention the game relies on: UI world positions are
    // screen pixels, the canvas sits on the screen's centre, scaled by the factor.
    transform.SetPosition(glm::vec3(screen.size * 0.5f, 0.0f));
    transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(factor));
    // Built from the screen alone rather than read back from the transform, so objects above the
    // canvas do not enter the matrix.
    matrix = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(screen.size * 0.5f, 0.0f)),
                        glm::vec3(factor));
    // The root's own RectTransform is given the full canvas size, while its children are placed
    // against `rect`, which may lack the reserved strip.
    if (parts.rect != nullptr) {
      parts.rect->SetAnchors(
          {glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.0f), size});
    }
  }
  canvas.rect_ = rect;
  canvas.uiMatrix_ = matrix;

  Inherited state;
  if (parts.rect != nullptr) {
    RectTransform& r = *parts.rect;
    r.rect_ = rect;
    r.uiMatrix_ = matrix;
    r.canvas_ = &canvas;
  }
  // The root goes through the same steps as any element, except that its layout group's fit flags
  // are not read, as the canvas sets its size.
  ShapeChildren(canvas, root, parts, rect, matrix, state);
  if (parts.rect != nullptr)
    Record(canvas, root, *parts.rect, state);
  VisitChildren(canvas, root, rect, matrix, state, screen);
}

// The state must already have passed through ShapeChildren, so the element's own group counts for
// it. It takes ownClip rather than clip, and its draw order is its index in elements_. Several
// graphics on one object follow component order.
void CanvasLayout::Record(Canvas& canvas, const SceneObject& object, RectTransform& rect,
                          const Inherited& state) {
  rect.canvas_ = &canvas;
  rect.groupAlpha_ = state.alpha;
  rect.groupInteractable_ = state.interactable;
  rect.groupBlocksRaycasts_ = state.blocksRaycasts;
  rect.clip_ = state.ownClip;
  rect.drawOrder_ = static_cast<int>(canvas.elements_.size());
  canvas.elements_.push_back(&rect);
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    if (c->destroyed() || !c->enabled() || (UiPartKindsOf(*c) & kUiGraphic) == 0)
      continue;
    canvas.graphics_.push_back({static_cast<Graphic*>(c), &rect});
  }
}

void CanvasLayout::ShapeChildren(Canvas& canvas, const SceneObject& object, const Parts& parts,
                                 const UiRect& rect, const glm::mat4& matrix, Inherited& state) {
  // Saved before the mask below adds its clip, so a mask clips its children but not the graphics
  // on its own object.
  state.ownClip = state.clip;
  if (parts.group != nullptr) {
    const CanvasGroup& g = *parts.group;
    // Ignoring the parents restarts the three group values but keeps the inherited clip. Otherwise
    // they combine: alpha 0.5 under 0.5 gives 0.25, and a single false switches a flag off for the
    // subtree.
    if (g.ignoreParentGroups) {
      state.alpha = g.alpha;
      state.interactable = g.interactable;
      state.blocksRaycasts = g.blocksRaycasts;
    } else {
      state.alpha *= g.alpha;
      state.interactable = state.interactable && g.interactable;
      state.blocksRaycasts = state.blocksRaycasts && g.blocksRaycasts;
    }
  }
  if (parts.mask != nullptr && !canvas.isWorld()) {
    glm::vec3 corners[4];
    const glm::vec2 lo = rect.min;
    const glm::vec2 hi = rect.max();
    const glm::vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    // Starts inside out, so the first corner sets both ends. The clip is the upright box around
    // the transformed corners, so a square of side 100 turned by 45 degrees clips to a box about
    // 141 wide.
    ClipRect clip{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (int i = 0; i < 4; ++i) {
      corners[i] = glm::vec3(matrix * glm::vec4(local[i], 0.0f, 1.0f));
      clip.min = glm::min(clip.min, glm::vec2(corners[i]));
      clip.max = glm::max(clip.max, glm::vec2(corners[i]));
    }
    if (state.clip >= 0) {
      const ClipRect& outer = canvas.clips_[static_cast<std::size_t>(state.clip)];
      clip.min = glm::max(clip.min, outer.min);
      // Clips that do not overlap end up empty instead of inverted: 0 to 100 inside 150 to 200
      // becomes 150 to 150.
      clip.max = glm::max(glm::min(clip.max, outer.max), clip.min);
    }
    canvas.clips_.push_back(clip);
    state.clip = static_cast<int>(canvas.clips_.size()) - 1;
  }
  // The children are arranged before they are visited, because each one derives its rectangle from
  // its placement fields at that moment.
  if (parts.layout != nullptr) {
    std::vector<RectTransform*> children;
    CollectRectChildren(object, children);
    parts.layout->Arrange(rect, children);
  }
}

// Each child receives its own copy of the inherited state, so a group or mask on one sibling does
// not reach the next.
void CanvasLayout::VisitChildren(Canvas& canvas, const SceneObject& parent,
                                 const UiRect& parentRect, const glm::mat4& parentMatrix,
                                 const Inherited& inherited, const UiScreen& screen) {
  for (std::size_t i = 0; i < parent.childCount(); ++i) {
    SceneObject* child = parent.GetChild(i);
    if (child == nullptr || !child->activeSelf() || child->destroyed())
      continue;
    VisitElement(canvas, *child, parentRect, parentMatrix, inherited, screen);
  }
}

void CanvasLayout::VisitElement(Canvas& canvas, SceneObject& object, const UiRect& parentRect,
                                const glm::mat4& parentMatrix, Inherited state,
                                const UiScreen& screen) {
  const Parts parts = FindParts(object);
  if (parts.rect == nullptr)
    return;  // not a UI element: neither it nor its subtree is laid out
  RectTransform& rt = *parts.rect;
  // The size is the anchor span plus sizeDelta, so the span is taken off the wanted size: in a
  // parent 400 wide, anchors 0 to 0.5 span 200, and a wanted width of 260 gives a sizeDelta of 60.
  // The children have not been visited yet in this pass, so nested fits may need more passes to
  // settle.
  if (parts.layout != nullptr && (parts.layout->fitWidth || parts.layout->fitHeight)) {
    std::vector<RectTransform*> children;
    CollectRectChildren(object, children);
    const RectPlacement current = PlaceRect(parentRect, rt.anchors());
    const glm::vec2 wanted = parts.layout->PreferredSize(children, current.local.size);
    const glm::vec2 span = parentRect.size * (rt.anchorMax - rt.anchorMin);
    if (parts.layout->fitWidth)
      rt.sizeDelta.x = wanted.x - span.x;
    if (parts.layout->fitHeight)
      rt.sizeDelta.y = wanted.y - span.y;
  }
  // Moves the rectangle, so it has to run before the final PlaceRect. Without a camera the element
  // stays where it was and inFront_ keeps its last value.
  if (parts.anchor != nullptr && !canvas.isWorld() && screen.camera != nullptr) {
    parts.anchor->inFront_ =
        AnchorToWorldPoint(rt, parentRect, parentMatrix, *screen.camera, screen.size,
                           parts.anchor->WorldPoint(), parts.anchor->screenOffset);
  }
  // Placed anew instead of reusing `current`, since the fit and the world anchor may have changed
  // the rectangle's fields.
  const RectPlacement placed = PlaceRect(parentRect, rt.anchors());
  Transform& transform = object.transform();
  // Layout owns x and y and leaves z alone. The write must precede LocalMatrix, which reads the
  // position back from the transform.
  transform.SetLocalPosition(glm::vec3(placed.pivotPosition, transform.localPosition().z));
  rt.rect_ = placed.local;
  rt.uiMatrix_ = parentMatrix * LocalMatrix(transform, rt.visualScale);
  ShapeChildren(canvas, object, parts, rt.rect_, rt.uiMatrix_, state);
  Record(canvas, object, rt, state);
  VisitChildren(canvas, object, rt.rect_, rt.uiMatrix_, state, screen);
}

}  // namespace engine::ui
