/*
 * Runs one visit to the chest room, from dealing the chests to leaving. Show picks the skin to
 * tease, takes the key count as the number of attempts and creates the chests. Each touch goes to
 * OnChooseChest, which pays out a prize, spends a key and then either refreshes the room through
 * DidUpdateAttempts or, after a won skin, waits for the popup to close. When attempts run out, the
 * final buttons appear, with a video offered once per visit for more. The attempts left and the
 * saved keys are lowered and raised together.
 */
#include "ui/ui_chest_room_popup.h"

#include "engine/engine.h"
#include "game/meta/chest_room_controller.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "services/publishing_service.h"
#include "toolkit/localization/localization_manager.h"
#include "toolkit/localization/localization_utils.h"
#include "ui/interstitial_then.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (engine::SceneObject* object = o.Get())
    object->SetActive(active);
}

void SetText(const engine::Ref<toolkit::TextWrapper>& t, const std::string& text) {
  if (toolkit::TextWrapper* wrapper = t.Get())
    wrapper->SetText(text);
}

template <class... A>
std::string Format(engine::Engine& engine, std::string_view key, const A&... args) {
  toolkit::LocalizationManager* manager = toolkit::LocalizationManager::Instance(engine);
  if (manager != nullptr)
    return manager->LocalizeFormat(key, args...);
  // Without a localization manager the text is still formatted, with the arguments gathered by
  // hand.
  toolkit::FormatArgs store;
  (store.push_back(args), ...);
  return toolkit::LocalizationUtils::Format(
      engine.log(), key, toolkit::LocalizationUtils::Localize(nullptr, key), store);
}

void ShowSkinModel(const engine::Ref<ModelPicture>& view,
                   const engine::AssetRef<PlayerSkinDef>& skin) {
  // A skin without a prefab passes null, so the picture is not handed a model of another skin.
  if (ModelPicture* picture = view.Get())
    picture->Show(skin && skin->prefab ? &skin->prefab->object() : nullptr);
}

}  // namespace

void UIChestRoomPopup::Reflect(engine::Visitor& v) {
  UIMenu::Reflect(v);
  v("chestPrefab", chestPrefab);
  v("chestContainer", chestContainer);
  v("finalButtons", finalButtons);
  v("moreUnlocksButton", moreUnlocksButton);
  v("moreUnlocksText", moreUnlocksText);
  v("hintAttemptsText", hintAttemptsText);
  v("hintAttemptsContainer", hintAttemptsContainer);
  v("bestRewardTeaserContainer", bestRewardTeaserContainer);
  v("bestRewardThumbnail", bestRewardThumbnail);
  v("newSkinPopup", newSkinPopup);
  v("newSkinThumbnail", newSkinThumbnail);
  v("bestRewardModel", bestRewardModel);
  v("newSkinModel", newSkinModel);
  v("delayPopupDuration", delayPopupDuration, engine::Range{0, 10});
  v("coinPrizeSFX", coinPrizeSFX);
  v("skinWonSFX", skinWonSFX);
}

// Null as soon as one link of the chain is missing; callers then work with no chests and no extra
// attempts.
ChestRoomController* UIChestRoomPopup::Rules() const {
  AppController* app = appController.Get();
  CoreController* core = app != nullptr ? app->coreGame.Get() : nullptr;
  return core != nullptr ? core->chestRoomController.Get() : nullptr;
}

PlayerSkinController* UIChestRoomPopup::Skins() const {
  AppController* app = appController.Get();
  return app != nullptr ? &app->GetPlayerSkinController() : nullptr;
}

void UIChestRoomPopup::Show(Action callback) {
  UIMenu::Show();
  AppController* app = appController.Get();
  if (app == nullptr)
    return;
  SavedData& data = app->savedDataController->SavedData();
  // Counted and saved before the teaser is chosen, so the next visit starts from a higher number
  // and moves on in the pool.
  ++data.chestRoomLevel;
  app->savedDataController->SaveData();
  ChooseBestReward(data.chestRoomLevel);

  rewardedAdUsed_ = false;
  popupPending_ = false;
  callback_ = std::move(callback);
  attemptsLeft_ = app->GetChestRoomKeyCount();
  SetActive(finalButtons, false);
  SetActive(moreUnlocksButton, true);
  // The chests must exist before the attempts are shown: DidUpdateAttempts looks for a closed
  // chest and would otherwise go straight to the final buttons.
  CreateChests();
  DidUpdateAttempts(true);
}

void UIChestRoomPopup::ChooseBestReward(int chestRoomLevel) {
  // Cleared first, so that an empty pool leaves neither last visit's skin nor its teaser behind.
  bestReward_ = {};
  SetActive(bestRewardTeaserContainer, false);
  AppController* app = appController.Get();
  if (app == nullptr)
    return;
  // The locked common skins in list order: each visit teases the next one in turn.
  const std::vector<engine::AssetRef<PlayerSkinDef>> pool =
      app->GetGachaPool(PlayerSkinRarity::COMMON);
  if (pool.empty())
    return;
  const auto size = static_cast<int>(pool.size());
  // The double modulo keeps the index in range even for a negative level: with 4 skins, level 6
  // gives 2 and level -1 gives 3.
  bestReward_ = pool[static_cast<std::size_t>(((chestRoomLevel % size) + size) % size)];
  SetActive(bestRewardTeaserContainer, true);
  ShowPictureIfAny(bestRewardThumbnail.Get(), bestReward_->thumbnail);
  ShowSkinModel(bestRewardModel, bestReward_);
}

void UIChestRoomPopup::CreateChests() {
  // Emptied before the early return, so a failed setup leaves no chests from the last visit in the
  // list.
  slots_.clear();
  engine::Transform* container = chestContainer.Get();
  UIChest* prefab = chestPrefab.Get();
  if (container == nullptr || prefab == nullptr) {
    engine().log().Error("The chest room needs its chestPrefab and chestContainer", this);
    return;
  }
  // A snapshot: destroying changes the list of children.
  const std::vector<engine::Transform*> old = container->children();
  for (engine::Transform* child : old)
    engine().DestroyNow(child->object());
  ChestRoomController* rules = Rules();
  const int count = rules != nullptr && rules->def ? rules->def->numberOfChests : 0;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* copy = engine().Instantiate(prefab->object(), container);
    UIChest* chest = copy->GetComponent<UIChest>();
    chest->Init([this](UIChest& touched) { OnChooseChest(touched); });
    slots_.emplace_back(chest);
  }
}

// A slot whose chest no longer exists counts as not closed.
bool UIChestRoomPopup::HasClosedChest() const {
  for (const engine::Ref<UIChest>& slot : slots_) {
    if (const UIChest* chest = slot.Get(); chest != nullptr && !chest->IsRevealed())
      return true;
  }
  return false;
}

void UIChestRoomPopup::SetAllCanOpen(bool canOpen) {
  for (const engine::Ref<UIChest>& slot : slots_) {
    // Revealed chests stay off even when the others are switched on.
    if (UIChest* chest = slot.Get())
      chest->CanOpen(canOpen && !chest->IsRevealed());
  }
}

// Chooses between two states of the room: choosing chests, or leaving it with a possible video
// offer. With 0 attempts and closed chests left, the video is offered if not yet used; with 3
// attempts but every chest revealed, only leaving remains. It switches the lids off but not on
// again, so a caller that adds attempts must do that itself.
void UIChestRoomPopup::DidUpdateAttempts(bool first) {
  const bool closedChest = HasClosedChest();
  if (attemptsLeft_ <= 0 || !closedChest) {
    // More attempts are worth offering only while a chest is still closed.
    const bool offerVideo = closedChest && !rewardedAdUsed_;
    SetActive(moreUnlocksButton, offerVideo);
    if (offerVideo) {
      if (IPublishingService* publishing = IPublishingService::Find(engine()))
        publishing->ReportRewardedButtonShown(kMoreAttemptsPlacement);
    }
    SetActive(hintAttemptsContainer, false);
    SetActive(finalButtons, true);
    ChestRoomController* rules = Rules();
    const int gained = rules != nullptr && rules->def ? rules->def->gainedAttemptsOnRewardedAd : 0;
    SetText(moreUnlocksText, Format(engine(), "chest_room_more_unlocks", gained));
    SetAllCanOpen(false);
  } else {
    SetActive(hintAttemptsContainer, true);
    SetActive(finalButtons, false);
    SetText(hintAttemptsText, Format(engine(), "chest_room_choose_cards", attemptsLeft_));
  }
  if (!first && attemptsLeft_ <= 0 && rewardedAdUsed_)
    SetActive(moreUnlocksButton, false);
}

void UIChestRoomPopup::OnChooseChest(UIChest& chest) {
  AppController* app = appController.Get();
  ChestRoomController* rules = Rules();
  // popupPending_ refuses touches between winning a skin and its popup, when attempts may still be
  // left.
  if (chest.IsRevealed() || attemptsLeft_ <= 0 || popupPending_ || app == nullptr ||
      rules == nullptr)
    return;
  SavedData& data = app->savedDataController->SavedData();
  // With firstOpen set, a teased skin and 3 keys, the first two touches have allowed false and pay
  // coins; at the third attemptsLeft_ is 1, so allowed and forced are both true. Once firstOpen is
  // cleared, the draw alone decides.
  const bool hasBest = static_cast<bool>(bestReward_);
  // Until a first skin is won, it comes on the visit's last key, never earlier.
  const bool allowed = data.firstOpen ? hasBest && attemptsLeft_ == 1 : hasBest;
  const bool forced = data.firstOpen && allowed;

  ChestRoomController::Reward reward = rules->GetReward(app->random);
  if (!allowed)
    reward.hasBestReward = false;
  engine::AssetRef<PlayerSkinDef> won;
  if (hasBest && (forced || reward.hasBestReward)) {
    // Drawn once: the skin leaves the room at once, so no later touch can win it again.
    won = bestReward_;
    bestReward_ = {};
    SetActive(bestRewardTeaserContainer, false);
    // Unlocked at the touch, not when the popup closes, so declining to use the skin does not lose
    // it.
    if (PlayerSkinController* skins = Skins())
      skins->SetUnlocked(won);
    chest.RevealSprite(won->thumbnail);
  } else {
    // A reward without a currency entry pays 0 and shows the chest's default sprite.
    const CurrencyReward* prize = reward.currencyReward.Get();
    const int amount = prize != nullptr ? prize->currencies : 0;
    app->WinCurrencies(amount);
    rules->onWinCurrencies.Raise(amount, &chest.transform(), false);
    chest.Reveal(amount, prize != nullptr ? prize->thumbnail : std::string());
    coinPrizeSFX.Play(&chest.transform());
  }
  chest.CanOpen(false);

  --attemptsLeft_;
  // attemptsLeft_ is the room's own copy of the key count. If the key can't be paid, the copy
  // drops to 0 and no further chest opens.
  if (!app->PayChestRoomKey(1)) {
    attemptsLeft_ = 0;
    SetActive(hintAttemptsContainer, false);
  } else if (attemptsLeft_ <= 0) {
    SetActive(hintAttemptsContainer, false);
  }
  if (won) {
    // DidUpdateAttempts waits for the popup's answer here, so the final buttons don't appear
    // before the skin has been presented.
    popupPending_ = true;
    StartRoutine(OpenPopupAfterDelay(won));
  } else {
    DidUpdateAttempts(false);
  }
}

// Takes the skin by value: the routine goes on after OnChooseChest has returned and its local
// `won` is gone.
engine::Routine UIChestRoomPopup::OpenPopupAfterDelay(engine::AssetRef<PlayerSkinDef> skin) {
  co_await engine::RealSeconds(delayPopupDuration);
  popupPending_ = false;
  OpenPopupNewSkin(skin);
}

void UIChestRoomPopup::OpenPopupNewSkin(const engine::AssetRef<PlayerSkinDef>& skin) {
  AppController* app = appController.Get();
  UIConfirmPopup* popup = newSkinPopup.Get();
  if (app == nullptr || popup == nullptr) {
    DidUpdateAttempts(false);
    return;
  }
  SavedData& data = app->savedDataController->SavedData();
  // Read before the flag is cleared, because the choice of popup below still depends on it.
  const bool firstWin = data.firstOpen;
  data.firstOpen = false;
  if (firstWin)
    data.autoOpenShop = true;  // the main menu then opens the shop on the new skin
  app->savedDataController->SaveData();
  ShowPictureIfAny(newSkinThumbnail.Get(), skin ? skin->thumbnail : std::string());
  ShowSkinModel(newSkinModel, skin);
  skinWonSFX.Play(&transform());
  // The popup's callbacks may run after this room is gone; the reference then gives null and they
  // do nothing.
  engine::Ref<UIChestRoomPopup> self(this);
  if (firstWin) {
    popup->SetTextConfirmButton(Format(engine(), "go_to_shop", attemptsLeft_));
    // The first win has a single way on: confirming leaves the room, so the attempts are not
    // refreshed.
    popup->Show(
        [self] {
          if (UIChestRoomPopup* room = self.Get())
            room->HideWithIsOrCallback();
        },
        nullptr);
    popup->ActiveCancelButton(false);
    return;
  }
  popup->SetTextConfirmButton(Format(engine(), "use_now", attemptsLeft_));
  popup->Show(
      [self, skin] {
        UIChestRoomPopup* room = self.Get();
        if (room == nullptr)
          return;
        // Confirming makes the new skin the current one; cancelling below leaves it unlocked but
        // not selected. Both then refresh the room, which was held back since the touch.
        if (skin) {
          if (PlayerSkinController* skins = room->Skins())
            skins->SetCurrentValue(skin);
        }
        room->DidUpdateAttempts(false);
      },
      [self] {
        if (UIChestRoomPopup* room = self.Get())
          room->DidUpdateAttempts(false);
      });
}

void UIChestRoomPopup::MoreAttemptsButtonClicked() {
  IPublishingService* publishing = IPublishingService::Find(engine());
  if (publishing == nullptr || rewardedAdUsed_)
    return;
  // Hidden while the video runs, which also makes OnBack ignore the back button. They return if
  // the video was not watched to its reward.
  SetActive(finalButtons, false);
  engine::Ref<UIChestRoomPopup> self(this);
  publishing->ShowRewardedVideo(kMoreAttemptsPlacement, [self](bool watched) {
    UIChestRoomPopup* room = self.Get();
    if (room == nullptr)
      return;
    if (!watched) {
      SetActive(room->finalButtons, true);
      return;
    }
    AppController* app = room->appController.Get();
    ChestRoomController* rules = room->Rules();
    const int gained = rules != nullptr && rules->def ? rules->def->gainedAttemptsOnRewardedAd : 0;
    // Attempts and saved keys rise by the same amount, so each added attempt has a key for
    // PayChestRoomKey to take.
    room->attemptsLeft_ += gained;
    if (app != nullptr) {
      engine::SceneObject* from = room->moreUnlocksButton.Get();
      app->GainChestRoomKey(gained, from != nullptr ? &from->transform() : nullptr);
    }
    // Set before the refresh, which would otherwise offer the video again if no attempts were
    // gained.
    room->rewardedAdUsed_ = true;
    room->DidUpdateAttempts(false);
    // The lids were switched off when attempts ran out and the refresh doesn't switch them on, so
    // the closed chests are enabled here.
    room->SetAllCanOpen(room->attemptsLeft_ > 0);
  });
}

void UIChestRoomPopup::HideWithIsOrCallback() {
  if (callback_) {
    // Moved out and cleared before the call, so a nested call or a later exit can't run the same
    // callback twice. The callback replaces the interstitial and runs before the room hides.
    Action leave = std::move(callback_);
    callback_ = nullptr;
    leave();
    Hide();
    return;
  }
  engine::Ref<UIChestRoomPopup> self(this);
  // Without a callback the room stays up until the interstitial step has finished, and hides only
  // then.
  ShowInterstitialThen(engine(), [self] {
    if (UIChestRoomPopup* room = self.Get())
      room->Hide();
  });
}

// Back leaves only while the final buttons are up; with attempts left or a video running it does
// nothing. It returns true either way.
bool UIChestRoomPopup::OnBack() {
  if (engine::SceneObject* buttons = finalButtons.Get();
      buttons != nullptr && buttons->activeSelf())
    HideWithIsOrCallback();
  return true;
}

}  // namespace game
