/*
 * Two variants of one job: each fetches the RectTransform of its own object and hands it to
 * UIUtils, which does the placement. One passes a fixed world position, the other a Transform
 * resolved again on each call.
 */
#include "toolkit/widgets/ui_align_to_world.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/widgets/ui_utils.h"

namespace toolkit {

void UIAlignToWorldPosition::Reflect(engine::Visitor& v) {
  v("targetPosition", targetPosition);
  v("keepAligned", keepAligned);
}

void UIAlignToWorldPosition::AlignNow() {
  if (auto* rect = GetComponent<engine::ui::RectTransform>())
    UIUtils::AlignToWorldPosition(targetPosition, *rect);
}

void UIAlignToWorldPosition::OnUpdate() {
  if (keepAligned)
    AlignNow();
}

void UIAlignToWorldTarget::Reflect(engine::Visitor& v) {
  v("target", target);
  v("keepAligned", keepAligned);
}

void UIAlignToWorldTarget::AlignNow() {
  const engine::Transform* t = target.Get();
  auto* rect = GetComponent<engine::ui::RectTransform>();
  // Either may be missing, and the element then keeps its place.
  if (t != nullptr && rect != nullptr)
    UIUtils::AlignToWorldObject(*t, *rect);
}

void UIAlignToWorldTarget::OnUpdate() {
  if (keepAligned)
    AlignNow();
}

}  // namespace toolkit
