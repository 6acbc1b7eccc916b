/*
 * Lookups, field binding and load checks for one theme. The lookups scan the theme's lists from
 * the front and give null or false when an id is absent, so callers need no separate existence
 * test. Validate stops at the first bad entry and returns a message naming its list and zero-based
 * index.
 */
#include "game/ambiance/ambiance_def.h"

#include <algorithm>

namespace game::Ambiance {

namespace {

// With duplicate ids the earliest entry wins. The pointer leads into the vector itself, so it
// holds only while that list is left unchanged.
template <class Entry>
const Entry* FirstWithId(const std::vector<Entry>& entries, std::string_view id) {
  for (const Entry& e : entries) {
    if (e.id == id)
      return &e;
  }
  return nullptr;
}

bool Contains(const std::vector<std::string>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

const SpecialColorDef* AmbianceDef::GetSpecialColor(std::string_view id) const {
  return FirstWithId(specialColors, id);
}

const SpecialPrefabDef* AmbianceDef::GetSpecialPrefab(std::string_view id) const {
  return FirstWithId(specialPrefabs, id);
}

bool AmbianceDef::Shows(std::string_view elementId) const {
  return Contains(showElementsIds, elementId);
}

// Independent of Shows: an id in neither list is neither shown nor hidden, so the two kinds of
// component default differently.
bool AmbianceDef::Hides(std::string_view elementId) const {
  return Contains(hiddenElementsIds, elementId);
}

void AmbianceDef::reflect(engine::Visitor& v) {
  v("nameKey", nameKey);
  v("thumb", thumb);
  v("fogDistance", fogDistance);
  v("skyPano", skyPano);
  v("fogColor", fogColor);
  v("ambientColor", ambientColor);
  v("specialColors", specialColors);
  v("specialPrefabs", specialPrefabs);
  v("showElementsIds", showElementsIds);
  v("hiddenElementsIds", hiddenElementsIds);
  v("fireAmbiance", fireAmbiance);
}

std::string AmbianceDef::Validate() const {
  for (std::size_t i = 0; i < specialColors.size(); ++i) {
    if (specialColors[i].id.empty())
      return "specialColors[" + std::to_string(i) + "] needs an id (a special material's id)";
  }
  for (std::size_t i = 0; i < specialPrefabs.size(); ++i) {
    if (specialPrefabs[i].id.empty())
      return "specialPrefabs[" + std::to_string(i) + "] needs an id (a spawner's prefabId)";
    // Reached only with a non-empty id, which lets the message quote it beside the index.
    if (!specialPrefabs[i].prefab)
      return "specialPrefabs[" + std::to_string(i) + "] ('" + specialPrefabs[i].id +
             "') needs a prefab template";
  }
  return {};
}

}  // namespace game::Ambiance
