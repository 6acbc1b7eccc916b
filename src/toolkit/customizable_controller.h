#pragma once
// CustomizableController<Def, Data, Record, Unit>: joins a list of authored item definitions
// (skins) with the player's saved per-item state, and answers which item is current,
// which are unlocked and which are new, and buys items. A definition is identified by its
// asset name (exact, case-sensitive).
//
// Def carries `purchaseCost` (an item of cost 0 counts as unlocked from the start); Data
// derives from CustomizableDataBase; Record is the saved record that holds the collection
// and the `inventory` the prices are checked against; Unit is the record's transaction unit
// (a type and a count), in which a price is handed to the payer.
//
// The controller keeps no state of its own but ForcedValue: every call reads the saved
// record afresh and every change saves it at once. Saved entries are handed out by value,
// because the saved list grows (a look-up of an item never seen appends its entry) and a
// reference into it would not survive that.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "toolkit/customizables_data.h"
#include "toolkit/saved_data_controller.h"

namespace toolkit {

template <class Def, class Data, class Record, class Unit>
class CustomizableController {
 public:
  using DefRef = engine::AssetRef<Def>;
  using DefList = std::vector<DefRef>;
  using UnitType = decltype(Unit::type);
  using GetDefListDelegate = std::function<const DefList&()>;
  using GetSavedDataDelegate = std::function<CustomizablesDataBase<Data>&(Record&)>;
  using ApplyDelegate = std::function<void(const DefRef&)>;
  // Takes the price from the player; true when it was paid. It does not save: the
  // controller saves once it has recorded the purchase.
  using PayDelegate = std::function<bool(const Unit& cost)>;

  // When set, the current item whatever the saved choice (a debug preview).
  DefRef ForcedValue;
  engine::Event<> onChanged;          // an item was made current
  engine::Event<DefRef> onPurchased;  // an item was unlocked

  // `currency`: the unit type prices are counted in.
  CustomizableController(SavedDataController<Record>* savedDataController,
                         GetDefListDelegate getDefList, GetSavedDataDelegate getSavedData,
                         ApplyDelegate apply, PayDelegate pay, UnitType currency)
      : savedDataController_(savedDataController),
        getDefListDelegate_(std::move(getDefList)),
        getSavedDataDelegate_(std::move(getSavedData)),
        applyDelegate_(std::move(apply)),
        payDelegate_(std::move(pay)),
        currency_(std::move(currency)) {}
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
  // The saved entry of the current item; nullopt for an empty list.
  std::optional<Data> GetCurrentData() {
    DefRef current = GetCurrent();
    if (!current)
      return std::nullopt;
    return GetData(current);
  }
  // A copy of the saved entry of an item, created (locked, not new) and saved on first use.
  Data GetData(const DefRef& skin) { return Entry(skin); }

  // Unlocks the first definition and makes it current.
  virtual void SetDefault() {
    const DefList& list = GetDefList();
    if (list.empty() || !list.front())
      return;
    Entry(list.front()).unlocked = true;
    SetCurrentValue(list.front());
  }
  // Shows the saved choice in the game (on every return to the menu). A forced item is
  // shown without being stored: a preview must not become the player's choice (it may be
  // an item the player does not own).
  void ApplyCurrent() {
    if (ForcedValue) {
      if (applyDelegate_)
        applyDelegate_(ForcedValue);
      onChanged.Raise();
      return;
    }
    DefRef current = GetCurrent();
    if (current)
      SetCurrentValue(current);
  }
  // Marks the item seen, stores it as the choice, applies it, raises onChanged, saves.
  void SetCurrentValue(const DefRef& skin) {
    if (!skin)
      return;
    Entry(skin).equipped = true;
    Collection().currentId = NameOf(skin);
    if (applyDelegate_)
      applyDelegate_(skin);
    onChanged.Raise();
    Save();
  }
  // Unlocks without paying (chest room, level rewards, the draw); the item becomes new.
  void SetUnlocked(const DefRef& def) {
    if (!def)
      return;
    Data& data = Entry(def);
    data.unlocked = true;
    data.equipped = false;
    onPurchased.Raise(def);
    Save();
  }

  // Whether the player holds the item's price (an unknown item: false).
  [[nodiscard]] bool CanPurchase(const DefRef& skin) {
    return skin && savedDataController_ &&
           savedDataController_->SavedData().inventory.HasCost(PriceOf(skin));
  }
  // Pays the price and unlocks the item; false, with nothing changed and nothing saved,
  // when it cannot be paid. An item already owned is not sold again (a second tap on a
  // buy button must not take the price twice): false, nothing paid.
  bool Purchase(const DefRef& skin) {
    if (!skin || !payDelegate_ || IsAlreadyOwned(skin) || !payDelegate_(PriceOf(skin)))
      return false;
    SetUnlocked(skin);
    return true;
  }

  // An empty reference, or an id that names no definition, is neither unlocked nor new.
  [[nodiscard]] bool IsUnlocked(const DefRef& def) {
    if (!def)
      return false;
    return def->purchaseCost == 0 || Entry(def).unlocked;
  }
  [[nodiscard]] bool IsUnlocked(std::string_view id) {
    const DefRef* def = FindByName(id);
    return def != nullptr && IsUnlocked(*def);
  }
  [[nodiscard]] bool IsNewSkin(const DefRef& def) { return def && !Entry(def).equipped; }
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
  // The definition named `id`, or null.
  [[nodiscard]] const DefRef* Find(std::string_view id) const { return FindByName(id); }

  [[nodiscard]] static const std::string& NameOf(const DefRef& def) {
    static const std::string kNone;
    return def.entry() != nullptr ? def.entry()->name : kNone;
  }

 private:
  [[nodiscard]] Unit PriceOf(const DefRef& skin) const {
    Unit price{};
    price.type = currency_;
    price.count = skin->purchaseCost;
    return price;
  }
  const DefRef* FindByName(std::string_view name) const {
    for (const DefRef& def : GetDefList()) {
      if (def && NameOf(def) == name)
        return &def;
    }
    return nullptr;
  }
  // IsUnlocked without creating the entry of an item never seen (a refused purchase saves
  // nothing).
  [[nodiscard]] bool IsAlreadyOwned(const DefRef& def) {
    if (def->purchaseCost == 0)
      return true;
    const std::string& id = NameOf(def);
    for (const Data& data : Collection().customizablesList) {
      if (data.id == id)
        return data.unlocked;
    }
    return false;
  }
  // The saved entry itself, for a change made at once: the next look-up may append to the
  // list and move it, so the reference is never kept past the statement that uses it.
  Data& Entry(const DefRef& skin) {
    std::vector<Data>& list = Collection().customizablesList;
    const std::string& id = NameOf(skin);
    for (Data& data : list) {
      if (data.id == id)
        return data;
    }
    Data fresh{};
    fresh.id = id;
    fresh.unlocked = false;
    list.push_back(std::move(fresh));
    Save();
    // Saving may hand the record to listeners; look the entry up again rather than trust
    // the list it was appended to.
    return Collection().customizablesList.back();
  }
  CustomizablesDataBase<Data>& Collection() {
    return getSavedDataDelegate_(savedDataController_->SavedData());
  }
  void Save() { savedDataController_->SaveData(); }

  engine::Ref<SavedDataController<Record>> savedDataController_;
  GetDefListDelegate getDefListDelegate_;
  GetSavedDataDelegate getSavedDataDelegate_;
  ApplyDelegate applyDelegate_;
  PayDelegate payDelegate_;
  UnitType currency_;
};

}  // namespace toolkit
