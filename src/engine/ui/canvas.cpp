/*
 * Computes the screen scale and handles copying, content fields and creation order for canvases
 * and their groups. Both Reflect methods visit their fields first and validate afterwards, only
 * while reading, because the checks need the values just read.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/content/reflect.h"
#include "engine/detail/engine_access.h"
#include "engine/ui/content_fields.h"

namespace engine::ui {
namespace {

constexpr std::array<NamedValue<RenderMode>, 2> kRenderModes = {{
    {"screen", RenderMode::Screen},
    {"world", RenderMode::World},
}};

}  // namespace

// The fingerprint stays empty, which CanvasFingerprint::Matches rejects, so a copy cannot pass for
// already laid out.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      renderMode(other.renderMode),
      sortOrder(other.sortOrder),
      referenceWidth(other.referenceWidth),
      referenceHeight(other.referenceHeight),
      safeArea(other.safeArea),
      reservedBottom(other.reservedBottom) {}

// For example, 1536 x 2048 pixels with the default reference gives min(1.42, 1.07) = 1.07, so
// height decides.
float ScreenScaleFactor(const glm::vec2& size, float referenceWidth, float referenceHeight) {
  const float width = referenceWidth > 0.0f ? referenceWidth : kReferenceWidth;
  const float height = referenceHeight > 0.0f ? referenceHeight : kReferenceHeight;
  // Written as negated comparisons so that NaN sizes also yield 1.
  if (!(size.x > 0.0f) || !(size.y > 0.0f))
    return 1.0f;
  return std::min(size.x / width, size.y / height);
}

void Canvas::OnCreated() {
  sequence_ = engine::detail::EngineAccess::NextComponentSequence(engine());
}

void Canvas::Reflect(Visitor& v) {
  VisitNamed(v, "renderMode", renderMode, kRenderModes);
  v("sortOrder", sortOrder);
  v("referenceWidth", referenceWidth);
  v("referenceHeight", referenceHeight);
  v("safeArea", safeArea);
  v("reservedBottom", reservedBottom);
  if (v.reading() && !(referenceWidth > 0.0f))
    ReportFieldProblem(v, "a canvas's referenceWidth must be positive");
  if (v.reading() && !(referenceHeight > 0.0f))
    ReportFieldProblem(v, "a canvas's referenceHeight must be positive");
  // The upper bound is exclusive: reserving the full referenceHeight would leave the children no
  // height. NaN fails the range test and is reported too.
  if (v.reading() && !(reservedBottom >= 0.0f && reservedBottom < referenceHeight))
    ReportFieldProblem(v, "a canvas's reservedBottom must lie in [0, referenceHeight)");
}

void CanvasGroup::SetAlpha(float value) {
  // std::clamp would let NaN through, hence the finite test first; either infinity also becomes 1,
  // not the nearer bound.
  alpha = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f;
}

void CanvasGroup::DescribeOperations(OperationsBuilder<CanvasGroup>& b) {
  b.Add("SetAlpha", &CanvasGroup::SetAlpha);
  b.Add("SetInteractable", &CanvasGroup::SetInteractable);
  b.Add("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

void CanvasGroup::Reflect(Visitor& v) {
  v("alpha", alpha);
  v("interactable", interactable);
  v("blocksRaycasts", blocksRaycasts);
  v("ignoreParentGroups", ignoreParentGroups);
  if (v.reading() && !(alpha >= 0.0f && alpha <= 1.0f))
    ReportFieldProblem(v, "a canvas group's alpha must lie in 0..1");
}

}  // namespace engine::ui
