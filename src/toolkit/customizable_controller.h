#pragma once
// CustomizableController<Def, Data, Record>: joins a list of authored item definitions
// (skins) with the player's saved per-item state, and answers which item is current,
// which are unlocked and which are new. A definition is identified by its asset name.
// Def carries `purchaseCost` (an item of cost 0 counts as unlocked from the start); Data
// derives from CustomizableDataBase; Record is the saved record that holds the collection.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "toolkit/customizables_data.h"
#include "toolkit/saved_data_controller.h"

namespace toolkit {

template <class Def, class Data, class Record>
class CustomizableController {
 public:
  using DefRef = engine::AssetRef<Def>;
  using DefList = std::vector<DefRef>;
  using GetDefListDelegate = std::function<const DefList&()>;
  using GetSavedDataDelegate = std::function<CustomizablesDataBase<Data>&(Record&)>;
  using ApplyDelegate = std::function<void(const DefRef&)>;

  // When set, the current item whatever the saved choice (a debug preview).
  DefRef ForcedValue;
  engine::Event<> onChanged;              // an item was made current
  engine::Event<const Def*> onPurchased;  // an item was unlocked

  CustomizableController(SavedDataController<Record>* savedDataController,
                         GetDefListDelegate getDefList, GetSavedDataDelegate getSavedData,
                         ApplyDelegate apply)
      : savedDataController_(savedDataController),
        getDefListDelegate_(std::move(getDefList)),
        getSavedDataDelegate_(std::move(getSavedData)),
        applyDelegate_(std::move(apply)) {}
  virtual ~CustomizableController() = default;
  CustomizableController(const CustomizableController&) = delete;
  CustomizableController& operator=(const CustomizableController&) = delete;

  [[nodiscard]] const DefList& GetDefList() const { return getDefListDelegate_(); }

  // ForcedValue, else the definition named by the saved choice; when none matches
  // (nothing chosen yet, or the item is gone), SetDefault first. Empty for an empty list.
  DefRef GetCurrent() {
    if (ForcedValue)
      return ForcedValue;
    if (const DefRef* found = FindByName(Collection().currentId))
      return *found;
    SetDefault();
    const DefRef* found = FindByName(Collection().currentId);
    return found != nullptr ? *found : DefRef{};
  }
  Data* GetCurrentData() {
    DefRef current = GetCurrent();
    return current ? &GetData(current) : nullptr;
  }
  // The saved record of an item, created (locked, not new) and saved on first use.
  Data& GetData(const DefRef& skin) {
    CustomizablesDataBase<Data>& collection = Collection();
    const std::string& id = NameOf(skin);
    for (Data& data : collection.customizablesList) {
      if (data.id == id)
        return data;
    }
    Data fresh{};
    fresh.id = id;
    fresh.unlocked = false;
    collection.customizablesList.push_back(fresh);
    Save();
    return Collection().customizablesList.back();
  }

  // Unlocks the first definition and makes it current.
  virtual void SetDefault() {
    const DefList& list = GetDefList();
    if (list.empty())
      return;
    GetData(list.front()).unlocked = true;
    SetCurrentValue(list.front());
  }
  // Shows the saved choices in the game (on every return to the menu).
  void ApplyCurrent() {
    DefRef current = GetCurrent();
    if (current)
      SetCurrentValue(current);
  }
  // Marks the item seen, stores it as the choice, applies it, raises onChanged, saves.
  void SetCurrentValue(const DefRef& skin) {
    GetData(skin).equipped = true;
    Collection().currentId = NameOf(skin);
    if (applyDelegate_)
      applyDelegate_(skin);
    onChanged.Raise();
    Save();
  }
  // Unlocks without paying; the item becomes new.
  void SetUnlocked(const DefRef& def) {
    Data& data = GetData(def);
    data.unlocked = true;
    data.equipped = false;
    onPurchased.Raise(def.Get());
    Save();
  }
  [[nodiscard]] bool IsUnlocked(const DefRef& def) {
    return def->purchaseCost == 0 || GetData(def).unlocked;
  }
  [[nodiscard]] bool IsUnlocked(std::string_view id) {
    const DefRef* def = FindByName(id);
    return def != nullptr && IsUnlocked(*def);
  }
  [[nodiscard]] bool IsNewSkin(const DefRef& def) { return !GetData(def).equipped; }
  [[nodiscard]] bool IsNewSkin(std::string_view id) {
    const DefRef* def = FindByName(id);
    return def != nullptr && IsNewSkin(*def);
  }
  virtual DefList GetUnlockedList() {
    DefList unlocked;
    for (const DefRef& def : GetDefList()) {
      if (IsUnlocked(def))
        unlocked.push_back(def);
    }
    return unlocked;
  }

  [[nodiscard]] static const std::string& NameOf(const DefRef& def) {
    static const std::string kNone;
    return def.entry() != nullptr ? def.entry()->name : kNone;
  }

 private:
  const DefRef* FindByName(std::string_view name) const {
    for (const DefRef& def : GetDefList()) {
      if (def && NameOf(def) == name)
        return &def;
    }
    return nullptr;
  }
  CustomizablesDataBase<Data>& Collection() {
    return getSavedDataDelegate_(savedDataController_->SavedData());
  }
  void Save() { savedDataController_->SaveData(); }

  engine::Ref<SavedDataController<Record>> savedDataController_;
  GetDefListDelegate getDefListDelegate_;
  GetSavedDataDelegate getSavedDataDelegate_;
  ApplyDelegate applyDelegate_;
};

}  // namespace toolkit
