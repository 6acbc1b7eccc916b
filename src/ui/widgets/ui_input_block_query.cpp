/*
 * Hands the screen position and the stored engine to UIUtils for the answer.
 */
#include "ui/widgets/ui_input_block_query.h"

#include "toolkit/widgets/ui_utils.h"

namespace game {

bool UIInputBlockQuery::IsInputBlocked(const glm::vec2& screenPosition) {
  return toolkit::UIUtils::IsInputBlocked(engine_, screenPosition);
}

}  // namespace game
