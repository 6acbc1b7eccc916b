/*
 * Scrolls a content rectangle inside this object's own rectangle by writing the content's
 * anchoredPosition. During a drag, OnDrag places the content and OnUpdate just measures its speed;
 * after OnEndDrag, OnUpdate moves it with that speed, gliding, springing back or stopping.
 * dragging_ decides which of the two writes. Overshoot is their shared test for the ends, and it
 * takes a proposed position, so a move can be corrected before it is stored.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/content/reflect.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/content_fields.h"
#include "engine/ui/ui_raycast.h"

namespace engine::ui {
namespace {

constexpr std::array<NamedValue<ScrollMovement>, 2> kMovements = {{
    {"elastic", ScrollMovement::Elastic},
    {"clamped", ScrollMovement::Clamped},
}};

// Below this speed (canvas units per second) a glide stops.
constexpr float kRestSpeed = 1.0f;

// How far an overshoot of `over` shows when pulled past an end of a `view`-long viewport:
// it grows ever more slowly and never reaches the viewport's length.
float RubberBand(float over, float view) {
  if (view <= 0.0f)
    return 0.0f;
  // In a viewport of 1000, an overshoot of 100 shows as about 52 and one of 1000 as about 355.
  return (1.0f - 1.0f / (std::abs(over) * 0.55f / view + 1.0f)) * view *
         (over < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

// The drag and speed state is not copied, so a copy starts at rest.
ScrollView::ScrollView(const ScrollView& other)
    : Component(other),
      PointerHandler(other),
      content(other.content),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movement(other.movement),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      elasticity(other.elasticity) {}

// A mask to multiply by: 1 for an axis that scrolls, 0 for one that does not.
glm::vec2 ScrollView::Axes() const {
  return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f};
}

// Runs the layout's own PlaceRect for a position that need not be applied yet, with this viewport
// as the parent. The result is in the viewport's space and leaves out any scale or rotation of the
// content.
ScrollView::Bounds ScrollView::ContentBounds(const glm::vec2& anchored) const {
  const auto* view = GetComponent<RectTransform>();
  const RectTransform* c = content.Get();
  if (view == nullptr || c == nullptr)
    return {};
  RectAnchors anchors = c->anchors();
  anchors.anchoredPosition = anchored;
  const RectPlacement placed = PlaceRect(view->rect(), anchors);
  return {placed.pivotPosition + placed.local.min, placed.pivotPosition + placed.local.max()};
}

// Returns the correction to add, not the excess: a long content whose left edge sits 30 inside the
// viewport gives -30 on x.
glm::vec2 ScrollView::Overshoot(const glm::vec2& anchored) const {
  const auto* view = GetComponent<RectTransform>();
  if (view == nullptr || content.Get() == nullptr)
    return glm::vec2(0.0f);
  const Bounds b = ContentBounds(anchored);
  const glm::vec2 viewMin = view->rect().min;
  const glm::vec2 viewMax = view->rect().max();
  glm::vec2 offset(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float viewSize = viewMax[axis] - viewMin[axis];
    const float size = b.max[axis] - b.min[axis];
    // Short content rests at the start: the left edge, or the top edge.
    if (size <= viewSize) {
      offset[axis] = axis == 0 ? viewMin.x - b.min.x : viewMax.y - b.max.y;
    } else if (b.min[axis] > viewMin[axis]) {
      // Content longer than the viewport can leave a gap at one end at most, so one correction per
      // axis is enough.
      offset[axis] = viewMin[axis] - b.min[axis];
    } else if (b.max[axis] < viewMax[axis]) {
      offset[axis] = viewMax[axis] - b.max[axis];
    }
  }
  return offset * Axes();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  auto* view = GetComponent<RectTransform>();
  RectTransform* c = content.Get();
  if (view == nullptr || c == nullptr)
    return;
  // From where the touch began, so the content stays under the finger.
  const auto point = ScreenToElement(*view, event.pressPosition, event.screen);
  if (!point)
    return;
  // Set only once the press maps to a point; OnDrag ignores a drag that has no start.
  dragging_ = true;
  // Touching a gliding view stops it.
  velocity_ = glm::vec2(0.0f);
  // Kept in the viewport's space, which stands still while the content moves.
  dragStartPointer_ = point->local;
  dragStartContent_ = c->anchoredPosition;
  previous_ = c->anchoredPosition;
  havePrevious_ = true;
}

void ScrollView::OnDrag(const PointerEvent& event) {
  auto* view = GetComponent<RectTransform>();
  RectTransform* c = content.Get();
  if (!dragging_ || view == nullptr || c == nullptr)
    return;
  const auto point = ScreenToElement(*view, event.position, event.screen);
  if (!point)
    return;
  // Measured from the start of the drag instead of the last event, so the content returns exactly
  // when the finger does.
  glm::vec2 position = dragStartContent_ + (point->local - dragStartPointer_) * Axes();
  const glm::vec2 offset = Overshoot(position);
  // The content first goes to its end; an elastic view then gives part of the excess back. Pulled
  // 100 past the end of a 1000-long viewport, offset is -100 and RubberBand returns about -52, so
  // the content shows 52 past its end.
  position += offset;
  if (movement == ScrollMovement::Elastic) {
    const glm::vec2 viewSize = view->rect().size;
    for (int axis = 0; axis < 2; ++axis) {
      if (offset[axis] != 0.0f)
        position[axis] -= RubberBand(offset[axis], viewSize[axis]);
    }
  }
  c->anchoredPosition = position;
}

void ScrollView::OnEndDrag(const PointerEvent& /*event*/) {
  dragging_ = false;
}

void ScrollView::OnUpdate() {
  RectTransform* c = content.Get();
  if (c == nullptr)
    return;
  const float dt = engine().time().unscaledDeltaTime();
  // A stopped clock would otherwise divide by zero in the speed below.
  if (!(dt > 0.0f))
    return;
  glm::vec2 position = c->anchoredPosition;
  if (dragging_) {
    // Follow the finger's speed, smoothed over the last frames.
    const glm::vec2 speed = havePrevious_ ? (position - previous_) / dt : glm::vec2(0.0f);
    // At 0.02 s a frame this takes in a fifth of the difference, so one jerky frame hardly changes
    // the release speed, and a finger held still lets it fade. The cap of 1 prevents overshooting
    // on long frames.
    velocity_ += (speed - velocity_) * std::min(1.0f, dt * 10.0f);
  } else {
    const glm::vec2 offset = Overshoot(position);
    for (int axis = 0; axis < 2; ++axis) {
      if (Axes()[axis] == 0.0f) {
        velocity_[axis] = 0.0f;
        continue;
      }
      // The spring goes before inertia: past an end the content heads for position + offset, the
      // nearest resting place, carrying its speed into the return.
      if (movement == ScrollMovement::Elastic && offset[axis] != 0.0f) {
        float speed = velocity_[axis];
        position[axis] = math::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                          elasticity, INFINITY, dt);
        velocity_[axis] = std::abs(speed) < kRestSpeed ? 0.0f : speed;
      } else if (inertia) {
        // decelerationRate is the share of speed left after one second: at 0.1, a speed of 500
        // drops to 50. Raising it to dt makes the glide independent of the frame rate.
        velocity_[axis] *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (std::abs(velocity_[axis]) < kRestSpeed)
          velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    // Also pulls the content back when it or the viewport changed size; losing the speed keeps it
    // from pushing on against the end.
    if (movement == ScrollMovement::Clamped) {
      const glm::vec2 back = Overshoot(position);
      position += back;
      for (int axis = 0; axis < 2; ++axis) {
        if (back[axis] != 0.0f)
          velocity_[axis] = 0.0f;
      }
    }
    c->anchoredPosition = position;
  }
  // The next frame's drag speed is measured from here, so it is stored whether or not a drag is
  // on.
  previous_ = position;
  havePrevious_ = true;
}

// 0 is the left or top end and 1 the right or bottom. Content 1500 tall in a 1000 viewport has 500
// of room, so 125 scrolled reads 0.25. An axis without room reads 0.
glm::vec2 ScrollView::NormalizedPosition() const {
  const auto* view = GetComponent<RectTransform>();
  const RectTransform* c = content.Get();
  if (view == nullptr || c == nullptr)
    return glm::vec2(0.0f);
  const Bounds b = ContentBounds(c->anchoredPosition);
  const glm::vec2 room = (b.max - b.min) - view->rect().size;
  glm::vec2 out(0.0f);
  if (room.x > 0.0f)
    out.x = math::Clamp01((view->rect().min.x - b.min.x) / room.x);
  if (room.y > 0.0f)
    out.y = math::Clamp01((b.max.y - view->rect().max().y) / room.y);
  return out;
}

void ScrollView::SetNormalizedPosition(const glm::vec2& position) {
  const auto* view = GetComponent<RectTransform>();
  RectTransform* c = content.Get();
  if (view == nullptr || c == nullptr)
    return;
  // Moves by the difference from the current position, so no formula for the content's own anchors
  // and pivot is needed.
  const Bounds b = ContentBounds(c->anchoredPosition);
  // Zero room makes the shift zero, leaving short content where it is.
  const glm::vec2 room = glm::max((b.max - b.min) - view->rect().size, glm::vec2(0.0f));
  const glm::vec2 now = NormalizedPosition();
  const glm::vec2 wanted = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
  // Moving right along x shifts the content left; moving down along y shifts it up.
  c->anchoredPosition.x -= (wanted.x - now.x) * room.x;
  c->anchoredPosition.y += (wanted.y - now.y) * room.y;
  // A glide still running would carry the content away from the position just set.
  velocity_ = glm::vec2(0.0f);
}

void ScrollView::Reflect(Visitor& v) {
  v("content", content);
  v("horizontal", horizontal);
  v("vertical", vertical);
  VisitNamed(v, "movement", movement, kMovements);
  v("inertia", inertia);
  v("decelerationRate", decelerationRate);
  v("elasticity", elasticity);
  // OnUpdate clamps the rate again, which covers values set from code.
  if (v.reading() && !(decelerationRate >= 0.0f && decelerationRate <= 1.0f))
    ReportFieldProblem(v, "decelerationRate must lie in 0..1");
}

}  // namespace engine::ui
