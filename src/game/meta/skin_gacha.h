#pragma once
// SkinGacha: the random draw of a locked player skin for a fixed price per rarity. The
// shop draws (DrawGacha: nothing is paid yet), plays its highlight over the locked skins,
// then confirms (ConfirmGacha: pays, unlocks and equips). The application controller
// hosts it and forwards its operations; the events are the application controller's.
//
// The draw takes its numbers from the generator it is given (the application controller's
// clock-seeded one in the game, a scripted one in tests): one ListElem over the pool.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/core/event.h"
#include "game/meta/gacha_def.h"
#include "game/meta/skin_controllers.h"
#include "game/save/saved_data_tu.h"
#include "toolkit/any_random.h"

namespace game {

class SkinGacha {
 public:
  using SkinRef = engine::AssetRef<PlayerSkinDef>;
  using SkinList = std::vector<SkinRef>;

  // Where the draw reads and spends. Every function must stay callable as long as the
  // gacha lives; `def` may return null (no tuning: every price is 0).
  struct Context {
    std::function<const GachaDef*()> def;
    std::function<PlayerSkinController&()> skins;
    std::function<bool(const SavedDataTU&)> canPay;
    std::function<bool(const SavedDataTU&)> tryPay;  // does not save
    engine::Event<PlayerSkinRarity>* onDrawGacha = nullptr;
    engine::Event<SkinRef>* onGachaUnlockSkin = nullptr;
  };

  SkinGacha(Context context, toolkit::AnyRandom random)
      : context_(std::move(context)), random_(std::move(random)) {}

  // The price of a draw of `rarity`: the first matching entry's cost, 0 without one.
  [[nodiscard]] std::int32_t GetGachaCost(PlayerSkinRarity rarity) const;
  // Whether the player holds that price.
  [[nodiscard]] bool CanDrawGacha(PlayerSkinRarity rarity) const;
  // The locked skins of `rarity`, in list order.
  [[nodiscard]] SkinList GetGachaPool(PlayerSkinRarity rarity) const;
  // A uniformly drawn skin of the pool, announced by onDrawGacha; empty, with no event and
  // no draw, when the price cannot be paid or the pool is empty. Pays nothing.
  SkinRef DrawGacha(PlayerSkinRarity rarity);
  // Pays the draw's price and grants the skin, owned and worn at once (so not new), then
  // raises onGachaUnlockSkin. Does nothing when the price cannot be paid any more.
  void ConfirmGacha(const SkinRef& gachaResult);

  // The generator of later draws.
  void SetRandom(toolkit::AnyRandom random) { random_ = std::move(random); }

 private:
  Context context_;
  toolkit::AnyRandom random_;
};

}  // namespace game
