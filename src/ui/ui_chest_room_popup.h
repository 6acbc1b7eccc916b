#pragma once
// UIChestRoomPopup: one visit of the chest room, opened after a won level when enough keys
// are held. It lays out the room's closed chests; each key opens one, for a coin prize or,
// rarely, the locked skin the room teases (a first win comes on the visit's last key, so a
// first visit always shows one). Once per visit, with no attempt left, a rewarded video
// ("chestroom_moreAttempts") buys more keys. A won skin is announced in a popup; leaving
// hands control back to the caller (or, opened without one, after an interstitial).
//
// With more keys than closed chests the visit still ends: once no closed chest remains
// the leave button shows and the keys left wait for the next visit. Content: see
// tools/content_gen/generators/chest_room.py.

#include <functional>
#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "game/meta/skin_controllers.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/widgets/text_wrapper.h"
#include "ui/model_picture.h"
#include "ui/ui_chest.h"
#include "ui/ui_confirm_popup.h"
#include "ui/ui_menu.h"

namespace game {

class ChestRoomController;

class UIChestRoomPopup final : public UIMenu {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kMoreAttemptsPlacement = "chestroom_moreAttempts";

  engine::Ref<UIChest> chestPrefab;
  engine::Ref<engine::Transform> chestContainer;
  engine::Ref<engine::SceneObject> finalButtons;       // the video and leave buttons
  engine::Ref<engine::SceneObject> moreUnlocksButton;  // the video; granted keys fly from it
  engine::Ref<toolkit::TextWrapper> moreUnlocksText;
  engine::Ref<toolkit::TextWrapper> hintAttemptsText;
  engine::Ref<engine::SceneObject> hintAttemptsContainer;
  engine::Ref<engine::SceneObject> bestRewardTeaserContainer;
  engine::Ref<engine::ui::Image> bestRewardThumbnail;
  engine::Ref<UIConfirmPopup> newSkinPopup;
  engine::Ref<engine::ui::Image> newSkinThumbnail;
  // Optional: the teased and the won skin's character, turning (beside their pictures).
  engine::Ref<ModelPicture> bestRewardModel;
  engine::Ref<ModelPicture> newSkinModel;
  float delayPopupDuration = 0.4f;  // real seconds from a won skin's chest to its popup
  toolkit::SFX coinPrizeSFX;        // optional: a chest gave coins
  toolkit::SFX skinWonSFX;          // optional: the won-skin popup opens

  // Starts a visit; leaving runs `callback` (when set).
  void Show(Action callback);
  using UIMenu::Show;
  void MoreAttemptsButtonClicked();
  // The leave button, and the confirm of a first won skin.
  void HideWithIsOrCallback();
  // The back key leaves once no chest can be opened; before that it is used up here.
  bool OnBack() override;

  [[nodiscard]] int attemptsLeft() const { return attemptsLeft_; }
  [[nodiscard]] bool rewardedAdUsed() const { return rewardedAdUsed_; }
  [[nodiscard]] const std::vector<engine::Ref<UIChest>>& slots() const { return slots_; }
  [[nodiscard]] const engine::AssetRef<PlayerSkinDef>& bestReward() const { return bestReward_; }

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    UIMenuBase::DescribeOperations(b);
    b.Add("MoreAttemptsButtonClicked", &UIChestRoomPopup::MoreAttemptsButtonClicked);
    b.Add("HideWithIsOrCallback", &UIChestRoomPopup::HideWithIsOrCallback);
  }
  void Reflect(engine::Visitor& v) override;

 private:
  void OnChooseChest(UIChest& chest);
  void DidUpdateAttempts(bool first);
  void OpenPopupNewSkin(const engine::AssetRef<PlayerSkinDef>& skin);
  engine::Routine OpenPopupAfterDelay(engine::AssetRef<PlayerSkinDef> skin);
  void CreateChests();
  void SetAllCanOpen(bool canOpen);
  [[nodiscard]] bool HasClosedChest() const;
  [[nodiscard]] ChestRoomController* Rules() const;
  [[nodiscard]] PlayerSkinController* Skins() const;
  void ChooseBestReward(int chestRoomLevel);

  Action callback_;
  int attemptsLeft_ = 0;
  bool rewardedAdUsed_ = false;
  bool popupPending_ = false;  // a won skin's popup is on its way: chests wait for it
  std::vector<engine::Ref<UIChest>> slots_;
  engine::AssetRef<PlayerSkinDef> bestReward_;
};

}  // namespace game
