// The house on the shipped scene: its rooms and their furniture per level, buying and
// upgrading for coins or videos, video rewards that end after the house was rebuilt, the
// onboarding (opening by itself once, the reminder on an injected clock), what is saved,
// the camera's house view and the whole visit by taps on the real screens.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "game/meta/furniture.h"
#include "game/meta/house.h"
#include "game/meta/house_building_controller.h"
#include "game/meta/room.h"
#include "host/screens/shipped_screens_fixture.h"
#include "services/ab_features_controller.h"
#include "support/record_entry.h"
#include "toolkit/persistent_data_utils.h"
#include "ui/ui_house.h"

namespace {

using game::HouseBuildingController;
using game::Room;
using game::testing::ShippedScreens;

constexpr std::int64_t kTicksPerSecond = HouseBuildingController::kTicksPerSecond;

struct HouseScene : ShippedScreens {
  HouseScene() : house(app->GetHouseBuildingController()) {
    engine.time().SetUtcClock([this] { return now; });
  }

  // The shipped feature list with `id` switched as asked; the house is built again.
  void Feature(const std::string& id, bool on) {
    auto* ab = engine.FindObjectOfType<game::ABFeaturesController>();
    if (!edited) {
      *features.value = *ab->def;
      edited = true;
    }
    std::erase_if(features.value->features,
                  [&](const toolkit::ABFeature& f) { return f.id == id; });
    features.value->features.push_back(toolkit::ABFeature{id, on, {}});
    ab->def = features.Ref();
    ab->ClearCache();
    app->Quit();
    Frames(2);
  }
  void Coins(std::int64_t count) {
    Saved().inventory.SetCount(game::SavedDataTUType::CURRENCY(), count);
    app->onCurrenciesChanged.Raise();
  }
  void Level(std::int64_t index) {
    Saved().inventory.SetCount(game::SavedDataTUType::LEVEL_IDX(), index);
  }
  game::SavedData& Saved() { return app->savedDataController->SavedData(); }
  Room& RoomOf(const std::string& id) {
    Room* room = house.CurrentHouse()->FindRoom(id);
    if (room == nullptr)
      throw std::runtime_error("no room " + id);
    return *room;
  }
  static bool Shown(const engine::Ref<engine::SceneObject>& part) {
    return part && part->activeInHierarchy();
  }
  static std::set<std::string> ShownPieces(Room& room) {
    std::set<std::string> names;
    for (game::Furniture* piece : room.AllFurnitures()) {
      if (piece->object().activeInHierarchy())
        names.insert(piece->object().name());
    }
    return names;
  }
  // The saved record as written to the player's folder.
  nlohmann::json SavedFile() {
    const engine::FileRead read = engine.platform().files->ReadText(
        app->savedDataController->dataPath(), toolkit::PersistentDataUtils::kMaxRecordBytes);
    return nlohmann::json::parse(read.text);
  }
  int SavedFileLevel(const std::string& roomId) {
    const nlohmann::json saved = SavedFile();
    for (const auto& r : saved["houseData"]["rooms"]) {
      if (r["roomId"] == roomId)
        return r["currentLevel"].get<int>();
    }
    return -1;
  }
  bool HouseScreenShown() { return Visible("HouseScreens/House"); }
  // The menu again at the house's level, with the onboarding's opening behind the player.
  void InMenuAtHouseLevel() {
    Level(app->metaDef->house.minimumLevel);
    house.HouseSeen();
    app->Quit();
    SettleInMenu();
  }
  // The level is ready again after a quit (the house opens only then), and a few frames.
  void SettleInMenu() {
    RunUntil([&] { return core->IsReadyToPlay(); }, 400);
    Frames(5);
  }
  // A tap on the room's offer on the overview (its touch target follows the room).
  void TapOffer(Room& room) {
    Frames(20);
    glm::vec3 corners[4];
    room.selectButton->GetComponent<engine::ui::RectTransform>()->GetOutputCorners(corners);
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    engine.input().InjectTouch(engine::TouchPhase::Began, centre);
    engine.RunFrame();
    engine.input().InjectTouch(engine::TouchPhase::Ended, centre);
    engine.RunFrame();
    Idle();
  }
  // From the main menu into the house, as the player's tap on the house button does.
  void OpenFromMenu() {
    ASSERT_TRUE(Visible("MainMenu/House")) << "the house button is hidden";
    Tap("MainMenu/House");
    ASSERT_TRUE(HouseScreenShown());
  }

  HouseBuildingController& house;
  std::int64_t now = 638'000'000'000'000'000LL;  // some day in 2022
  game::testing::RecordEntry<toolkit::ABFeaturesDef> features{"tuning/test_house_features"};
  bool edited = false;
};

TEST(House, AFreshRecordShowsEveryRoomUnboughtWithItsOutlineAndABuyOffer) {
  HouseScene f;
  ASSERT_NE(f.house.CurrentHouse(), nullptr);
  const std::vector<Room*> rooms = f.house.CurrentHouse()->Rooms();
  ASSERT_GE(rooms.size(), 5u);
  f.Coins(0);
  for (Room* room : rooms) {
    EXPECT_EQ(f.house.SavedLevel(*room), 0) << room->id;
    EXPECT_TRUE(HouseScene::ShownPieces(*room).empty()) << room->id;
    EXPECT_TRUE(HouseScene::Shown(room->border)) << room->id;
    EXPECT_EQ(f.house.GetUpgradeRoomCost(*room).count, room->levels.front().upgradeCost);
    // Without the coins: the video part of the offer, reported as shown.
    EXPECT_FALSE(room->buyPriceCont->activeSelf()) << room->id;
    EXPECT_TRUE(room->buyRV->activeSelf()) << room->id;
    EXPECT_NE(std::find(f.publishing->shownButtons.begin(), f.publishing->shownButtons.end(),
                        "room_upgrade_" + room->id + "_level_0"),
              f.publishing->shownButtons.end())
        << room->id;
  }
}

TEST(House, EveryLevelOfEveryRoomShowsMorePiecesAndTheHouseTakesDozensOfLevels) {
  HouseScene f;
  std::int64_t total = 0;
  for (Room* room : f.house.CurrentHouse()->Rooms()) {
    ASSERT_GE(room->levels.size(), 4u) << room->id;
    std::set<std::string> before;
    for (int level = 0; level <= static_cast<int>(room->levels.size()); ++level) {
      room->SetLevel(level);
      const std::set<std::string> shown = HouseScene::ShownPieces(*room);
      EXPECT_EQ(HouseScene::Shown(room->border), level == 0) << room->id << " " << level;
      for (game::Furniture* piece : room->AllFurnitures()) {
        EXPECT_EQ(piece->object().activeSelf(), piece->ShownAt(level))
            << room->id << " " << piece->object().name() << " at " << level;
      }
      if (level > 0) {
        EXPECT_GT(shown.size(), before.size()) << room->id << " gains nothing at " << level;
      }
      before = shown;
    }
    for (std::size_t i = 0; i < room->levels.size(); ++i) {
      total += room->levels[i].upgradeCost;
      if (i > 0) {
        EXPECT_GT(room->levels[i].upgradeCost, room->levels[i - 1].upgradeCost) << room->id;
      }
      EXPECT_LT(room->levels_ABTest[i].upgradeCost, room->levels[i].upgradeCost) << room->id;
    }
  }
  // A won level pays 1,000 to 1,500 coins: the whole house is several dozen of them.
  EXPECT_GT(total, 40 * 1500);
}

TEST(House, BuyingAndUpgradingForCoinsIsSavedAtOnceAndShowsTheNextPieces) {
  HouseScene f;
  Room& room = f.RoomOf("living_room");
  const int first = room.levels[0].upgradeCost;
  const int second = room.levels[1].upgradeCost;
  f.Coins(first + second);
  EXPECT_TRUE(room.buyPriceCont->activeSelf());
  EXPECT_EQ(room.buyPrice->targetValue, first);
  room.Select();  // bought from the overview
  EXPECT_EQ(f.house.SavedLevel(room), 1);
  EXPECT_EQ(f.SavedFileLevel("living_room"), 1);
  EXPECT_EQ(f.app->GetCurrencies(), second);
  EXPECT_FALSE(room.buyCont->activeSelf());
  EXPECT_TRUE(room.upgrade->activeSelf());  // a further step, on the overview
  room.Select();                            // a bought room: its close-up
  ASSERT_EQ(f.house.CurrentRoom(), &room);
  room.PayUpgrade();
  EXPECT_EQ(f.house.SavedLevel(room), 2);
  EXPECT_EQ(f.SavedFileLevel("living_room"), 2);
  EXPECT_EQ(f.app->GetCurrencies(), 0);
  // Nothing left to pay with: the step is refused and nothing changes.
  room.PayUpgrade();
  EXPECT_EQ(f.house.SavedLevel(room), 2);
  EXPECT_TRUE(HouseScene::ShownPieces(room).contains("CoffeeTable"));

  // A restart: the record read back from its file, the house built again from it.
  game::SavedData reread;
  ASSERT_EQ(toolkit::PersistentDataUtils::LoadData(f.engine, f.app->savedDataController->dataPath(),
                                                   reread)
                .status,
            toolkit::PersistentDataUtils::LoadStatus::Loaded);
  f.app->savedDataController->SavedData() = reread;
  f.app->Quit();
  f.SettleInMenu();
  Room& again = f.RoomOf("living_room");
  EXPECT_EQ(again.currentLevel, 2);
  EXPECT_TRUE(HouseScene::ShownPieces(again).contains("CoffeeTable"));
  EXPECT_FALSE(HouseScene::Shown(again.border));
}

TEST(House, ARoomAtItsLastLevelHasNoUpgradeAndRefusesMore) {
  HouseScene f;
  Room& room = f.RoomOf("kitchen");
  f.house.GetRoomData("kitchen").currentLevel = static_cast<int>(room.levels.size());
  f.house.UpdateHouse();
  f.Coins(1'000'000);
  EXPECT_FALSE(f.house.HasUpgrade(room));
  EXPECT_FALSE(room.upgrade->activeSelf());
  EXPECT_FALSE(f.house.TryUpgradeRoom(room));
  EXPECT_FALSE(f.house.ForceUpgradeRoom(room));
  EXPECT_EQ(f.house.SavedLevel(room), static_cast<int>(room.levels.size()));
}

TEST(House, BalancingTakesTheAlternativeSteps) {
  HouseScene f;
  Room& plain = f.RoomOf("garage");
  EXPECT_EQ(f.house.GetUpgradeRoomCost(plain).count, plain.levels[0].upgradeCost);
  f.Feature("Balancing_House_Building", true);
  Room& balanced = f.RoomOf("garage");
  EXPECT_EQ(f.house.GetUpgradeRoomCost(balanced).count, balanced.levels_ABTest[0].upgradeCost);
}

// A video for an unbought room without the coins: watched, skipped, or ending after the
// house was built again.
TEST(House, AnUnboughtRoomsVideoGrantsOnlyWhenWatchedAndReachesTheRebuiltRoom) {
  struct Case {
    const char* name;
    bool watched;
    bool rebuildFirst;
    int expected;
  };
  for (const Case c : {Case{"watched", true, false, 1}, Case{"skipped", false, false, 0},
                       Case{"after a rebuild", true, true, 1}}) {
    HouseScene f;
    f.Coins(0);
    f.publishing->watchRewarded = c.watched;
    f.publishing->holdAnswers = true;
    f.RoomOf("bedroom").Select();
    ASSERT_EQ(f.publishing->requests,
              std::vector<std::string>{"rewarded:room_upgrade_bedroom_level_0"})
        << c.name;
    if (c.rebuildFirst) {
      f.app->Quit();  // back to the menu: the old house and its rooms are destroyed
      f.Frames(2);
    }
    f.publishing->Release();
    EXPECT_EQ(f.house.SavedLevel(f.RoomOf("bedroom")), c.expected) << c.name;
    EXPECT_EQ(f.RoomOf("bedroom").currentLevel, c.expected) << c.name;
    EXPECT_EQ(f.app->GetCurrencies(), 0) << c.name;
  }
}

TEST(House, TheFreeUpgradeVideoRaisesTheRoomItWasOfferedForEvenAfterARebuild) {
  HouseScene f;
  f.InMenuAtHouseLevel();
  f.house.GetRoomData("garden").currentLevel = 1;
  f.house.UpdateHouse();
  f.Coins(0);
  f.OpenFromMenu();
  f.RoomOf("garden").Select();
  f.Frames(5);
  ASSERT_TRUE(f.Visible("HouseScreens/House/Free"));
  EXPECT_FALSE(f.Visible("HouseScreens/House/Upgrade"));
  EXPECT_NE(std::find(f.publishing->shownButtons.begin(), f.publishing->shownButtons.end(),
                      "house_free_upgrade"),
            f.publishing->shownButtons.end());
  f.publishing->holdAnswers = true;
  f.Tap("HouseScreens/House/Free");
  ASSERT_EQ(f.publishing->requests.back(), "rewarded:house_free_upgrade");
  f.app->Quit();
  f.Frames(2);
  f.publishing->Release();
  EXPECT_EQ(f.house.SavedLevel(f.RoomOf("garden")), 2);
  // Skipped: nothing.
  f.publishing->holdAnswers = false;
  f.publishing->watchRewarded = false;
  f.OpenFromMenu();
  f.RoomOf("garden").Select();
  f.Tap("HouseScreens/House/Free");
  EXPECT_EQ(f.house.SavedLevel(f.RoomOf("garden")), 2);
}

TEST(House, AFreeStepThatMakesTheNextAffordableSwapsTheOffers) {
  HouseScene f;
  f.InMenuAtHouseLevel();
  Room& room = f.RoomOf("living_room");
  f.house.GetRoomData("living_room").currentLevel = 1;
  room.levels[2].upgradeCost = 100;  // a cheap step after a dear one
  f.house.UpdateHouse();
  f.Coins(100);  // short for step 1, enough for step 2
  f.OpenFromMenu();
  f.RoomOf("living_room").Select();
  f.Frames(2);
  ASSERT_TRUE(f.Visible("HouseScreens/House/Free"));
  f.Tap("HouseScreens/House/Free");
  EXPECT_EQ(f.house.SavedLevel(f.RoomOf("living_room")), 2);
  EXPECT_TRUE(f.Visible("HouseScreens/House/Upgrade"));
  EXPECT_FALSE(f.Visible("HouseScreens/House/Free"));
}

TEST(House, OpensByItselfOnceWhenTheLevelIsReachedOrPassed) {
  struct Case {
    const char* name;
    int aboveMinimum;
    bool opens;
  };
  for (const Case c : {Case{"one level short", -1, false}, Case{"at its level", 0, true},
                       Case{"passed without stopping in the menu", 3, true}}) {
    HouseScene f;
    const int minimum = f.app->metaDef->house.minimumLevel;
    f.Level(minimum + c.aboveMinimum);
    f.app->Quit();
    f.SettleInMenu();
    EXPECT_EQ(f.HouseScreenShown(), c.opens) << c.name;
    if (!c.opens)
      continue;
    EXPECT_TRUE(f.core->cam->houseMode()) << c.name;
    f.Tap("HouseScreens/House/Close");
    f.Frames(5);
    EXPECT_TRUE(f.Visible("MainMenu/Play")) << c.name;
    EXPECT_FALSE(f.core->cam->houseMode()) << c.name;
    f.app->Quit();  // the next stay in the menu: not again
    f.SettleInMenu();
    EXPECT_FALSE(f.HouseScreenShown()) << c.name;
  }
}

TEST(House, WithoutOnboardingTheButtonShowsFromTheStartAndNothingOpensByItself) {
  HouseScene f;
  EXPECT_FALSE(f.Visible("MainMenu/House"));  // level 0, below the onboarding's level
  f.Feature("House_Onboarding", false);
  f.Level(f.app->metaDef->house.minimumLevel);
  f.Coins(1'000'000);
  f.now += 365 * 24 * 3600 * kTicksPerSecond;
  f.app->Quit();
  f.SettleInMenu();
  EXPECT_TRUE(f.Visible("MainMenu/House"));
  EXPECT_FALSE(f.HouseScreenShown());
  EXPECT_FALSE(f.Visible("HouseScreens/HousePopup"));
  f.Feature("House_Building", false);
  EXPECT_EQ(f.house.CurrentHouse(), nullptr);
  EXPECT_FALSE(f.Visible("MainMenu/House"));
}

TEST(House, TheReminderWaitsForItsDelayAndItsRunsOnTheUtcClock) {
  HouseScene f;
  const game::HouseBuildingDef& def = f.app->metaDef->house;
  ASSERT_GT(def.popupMinDelay, 0);
  ASSERT_GT(def.popupEveryXGames, 0);
  f.Coins(1'000'000);
  EXPECT_EQ(f.Saved().houseData.remainingGamesToShowPopup, def.popupEveryXGames);
  // Never opened: no reminder, whatever the runs.
  f.Saved().houseData.remainingGamesToShowPopup = 0;
  EXPECT_FALSE(f.house.ShouldShowHousePopup());
  f.house.HouseSeen();
  const auto delay = static_cast<std::int64_t>(def.popupMinDelay) * kTicksPerSecond;
  f.now += delay - kTicksPerSecond;
  EXPECT_FALSE(f.house.ShouldShowHousePopup()) << "a second too soon";
  f.now += kTicksPerSecond;
  EXPECT_TRUE(f.house.ShouldShowHousePopup());
  f.Saved().houseData.lastOpenTime = f.now + kTicksPerSecond;  // a time to come counts as none
  EXPECT_FALSE(f.house.ShouldShowHousePopup());
  f.house.HouseSeen();
  f.now += delay;
  f.house.HousePopupShown();
  f.now += delay;
  for (int run = 0; run < def.popupEveryXGames; ++run) {
    EXPECT_FALSE(f.house.ShouldShowHousePopup()) << "after " << run << " runs";
    f.house.OnGameStart();
  }
  EXPECT_TRUE(f.house.ShouldShowHousePopup());
  f.Coins(0);
  EXPECT_FALSE(f.house.ShouldShowHousePopup()) << "nothing to buy";
}

TEST(House, TheReminderOverTheMenuLeadsIntoTheHouseOrAway) {
  for (const bool confirm : {true, false}) {
    HouseScene f;
    f.Coins(1'000'000);
    f.Level(f.app->metaDef->house.minimumLevel + 1);
    f.house.HouseSeen();
    f.Saved().houseData.remainingGamesToShowPopup = 0;
    f.now += static_cast<std::int64_t>(f.app->metaDef->house.popupMinDelay + 1) * kTicksPerSecond;
    f.app->Quit();
    f.SettleInMenu();
    ASSERT_TRUE(f.Visible("HouseScreens/HousePopup")) << confirm;
    f.Tap(confirm ? "HouseScreens/HousePopup/Panel/Yes" : "HouseScreens/HousePopup/Panel/No");
    f.Frames(30);
    EXPECT_EQ(f.HouseScreenShown(), confirm);
    EXPECT_EQ(f.Saved().houseData.remainingGamesToShowPopup,
              f.app->metaDef->house.popupEveryXGames);
    EXPECT_EQ(f.Saved().houseData.lastOpenTime, f.now);
    EXPECT_FALSE(f.house.ShouldShowHousePopup());
  }
}

TEST(House, TheMenuBadgeFollowsTheCoins) {
  HouseScene f;
  f.Coins(0);
  f.InMenuAtHouseLevel();
  EXPECT_FALSE(f.Visible("MainMenu/House/Notif"));
  f.app->WinCurrencies(f.RoomOf("living_room").levels[0].upgradeCost);
  EXPECT_TRUE(f.Visible("MainMenu/House/Notif"));
}

// The player's whole visit, by taps: open, buy, enter, upgrade, back, close.
TEST(House, AVisitByTapsBuysUpgradesAndLeavesThroughTheInterstitial) {
  for (const bool interstitial : {true, false}) {
    HouseScene f;
    if (!interstitial)
      f.Feature("FS_After_House", false);
    f.InMenuAtHouseLevel();
    Room& living = f.RoomOf("living_room");
    f.Coins(living.levels[0].upgradeCost + living.levels[1].upgradeCost);
    f.OpenFromMenu();
    f.Frames(60);  // the camera over the house
    EXPECT_TRUE(f.core->cam->houseMode());
    f.TapOffer(living);  // bought
    EXPECT_EQ(f.house.SavedLevel(living), 1);
    f.Frames(30);
    f.TapOffer(living);  // its close-up
    ASSERT_EQ(f.house.CurrentRoom(), &living);
    EXPECT_TRUE(f.Visible("HouseScreens/House/Back"));
    // The camera goes to the room's own point, in its room framing.
    EXPECT_EQ(f.house.CamTarget(), living.camPos->position());
    EXPECT_TRUE(f.core->cam->anim->GetBool("RoomMode"));
    f.Frames(60);  // the other rooms hide after their delay
    EXPECT_FALSE(f.RoomOf("garage").Visible);
    f.Tap("HouseScreens/House/Upgrade");
    EXPECT_EQ(f.house.SavedLevel(living), 2);
    EXPECT_FALSE(f.Visible("HouseScreens/House/Upgrade"));  // the coins are spent
    f.Tap("HouseScreens/House/Back");
    EXPECT_EQ(f.house.CurrentRoom(), nullptr);
    EXPECT_TRUE(f.RoomOf("garage").Visible);
    EXPECT_EQ(f.house.CamTarget(), f.house.CurrentHouse()->transform().position());
    EXPECT_FALSE(f.core->cam->anim->GetBool("RoomMode"));
    f.publishing->requests.clear();
    const std::int64_t openedBefore = f.Saved().houseData.lastOpenTime;
    f.now += 10 * kTicksPerSecond;
    f.Tap("HouseScreens/House/Close");
    f.Frames(30);
    EXPECT_EQ(f.publishing->requests,
              interstitial ? std::vector<std::string>{"interstitial"} : std::vector<std::string>{});
    EXPECT_TRUE(f.Visible("MainMenu/Play"));
    EXPECT_FALSE(f.core->cam->houseMode());
    EXPECT_GT(f.Saved().houseData.lastOpenTime, openedBefore);
    EXPECT_EQ(f.SavedFileLevel("living_room"), 2);
  }
}

}  // namespace
