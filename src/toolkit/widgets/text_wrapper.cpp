/*
 * Fans one string out to two lists of text references, topped up by a search of the object's
 * children. SetText and both First getters run the search beforehand, so they work on the same
 * lists; once a search has run on an active object, autoFindDone turns further ones into no-ops.
 */
#include "toolkit/widgets/text_wrapper.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace toolkit {

namespace {

template <class T>
void AddMissing(std::vector<engine::Ref<T>>& refs, const std::vector<T*>& found) {
  for (T* component : found) {
    // Compares resolved pointers, so an authored reference to a found component counts as the same
    // entry and repeated searches add nothing twice.
    const bool known = std::any_of(refs.begin(), refs.end(),
                                   [component](const auto& r) { return r.Get() == component; });
    if (!known)
      refs.emplace_back(component);
  }
}

}  // namespace

void TextWrapper::Reflect(engine::Visitor& v) {
  v("autoFind", autoFind);
  v("uiTexts", uiTexts);
  v("tmTexts", tmTexts);
}

void TextWrapper::OnCreated() {
  if (autoFind)
    AutoFind();
  if (written_)
    SetText(text_);  // written while this object was still waiting for its first activation
}

void TextWrapper::AutoFind() {
  if (autoFindDone)
    return;
  AddMissing(tmTexts, object().GetComponentsInChildren<engine::TextMesh>());
  AddMissing(uiTexts, object().GetComponentsInChildren<engine::ui::Text>());
  // An inactive object hides its children from the search: look again at the next write.
  autoFindDone = object().activeInHierarchy();
}

void TextWrapper::SetText(const std::string& value) {
  if (autoFind)
    AutoFind();
  // Kept along with written_ so that OnCreated can replay the text to components found only then.
  text_ = value;
  written_ = true;
  for (auto& mesh : tmTexts) {
    if (engine::TextMesh* m = mesh.Get())
      m->text = value;
  }
  for (auto& label : uiTexts) {
    if (engine::ui::Text* t = label.Get())
      t->SetText(value);
  }
}

engine::TextMesh* TextWrapper::FirstTextMesh() {
  if (autoFind)
    AutoFind();
  // References that resolve to null are skipped, so the result need not be the first entry.
  for (auto& mesh : tmTexts) {
    if (engine::TextMesh* m = mesh.Get())
      return m;
  }
  return nullptr;
}

engine::ui::Text* TextWrapper::FirstUIText() {
  if (autoFind)
    AutoFind();
  for (auto& label : uiTexts) {
    if (engine::ui::Text* t = label.Get())
      return t;
  }
  return nullptr;
}

}  // namespace toolkit
