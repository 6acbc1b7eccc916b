/*
 * Works out where a UI rectangle lies inside its parent. PlaceRect goes from anchors to pivot
 * point and size; AnchoredPositionFor solves the same pivot sum for the offset, so the two must
 * change together. RectTransform holds the authored inputs and maps its computed rectangle to
 * canvas output.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/content/reflect.h"
#include "engine/ui/content_fields.h"

namespace engine::ui {

// In a parent 1000 wide starting at 0, anchors 0 to 1 with sizeDelta -80 and pivot 0.5 give a
// width of 920, the pivot at 500 and a local left edge of -460.
RectPlacement PlaceRect(const UiRect& parent, const RectAnchors& a) {
  const glm::vec2 anchorLow = parent.min + parent.size * a.anchorMin;
  const glm::vec2 anchorHigh = parent.min + parent.size * a.anchorMax;
  const glm::vec2 size = anchorHigh - anchorLow + a.sizeDelta;
  RectPlacement out;
  out.pivotPosition = anchorLow + (anchorHigh - anchorLow) * a.pivot + a.anchoredPosition;
  out.local.min = -size * a.pivot;
  out.local.size = size;
  return out;
}

glm::vec2 AnchoredPositionFor(const UiRect& parent, const RectAnchors& a, const glm::vec2& point) {
  const glm::vec2 anchorLow = parent.min + parent.size * a.anchorMin;
  const glm::vec2 anchorHigh = parent.min + parent.size * a.anchorMax;
  return point - (anchorLow + (anchorHigh - anchorLow) * a.pivot);
}

// visualScale is left out as well, so a copy of a pressed button starts at its full size.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchorMin(other.anchorMin),
      anchorMax(other.anchorMax),
      pivot(other.pivot),
      anchoredPosition(other.anchoredPosition),
      sizeDelta(other.sizeDelta) {}

void RectTransform::SetAnchors(const RectAnchors& a) {
  anchorMin = a.anchorMin;
  anchorMax = a.anchorMax;
  pivot = a.pivot;
  anchoredPosition = a.anchoredPosition;
  sizeDelta = a.sizeDelta;
}

void RectTransform::Stretch(float inset) {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  anchoredPosition = glm::vec2(0.0f);
  sizeDelta = glm::vec2(-2.0f * inset);
}

void RectTransform::GetOutputCorners(glm::vec3 (&corners)[4]) const {
  const glm::vec2 lo = rect_.min;
  const glm::vec2 hi = rect_.max();
  const glm::vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  // The w of 1 lets the matrix's translation apply to the corner.
  for (int i = 0; i < 4; ++i)
    corners[i] = glm::vec3(uiMatrix_ * glm::vec4(local[i], 0.0f, 1.0f));
}

void RectTransform::Reflect(Visitor& v) {
  v("anchorMin", anchorMin);
  v("anchorMax", anchorMax);
  v("pivot", pivot);
  v("anchoredPosition", anchoredPosition);
  v("sizeDelta", sizeDelta);
  if (v.reading()) {
    // A NaN or infinity in one of these would spread through PlaceRect into the element's position
    // and size.
    for (const glm::vec2* field : {&anchorMin, &anchorMax, &pivot, &anchoredPosition, &sizeDelta}) {
      if (!std::isfinite(field->x) || !std::isfinite(field->y))
        ReportFieldProblem(v, "RectTransform values must be finite numbers");
    }
  }
}

}  // namespace engine::ui
