/*
 * Draws a locked player skin at random and, in a separate step, charges for it and grants it.
 * DrawGacha checks the price and the pool but spends nothing; ConfirmGacha takes the chosen skin,
 * pays by its rarity, then unlocks and equips it. Prices, skins and payment come through the
 * context's functions, so the draw's own state is just its generator.
 */
#include "game/meta/skin_gacha.h"

#include "toolkit/random_extensions.h"

namespace game {

namespace {
SavedDataTU Coins(std::int32_t count) {
  return SavedDataTU(SavedDataTUType::CURRENCY(), count);
}
}  // namespace

std::int32_t SkinGacha::GetGachaCost(PlayerSkinRarity rarity) const {
  const GachaDef* def = context_.def ? context_.def() : nullptr;
  if (def == nullptr)
    return 0;
  // First match wins: with entries of 100 and 200 for one rarity, the cost is 100.
  for (const RarityGachaCost& entry : def->gachaCostPerRarity) {
    if (entry.rarity == rarity)
      return entry.cost;
  }
  return 0;
}

bool SkinGacha::CanDrawGacha(PlayerSkinRarity rarity) const {
  return context_.canPay(Coins(GetGachaCost(rarity)));
}

SkinGacha::SkinList SkinGacha::GetGachaPool(PlayerSkinRarity rarity) const {
  PlayerSkinController& skins = context_.skins();
  SkinList pool;
  for (const SkinRef& skin : skins.GetDefList()) {
    if (skin && skin->rarity == rarity && !skins.IsUnlocked(skin))
      pool.push_back(skin);
  }
  return pool;
}

SkinGacha::SkinRef SkinGacha::DrawGacha(PlayerSkinRarity rarity) {
  if (!CanDrawGacha(rarity))
    return {};
  SkinList pool = GetGachaPool(rarity);
  // Tested before the event, so listeners hear of a draw only when there is a skin to pick.
  if (pool.empty())
    return {};
  if (context_.onDrawGacha != nullptr)
    context_.onDrawGacha->Raise(rarity);
  return toolkit::RandomExtensions::ListElem(random_, pool);
}

void SkinGacha::ConfirmGacha(const SkinRef& gachaResult) {
  // Payment comes first in the grant: if tryPay refuses, nothing is unlocked, equipped or
  // announced.
  if (!gachaResult || !context_.tryPay(Coins(GetGachaCost(gachaResult->rarity))))
    return;
  PlayerSkinController& skins = context_.skins();
  skins.SetUnlocked(gachaResult);
  skins.SetCurrentValue(gachaResult);
  if (context_.onGachaUnlockSkin != nullptr)
    context_.onGachaUnlockSkin->Raise(gachaResult);
}

}  // namespace game
