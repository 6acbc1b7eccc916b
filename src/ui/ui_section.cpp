/*
 * Writes a marker's level number and its two animator flags, skipping a part that is not assigned.
 */
#include "ui/ui_section.h"

#include <string>

namespace game {

void UISection::Reflect(engine::Visitor& v) {
  v("anim", anim);
  v("levelTxt", levelTxt);
  v("levelCont", levelCont);
}

void UISection::SetLevel(std::int64_t level) {
  // Nothing in this class turns the container off again, so a marker reused without a level would
  // keep it.
  if (engine::SceneObject* cont = levelCont.Get())
    cont->SetActive(true);
  if (toolkit::TextWrapper* text = levelTxt.Get())
    text->SetText(std::to_string(level));
}

void UISection::Refresh(bool current, bool complete) {
  if (engine::Animator* animator = anim.Get()) {
    animator->SetBool("Current", current);
    animator->SetBool("Complete", complete);
  }
}

}  // namespace game
